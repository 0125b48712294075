#include "wardrobe/accessories/back_accessories.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

constexpr std::int32_t kTwelve = -820;  // the bound of a twelve-colour row

// Wings, one colourway a design.
std::vector<Colourway> wingColourways() {
    using enum Dye;
    return {
        {White, Sky, Rose, Mustard, Plum},  // an angel's
        {Mint, Lilac, Rose, Mustard, Navy},  // a fairy's
        {Black, Plum, Cherry, Sky, Mustard},  // a bat's
        {Mustard, Black, Sky, Rose, Teal},  // a swallowtail's
        {Teal, Sky, Lilac, Mustard, Cherry},  // a dragonfly's
        {Rose, White, Navy, Mustard, Teal},  // plumes
        {Wine, Black, Plum, Mustard, Teal},  // an imp's
        {Green, Tan, Cherry, Sky, Plum},  // leaves
        {Rose, White, Cherry, Lilac, Navy},  // hearts
    };
}

// Bows tied at the back, one pair a design: the first free.
std::vector<Colourway> backBowColourways() {
    using enum Dye;
    return {
        {Navy, White},
        {Rose, Black},
        {Sky, White},
        {Lilac, Navy},
        {Black, Cherry},
        {Mint, Navy},
        {Cherry, Navy},
        {Wine, Cream},
        {Blush, Wine},
    };
}

OneLevelCategory buildLayer1() {
    OneLevelCategory c{
        .prefix = "seaku1d",
        .label = "Back item",
        .menuTab = 22,
        .window = "seaku1Win",
        .windowBottm = 0,
        .indexIsDesign = false,
        .dress = {.part = "seaku1Mc", .colours = {"cv"}},
        .dialog = "kaiSeaku1",
        .opener = "seaku1d1Add",
        // design 1: nothing worn; 2 and 3: twelve colours; 4 to 10: five
        .designs = runs({{1, {0, {}, 0}}, {2, {12, {1, 2}, kTwelve}}, {7, {5, {1, 2}, 0}}}),
        // rising above the shoulders and out past the arms
        .look = {.shape = Shape::Accessory, .palette = Palette::Cloth, .family = Family::Wings, .region = {-16, 20, 332, 340},
                 .colourways = wingColourways()},
    };
    // design 2, colours 6 to 12 of design 3 and design 10's row keep the pattern's names
    giveDesignClasses(c, {
        {3, "シンボル11904_5748", {"シンボル11905_5749", "シンボル11906_5750", "シンボル11908_5752", "シンボル11910_5754", "シンボル11912_5756"}},
        {4, "シンボル11915_5773", {"シンボル11916_5774", "シンボル11917_5775", "シンボル11919_5777", "シンボル11921_5779", "シンボル11923_5781"}},
        {5, "シンボル11926_5784", {"シンボル11927_5785", "シンボル11928_5786", "シンボル11930_5788", "シンボル11932_5790", "シンボル11934_5792"}},
        {6, "シンボル11937_5795", {"シンボル11938_5796", "シンボル11939_5797", "シンボル11941_5799", "シンボル11943_5801", "シンボル11945_5803"}},
        {7, "シンボル11948_5806", {"シンボル11949_5807", "シンボル11950_5808", "シンボル11952_5810", "シンボル11954_5812", "シンボル11956_5814"}},
        {8, "シンボル11959_5817", {"シンボル11960_5818", "シンボル11961_5819", "シンボル11963_5821", "シンボル11965_5823", "シンボル11967_5825"}},
        {9, "シンボル13396_7074", {"シンボル11971_5829", "シンボル11972_5830", "シンボル11974_5832", "シンボル11976_5834", "シンボル11978_5836"}},
        {10, "", {"シンボル11982_5840", "シンボル11984_5841", "シンボル11985_5843", "シンボル11987_5845", "シンボル11989_5847"}},
    });
    return c;
}

OneLevelCategory buildLayer2() {
    OneLevelCategory c{
        .prefix = "seaku2d",
        .label = "Back item 2",
        .menuTab = 23,
        .window = "seaku2Win",
        .windowBottm = 0,
        .indexIsDesign = false,
        .dress = {.part = "seaku2Mc", .colours = {"cv"}},
        .dialog = "kaiSeaku2",
        .opener = "seaku2d1Add",
        // design 1: nothing worn; 2 to 10: colour 1 free, colour 2 locked
        .designs = runs({{1, {0, {}, 0}}, {9, {2, {1}, 0}}}),
        // from the nape to the knees, behind the first layer
        .look = {.shape = Shape::Accessory, .palette = Palette::Cloth, .family = Family::Bows, .region = {-12, 110, 324, 480},
                 .colourways = backBowColourways()},
    };
    // design 2 keeps the pattern's names
    giveDesignClasses(c, {
        {3, "シンボル12008_5850", {"シンボル12009_5851", "シンボル12010_5852"}},
        {4, "シンボル12013_5855", {"シンボル12014_5856", "シンボル12015_5857"}},
        {5, "シンボル12018_5860", {"シンボル12019_5861", "シンボル12020_5862"}},
        {6, "シンボル12023_5865", {"シンボル12024_5866", "シンボル12025_5867"}},
        {7, "シンボル12028_5870", {"シンボル12030_5871", "シンボル12031_5872"}},
        {8, "シンボル12034_5875", {"シンボル12035_5876", "シンボル12036_5877"}},
        {9, "シンボル12039_5880", {"シンボル12040_5881", "シンボル12041_5882"}},
        {10, "シンボル12044_5885", {"シンボル12045_5886", "シンボル12046_5887"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& backAccessory1() {
    static const OneLevelCategory c = buildLayer1();
    return c;
}

const OneLevelCategory& backAccessory2() {
    static const OneLevelCategory c = buildLayer2();
    return c;
}

}  // namespace wardrobe
