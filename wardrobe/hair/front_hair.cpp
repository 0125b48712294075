#include "wardrobe/hair/front_hair.h"

namespace wardrobe {

namespace {
TwoLevelHairCategory build() {
    TwoLevelHairCategory c;
    c.prefix = "hf";
    c.label = "FRONT";
    c.menuTab = 6;
    c.window = "hfWin";
    c.windowBottm = -990;
    c.styleCount = 27;
    c.part = "hfMc";
    c.designClip = "rfMc";
    c.dialogStem = "kaiHf";
    c.wholeOpener = "hfAdd";
    // style, designs, list bound; every design 12 colours, 1 and 2 free, panels to -820
    c.designed = {
        {2, 7, -200},
        {21, 4, 0},
        {22, 8, -300},
        {23, 7, -200},
        {25, 6, -80},
    };
    c.lockedStyles = {4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 26};
    c.givenClasses = {
        {"hfWin.row", "シンボル100_930"},
        {"hfWin.bt1", "シンボル101_931"},
        {"hfWin.bt2", "シンボル13508_7173"},
        {"hfWin.bt21", "シンボル10292_1662"},
    };
    return c;
}
}  // namespace

const TwoLevelHairCategory& frontHair() {
    static const TwoLevelHairCategory c = build();
    return c;
}

}  // namespace wardrobe
