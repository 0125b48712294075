#include "wardrobe/widgets/given.h"

namespace wardrobe {

void giveDesignClasses(OneLevelCategory& cat, const std::vector<GivenDesign>& given) {
    for (const GivenDesign& g : given) {
        // the pattern names, before any given name replaces them
        const std::string stem = cat.prefix + std::to_string(cat.index(g.design)) + "c";
        if (!g.row.empty()) cat.givenClasses[stem + ".row"] = g.row;
        for (std::size_t k = 0; k < g.buttons.size(); ++k) {
            if (!g.buttons[k].empty()) cat.givenClasses[stem + ".bt" + std::to_string(k + 1)] = g.buttons[k];
        }
    }
}

}  // namespace wardrobe
