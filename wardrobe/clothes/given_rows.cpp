/*
 * Turns a sparse table of class names into a map keyed by the names the category's own pattern
 * yields, leaving blank entries out.
 */
#include "wardrobe/clothes/given_rows.h"

namespace wardrobe {

std::map<std::string, std::string> givenRows(const OneLevelCategory& cat, std::initializer_list<GivenRow> rows) {
    OneLevelCategory pattern = cat;  // the names the row would give by itself
    // Cleared on the copy, so names already given cannot serve as keys.
    pattern.givenClasses.clear();
    std::map<std::string, std::string> names;
    for (const GivenRow& r : rows) {
        if (!r.row.empty()) names[pattern.rowClass(r.design)] = r.row;
        for (std::size_t k = 0; k < r.buttons.size(); ++k) {
            if (r.buttons[k].empty()) continue;
            names[pattern.buttonClass(r.design, static_cast<int>(k) + 1)] = r.buttons[k];
        }
    }
    return names;
}

}  // namespace wardrobe
