// The names the art library gives the colour rows and buttons of a one-level
// accessory row, written as data beside the row.
#pragma once

#include <string>
#include <vector>

#include "wardrobe/widgets/category.h"

namespace wardrobe {

struct GivenRow {
    int design = 0;                    // the part's frame
    std::string row;                   // its colour row; empty keeps the pattern's name
    std::vector<std::string> buttons;  // colour 1 first; slots past the list keep the pattern's names
};

// Enters the given names under the pattern names they replace.
inline void give(OneLevelCategory& c, const std::vector<GivenRow>& rows) {
    for (const GivenRow& r : rows) {
        const std::string stem = c.prefix + std::to_string(c.index(r.design)) + "c";
        if (!r.row.empty()) c.givenClasses[stem + ".row"] = r.row;
        for (std::size_t k = 0; k < r.buttons.size(); ++k) c.givenClasses[stem + ".bt" + std::to_string(k + 1)] = r.buttons[k];
    }
}

}  // namespace wardrobe
