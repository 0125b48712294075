/*
 * Holds the fringe category as one constant row of data: five styles have designs with colours,
 * eleven are locked as a whole, and the other eleven of the 27 stand in neither list.
 */
#include "wardrobe/hair/front_hair.h"

namespace wardrobe {

const TwoLevelHairCategory& frontHair() {
    // Built on the first call; the registry keeps its address.
    static const TwoLevelHairCategory c{
        .prefix = "hf",
        .label = "Fringe",
        .menuTab = 6,
        .window = "hfWin",
        .windowBottm = -990,
        .styleCount = 27,
        .part = "hfMc",
        .designClip = "rfMc",
        .dialogStem = "kaiHf",
        .wholeOpener = "hfAdd",
        // style, designs, list bound; every design 12 colours, 1 and 2 free, panels to -820
        .designed = {{2, 7, -200}, {21, 4, 0}, {22, 8, -300}, {23, 7, -200}, {25, 6, -80}},
        .lockedStyles = {4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 26},
        .look = {.shape = Shape::Hair, .palette = Palette::Ornaments},
        .givenClasses = {{"hfWin.row", "シンボル100_930"}, {"hfWin.bt1", "シンボル101_931"}},
    };
    return c;
}

}  // namespace wardrobe
