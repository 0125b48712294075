#include "wardrobe/accessories/haku.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

// Hair clips, in turn: clear colours, to show on any hair.
std::vector<Colourway> clipColourways() {
    using enum Dye;
    return {
        {Rose, White, Navy, Mustard, Teal},
        {Black, Tan, Cherry, Sky, Rose},
        {Mustard, Navy, White, Rose, Teal},
        {Cherry, White, Navy, Mustard, Teal},
        {Sky, White, Rose, Mustard, Plum},
        {Lilac, White, Navy, Teal, Mustard},
    };
}

OneLevelCategory buildHaku() {
    OneLevelCategory c{
        .prefix = "haku",
        .label = "Hair clip",
        .menuTab = 27,
        .window = "hakuWin",
        .windowBottm = 0,
        .indexIsDesign = false,
        .dress = {.part = "hakuMc", .colours = {"cv"}},
        .dialog = "kaiHaku1",
        .opener = "haku1Add",
        // design 1: nothing worn; 2: twelve colours; 3 to 11: five
        .designs = runs({{1, {0, {}, 0}}, {1, {12, {1, 2}, -820}}, {9, {5, {1, 2}, 0}}}),
        // an ornament in the hair on the right of the head, clear of the ear accessories on the left
        .look = {.shape = Shape::Accessory, .palette = Palette::Cloth, .family = Family::Clips, .region = {196, 8, 52, 52},
                 .colourways = clipColourways()},
    };
    // design 6's row has no name of its own; its buttons have
    giveDesignClasses(c, {
        {3, "シンボル12588_6310", {"シンボル12589_6311", "シンボル12590_6312", "シンボル12592_6314", "シンボル12594_6316", "シンボル12596_6318"}},
        {4, "シンボル12599_6321", {"シンボル12600_6322", "シンボル12601_6323", "シンボル12603_6325", "シンボル12605_6327", "シンボル12607_6329"}},
        {5, "シンボル12610_6332", {"シンボル12611_6333", "シンボル12612_6334", "シンボル12614_6336", "シンボル12616_6338", "シンボル12618_6340"}},
        {6, "", {"シンボル12622_6344", "シンボル12624_6345", "シンボル12625_6347", "シンボル12627_6349", "シンボル12629_6351"}},
        {7, "シンボル12632_6354", {"シンボル12633_6355", "シンボル12634_6356", "シンボル12636_6358", "シンボル12638_6360", "シンボル12640_6362"}},
        {8, "シンボル12643_6365", {"シンボル12644_6366", "シンボル12645_6367", "シンボル12647_6369", "シンボル12649_6371", "シンボル12651_6373"}},
        {9, "シンボル12654_6376", {"シンボル12655_6377", "シンボル12656_6378", "シンボル12658_6380", "シンボル12660_6382", "シンボル12662_6384"}},
        {10, "シンボル12665_6387", {"シンボル12666_6388", "シンボル12667_6389", "シンボル12669_6391", "シンボル12671_6393", "シンボル12673_6395"}},
        {11, "シンボル12676_6398", {"シンボル12677_6399", "シンボル12678_6400", "シンボル12680_6402", "シンボル12682_6404", "シンボル12684_6406"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& haku() {
    static const OneLevelCategory c = buildHaku();
    return c;
}

}  // namespace wardrobe
