// Back hair: the key sets of its table, the catalog rows, the style row, the
// window's openers, the styles with designs through their lists, panels and
// dialogs, and the still of style 29 in its dialog's item clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/dialog_cases.h"
#include "tests/unit/hair_fixture.h"
#include "wardrobe/hair/back_hair.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/hair_window.h"

namespace {

using wardrobe::ButtonRow;
using wardrobe::TwoLevelHairWindow;

// The same category object that BackRun hands to its base, so the tables a test reads through hb()
// are the ones its window is built from.
const wardrobe::TwoLevelHairCategory& hb() { return wardrobe::backHair(); }

// The shared hair window run, bound to the back hair category. Its constructor takes no arguments,
// so the dialog cases can name it as a template argument. Tests build a new one per case, because
// the worn hair, the row marks and the stored keys all live in the run and would carry over.
struct BackRun : widget_test::HairWindowRun {
    BackRun() : HairWindowRun(wardrobe::backHair()) {}
    // The style clip shows style n on frame n, so the tests read the worn style with
    // frameOf(hbMc()). A run that has dressed nothing stands on frame 1.
    eng::Clip* hbMc() const { return style(); }
    eng::Clip* rbMc() const { return design(); }
};

// ---- tables and catalog -------------------------------------------------------------------

TEST(BackHairKeys, EveryDialogStoresExactlyTheKeysOfItsTable) {
    // dialog, how many keys, their form, some of them by name (the ends of the ranges, unpadded)
    widget_test::expectKeySets("hb", {
        {"kaiHb", 8, R"(hb(4|6|8|10|12|16|20|22))", {"hb4", "hb22"}},
        {"kaiHb14", 18, R"(hb14r[2-7]c[3-5])", {"hb14r2c3", "hb14r7c5"}},
        {"kaiHb7", 90, R"(hb7r([2-9]|10)c([3-9]|1[0-2]))", {"hb7r2c3", "hb7r10c3", "hb7r10c12"}},
        {"kaiHb18", 18, R"(hb18r[2-7]c[3-5])", {"hb18r2c3", "hb18r7c5"}},
        {"kaiHb24", 18, R"(hb24r[2-7]c[3-5])", {"hb24r2c3", "hb24r7c5"}},
        {"kaiHb25", 18, R"(hb25r[2-7]c[3-5])", {"hb25r2c3", "hb25r7c3", "hb25r7c5"}},
        {"kaiHb26", 18, R"(hb26r[2-7]c[3-5])", {"hb26r2c3", "hb26r4c5", "hb26r7c5"}},
        {"kaiHb27", 18, R"(hb27r[2-7]c[3-5])", {"hb27r2c3", "hb27r4c5", "hb27r7c5"}},
        {"kaiHb28", 18, R"(hb28r[2-7]c[3-5])", {"hb28r2c3", "hb28r7c5"}},
        {"kaiHb29", 18, R"(hb29r[2-7]c[3-5])", {"hb29r2c3", "hb29r3c4", "hb29r7c5"}},
                                     });
}

// The total follows from the key sets: 8 locked plain styles, 9 designs by 10 colours for style 7,
// which makes 90, and 6 designs by 3 colours for each of the other eight styles with designs,
// which makes 18 * 8. The sum is 242, so adding a design or a locked colour to the table changes
// it.
TEST(BackHairKeys, EveryLockedButtonReadsAKeyItsOpenersDialogStores) {
    widget_test::expectLockedButtonsReadTheirDialogsKeys(hb(), 29, "hbAdd", 8 + 90 + 18 * 8);
}

TEST(BackHairCatalog, BackHairClipCarriesTheDesignClipOnEveryStyleWithDesigns) {
    // Each entry is a style with its count of designs and its count of colours. Style 7 has 10 and
    // 12, the other eight have 7 and 5. These counts include design 1 and colours 1 and 2, which
    // have no key, so they are larger than the key ranges suggest.
    widget_test::expectPartCarriesDesignClips(hb(), "hbMc", "rbMc", 29,
                                              {{7, {10, 12}},
                                               {14, {7, 5}},
                                               {18, {7, 5}},
                                               {24, {7, 5}},
                                               {25, {7, 5}},
                                               {26, {7, 5}},
                                               {27, {7, 5}},
                                               {28, {7, 5}},
                                               {29, {7, 5}}},
                                              2, 7, 10, 12);  // style 2 has no designs
    const stage::WindowDef* w = game::catalog().windowForTab(7);
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowClass, "hbWin");
}

