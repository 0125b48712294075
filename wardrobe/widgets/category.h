// A one-level category as data: its designs, their colours, which are free,
// their panels' bounds, the part clip they dress and the dialog that unlocks
// them. From this one table come the window, panels, rows, buttons, dialog,
// keys, the catalog rows and (in art/) the drawings.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "stage/catalog.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/dialog.h"
#include "wardrobe/widgets/row.h"

namespace wardrobe {

struct ColourDesign {
    int colours = 0;
    std::vector<int> free;  // free colour numbers; every other colour is lockable
    std::int32_t bottm = 0; // the panel's strip bound
    bool isFree(int c) const;
    // A design without colours has no panel: a design button in the window's
    // own row chooses it (see OneLevelCategory::wholeKeys).
    bool hasPanel() const { return colours > 0; }
};

struct OneLevelCategory {
    std::string prefix;  // key prefix and panel stem: "me"
    std::string label;   // text of its menu tab
    int menuTab = 0;
    std::string window;  // "meWin"
    std::int32_t windowBottm = 0;
    bool indexIsDesign = true;  // panels and keys use the design number itself (eyes, mouth); else d - 1
    std::string part;           // "meMc"
    std::string dialog;         // "kaiMe"
    std::string opener;         // "meAdd"
    Apply apply;
    Worn::Kind worn = Worn::Kind::DesignColour;
    Preview preview;
    std::vector<ColourDesign> designs;  // design d is designs[d - 1]
    // Designs without colours locked as a whole: design -> key. Such a design
    // without a key here is free.
    std::map<int, std::string> wholeKeys;

    int designCount() const { return static_cast<int>(designs.size()); }
    const ColourDesign& design(int d) const { return designs[static_cast<std::size_t>(d - 1)]; }
    int index(int d) const { return indexIsDesign ? d : d - 1; }
    // class names
    std::string panelClass(int d) const { return prefix + std::to_string(index(d)) + "c"; }
    std::string windowRowClass() const { return window + ".row"; }
    std::string rowClass(int d) const { return panelClass(d) + ".row"; }
    std::string buttonClass(int d, int c) const { return panelClass(d) + ".bt" + std::to_string(c); }
    // the design button of a design without colours, in the window's own row
    std::string designButtonClass(int d) const { return window + ".bt" + std::to_string(d); }
    // the key of design d locked as a whole, empty when it has none
    std::string wholeKey(int d) const {
        auto it = wholeKeys.find(d);
        return it == wholeKeys.end() ? std::string() : it->second;
    }
    // the unlock key of colour c of design d: the panel's name and the colour
    std::string key(int d, int c) const { return panelClass(d) + std::to_string(c); }
    DialogCases cases() const;
};

// The unlock dialog class with its item clip, dispatching on these cases.
void registerDialog(eng::Library& lib, const std::string& dialog, const Preview& preview, DialogCases cases);

// Behaviours of every class of the category (and the shared design tabs it uses).
void registerOneLevel(eng::Library& lib, const OneLevelCategory& cat);
// Its rows in the catalog: part frames and colours, menu tab, keys.
void addToCatalog(stage::Catalog& catalog, const OneLevelCategory& cat);

}  // namespace wardrobe
