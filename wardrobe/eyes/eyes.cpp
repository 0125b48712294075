#include "wardrobe/eyes/eyes.h"

namespace wardrobe {

const OneLevelCategory& eyes() {
    static const OneLevelCategory c{
        .prefix = "me",
        .label = "Eyes",
        .menuTab = 1,
        .window = "meWin",
        .windowBottm = -330,
        .indexIsDesign = true,
        .dress = {.part = "meMc", .colours = {"cv"}},
        .dialog = "kaiMe",
        .opener = "meAdd",
        // design 24: two colours, a row that fits
        .designs = runs({{9, {7, {1, 2}, -200}}, {14, {7, {}, -200}}, {1, {2, {}, 0}}}),
        .look = {.shape = Shape::Eyes, .palette = Palette::Eyes},
        // a free eye colour holds its design in nb as well
        .freeColourFields = kDesignAndColour,
    };
    return c;
}

}  // namespace wardrobe