// ---- the style row ------------------------------------------------------------------------

TEST(BackHairStyleRow, MarksTheWornStyleOnly) {
    // The first number is put on the style clip, the second is the mark expected in the row.
    // Styles run from 1 to 29, so 0 and 30 lie just outside at either end and must give btNm 0
    // rather than a mark on the nearest slot.
    const std::pair<int, int> cases[] = {{2, 2}, {14, 14}, {29, 29}, {0, 0}, {30, 0}};
    for (auto [i, marked] : cases) {
        SCOPED_TRACE(i);
        BackRun run;
        // a stale number as another element may leave it
        dynamic_cast<stage::PartClip*>(run.hbMc())->i = i;
        // Opening comes after the number is planted, because the mark is checked straight after
        // the open with no press in between.
        run.open();
        EXPECT_EQ(run.styleRow()->btNm, marked);
        // Goes over all 29 slots, so a second mark left on another slot fails too. When the
        // expected mark is 0, every slot has to be off.
        for (int k = 1; k <= 29; ++k) EXPECT_EQ(run.styleRow()->slot(k)->onflag, k == marked) << k;
    }
}

// Two ways of clearing the row that differ while no slot has been recorded. stbt() with bt2Nm 0
// still returns slot 1 to frame 1, while reSet() with btNm 0 leaves slot 1 exactly as it was.
// Merging the two methods would break one half of this test.
TEST(BackHairStyleRow, StbtBeforeAnyPressEndsSlotOneButReSetDoesNot) {
    BackRun run;
    run.open();
    ButtonRow* row = run.styleRow();
    // The first half depends on this starting value: with a press already recorded, stbt() would
    // not be in the case under test.
    ASSERT_EQ(row->bt2Nm, 0);
    // slot 1 pressed by hand: its look on frame 2, as a touch begin leaves it
    stage::SelectionButton* one = row->slot(1);
    // Slot 1 is unmarked but shows its pressed look, so the return to frame 1 can only come from
    // stbt().
    one->onflag = false;
    one->btMc()->gotoAndStop(2);
    row->stbt();
    EXPECT_EQ(one->btMc()->currentFrame(), 1);
    // reSet() with btNm 0 has no such case
    row->btNm = 0;
    // Both the flag and the frame are set to their on state, so if reSet() touched either one, one
    // of the two checks below would fail.
    one->onflag = true;
    one->btMc()->gotoAndStop(2);
    row->reSet();
    EXPECT_TRUE(one->onflag);
    EXPECT_EQ(one->btMc()->currentFrame(), 2);
}

TEST(BackHairStyleRow, SlotFormsAndNamesFollowTheTable) {
    BackRun run;
    run.open();
    // The first list holds the styles that open a design list, the second those locked behind a
    // key, the same eight as in the key set of kaiHb. The 12 styles in neither list, such as 1, 3
    // and 23, are free. A style that moves from one group to another has to move here as well as
    // in its table.
    widget_test::expectStyleSlotForms(run, 29, {7, 14, 18, 24, 25, 26, 27, 28, 29}, {4, 6, 8, 10, 12, 16, 20, 22}, "hb",
                                      {{1, "シンボル118_1033"},
                                       {2, "シンボル120_1035"},
                                       {7, "シンボル10264_1634"},
                                       {14, "シンボル10010_2796"},
                                       {18, "シンボル10018_2804"}});
    EXPECT_EQ(run.styleRow()->className(), "シンボル117_1032");
}

