#include "wardrobe/accessories/maku.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

// Hairpins, in turn: clear colours, to show on any hair; pearls white.
std::vector<Colourway> pinColourways() {
    using enum Dye;
    return {
        {White, Mustard, Rose, Navy, Teal},
        {Rose, White, Mustard, Teal, Plum},
        {Mustard, Sky, Rose, Teal, Plum},
        {Cherry, Navy, White, Mustard, Teal},
        {Rose, Cherry, White, Mustard, Sky},
        {White, Lilac, Rose, Teal, Mustard},
    };
}

OneLevelCategory build() {
    OneLevelCategory c{
        .prefix = "maku",
        .label = "Hair pin",
        .menuTab = 26,
        .window = "makuWin",
        .windowBottm = 0,
        // tab F opens maku<F-1>c; keys maku<F-1>c<c>
        .indexIsDesign = false,
        .dress = {.part = "makuMc", .colours = {"cv"}},
        .dialog = "kaiMaku1",
        .opener = "maku1Add",
        // design 1 is none worn, chosen in the design row; design 2 has twelve
        // colours; colours 1 and 2 are free up to design 11, and design 12 has
        // no free colour at all
        .designs = runs({{1, {0, {}, 0}}, {1, {12, {1, 2}, -820}}, {9, {5, {1, 2}, 0}}, {1, {5, {}, 0}}}),
        // a pin at the left temple, its ornament out of the fringe, clear of the ear and the ribbon
        .look = {.shape = Shape::Accessory, .palette = Palette::Cloth, .family = Family::Pins, .region = {44, 26, 54, 54},
                 .colourways = pinColourways()},
    };
    // the art library's rows and buttons by design frame, colour 1 first; the row
    // of design 11 and everything of designs 2 and 12 keep the pattern's names
    giveDesignClasses(c, {
        {3, "シンボル12199_6002",
         {"シンボル12200_6003", "シンボル12201_6004", "シンボル12203_6006", "シンボル12205_6008", "シンボル12207_6010"}},
        {4, "シンボル12210_6013",
         {"シンボル12211_6014", "シンボル12212_6015", "シンボル12214_6017", "シンボル12216_6019", "シンボル12218_6021"}},
        {5, "シンボル12221_6024",
         {"シンボル12222_6025", "シンボル12223_6026", "シンボル12225_6028", "シンボル12227_6030", "シンボル12229_6032"}},
        {6, "シンボル12232_6035",
         {"シンボル12233_6036", "シンボル12234_6037", "シンボル12236_6039", "シンボル12238_6041", "シンボル12240_6043"}},
        {7, "シンボル12243_6046",
         {"シンボル12244_6047", "シンボル12245_6048", "シンボル12247_6050", "シンボル12249_6052", "シンボル12251_6054"}},
        {8, "シンボル12254_6057",
         {"シンボル12255_6058", "シンボル12256_6059", "シンボル12258_6061", "シンボル12260_6063", "シンボル12262_6065"}},
        {9, "シンボル12265_6068",
         {"シンボル12266_6069", "シンボル12267_6070", "シンボル12269_6072", "シンボル12271_6074", "シンボル12273_6076"}},
        {10, "シンボル12276_6079",
         {"シンボル12277_6080", "シンボル12278_6081", "シンボル12280_6083", "シンボル12282_6085", "シンボル12284_6087"}},
        {11, "",
         {"シンボル12288_6091", "シンボル12289_6092", "シンボル12291_6094", "シンボル12293_6096", "シンボル12295_6098"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& maku() {
    static const OneLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
