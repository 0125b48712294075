// The two-level hair form, for front and back hair alike. A category of this
// form is one table: its styles, which of them have designs (a design list, one
// colour panel per further design, a dialog of their own), which are locked as
// a whole, and the class names given from outside.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/library.h"
#include "stage/selection_button.h"
#include "wardrobe/widgets/dress.h"
#include "wardrobe/widgets/form.h"
#include "wardrobe/widgets/look.h"

namespace wardrobe {

// A style with designs: designs 1..designs, design 1 chosen from the list
// itself, every further design opening its colour panel.
struct HairStyle {
    int style = 0;
    int designs = 0;
    std::int32_t listBottm = 0;
    Colours colours{12, {1, 2}, -820};  // every colour row of the style
    // The style dialog's item clip also holds a still of the style under this
    // name, drawn beneath the design preview; nothing poses it. Empty: none.
    std::string itemStyleClip;
};

struct TwoLevelHairCategory {
    std::string prefix;      // key prefix and class stem: "hf"
    std::string label;       // text of its menu tab
    int menuTab = 0;
    std::string window;      // "hfWin"
    std::int32_t windowBottm = 0;
    int styleCount = 0;
    std::string part;        // the style clip: "hfMc"
    std::string designClip;  // the design clip nested in the style clip: "rfMc"
    std::string iconClip = "rbMc";     // the design clip inside a button's look
    std::string previewClip = "rbMc";  // the design clip in a style dialog's item clip
    std::string dialogStem;  // "kaiHf": the whole-style dialog, and with the style number the per-style ones
    std::string wholeOpener; // "hfAdd"
    std::vector<HairStyle> designed;
    std::vector<int> lockedStyles;  // locked as a whole, keys prefix + style
    // The style row's stbt() with nothing pressed yet ends slot 1.
    bool stylePressZeroIsSlot1 = false;
    Look look;
    // Registry names given from outside, by the name the pattern would give.
    std::map<std::string, std::string> givenClasses;

    std::string cls(const std::string& patternName) const { return givenName(givenClasses, patternName); }
    const HairStyle* designedStyle(int s) const;
    bool lockedWhole(int s) const;
    bool hasTab(int s) const { return designedStyle(s) != nullptr; }  // a design-tab button in the style row
    // What every choice of the category dresses: the style clip, its design
    // clip and that clip's two colour children, in the hair colour.
    Dress dress() const { return {part, Holder::Character, designClip, {"cv1", "cv2"}, "", Tint::Hair, false}; }

    std::string rowClass() const { return cls(window + ".row"); }
    std::string styleButtonClass(int s) const {
        return hasTab(s) ? designTabClass(s) : cls(window + ".bt" + std::to_string(s));
    }
    std::string listClass(int s) const { return cls(prefix + std::to_string(s)); }
    std::string listRowClass(int s) const { return cls(prefix + std::to_string(s) + ".row"); }
    std::string designButtonClass(int s, int d) const { return cls(prefix + std::to_string(s) + ".bt" + std::to_string(d)); }
    std::string panelPattern(int s, int d) const { return prefix + std::to_string(s) + "r" + std::to_string(d) + "c"; }
    std::string panelClass(int s, int d) const { return cls(panelPattern(s, d)); }
    std::string panelRowClass(int s, int d) const { return cls(panelPattern(s, d) + ".row"); }
    std::string colourButtonClass(int s, int d, int c) const {
        return cls(panelPattern(s, d) + ".bt" + std::to_string(c));
    }
    std::string styleKey(int s) const { return prefix + std::to_string(s); }
    std::string key(int s, int d, int c) const { return panelPattern(s, d) + std::to_string(c); }
    std::string styleOpener(int s) const { return prefix + std::to_string(s) + "add"; }   // window's
    std::string unlockOpener(int s) const { return prefix + std::to_string(s) + "Add"; }  // stage's
    std::string wholeDialog() const { return dialogStem; }
    std::string styleDialog(int s) const { return dialogStem + std::to_string(s); }
    std::string itemClass(const std::string& dialog) const { return cls(dialog + ".item"); }
    std::string writer(int d) const { return std::string("d").append(std::to_string(d)).append("Set"); }
};

FormSpec specOf(const TwoLevelHairCategory& cat);
void registerForm(eng::Library& lib, const TwoLevelHairCategory& cat, const FormSpec& spec);

// A design of a hair style with designs: opens that design's colour panel
// through the window (`bt2flag`, then the style's opener); dresses nothing.
class DesignNavButton : public stage::SelectionButton {
public:
    DesignNavButton(int design, std::string opener, std::string iconClip);
    std::int32_t num = 0;
    std::int32_t pressValue() const override { return num; }
    void setup();  // shows the design on the icon

protected:
    void setConstants() override;
    void release() override;

private:
    int design_;
    std::string opener_;
    std::string iconClip_;
};

}  // namespace wardrobe
