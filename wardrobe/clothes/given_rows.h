// The class names the art library gives the colour rows and colour buttons of a
// one-level row, design by design. What it does not name keeps the row's pattern.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "wardrobe/widgets/category.h"

namespace wardrobe {

struct GivenRow {
    int design = 0;
    std::string row;                   // the colour row; "" where the library names none
    std::vector<std::string> buttons;  // colour c is buttons[c - 1]; "" where none is named
};

// The given names keyed by the row's pattern names, for its `givenClasses`.
std::map<std::string, std::string> givenRows(const OneLevelCategory& cat, std::initializer_list<GivenRow> rows);

}  // namespace wardrobe