TEST(BackHairStyleRow, FreeStylesWearTheStyleThenReapplyTheHairColour) {
    BackRun run;
    // Style 2 is worn before the window opens, so a mark other than that of style 1 has to be
    // cleared by the first press.
    run.wearHair(2);
    run.open();
    ButtonRow* row = run.styleRow();
    // Style 1 comes back at the end to show that a slot that lost its mark can be chosen again.
    for (int s : {1, 3, 23, 1}) {
        SCOPED_TRACE(s);
        // Counted anew for each press, so the check below means exactly one reapplied hair colour
        // per press, not one for the whole run.
        int before = run.character()->hcsetCalls;
        run.choose(row->slot(s));
        EXPECT_EQ(run.frameOf(run.hbMc()), s);
        EXPECT_EQ(run.character()->hcsetCalls, before + 1);
        EXPECT_EQ(row->btNm, s);
        EXPECT_TRUE(row->slot(s)->onflag);
    }
    // Slot 2 was the style worn at the start and slot 3 was pressed on the way, so both kinds of
    // earlier mark are shown to be gone.
    EXPECT_FALSE(row->slot(2)->onflag);
    EXPECT_FALSE(row->slot(3)->onflag);
}

TEST(BackHairStyleRow, TabsOpenTheirListsMoveTheMarkAndDressNothing) {
    // The nine styles with designs. Pressing one is only navigation: the mark and btflag move to
    // it, but the style clip stays on frame 1 and the hair colour is not reapplied. The style is
    // worn later, from a design or a colour.
    for (int s : {7, 14, 18, 24, 25, 26, 27, 28, 29}) {
        SCOPED_TRACE(s);
        BackRun run;
        TwoLevelHairWindow* w = run.open();
        run.choose(run.styleRow()->slot(s));
        EXPECT_EQ(w->btflag, s);
        EXPECT_EQ(run.styleRow()->btNm, s);
        EXPECT_FALSE(run.styleRow()->slot(1)->onflag);
        EXPECT_EQ(run.frameOf(run.hbMc()), 1);
        EXPECT_EQ(run.character()->hcsetCalls, 0);
        ASSERT_NE(w->mc, nullptr);
        // List classes are named from the style number alone, so style 7 must show hb7. Panels add
        // the design, as in hb7r10c.
        EXPECT_EQ(w->mc->className(), "hb" + std::to_string(s));
    }
}

TEST(BackHairStyleRow, ALockedStyleAsksKaiHbAndTheRewardUnlocksOnlyIt) {
    BackRun run;
    run.open();
    // Both steps use one run, so the reward arrives while the request for style 16 is the one
    // pending. The key expected in the store is hb16.
    widget_test::expectLockedStyleAsks(run, 16, "kaiHb", "シンボル13355_2173");
    widget_test::expectStyleRewardUnlocks(run, 16, "hb16");
}

// ---- the window ---------------------------------------------------------------------------

TEST(BackHairWindow, StartsOnItsStripWithItsBounds) {
    BackRun run;
    widget_test::expectWindowStartsOnItsStrip(run, -1100);
}

TEST(BackHairWindow, ListsAndPanelsCarryTheirBounds) {
    struct Case {
        int style, design;  // design 0: the list
        const char* cls;
        int bottm;
    };
    // The bounds depend on the kind of row. The style 7 list ends at -540 and its panels at -820,
    // and the other lists, with seven designs each, end at -200. Five colours give a panel with
    // top and bottm both 0, so there is no distance to scroll.
    const Case cases[] = {{7, 0, "hb7", -540},        {14, 0, "hb14", -200},     {7, 2, "hb7r2c", -820},
                          {7, 10, "hb7r10c", -820},    {14, 2, "hb14r2c", 0},     {14, 7, "hb14r7c", 0},
                          {18, 0, "hb18", -200},       {18, 2, "hb18r2c", 0},     {24, 0, "hb24", -200},
                          {24, 7, "hb24r7c", 0},       {25, 0, "hb25", -200},     {25, 7, "hb25r7c", 0},
                          {26, 0, "hb26", -200},       {26, 6, "hb26r6c", 0},     {27, 0, "hb27", -200},
                          {27, 4, "hb27r4c", 0},       {28, 0, "hb28", -200},     {28, 2, "hb28r2c", 0},
                          {29, 0, "hb29", -200},       {29, 3, "hb29r3c", 0},     {29, 7, "hb29r7c", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        BackRun run;
        TwoLevelHairWindow* w = run.open();
        if (c.design == 0) {
            run.openList(c.style);
        } else {
            run.openPanel(c.style, c.design);
        }
        // A list and a panel are held in different members of the window, so the case decides
        // which one to look at.
        eng::Clip* shown = c.design == 0 ? w->mc.get() : w->mmc.get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->className(), c.cls);
        auto* strip = dynamic_cast<wardrobe::StripContainer*>(shown);
        EXPECT_EQ(strip->top, 0);
        EXPECT_EQ(strip->bottm, c.bottm);
        // The slot counts repeat the catalog: 10 designs and 12 colours for style 7, 7 designs and
        // 5 colours for the others. All of them are counted, the free ones included.
        EXPECT_EQ(BackRun::rowOf(shown)->slots(), c.design == 0 ? (c.style == 7 ? 10 : 7) : (c.style == 7 ? 12 : 5));
    }
}

