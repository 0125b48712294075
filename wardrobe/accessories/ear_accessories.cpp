#include "wardrobe/accessories/ear_accessories.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

// Earrings, a colourway a design: pearls white, gold mustard, gems in their colours.
std::vector<Colourway> earringColourways() {
    using enum Dye;
    return {
        {White, Mustard, Rose, Black, Sky},  // a pearl stud
        {Mustard, Grey, Rose, Teal},  // a hoop
        {Teal, Mustard, Cherry, Plum},  // a drop on a chain
        {Mustard, Sky},  // a star stud
        {Rose, White, Teal, Mustard, Plum},  // beads on a thread
        {Cherry, Rose, Mustard, Black, Sky},  // a heart
        {Lilac, White, Teal, Cherry},  // a chandelier
        {Mustard, White, Sky, Rose, Plum},  // a crescent moon
        {Navy, Wine, Mustard, Teal, White},  // a tassel
        {Rose, White, Navy},  // a bow and a pearl
    };
}

OneLevelCategory build() {
    OneLevelCategory c{
        .prefix = "mimiaku",
        .label = "Earrings",
        .menuTab = 24,
        .window = "mimiakuWin",
        .windowBottm = 0,
        .indexIsDesign = false,
        .dress = {.part = "mimiakuMc", .colours = {"cv"}},
        .dialog = "kaiMimiaku1",
        .opener = "mimiaku1Add",
        // design 1: nothing worn; 2: twelve colours, the only panel that scrolls;
        // 3 and 4 with two free colours, 5 to 11 with one
        .designs = runs({{1, {0, {}, 0}},
                         {1, {12, {1, 2}, -820}},
                         {2, {4, {1, 2}, 0}},
                         {1, {2, {1}, 0}},
                         {2, {5, {1}, 0}},
                         {1, {4, {1}, 0}},
                         {2, {5, {1}, 0}},
                         {1, {3, {1}, 0}}}),
        .look = {.shape = Shape::Accessory, .palette = Palette::Cloth, .family = Family::Earrings,
                 .colourways = earringColourways()},
    };
    // design 2 keeps the pattern's names
    giveDesignClasses(c, {
        {3, "シンボル12316_6101", {"シンボル12317_6102", "シンボル12318_6103", "シンボル12320_6105", "シンボル12322_6107"}},
        {4, "シンボル12325_6110", {"シンボル12326_6111", "シンボル12327_6112", "シンボル12329_6114", "シンボル12331_6116"}},
        {5, "シンボル12334_6119", {"シンボル12335_6120", "シンボル12336_6121"}},
        {6, "シンボル12339_6124", {"シンボル12340_6125", "シンボル12341_6126", "シンボル12343_6128", "シンボル12345_6130", "シンボル12347_6132"}},
        {7, "シンボル12350_6135", {"シンボル12351_6136", "シンボル12352_6137", "シンボル12354_6139", "シンボル12356_6141", "シンボル12358_6143"}},
        {8, "シンボル12361_6146", {"シンボル12362_6147", "シンボル12364_6149", "シンボル12366_6151", "シンボル12368_6153"}},
        {9, "シンボル12373_6156", {"シンボル12374_6157", "シンボル12375_6158", "シンボル12377_6160", "シンボル12379_6162", "シンボル12381_6164"}},
        {10, "シンボル12384_6167", {"シンボル12385_6168", "シンボル12386_6169", "シンボル12388_6171", "シンボル12390_6173", "シンボル12392_6175"}},
        {11, "シンボル12395_6178", {"シンボル12396_6179", "シンボル12397_6180", "シンボル12399_6182"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& earAccessories() {
    static const OneLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
