// Hair colour and front hair: the key sets of the tables, the catalog rows, the
// rows' marks, the two-level window's roads and the hair dialogs.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/unit/dialog_cases.h"
#include "tests/unit/hair_fixture.h"
#include "wardrobe/hair/front_hair.h"
#include "wardrobe/hair/hair_colour.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/hair_window.h"

namespace {

using wardrobe::ButtonRow;
using wardrobe::TwoLevelHairWindow;

// Binds the shared window fixture to the front-hair category. One run is one fresh stage, so a
// test that needs a certain hair worn sets it first and opens the window afterwards.
struct HairRun : widget_test::HairWindowRun {
    HairRun() : HairWindowRun(wardrobe::frontHair()) {}
    TwoLevelHairWindow* front() const { return window(); }
    TwoLevelHairWindow* openFront() { return open(); }
    // Opens the colour window by class name through main(), since the fixture's own open() is for
    // the front-hair window. Afterwards styleRow() gives the row of colour buttons, so both
    // windows are tested with the same calls.
    eng::Clip* openColours() {
        main()->showWindow("hcWin");
        frames(1);
        return shown();
    }
    eng::Clip* hfMc() const { return style(); }
    eng::Clip* rfMc() const { return design(); }
};

const wardrobe::TwoLevelHairCategory& hf() { return wardrobe::frontHair(); }

// ---- tables and catalog ----------------------------------------------------------------

TEST(HairKeys, EveryDialogStoresExactlyTheKeysOfItsTable) {
    // Each entry holds a dialog, its number of keys and the form of those keys. The number has to
    // agree with the pattern: kaiHf2 takes designs 2 to 7 and colours 3 to 12, so 6 times 10 makes
    // 60. Colours 1 and 2 are free and have no key.
    widget_test::expectKeySets("hf", {
                                         {"kaiHf", 11, R"(hf(4|6|8|10|12|14|16|18|20|24|26))"},
                                         {"kaiHf2", 60, R"(hf2r[2-7]c([3-9]|1[0-2]))"},
                                         {"kaiHf21", 30, R"(hf21r[2-4]c([3-9]|1[0-2]))"},
                                         {"kaiHf22", 70, R"(hf22r[2-8]c([3-9]|1[0-2]))"},
                                         {"kaiHf23", 60, R"(hf23r[2-7]c([3-9]|1[0-2]))"},
                                         {"kaiHf25", 50, R"(hf25r[2-6]c([3-9]|1[0-2]))"},
                                     });
}

TEST(HairKeys, EveryLockedButtonReadsAKeyItsOpenersDialogStores) {
    // The sum repeats the key counts of the six dialogs above, 281 in all. A key added to one
    // table has to be added here too.
    widget_test::expectLockedButtonsReadTheirDialogsKeys(hf(), 27, "hfAdd", 11 + 60 + 30 + 70 + 60 + 50);
}

TEST(HairCatalog, FrontHairClipCarriesTheDesignClipOnTheDesignStylesOnly) {
    // Each pair gives a style with its last design and last colour, so style 22 runs to design 8
    // and colour 12. These are the same upper ends as in the key patterns.
    widget_test::expectPartCarriesDesignClips(hf(), "hfMc", "rfMc", 27,
                                              {{2, {7, 12}}, {21, {4, 12}}, {22, {8, 12}}, {23, {7, 12}}, {25, {6, 12}}},
                                              3, 22, 8, 12);
}

TEST(HairCatalog, MenuTabsFiveAndSixShowTheHairWindows) {
    const stage::WindowDef* hc = game::catalog().windowForTab(5);
    const stage::WindowDef* front = game::catalog().windowForTab(6);
    // Stops the test before either definition is read through a null pointer.
    ASSERT_TRUE(hc && front);
    EXPECT_EQ(hc->windowClass, "hcWin");
    EXPECT_EQ(front->windowClass, "hfWin");
}

// ---- hair colour ---------------------------------------------------------------------------

TEST(HairColourRow, MarksTheWornColourWithZeroAsOne) {
    // Colours run from 1 to 40. An unset 0 counts as 1, while 41 and -1 lie just outside the range
    // and leave btNm at 0 with no button marked.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {40, 40}, {41, 0}, {-1, 0}};
    for (auto [hc, marked] : cases) {
        SCOPED_TRACE(hc);
        HairRun run;
        run.character()->hc = hc;
        run.openColours();
        ButtonRow* row = run.styleRow();
        EXPECT_EQ(row->btNm, marked);
        // Every slot is checked, so a second mark left on another button fails too. When marked is
        // 0, the comparison expects false for all 40.
        for (int k = 1; k <= 40; ++k) EXPECT_EQ(row->slot(k)->onflag, k == marked) << k;
    }
}

TEST(HairColourRow, AChoiceWritesTheColourThenReappliesIt) {
    HairRun run;
    run.openColours();
    ButtonRow* row = run.styleRow();
    run.choose(row->slot(17));
    EXPECT_EQ(run.character()->hc, 17);
    EXPECT_EQ(run.character()->hcsetCalls, 1);
    // hcset() ran after hc was written: the hair wears colour 17
    EXPECT_EQ(run.hfMc()->tint(), stage::hairColour(17));
    EXPECT_TRUE(row->slot(17)->onflag);
    // Slot 1 held the mark at the start, because the fresh character's colour 0 counts as 1. The
    // choice has to clear it as well as set the new one.
    EXPECT_FALSE(row->slot(1)->onflag);
    EXPECT_EQ(row->btNm, 17);
    // the same colour again: still marked, re-applied again
    run.choose(row->slot(17));
    EXPECT_EQ(run.character()->hcsetCalls, 2);
    EXPECT_TRUE(row->slot(17)->onflag);
}

// The press lands on a colour button, but the pointer moves 30 to the left before the release, so
// the gesture scrolls and does not choose. The colour stays at its starting 0 and hcset() is not
// called.
TEST(HairColourRow, ADragNeverChoosesAColour) {
    HairRun run;
    run.openColours();
    eng::Clip* b = run.styleRow()->slot(3);
    run.bring(b);
    run.press(b);
    run.moveBy(-30);
    run.release();
    EXPECT_EQ(run.character()->hc, 0);
    EXPECT_EQ(run.character()->hcsetCalls, 0);
}

// ---- front-hair style row ------------------------------------------------------------------

TEST(HairStyleRow, MarksTheWornStyleAndMovesTheMarkToATab) {
    // Takes both ends of the row, 1 and 27, and two styles that open a design list, 2 and 21.
    for (int s : {1, 2, 21, 27}) {
        SCOPED_TRACE(s);
        HairRun run;
        // The style is worn before the window opens, so that the row finds it when it sets its
        // mark.
        run.wearHair(s);
        run.openFront();
        EXPECT_EQ(run.styleRow()->btNm, s);
        EXPECT_TRUE(run.styleRow()->slot(s)->onflag);
    }
    HairRun run;
    run.openFront();
    ButtonRow* row = run.styleRow();
    // Style 2 is a tab: it takes the mark and opens its design list, but the character keeps style
    // 1 until a design is chosen.
    run.choose(row->slot(2));
    EXPECT_FALSE(row->slot(1)->onflag);
    EXPECT_TRUE(row->slot(2)->onflag);
    EXPECT_EQ(row->btNm, 2);
    EXPECT_EQ(run.frameOf(run.hfMc()), 1);  // a tab dresses nothing
    ASSERT_NE(run.front()->mc, nullptr);
    EXPECT_EQ(run.front()->mc->className(), "hf2");
}

TEST(HairStyleRow, SlotFormsFollowTheTable) {
    HairRun run;
    run.openFront();
    // The first list holds the styles that open a design list, the second the locked ones, which
    // match the eleven keys of kaiHf. The other eleven of the 27 are in neither list.
    widget_test::expectStyleSlotForms(run, 27, {2, 21, 22, 23, 25}, {4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 26}, "hf",
                                      {{1, "シンボル101_931"}, {21, "シンボル10292_1662"}});
}

TEST(HairStyleRow, ALockedStyleAsksForItsDialogAndChangesNothing) {
    HairRun run;
    run.openFront();
    widget_test::expectLockedStyleAsks(run, 14, "kaiHf", "");
}

TEST(HairStyleRow, TheWholeStyleRewardWritesOnlyItsKeyAndUnlocksTheButton) {
    HairRun run;
    run.openFront();
    // Choosing the locked style first leaves its request pending, which the reward then turns into
    // the key hf14.
    run.choose(run.styleRow()->slot(14));
    widget_test::expectStyleRewardUnlocks(run, 14, "hf14");
}

// ---- the two-level window -------------------------------------------------------------------

TEST(HairWindow, StartsOnItsStyleStripWithNothingOpen) {
    HairRun run;
    widget_test::expectWindowStartsOnItsStrip(run, -990);
}

TEST(HairWindow, ListThenPanelThenCloseComesBackToTheStyleStrip) {
    HairRun run;
    run.openFront();
    // Style 22 and design 5 give the panel class hf22r5c: the style, then r and the design, then
    // c.
    widget_test::expectNavToPanelThenClose(run, 22, 5, "hf22r5c");
}

TEST(HairWindow, ListCloseAreaShowsTheStyleStrip) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    run.choose(run.styleRow()->slot(21));
    ASSERT_NE(w->mc, nullptr);
    EXPECT_EQ(dynamic_cast<wardrobe::StripContainer*>(w->mc.get())->bottm, 0);
    // A list has a close area of its own here, so the strip can be reached again without opening a
    // panel first.
    run.tap(w->mc->child("hitMc"));
    EXPECT_EQ(w->mc, nullptr);
    EXPECT_EQ(w->mmc, nullptr);
}

