#include "wardrobe/clothes/hem.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

// Slips: white or cream in every free pair.
std::vector<Colourway> slipColourways() {
    using enum Dye;
    return {
        {White, Blush, Navy, Teal, Mustard},
        {Cream, Black, Wine, Sky, Green},
        {Black, White, Cherry, Sky, Mustard},
        {Blush, White, Navy, Teal, Mustard},
    };
}

OneLevelCategory build() {
    OneLevelCategory c{
        .prefix = "suso",
        .label = "Hem",
        .menuTab = 18,
        .window = "susoWin",
        .windowBottm = 0,  // five designs fit between the masks
        .indexIsDesign = false,
        .dress = {.part = "susoMc", .colours = {"cv"}},
        .dialog = "kaiSuso1",
        .opener = "suso1Add",
        // design 1 takes the hem off; 2 and 3 have twelve colours, 4 and 5 five
        .designs = runs({{1, {0, {}, 0}}, {2, {12, {1, 2}, -820}}, {2, {5, {1, 2}, 0}}}),
        .look = {.shape = Shape::Hem, .palette = Palette::Cloth, .colourways = slipColourways()},
    };
    // design 2's row and colours 6 to 12 of design 3 keep the pattern's names
    giveDesignClasses(c, {
        {3, "シンボル11218_5058",
         {"シンボル11219_5059", "シンボル11220_5060", "シンボル11222_5062", "シンボル11224_5064", "シンボル11226_5066"}},
        {4, "シンボル11229_5083",
         {"シンボル11230_5084", "シンボル11231_5085", "シンボル11233_5087", "シンボル11235_5089", "シンボル11237_5091"}},
        {5, "シンボル11240_5094",
         {"シンボル11241_5095", "シンボル11242_5096", "シンボル11244_5098", "シンボル11246_5100", "シンボル11248_5102"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& hem() {
    static const OneLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
