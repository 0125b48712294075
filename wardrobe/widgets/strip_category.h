// A strip-only category as data: a window that is a swipe strip over one row
// of designs, some locked as a whole. The table gives the designs, the key of
// each locked one, the part clip a choice dresses and how, and the dialog.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/runtime.h"
#include "stage/catalog.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/dialog.h"
#include "wardrobe/widgets/row.h"

namespace wardrobe {

struct StripCategory {
    std::string label;   // text of its menu tab
    int menuTab = 0;
    std::string window;  // "mayuWin"
    std::int32_t windowBottm = 0;
    int designs = 0;     // slot k holds the button of design (or value) k
    std::map<int, std::string> locked;  // design -> unlock key; every other design is free
    std::string dialog;  // "kaiMayu"
    std::string opener;  // "mayuAdd"
    Apply apply;         // what a choice does (Design on `part`, or Skin)
    Worn worn;           // what the row marks
    Preview preview;     // Whole, on the dialog's preview clip
    // The part clip whose frames are the designs; empty where a choice shows no
    // frame of its own (skin is a tint, hair colour too).
    std::string framesPart;
    // Buttons that carry only their value and no design (hair colours).
    bool valueOnly = false;
    // Registry names given from outside, by the name the pattern would give.
    std::map<std::string, std::string> givenClasses;

    bool isLocked(int d) const { return locked.count(d) != 0; }
    std::string cls(const std::string& patternName) const;
    std::string rowClass() const { return cls(window + ".row"); }
    std::string buttonClass(int d) const { return cls(window + ".bt" + std::to_string(d)); }
    DialogCases cases() const;
};

// The given name of a class, or the pattern's name where none is given.
std::string givenName(const std::map<std::string, std::string>& names, const std::string& patternName);

// Behaviours of the window, its row, its buttons and its dialog (if it has one).
void registerStripOnly(eng::Library& lib, const StripCategory& cat);
// Its rows in the catalog: the part's frames, the menu tab, the keys.
void addToCatalog(stage::Catalog& catalog, const StripCategory& cat);

}  // namespace wardrobe
