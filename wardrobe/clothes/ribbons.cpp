#include "wardrobe/clothes/ribbons.h"

namespace wardrobe {

namespace {

// Bows on the chest, in turn: bright, to show on the top under them.
std::vector<Colourway> bowColourways() {
    using enum Dye;
    return {
        {Cherry, Navy, White, Mustard, Teal},
        {Rose, White, Navy, Mustard, Teal},
        {Black, White, Cherry, Sky, Mustard},
        {Sky, White, Navy, Rose, Mustard},
        {Mustard, Navy, White, Cherry, Teal},
        {Lilac, Navy, White, Teal, Mustard},
    };
}

// Sashes at the waist, in turn: a colour, and a pale or dark one beside it.
std::vector<Colourway> sashColourways() {
    using enum Dye;
    return {
        {Rose, Navy, White, Mustard, Teal},
        {Navy, White, Cherry, Mustard, Teal},
        {Cherry, Black, White, Sky, Mustard},
        {Sky, White, Navy, Rose, Mustard},
        {Black, White, Cherry, Sky, Mustard},
        {Lilac, Navy, White, Teal, Mustard},
    };
}

}  // namespace

// Both ribbons: design 1 is the ribbon taken off, chosen in the window's row;
// the colour goes to cv1 and then cv2 (rows read cv1), and each colour button
// shows its colour on its own cv1 and cv2.

const OneLevelCategory& frontRibbon() {
    static const OneLevelCategory c{
        .prefix = "fribon",
        .label = "Bow",
        .menuTab = 20,
        .window = "fribonWin",
        .windowBottm = 0,
        .indexIsDesign = false,  // panels and keys: design - 1
        .dress = {.part = "fribonMc", .colours = {"cv1", "cv2"}},
        .dialog = "kaiFribon1",
        .opener = "fribon1Add",
        // design 7 has no free colour
        .designs = runs({{1, {0, {}, 0}}, {5, {12, {1, 2}, -820}}, {1, {12, {}, -820}}}),
        // a bow on the chest, under the collar
        .look = {.shape = Shape::Ribbon, .palette = Palette::Cloth, .cut = Cut::Bow, .region = {124, 176, 52, 34},
                 .colourways = bowColourways()},
        .colourIcons = true,
    };
    return c;
}

const OneLevelCategory& backRibbon() {
    static const OneLevelCategory c{
        .prefix = "bribon",
        .label = "Sash",
        .menuTab = 21,
        .window = "bribonWin",
        .windowBottm = 0,
        .indexIsDesign = false,
        .dress = {.part = "bribonMc", .colours = {"cv1", "cv2"}},
        .dialog = "kaiBribon1",
        .opener = "bribon1Add",
        .designs = runs({{1, {0, {}, 0}}, {6, {12, {1, 2}, -820}}}),
        // a sash at the waist, its bow ends either side of the body
        .look = {.shape = Shape::Ribbon, .palette = Palette::Cloth, .cut = Cut::Sash, .region = {76, 298, 148, 44},
                 .colourways = sashColourways()},
        .givenClasses = {{"bribonWin.row", "シンボル13418_7171"}},
        .colourIcons = true,
    };
    return c;
}

}  // namespace wardrobe