TEST(HairWindow, AnOpenerOutsideItsRangeRemovesTheListAndOpensNothing) {
    // Each entry is a style, its opener and the design asked for. Style 2 opens designs 2 to 7, so
    // 8 is one too far and 1 and 0 are too low. Style 21 ends at 4 and style 25 at 6, hence 5 and
    // 7.
    widget_test::expectOpenersOutOfRangeRemoveTheList(
        hf(), {{2, "hf2add", 8}, {2, "hf2add", 1}, {2, "hf2add", 0}, {21, "hf21add", 5}, {25, "hf25add", 7}});
}

TEST(HairWindow, NewListsAndPanelsReplaceTheShownOnes) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    // Sets btflag and calls add() directly, so the replacing is tested without touches. The second
    // call must take the first list away, which leaves two children: the strip and one list.
    w->btflag = 2;
    w->add();
    w->btflag = 23;
    w->add();
    EXPECT_EQ(w->mc->className(), "hf23");
    EXPECT_EQ(w->children().size(), 2u);
    w->wrs();
    EXPECT_EQ(w->children().size(), 1u);
    w->wrs();  // nothing shown: nothing happens
    w->wrs2();
    // callOp() takes the design from bt2flag. Design 3 opens first and design 4 replaces it, so
    // one panel remains beside the strip.
    for (int d : {3, 4}) {
        w->bt2flag = d;
        w->callOp("hf23add");
    }
    EXPECT_EQ(w->mmc->className(), "hf23r4c");
    EXPECT_EQ(w->children().size(), 2u);
    // a tab released over a panel: the list goes above it, and closing the list shows the panel again
    w->btflag = 2;
    w->add();
    // The strip, the panel and the new list. add() leaves an open panel alone, and the last child
    // lies on top.
    EXPECT_EQ(w->children().size(), 3u);
    EXPECT_EQ(w->children().back().get(), w->mc.get());
    w->wrs();
    EXPECT_EQ(w->mmc->className(), "hf23r4c");
}