// A panel opener accepts designs 2 to 10 for style 7 and 2 to 7 for the other styles. Design 1 is
// out of range because it has no panel and wears the style directly; 11 and 8 are one past the
// end. Such a call still takes the shown list away but puts no panel in its place.
TEST(BackHairWindow, OpenersOutsideTheirRangeRemoveTheListOnly) {
    // each over the list of style 14
    widget_test::expectOpenersOutOfRangeRemoveTheList(
        hb(), {{14, "hb7add", 1},  {14, "hb7add", 11}, {14, "hb14add", 8}, {14, "hb14add", 0},
               {14, "hb18add", 1}, {14, "hb24add", 8}, {14, "hb25add", 1}, {14, "hb26add", 8},
               {14, "hb27add", 0}, {14, "hb28add", 1}, {14, "hb29add", 8}});
}

TEST(BackHairWindow, AddWithoutAListLeavesTheShownOneAlone) {
    // None of these numbers has a list: 1 and 15 are styles without designs, 30 is past the last
    // style, and 0 and -7 are no styles at all.
    for (int flag : {1, 15, 30, 0, -7}) {
        SCOPED_TRACE(flag);
        BackRun run;
        TwoLevelHairWindow* w = run.open();
        run.openList(7);
        // Kept to compare the clip itself, since a list rebuilt with the same class name would
        // otherwise pass unnoticed.
        eng::Clip* list = w->mc.get();
        run.openList(flag);
        EXPECT_EQ(w->mc.get(), list);
        // The child count catches a clip added beside the list, which the pointer check above
        // would miss.
        EXPECT_EQ(w->children().size(), 2u);
    }
}

TEST(BackHairWindow, NavToPanelThenCloseShowsTheStripNotTheList) {
    BackRun run;
    run.open();
    widget_test::expectNavToPanelThenClose(run, 7, 7, "hb7r7c");
}

// ---- design rows --------------------------------------------------------------------------

TEST(BackHairDesignRow, MarksTheWornDesignOfItsOwnStyleOnly) {
    // style, design worn; the list shown; the design it marks
    widget_test::expectListMarks(hb(), {{14, 5, 14, 5}, {14, 7, 14, 7}, {18, 0, 14, 0}, {7, 3, 14, 0},  {7, 10, 7, 10},
                          {7, 1, 7, 1},   {14, 3, 7, 0},  {1, 0, 7, 0},   {18, 4, 18, 4}, {18, 4, 24, 0},
                          {24, 1, 24, 1}, {24, 7, 18, 0}, {25, 4, 25, 4}, {25, 4, 26, 0},
                          {26, 1, 26, 1}, {26, 5, 25, 0}, {27, 7, 27, 7}, {27, 7, 28, 0},
                          {28, 2, 28, 2}, {28, 2, 27, 0}, {29, 6, 29, 6}, {29, 6, 14, 0},
                          {14, 6, 29, 0}});
}

// Design 1 has no colours to choose from, so it dresses at once instead of opening a panel, and
// the list stays in place.
TEST(BackHairDesignRow, DesignOneWearsTheStyleLeavesTheColoursAndKeepsTheListOpen) {
    for (int s : {7, 14, 18, 24, 25, 26, 27, 28, 29}) {
        SCOPED_TRACE(s);
        BackRun run;
        // Starts from style 7, design 4, colour 6, so the press has something to change even when
        // s is 7: there the design goes from 4 to 1. The colour worn gives the check that colours
        // are left alone a value to hold on to.
        run.wearHair(7, 4, 6);
        run.open();
        run.openList(s);
        widget_test::expectDesignOneWearsTheStyle(run, s);
    }
}

