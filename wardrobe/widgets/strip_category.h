// The strip-only form: a window that is a swipe strip over one row of designs
// (or tint values), some locked as a whole. A category of this form is one
// StripCategory row.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/library.h"
#include "wardrobe/widgets/dress.h"
#include "wardrobe/widgets/form.h"
#include "wardrobe/widgets/look.h"

namespace wardrobe {

struct StripCategory {
    std::string label;   // text of its menu tab
    int menuTab = 0;
    std::string window;  // "mayuWin"
    std::int32_t windowBottm = 0;
    int designs = 0;     // slot k holds the button of design (or value) k
    Dress dress;         // what a choice dresses
    std::map<int, std::string> locked;  // design -> unlock key; every other design is free
    std::string dialog;  // "kaiMayu"; none where nothing is locked
    std::string opener;  // "mayuAdd"
    Look look;
    Palette swatches = Palette::Tones;  // tile colours where the tiles show a value
    // Registry names given from outside, by the name the pattern would give.
    std::map<std::string, std::string> givenClasses;

    bool isLocked(int d) const { return locked.count(d) != 0; }
    std::string cls(const std::string& patternName) const { return givenName(givenClasses, patternName); }
    std::string rowClass() const { return cls(window + ".row"); }
    std::string buttonClass(int d) const { return cls(window + ".bt" + std::to_string(d)); }
};

FormSpec specOf(const StripCategory& cat);
// Behaviours of the window, its row, its buttons and its dialog (if it has one).
void registerForm(eng::Library& lib, const StripCategory& cat, const FormSpec& spec);

}  // namespace wardrobe