// ---- lists, panels and their buttons -------------------------------------------------------

TEST(HairDesignRow, MarksTheWornDesignOfItsOwnStyleOnly) {
    // style, design worn; the list shown; the design it marks
    widget_test::expectListMarks(hf(), {{22, 3, 22, 3}, {22, 8, 22, 8}, {2, 3, 22, 0}, {1, 0, 22, 0}, {21, 1, 21, 1}});
}

// Style and design must both match before a colour is marked. With style 2, design 3, colour 4
// worn, the panel of style 2, design 2 marks nothing, and style 22 with the same design and colour
// does not count either.
TEST(HairColourPanelRow, MarksTheWornColourOfItsOwnDesignOnly) {
    // style, design, colour worn; the panel shown; the colour it marks
    widget_test::expectPanelMarks(hf(), {{2, 2, 4, 2, 2, 4}, {2, 3, 4, 2, 2, 0}, {22, 2, 4, 2, 2, 0}, {2, 2, 12, 2, 2, 12}});
}

// Design 1 has no colour panel, as the openers start at design 2. Choosing it therefore dresses
// the style directly and gives no reason to leave the list.
TEST(HairDesignRow, DesignOneDressesTheStyleAndKeepsTheListOpen) {
    HairRun run;
    run.openFront();
    run.choose(run.styleRow()->slot(25));
    widget_test::expectDesignOneWearsTheStyle(run, 25);
}