TEST(BackHairDesignRow, NavIconsShowTheirDesignAndADragOpensNothing) {
    BackRun run;
    run.open();
    run.openList(7);
    // The 10 is the number of designs in style 7, the longest of the design lists.
    widget_test::expectNavIconsShowTheirDesign(run, 10);
    widget_test::expectADragOpensNothing(run, 4);
}

// ---- colour rows and buttons --------------------------------------------------------------

TEST(BackHairColourRow, MarksTheWornColourOfItsOwnStyleAndDesignOnly) {
    // style, design, colour worn; the panel shown; the colour it marks
    widget_test::expectPanelMarks(hb(), {{7, 10, 4, 7, 10, 4}, {7, 9, 4, 7, 10, 0},  {14, 10, 4, 7, 10, 0}, {7, 10, 12, 7, 10, 12},
                          {14, 2, 4, 14, 2, 4}, {14, 3, 4, 14, 2, 0}, {14, 2, 5, 14, 2, 5},  {7, 2, 4, 14, 2, 0},
                          {18, 3, 4, 18, 3, 4}, {18, 3, 4, 18, 2, 0}, {18, 3, 4, 24, 3, 0},  {24, 2, 1, 18, 2, 0},
                          {24, 2, 1, 24, 2, 1}, {25, 7, 1, 25, 7, 1}, {25, 7, 1, 26, 7, 0},  {26, 4, 5, 26, 4, 5},
                          {26, 4, 5, 26, 3, 0}, {27, 4, 5, 27, 4, 5}, {27, 4, 5, 28, 4, 0},  {28, 6, 2, 28, 6, 2},
                          {28, 6, 2, 28, 7, 0}, {29, 3, 4, 29, 3, 4}, {29, 3, 4, 29, 2, 0},  {14, 3, 4, 29, 3, 0}});
}

