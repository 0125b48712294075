// The names the art library gives the colour rows and colour buttons of a
// one-level category, written as data of its row: design by design, the row's
// class and the buttons' classes in colour order. A name left empty keeps the
// category's pattern name (a class no table lists).
#pragma once

#include <string>
#include <vector>

#include "wardrobe/widgets/category.h"

namespace wardrobe {

struct GivenDesign {
    int design = 0;                    // the design frame
    std::string row;                   // its colour row, empty where none is given
    std::vector<std::string> buttons;  // colour 1 first; empty entries are not given
};

// Adds the given names to the category's givenClasses, under the pattern
// names of the rows and buttons they replace.
void giveDesignClasses(OneLevelCategory& cat, const std::vector<GivenDesign>& given);

}  // namespace wardrobe