// Icons that were posed only on a later frame would show a wrong design for a moment. The test
// calls add() itself to look at them before any frame has run.
TEST(HairDesignRow, NavIconsShowTheirDesignFromTheFirstFrame) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    w->btflag = 22;
    w->add();  // no frame passes
    widget_test::expectNavIconsShowTheirDesign(run, 8);
}

TEST(HairDesignRow, ADragEndsTheNavPressAndOpensNothing) {
    HairRun run;
    run.openFront();
    run.choose(run.styleRow()->slot(22));
    widget_test::expectADragOpensNothing(run, 4);
}

TEST(HairColourButtons, FreeColoursDressAndReapplyTheHairColour) {
    HairRun run;
    run.openFront();
    run.openDesign(23, 7);
    // Colours 1 and 2 have no key in any table, so they dress without a dialog.
    widget_test::expectFreeColoursDress(run, 23, 7, {1, 2});
}

TEST(HairColourButtons, ALockedColourAsksItsStylesDialogAndChangesNothing) {
    HairRun run;
    // The worn style and design are those of the panel opened below, so a locked colour that
    // dressed the character by mistake would change colour 1 to 12.
    run.wearHair(21, 4, 1);
    run.openFront();
    run.openDesign(21, 4);
    widget_test::expectLockedColourAsks(run, {21, 4, 12, "kaiHf21", ""});
}

TEST(HairColourButtons, TheRewardUnlocksTheOpenButtonAtOnce) {
    HairRun run;
    run.openFront();
    run.openDesign(2, 5);
    auto* b = dynamic_cast<wardrobe::LockableButton*>(run.panelRow()->slot(3));
    ASSERT_NE(b, nullptr);
    // The locked button shows what it unlocks: its picture stands on the design, 5, and the colour
    // clip inside it on the colour, 3.
    EXPECT_EQ(run.frameOf(b->btMc()->child("rbMc")), 5);
    EXPECT_EQ(run.frameOf(b->btMc()->child("rbMc")->child("cv1")), 3);
    widget_test::expectRewardUnlocksTheOpenButton(run, 2, 5, 3, "hf2r5c3");
}

// Every request lies outside its dialog's table. kaiHf21 ends at design 4 and kaiHf25 at 6, kaiHf2
// starts at design 2 and takes colours 3 to 12, and kaiHf has no case for styles 5 and 2. The
// empty key stands for no write at all.
TEST(HairDialogs, PendingRequestsWithoutACaseWriteNothing) {
    // opener, dialog, btSet, cvSet, key
    widget_test::expectDialogStores<HairRun>(
        {
            {"", "kaiHf21", 5, 3, ""}, {"", "kaiHf25", 7, 3, ""}, {"", "kaiHf2", 1, 3, ""}, {"", "kaiHf2", 3, 2, ""},
            {"", "kaiHf2", 3, 13, ""}, {"", "kaiHf", 5, 0, ""}, {"", "kaiHf", 2, 0, ""},
        },
        widget_test::Unlock::WatchVideo);
}

TEST(HairDialogs, ARewardForAnotherDesignsPanelWritesButRefreshesNothing) {
    HairRun run;
    run.openFront();
    // The open panel shows design 3 while the reward is for design 4, colour 6. The key is stored
    // all the same, but no button on screen belongs to it.
    run.openPanel(2, 3);
    widget_test::expectRewardElsewhereRefreshesNothing(run, "kaiHf2", 4, 6, "hf2r4c6");
}

}  // namespace
