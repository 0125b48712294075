// The one-level form: a window whose design tabs each open the colour panel of
// their design as `mc`; designs without colours are chosen (or locked as a
// whole) in the window's own row. A category of this form is one
// OneLevelCategory row.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/library.h"
#include "wardrobe/widgets/dress.h"
#include "wardrobe/widgets/form.h"
#include "wardrobe/widgets/look.h"

namespace wardrobe {

struct OneLevelCategory {
    std::string prefix;  // key prefix and panel stem: "me"
    std::string label;   // text of its menu tab
    int menuTab = 0;
    std::string window;  // "meWin"
    std::int32_t windowBottm = 0;
    bool indexIsDesign = true;  // panels and keys use the design number itself (eyes, mouth); else d - 1
    Dress dress;                // what a choice dresses
    std::string dialog;         // "kaiMe"
    std::string opener;         // "meAdd"
    std::vector<Colours> designs;  // design d is designs[d - 1]; no colours: chosen in the window's row
    // Designs without colours locked as a whole: design -> key. Such a design
    // without a key here is free.
    std::map<int, std::string> wholeKeys;
    Look look;  // its swatches show the colours of its look's palette
    std::map<std::string, std::string> givenClasses;
    // The dialog's preview clip in its item clip, shaped like the part; the part's name where empty.
    std::string previewClip;
    // Each colour button's look carries the part's colour children and shows its
    // colour on them (Icon::colours); off: a plain swatch.
    bool colourIcons = false;
    // The fields of its free colour buttons. Most fix their design in their
    // class and publish their colour alone; some rows publish the design as well.
    // Lockable colours publish both and the designs of the window's own row
    // their number alone, in every row.
    Fields freeColourFields = kNumberOnly;

    int designCount() const { return static_cast<int>(designs.size()); }
    const Colours& design(int d) const { return designs[static_cast<std::size_t>(d - 1)]; }
    bool hasPanel(int d) const { return design(d).count > 0; }
    int index(int d) const { return indexIsDesign ? d : d - 1; }
    std::string cls(const std::string& patternName) const { return givenName(givenClasses, patternName); }
    // class names
    std::string panelClass(int d) const { return cls(prefix + std::to_string(index(d)) + "c"); }
    std::string windowRowClass() const { return cls(window + ".row"); }
    std::string rowClass(int d) const { return cls(prefix + std::to_string(index(d)) + "c.row"); }
    std::string buttonClass(int d, int c) const {
        return cls(prefix + std::to_string(index(d)) + "c.bt" + std::to_string(c));
    }
    // the design button of a design without colours, in the window's own row
    std::string designButtonClass(int d) const { return cls(window + ".bt" + std::to_string(d)); }
    // the key of design d locked as a whole, empty when it has none
    std::string wholeKey(int d) const {
        auto it = wholeKeys.find(d);
        return it == wholeKeys.end() ? std::string() : it->second;
    }
    // the unlock key of colour c of design d: the panel's stem and the colour
    std::string key(int d, int c) const { return prefix + std::to_string(index(d)) + "c" + std::to_string(c); }
    // the dialog's writer of design d
    std::string writer(int d) const { return std::string("d").append(std::to_string(index(d))).append("Set"); }
    std::string preview() const { return previewClip.empty() ? dress.part : previewClip; }
};

FormSpec specOf(const OneLevelCategory& cat);
// Behaviours of every class of the category (and the shared design tabs it uses).
void registerForm(eng::Library& lib, const OneLevelCategory& cat, const FormSpec& spec);

}  // namespace wardrobe
