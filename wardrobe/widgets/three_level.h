// The three-level category window (legwear, sleeves) as data: a kind strip of
// design tabs, one design list per kind as `mc`, one colour panel per design
// as `mmc` over that list. A category is a ThreeLevelCategory table; every
// class of it (window, lists, panels, rows, buttons, dialogs), its keys and its
// catalog rows come from that table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/library.h"
#include "wardrobe/widgets/dress.h"
#include "wardrobe/widgets/form.h"
#include "wardrobe/widgets/look.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

// The window: `add()` shows the list of kind `btflag`; each opener shows its
// panel over the list; `wrs()` drops the list and `wrs2()` the panel.
class ThreeLevelWindow : public WindowBase {
public:
    // lists: kind -> list class; panels: opener name -> panel class
    ThreeLevelWindow(std::int32_t bound, std::map<int, std::string> lists, std::map<std::string, std::string> panels);
    eng::ClipPtr mmc;  // the open colour panel
    void add() override;
    void wrs2();
    // Runs the opener of that name; false when the window has none.
    bool openPanel(const std::string& opener);

private:
    std::map<int, std::string> lists_;
    std::map<std::string, std::string> panels_;
};

// One design of a kind: the frame of the nested clip it shows and its colours.
struct KindDesign {
    int frame = 0;  // design frame F (the index is F - 1)
    Colours colours;
};

struct ThreeLevelCategory {
    std::string label;   // text of its menu tab
    int menuTab = 0;
    std::string window;  // "ashiWin"
    std::string stem;    // list and panel stem: "ashi" -> ashi2, ashi2k3
    std::string letter;  // key and opener stem: "a" -> a2k3c5, a2k3add, a2k1Add
    std::string inner;   // the letter before the design index: "k"
    std::string dialogStem;  // "kaiA" -> kaiA2k1
    Dress dress;         // the kind clip, its nested design clip and its colour child
    std::vector<std::vector<KindDesign>> kinds;  // kind K is kinds[K - 1]
    Look look;  // its swatches show the colours of its look's palette
    // The dialogs' preview: the whole part showing the dialog's kind first, or
    // only the nested design clip (named as in the part) with its colour.
    bool previewShowsKind = true;
    // The letter of the dialogs' writers before the design index ("d" -> d3Set);
    // the inner letter where empty.
    std::string writerStem;
    // Registry names given from outside, by the name the pattern would give.
    std::map<std::string, std::string> givenClasses;
    // The fields of its free colour buttons, whose kind and design are fixed in
    // their class: the colour alone by default. Lockable colours publish their
    // design and colour in every row.
    Fields freeColourFields = kNumberOnly;

    int kindCount() const { return static_cast<int>(kinds.size()); }
    const std::vector<KindDesign>& designs(int K) const { return kinds[static_cast<std::size_t>(K - 1)]; }
    // nullptr when kind K has no design at frame F
    const KindDesign* design(int K, int F) const;
    int lastFrame(int K) const;  // the highest design frame of kind K

    // names; d = F - 1 everywhere but in the pending request and the preview
    std::string cls(const std::string& patternName) const { return givenName(givenClasses, patternName); }
    std::string windowRowClass() const { return cls(window + ".row"); }
    std::string listClass(int K) const { return cls(listPattern(K)); }
    std::string listRowClass(int K) const { return cls(listPattern(K) + ".row"); }
    std::string navClass(int K, int F) const { return cls(listPattern(K) + ".bt" + std::to_string(F)); }
    std::string index(int K, int F) const { return std::to_string(K) + inner + std::to_string(F - 1); }
    std::string panelClass(int K, int F) const { return cls(panelPattern(K, F)); }
    std::string rowClass(int K, int F) const { return cls(panelPattern(K, F) + ".row"); }
    std::string buttonClass(int K, int F, int c) const { return cls(panelPattern(K, F) + ".bt" + std::to_string(c)); }
    std::string opener(int K, int F) const { return letter + index(K, F) + "add"; }
    std::string key(int K, int F, int c) const { return letter + index(K, F) + "c" + std::to_string(c); }
    std::string dialog(int K) const { return dialogStem + std::to_string(K) + inner + "1"; }
    std::string itemClass(int K) const { return cls(dialog(K) + ".item"); }
    std::string unlockOpener(int K) const { return letter + std::to_string(K) + inner + "1Add"; }
    std::string writer(int F) const { return (writerStem.empty() ? inner : writerStem) + std::to_string(F - 1) + "Set"; }
    // the names the pattern gives, before the given names replace them
    std::string listPattern(int K) const { return stem + std::to_string(K); }
    std::string panelPattern(int K, int F) const { return stem + index(K, F); }
};

FormSpec specOf(const ThreeLevelCategory& cat);
// Behaviours of every class of the category (and the shared design tabs it uses).
void registerForm(eng::Library& lib, const ThreeLevelCategory& cat, const FormSpec& spec);

}  // namespace wardrobe