TEST(BackHairColourButtons, NamedClassesOfTheGivenRows) {
    struct Case {
        int style, design;  // design 0: the list
        int slot;           // slot 0: the row itself
        const char* cls;
    };
    // Class names follow no single pattern: some rows and buttons have symbol names, others names
    // built from their panel, such as hb25r7c.bt1, and both kinds can occur in one panel. They
    // therefore have to be listed one by one and cannot be derived from the style and design.
    const Case cases[] = {
        {7, 10, 0, "シンボル13365_7046"},   {7, 10, 1, "シンボル13366_7047"},   {7, 10, 12, "シンボル13377_7058"},
        {14, 3, 0, "シンボル12954_6639"},   {14, 3, 3, "シンボル12958_6642"},   {14, 0, 0, "シンボル12933_2863"},
        {14, 0, 7, "シンボル12945_2871"},   {18, 0, 0, "hb18.row"},             {18, 0, 1, "シンボル12991_6675"},
        {18, 0, 2, "シンボル12993_6677"},   {18, 2, 0, "シンボル13000_6684"},   {18, 2, 1, "シンボル13504_6689"},
        {18, 2, 2, "シンボル13002_6685"},   {18, 7, 5, "シンボル13040_6724"},   {24, 0, 1, "シンボル13043_6727"},
        {24, 0, 7, "シンボル13050_6734"},   {24, 2, 1, "シンボル13001_6737"},   {24, 2, 5, "シンボル13058_6741"},
        {24, 7, 0, "シンボル13088_6771"},   {24, 7, 3, "シンボル13091_6774"},   {25, 0, 0, "hb25.row"},
        {25, 0, 1, "シンボル13096_6779"},   {25, 0, 2, "シンボル13098_6781"},   {25, 2, 1, "シンボル13106_6789"},
        {25, 7, 0, "シンボル13140_6823"},   {25, 7, 1, "hb25r7c.bt1"},          {25, 7, 2, "シンボル13142_6825"},
        {26, 0, 1, "シンボル13148_6831"},   {26, 0, 7, "シンボル13155_6838"},   {26, 2, 0, "シンボル13157_6840"},
        {26, 7, 5, "シンボル13197_6880"},   {27, 0, 0, "hb27.row"},             {27, 0, 1, "シンボル13200_6883"},
        {27, 0, 2, "シンボル13202_6885"},   {27, 4, 0, "シンボル13223_6906"},   {27, 4, 2, "シンボル13225_6908"},
        {27, 4, 5, "シンボル13228_6911"},   {28, 0, 0, "hb28.row"},             {28, 0, 2, "シンボル13255_6937"},
        {28, 0, 7, "シンボル13260_6942"},   {28, 2, 1, "シンボル13263_6945"},   {28, 7, 0, "シンボル13297_6979"},
        {28, 7, 5, "シンボル13302_6984"},   {29, 0, 0, "hb29.row"},             {29, 0, 1, "hb29.bt1"},
        {29, 3, 0, "hb29r3c.row"},          {29, 3, 4, "hb29r3c.bt4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.design) + " slot " + std::to_string(c.slot));
        BackRun run;
        run.open();
        if (c.design == 0) {
            run.openList(c.style);
        } else {
            run.openPanel(c.style, c.design);
        }
        // The row is fetched after the list or panel is open, and the assert guards the reads
        // through it below.
        ButtonRow* row = c.design == 0 ? run.listRow() : run.panelRow();
        ASSERT_NE(row, nullptr);
        // Slots are numbered from 1, which leaves 0 free to mean the row.
        EXPECT_EQ(c.slot == 0 ? row->className() : row->slot(c.slot)->className(), c.cls);
    }
}

TEST(BackHairColourButtons, FreeColoursDressInOrderThenReapplyTheHairColour) {
    struct Case {
        int style, design;
    };
    // Style 7 is taken at its last design and its first one with a panel, the other eight styles
    // at one design each.
    for (const Case& k : {Case{7, 10}, Case{7, 2}, Case{14, 7}, Case{18, 4}, Case{24, 2}, Case{25, 7}, Case{26, 3},
                          Case{27, 4}, Case{28, 2}, Case{29, 3}}) {
        SCOPED_TRACE(hb().panelClass(k.style, k.design));
        BackRun run;
        run.open();
        run.openPanel(k.style, k.design);
        // Only colours 1 and 2 are free, as the keys of each panel start at colour 3. Colour 1
        // comes twice in the order, so the last press falls on the colour already worn.
        widget_test::expectFreeColoursDress(run, k.style, k.design, {2, 1, 1});
    }
}

TEST(BackHairColourButtons, IconsShowTheDesignAndLockedOnesTheirColour) {
    BackRun run;
    run.open();
    run.openPanel(7, 10);
    // All 12 buttons show design 10 on the icon. From colour 3 on, where the locked ones start,
    // both colour clips inside the icon must also stand on the button's own number, so button 12
    // has frame 10 outside and frame 12 in cv1 and cv2.
    for (int c = 1; c <= 12; ++c) {
        SCOPED_TRACE(c);
        stage::SelectionButton* b = run.panelRow()->slot(c);
        run.bring(b);
        eng::Clip* icon = b->btMc()->child("rbMc");
        EXPECT_EQ(run.frameOf(icon), 10);
        if (c >= 3) {
            EXPECT_EQ(run.frameOf(icon->child("cv1")), c);
            EXPECT_EQ(run.frameOf(icon->child("cv2")), c);
        }
    }
}

TEST(BackHairColourButtons, ALockedColourWritesTheRequestAndChangesNothing) {
    // Each row is a style, design and locked colour, then the dialog that is asked and the class
    // of its item clip. The colours all lie at 3 or above, within the key range of their style.
    const widget_test::LockedColour cases[] = {{7, 10, 9, "kaiHb7", "kaiHb7.item"},
                          {7, 3, 12, "kaiHb7", "kaiHb7.item"},
                          {14, 6, 4, "kaiHb14", "シンボル13382_7060"},
                          {18, 4, 5, "kaiHb18", "kaiHb18.item"},
                          {24, 4, 5, "kaiHb24", "kaiHb24.item"},
                          {25, 7, 3, "kaiHb25", "kaiHb25.item"},
                          {26, 2, 4, "kaiHb26", "kaiHb26.item"},
                          {27, 4, 5, "kaiHb27", "kaiHb27.item"},
                          {28, 7, 3, "kaiHb28", "kaiHb28.item"},
                          {29, 3, 4, "kaiHb29", "シンボル13357_7038"}};
    for (const widget_test::LockedColour& k : cases) {
        SCOPED_TRACE(hb().key(k.style, k.design, k.colour));
        BackRun run;
        // The same design is worn in its free colour 1, so a locked press that dressed anything
        // would show as a change of colour.
        run.wearHair(k.style, k.design, 1);
        run.open();
        run.openPanel(k.style, k.design);
        widget_test::expectLockedColourAsks(run, k);
    }
}

TEST(BackHairColourButtons, TheRewardUnlocksTheOpenButtonAtOnceAndItDresses) {
    struct Case {
        int style, design, colour;
    };
    // Several cases sit at the ends of the key ranges, where an off-by-one would show: hb14r7c5
    // and hb24r7c5 are the last design with the last colour, hb7r10c12 the same for the larger
    // table.
    for (const Case& k : {Case{14, 7, 5}, Case{7, 10, 12}, Case{7, 5, 3}, Case{18, 4, 5}, Case{24, 7, 5}, Case{25, 7, 3},
                          Case{26, 4, 5}, Case{27, 4, 5}, Case{28, 2, 3}, Case{29, 3, 4}}) {
        const std::string key = hb().key(k.style, k.design, k.colour);
        SCOPED_TRACE(key);
        BackRun run;
        run.open();
        // The panel stays open under the dialog, and its button has to change in place when the
        // reward comes, without the panel being opened again.
        run.openPanel(k.style, k.design);
        widget_test::expectRewardUnlocksTheOpenButton(run, k.style, k.design, k.colour, key);
    }
}

// ---- dialogs ------------------------------------------------------------------------------

TEST(BackHairDialogs, PendingRequestsWithoutACaseWriteNothing) {
    // opener, dialog, btSet, cvSet, key
    widget_test::expectDialogStores<BackRun>(
        {
            {"", "kaiHb", 14, 0, ""}, {"", "kaiHb", 18, 0, ""}, {"", "kaiHb", 7, 0, ""}, {"", "kaiHb", 5, 3, ""},
            {"", "kaiHb14", 1, 3, ""}, {"", "kaiHb14", 8, 3, ""}, {"", "kaiHb14", 2, 2, ""}, {"", "kaiHb14", 2, 6, ""},
            {"", "kaiHb7", 1, 3, ""}, {"", "kaiHb7", 11, 3, ""}, {"", "kaiHb7", 10, 1, ""}, {"", "kaiHb7", 10, 13, ""},
            {"", "kaiHb18", 1, 3, ""}, {"", "kaiHb18", 8, 4, ""}, {"", "kaiHb18", 4, 2, ""}, {"", "kaiHb24", 7, 6, ""},
            {"", "kaiHb24", 0, 5, ""}, {"", "kaiHb24", 2, 1, ""}, {"", "kaiHb25", 1, 4, ""}, {"", "kaiHb25", 7, 1, ""},
            {"", "kaiHb26", 8, 5, ""}, {"", "kaiHb26", 4, 6, ""}, {"", "kaiHb27", 0, 3, ""}, {"", "kaiHb27", 3, 2, ""},
            {"", "kaiHb28", 8, 3, ""}, {"", "kaiHb28", 7, 6, ""}, {"", "kaiHb29", 1, 3, ""}, {"", "kaiHb29", 3, 2, ""},
        },
        widget_test::Unlock::WatchVideo);
}

// The key is stored from the pending request whatever the window shows, while a refresh needs the
// panel of that very design. The first run has no panel at all; the second shows design 9 while
// the reward is for design 10.
TEST(BackHairDialogs, ARewardWithNoPanelOrAnotherDesignsPanelStoresButRefreshesNothing) {
    {
        // This run lives in its own block, so its stored key is gone before the second run starts.
        BackRun run;
        run.open();
        widget_test::expectRewardElsewhereRefreshesNothing(run, "kaiHb7", 10, 4, "hb7r10c4");
    }
    BackRun run;
    run.open();
    run.openPanel(7, 9);
    widget_test::expectRewardElsewhereRefreshesNothing(run, "kaiHb7", 10, 4, "hb7r10c4");
}

TEST(BackHairDialogs, ASecondRewardWritesTheSameKeyAgain) {
    BackRun run;
    run.open();
    run.openPanel(14, 2);
    // The request is set on the root by hand and the dialog opened directly, so no button press
    // takes part. Design 2 and colour 3 form the key hb14r2c3.
    run.root->btSet = 2;
    run.root->cvSet = 3;
    run.main()->openDialog("kaiHb14");
    run.unlockWithVideo();
    ASSERT_EQ(run.store.writes("hb14r2c3"), 1);
    // Read after the first reward, so the later check counts only the flush made by the second.
    const int flushes = run.store.inner.flushes;
    // A bare reward event with no new request. The dialog writes and flushes again instead of
    // remembering that it has paid out, and since the value is the same, the repeat does no harm
    // to the stored state.
    run.videoSays(eng::Ev::AdReward);
    EXPECT_EQ(run.store.writes("hb14r2c3"), 2);
    EXPECT_EQ(run.store.inner.flushes, flushes + 1);
    // A set of keys, so two writes of one key still leave a single entry; the number of writes is
    // checked separately above.
    EXPECT_EQ(run.storedTrue(), (std::set<std::string>{"hb14r2c3"}));
}

TEST(BackHairDialogs, TheStyle29ItemClipHoldsAStillOfTheStyleThatNothingPoses) {
    BackRun run;
    run.open();
    run.openPanel(29, 3);
    // Colour 4 is locked in a new run, so choosing it opens the dialog with design 3 and colour 4
    // pending.
    run.choose(run.panelRow()->slot(4));
    ASSERT_NE(run.dialog(), nullptr);
    eng::Clip* item = run.dialog()->child("mMc");
    ASSERT_EQ(item->className(), "シンボル13357_7038");
    eng::Clip* h1 = item->child("h1");
    eng::Clip* preview = item->child("rbMc");
    ASSERT_NE(h1, nullptr);
    ASSERT_NE(preview, nullptr);
    // the still lies under the preview, at its place
    const auto& kids = item->children();
    // Gives a clip's index among the children of the item. Later children are drawn over earlier
    // ones, so a smaller index means lying underneath.
    auto at = [&kids](const eng::Clip* c) {
        return std::find_if(kids.begin(), kids.end(), [c](const eng::ClipPtr& k) { return k.get() == c; }) - kids.begin();
    };
    EXPECT_LT(at(h1), at(preview));
    EXPECT_EQ(h1->x(), preview->x());
    EXPECT_EQ(h1->y(), preview->y());
    EXPECT_EQ(run.frameOf(preview), 3);
    EXPECT_EQ(run.frameOf(preview->child("cv1")), 4);

    // moved by hand, it stays so through a second set-up, the reward and the outcome
    h1->setX(h1->x() + 7);
    // Taken after the shift by 7, so the still no longer matches the preview's place. If anything
    // set its position again, the comparisons at the end would fail.
    const double x = h1->x(), y = h1->y();
    // A request different from the one the button made, so the second set-up has to move the
    // preview from design 3 to 6 and from colour 4 to 5.
    run.root->btSet = 6;
    run.root->cvSet = 5;
    ASSERT_TRUE(run.dialog()->callOp("setup"));
    EXPECT_EQ(run.frameOf(preview), 6);
    EXPECT_EQ(run.frameOf(preview->child("cv2")), 5);
    run.unlockWithVideo();
    // The key follows the values on the root at the time of the reward, so it is hb29r6c5 and not
    // hb29r3c4, which the button had asked for.
    EXPECT_EQ(run.storedTrue(), (std::set<std::string>{"hb29r6c5"}));
    EXPECT_EQ(item->currentFrame(), 2);
    // The item has moved to frame 2 for the outcome, yet it must still hold the very same still,
    // not a new one built for that frame.
    EXPECT_EQ(item->child("h1"), h1);
    EXPECT_EQ(h1->currentFrame(), 1);
    EXPECT_EQ(h1->x(), x);
    EXPECT_EQ(h1->y(), y);
    EXPECT_TRUE(h1->visible());
    EXPECT_EQ(h1->alpha(), 1.0);

    // the other style dialogs hold no still
    for (const char* d : {"kaiHb14", "kaiHb28"}) {
        // A dialog can be opened from the main clip without the hair window, so this run never
        // calls open(). Design 2 and colour 3 are within the key range of both dialogs.
        BackRun other;
        other.root->btSet = 2;
        other.root->cvSet = 3;
        other.main()->openDialog(d);
        ASSERT_NE(other.dialog(), nullptr);
        EXPECT_EQ(other.dialog()->child("mMc")->child("h1"), nullptr) << d;
    }
}

}  // namespace
