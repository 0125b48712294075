#include "wardrobe/accessories/held_items.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

constexpr std::int32_t kLong = -820;  // the bound of an eleven- or twelve-colour row

// What the right hand holds, one colourway a design.
std::vector<Colourway> heldColourways() {
    using enum Dye;
    return {
        {Mustard, Rose, Sky, Plum, Teal},  // a star wand
        {Rose, White, Lilac, Mustard, Navy},  // a bouquet
        {Cherry, Black, White, Mustard, Teal},  // a fan
        {Rose, Sky, Mustard, White, Plum},  // a lollipop
        {Tan, Cream, Rose, Sky, Lilac},  // a teddy bear
    };
}

// What the left hand holds, one colourway a design.
std::vector<Colourway> otherHandColourways() {
    using enum Dye;
    return {
        {Tan, Black, Cherry, Teal, Cream},  // a handbag
        {Rose, White, Sky, Mustard, Plum},  // a parasol
        {Cherry, Sky, Mustard, Green, Plum},  // a balloon
        {Tan, Cream, Rose, Sky, Green},  // a basket
        {Navy, Wine, Green, Mustard, Cream},  // books
        {Mustard, Rose, Sky, White, Plum},  // a hand mirror
    };
}

OneLevelCategory buildItem1() {
    OneLevelCategory c{
        .prefix = "item1d",
        .label = "In hand",
        .menuTab = 28,
        .window = "item1Win",
        .windowBottm = 0,
        .indexIsDesign = false,
        // the front clip, then the back layer in the same design and colour; rows read the front
        .dress = {.part = "item1Mc", .colours = {"cv"}, .second = "item1uraMc"},
        .dialog = "kaiItem1",
        .opener = "item1d1Add",
        // design 1: nothing held; 2: twelve colours; 3: eleven; 4 to 6: five
        .designs = runs({{1, {0, {}, 0}}, {1, {12, {1, 2}, kLong}}, {1, {11, {1, 2}, kLong}}, {3, {5, {1, 2}, 0}}}),
        .look = {.shape = Shape::Held, .palette = Palette::Cloth, .colourways = heldColourways()},
        // the dialog shows the item once, on a clip of its own
        .previewClip = "dMc",
    };
    // design 3's colours 6 to 11 keep the pattern's names
    giveDesignClasses(c, {
        {3, "シンボル12078_5890", {"シンボル12079_5891", "シンボル12080_5892", "シンボル12082_5894", "シンボル12084_5896", "シンボル12086_5898"}},
        {4, "シンボル12089_5913", {"シンボル12090_5914", "シンボル12091_5915", "シンボル12093_5917", "シンボル12095_5919", "シンボル12097_5921"}},
        {5, "シンボル12100_5924", {"シンボル12101_5925", "シンボル12103_5927", "シンボル12105_5929", "シンボル12107_5931", "シンボル12109_5933"}},
        {6, "シンボル12112_5936", {"シンボル12113_5937", "シンボル12114_5938", "シンボル12116_5940", "シンボル12118_5942", "シンボル12120_5944"}},
    });
    return c;
}

OneLevelCategory buildItem2() {
    OneLevelCategory c{
        .prefix = "item2d",
        .label = "Other hand",
        .menuTab = 29,
        .window = "item2Win",
        .windowBottm = 0,
        .indexIsDesign = false,
        .dress = {.part = "item2Mc", .colours = {"cv"}},
        .dialog = "kaiItem2",
        .opener = "item2d1Add",
        // design 1: nothing held; 2: twelve colours; 3 to 7: five
        .designs = runs({{1, {0, {}, 0}}, {1, {12, {1, 2}, kLong}}, {5, {5, {1, 2}, 0}}}),
        // in the other hand: as far as its things reach, from a parasol held up to a bag hanging
        .look = {.shape = Shape::Held, .palette = Palette::Cloth, .region = {-20, 60, 170, 480},
                 .colourways = otherHandColourways()},
    };
    giveDesignClasses(c, {
        {3, "シンボル12134_5947", {"シンボル12135_5948", "シンボル12136_5949", "シンボル12138_5951", "シンボル12140_5953", "シンボル12142_5955"}},
        {4, "シンボル12145_5958", {"シンボル12146_5959", "シンボル12147_5960", "シンボル12149_5962", "シンボル12151_5964", "シンボル12153_5966"}},
        {5, "シンボル12156_5969", {"シンボル12157_5970", "シンボル12158_5971", "シンボル12160_5973", "シンボル12162_5975", "シンボル12164_5977"}},
        {6, "シンボル12167_5980", {"シンボル12168_5981", "シンボル12169_5982", "シンボル12171_5984", "シンボル12173_5986", "シンボル12175_5988"}},
        {7, "シンボル12178_5991", {"シンボル12179_5992", "シンボル12180_5993", "シンボル12182_5995", "シンボル12184_5997", "シンボル12186_5999"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& heldItem1() {
    static const OneLevelCategory c = buildItem1();
    return c;
}

const OneLevelCategory& heldItem2() {
    static const OneLevelCategory c = buildItem2();
    return c;
}

}  // namespace wardrobe
