// The front and back ribbons: their key sets, the two colour children that
// always show one colour (on the character, in the dialog's preview and on every
// colour button's icon), and the back ribbon's design row with its design-1
// button, driven in-process on the real stage.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "tests/unit/dialog_cases.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/clothes/ribbons.h"
#include "wardrobe/widgets/dialog.h"

namespace {

using widget_test::WidgetRun;

struct Ribbon {
    const char* window;
    const char* part;
    const char* dialog;
    const char* opener;
    std::string word;
    int firstLockedOf7;  // front design 7 has no free colour
};

const Ribbon kFront{"fribonWin", "fribonMc", "kaiFribon1", "fribon1Add", "fribon", 1};
const Ribbon kBack{"bribonWin", "bribonMc", "kaiBribon1", "bribon1Add", "bribon", 3};
const Ribbon kRibbons[] = {kFront, kBack};

std::string keyOf(const Ribbon& r, int F, int c) { return r.word + std::to_string(F - 1) + "c" + std::to_string(c); }
int firstLocked(const Ribbon& r, int F) { return F == 7 ? r.firstLockedOf7 : 3; }

const wardrobe::FormSpec& specOf(const Ribbon& r) {
    for (const wardrobe::FormSpec& s : game::wardrobe().specs) {
        if (s.row == r.window) return s;
    }
    throw std::runtime_error(std::string("no row ") + r.window);
}

// A run with one ribbon window shown as the category menu shows it.
struct RibbonRun {
    const Ribbon& r;
    WidgetRun run;
    wardrobe::OneLevelWindow* win = nullptr;

    explicit RibbonRun(const Ribbon& ribbon) : r(ribbon) {
        win = dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow(r.window));
        run.frames(1);
    }
    eng::Clip* part() const { return run.character()->child(r.part); }
    eng::Clip* cv(const char* name) const { return part()->child(name); }
    static int frameOf(const eng::Clip* c) { return wardrobe::partFrame(c); }
    // Puts the ribbon in design frame F with cv1 and cv2 on the colours given.
    void wear(int F, int c1, int c2) {
        part()->gotoAndStop(F);
        if (c1) cv("cv1")->gotoAndStop(c1);
        if (c2) cv("cv2")->gotoAndStop(c2);
    }
    wardrobe::ButtonRow* designRow() const { return WidgetRun::rowOf(win); }
    wardrobe::ButtonRow* colourRow() const { return WidgetRun::rowOf(win->mc.get()); }
    stage::SelectionButton* colour(int c) const { return colourRow()->slot(c); }
    void openTab(int F) {
        run.tap(designRow()->slot(F));
        run.frames(1);
    }
    // Scrolls the colour row so the button lies mid-screen, then lets the masks test it.
    void bring(const stage::SelectionButton* b) {
        eng::Clip* row = b->parent();
        row->setX(row->x() + stage::layout::stageW / 2 - WidgetRun::cx(b));
        run.frames(1);
    }
    // The colour the button's icon shows on each of its two colour children.
    static std::pair<int, int> icon(const stage::SelectionButton* b) {
        const eng::Clip* look = b->btMc();
        return {frameOf(look->child("cv1")), frameOf(look->child("cv2"))};
    }
};

// ==== keys ==========================================================================

TEST(RibbonKeys, EachDialogStoresExactlyTheKeysOfItsTableAndEachButtonPendsItsOwn) {
    for (const Ribbon& r : kRibbons) {
        SCOPED_TRACE(r.window);
        std::set<std::string> expected;
        for (int F = 2; F <= 7; ++F) {
            for (int c = firstLocked(r, F); c <= 12; ++c) expected.insert(keyOf(r, F, c));
        }
        std::set<std::string> stored;
        for (const auto& k : game::catalog().keys) {
            if (k.dialog == r.dialog) stored.insert(k.key);
        }
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(stored.size(), r.word == "fribon" ? 62u : 60u);

        // every locked button pends its frame and colour and calls its category's opener;
        // the free ones are the design-1 button and colours 1 and 2 of the other designs
        std::set<std::pair<int, int>> free;
        for (const wardrobe::Choice& ch : specOf(r).choices) {
            if (!ch.lock) {
                free.insert({ch.target.design, ch.target.colour});
                continue;
            }
            EXPECT_EQ(ch.lock->key, keyOf(r, ch.btSet(), ch.cvSet()));
            EXPECT_EQ(ch.lock->opener, r.opener);
            EXPECT_EQ(ch.writer, "d" + std::to_string(ch.btSet() - 1) + "Set");
        }
        std::set<std::pair<int, int>> expectedFree{{1, 0}};
        for (int F = 2; F <= 7; ++F) {
            for (int c = 1; c < firstLocked(r, F); ++c) expectedFree.insert({F, c});
        }
        EXPECT_EQ(free, expectedFree);
    }
}

TEST(RibbonKeys, TheRewardStoresOnlyTheKeysOfTheTable) {
    struct Case {
        const Ribbon& r;
        int F, c;
        const char* key;  // nullptr: nothing is stored
    };
    const Case cases[] = {
        {kFront, 7, 1, "fribon6c1"}, {kFront, 7, 12, "fribon6c12"}, {kFront, 2, 3, "fribon1c3"},
        {kFront, 2, 2, nullptr},     {kBack, 7, 12, "bribon6c12"},  {kBack, 7, 1, nullptr},
        {kBack, 7, 2, nullptr},      {kBack, 1, 3, nullptr},        {kFront, 8, 3, nullptr},
        {kBack, 3, 13, nullptr},     {kFront, 4, 0, nullptr},
    };
    std::vector<widget_test::DialogCase> requests;
    for (const Case& t : cases) requests.push_back({t.r.opener, t.r.dialog, t.F, t.c, t.key ? t.key : ""});
    widget_test::expectDialogStores(requests, widget_test::Unlock::Reward);
}

// ==== two colour children ==================================================================

TEST(RibbonColours, EveryReleaseShowsTheDesignThenOneColourOnBothChildren) {
    for (const Ribbon& r : kRibbons) {
        RibbonRun rr(r);
        // every colour dresses once its key is stored
        for (const auto& k : game::catalog().keys) {
            if (k.dialog == r.dialog) rr.run.content()[k.key] = true;
        }
        for (int F = 2; F <= 7; ++F) {
            rr.wear(F == 2 ? 3 : 2, 5, 5);
            rr.openTab(F);
            for (int c = 1; c <= 12; ++c) {
                SCOPED_TRACE(std::string(r.window) + " " + std::to_string(F) + "," + std::to_string(c));
                stage::SelectionButton* b = rr.colour(c);
                rr.bring(b);
                rr.run.tap(b);
                EXPECT_EQ(rr.run.dialog(), nullptr);
                EXPECT_EQ(RibbonRun::frameOf(rr.part()), F);
                EXPECT_EQ(RibbonRun::frameOf(rr.cv("cv1")), c);
                EXPECT_EQ(RibbonRun::frameOf(rr.cv("cv2")), c);
                EXPECT_EQ(rr.colourRow()->btNm, c);
                EXPECT_EQ(WidgetRun::look(b), 2);
                EXPECT_EQ(RibbonRun::icon(b), std::make_pair(c, c));
            }
        }
    }
}

TEST(RibbonColours, EveryIconShowsItsColourFromTheStartAndKeepsItAcrossItsLooks) {
    for (const Ribbon& r : kRibbons) {
        for (int F = 2; F <= 7; ++F) {
            SCOPED_TRACE(std::string(r.window) + " " + std::to_string(F));
            RibbonRun rr(r);
            rr.win->btflag = F;
            rr.win->add();
            // before any frame: no lockable button has read its flag yet
            for (int c = 1; c <= 12; ++c) {
                stage::SelectionButton* b = rr.colour(c);
                ASSERT_NE(b, nullptr) << c;
                if (auto* l = dynamic_cast<wardrobe::LockableButton*>(b)) {
                    EXPECT_EQ(rr.run.store.reads(l->key()), 0);
                }
                EXPECT_EQ(RibbonRun::icon(b), std::make_pair(c, c)) << c;
            }
            // pressed (look frame 2), rolled out (frame 1), locked press (frame 2, back to 1)
            const int c = firstLocked(r, F);
            stage::SelectionButton* b = rr.colour(c);
            rr.bring(b);
            rr.run.press(b);
            EXPECT_EQ(WidgetRun::look(b), 2);
            EXPECT_EQ(RibbonRun::icon(b), std::make_pair(c, c));
            rr.run.moveTo(WidgetRun::cx(b), 20);
            rr.run.release();
            EXPECT_EQ(WidgetRun::look(b), 1);
            rr.run.tap(b);
            ASSERT_NE(rr.run.dialog(), nullptr);
            EXPECT_EQ(RibbonRun::icon(b), std::make_pair(c, c));
        }
    }
}

TEST(RibbonColours, RowsReadTheFirstColourChildOnlyAndOnlyOnTheirOwnDesign) {
    struct Case {
        const Ribbon& r;
        int worn, cv1, cv2, tab;
        int marked;
    };
    const Case cases[] = {
        {kFront, 4, 9, 4, 4, 9},  // the row marks cv1's colour
        {kFront, 4, 9, 9, 5, 0},  // another design is worn
        {kBack, 3, 2, 7, 3, 2},
        {kBack, 1, 0, 0, 3, 0},  // the design without colour
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.r.window) + " tab " + std::to_string(t.tab));
        RibbonRun rr(t.r);
        rr.wear(t.worn, t.cv1, t.cv2);
        rr.openTab(t.tab);
        EXPECT_EQ(rr.colourRow()->btNm, t.marked);
        for (int c = 1; c <= 12; ++c) EXPECT_EQ(rr.colour(c)->onflag, c == t.marked) << c;
    }
}

TEST(RibbonDialog, ThePreviewShowsThePendingDesignThenItsColourOnBothChildren) {
    for (const Ribbon& r : kRibbons) {
        SCOPED_TRACE(r.window);
        RibbonRun rr(r);
        rr.wear(2, 1, 1);
        rr.openTab(6);
        stage::SelectionButton* b = rr.colour(11);
        rr.bring(b);
        rr.run.tap(b);
        EXPECT_EQ(rr.run.root->btSet, 6);
        EXPECT_EQ(rr.run.root->cvSet, 11);
        ASSERT_NE(rr.run.dialog(), nullptr);
        eng::Clip* preview = rr.run.dialog()->child("mMc")->child(r.part);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(RibbonRun::frameOf(preview), 6);
        EXPECT_EQ(RibbonRun::frameOf(preview->child("cv1")), 11);
        EXPECT_EQ(RibbonRun::frameOf(preview->child("cv2")), 11);
        // the character is as it was
        EXPECT_EQ(RibbonRun::frameOf(rr.part()), 2);
        EXPECT_EQ(RibbonRun::frameOf(rr.cv("cv1")), 1);
        EXPECT_EQ(RibbonRun::frameOf(rr.cv("cv2")), 1);
    }
}

// ==== the back ribbon's design row ===============================================================

TEST(BackRibbonRow, SevenSlotsTheDesign1ButtonThenTheTabsMarkingTheWornDesign) {
    for (int worn = 1; worn <= 7; ++worn) {
        SCOPED_TRACE(worn);
        WidgetRun run;
        eng::Clip* part = run.character()->child("bribonMc");
        part->gotoAndStop(worn);
        if (eng::Clip* cv1 = part->child("cv1")) cv1->gotoAndStop(9);
        wardrobe::ButtonRow* row = WidgetRun::rowOf(run.main()->showWindow("bribonWin"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className(), "シンボル13418_7171");
        EXPECT_EQ(row->slots(), 7);
        EXPECT_EQ(row->slot(8), nullptr);
        ASSERT_NE(dynamic_cast<wardrobe::FreeButton*>(row->slot(1)), nullptr);
        for (int k = 2; k <= 7; ++k) EXPECT_NE(dynamic_cast<wardrobe::DesignTab*>(row->slot(k)), nullptr) << k;
        // whatever colour is worn, the slot of the worn design is marked
        EXPECT_EQ(row->btNm, worn);
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(row->slot(k)->onflag, k == worn) << k;
    }
}

TEST(BackRibbonRow, TheDesign1ButtonShowsFrame1AndTouchesNoColourTabOrPanel) {
    RibbonRun rr(kBack);
    rr.wear(4, 8, 8);
    rr.openTab(5);
    ASSERT_NE(rr.win->mc, nullptr);
    rr.run.tap(rr.colour(2));
    ASSERT_EQ(RibbonRun::frameOf(rr.part()), 5);
    wardrobe::ButtonRow* row = rr.designRow();
    EXPECT_EQ(row->btNm, 5);
    eng::Clip* panel = rr.win->mc.get();
    wardrobe::ButtonRow* colours = WidgetRun::rowOf(panel);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->btNm, 2);

    const int clicks = rr.run.clicks();
    stage::SelectionButton* one = row->slot(1);
    rr.run.tap(one);
    EXPECT_EQ(rr.run.clicks(), clicks + 1);
    EXPECT_EQ(RibbonRun::frameOf(rr.part()), 1);
    // frame 1 has no colour children to set
    EXPECT_EQ(rr.cv("cv1"), nullptr);
    EXPECT_EQ(rr.cv("cv2"), nullptr);
    EXPECT_EQ(row->btNm, 1);
    EXPECT_TRUE(one->onflag);
    EXPECT_EQ(WidgetRun::look(one), 2);
    EXPECT_FALSE(row->slot(5)->onflag);
    EXPECT_EQ(WidgetRun::look(row->slot(5)), 1);
    EXPECT_EQ(rr.win->btflag, 5);
    // only its close area ends the panel: it stays, its mark as it was (its
    // row is read below: a panel gone would leave `colours` dangling)
    ASSERT_EQ(rr.win->mc.get(), panel);
    EXPECT_EQ(colours->btNm, 2);
    EXPECT_TRUE(colours->slot(2)->onflag);
    EXPECT_EQ(rr.run.dialog(), nullptr);

    // again while frame 1 is worn: still marked, still frame 1
    rr.run.tap(one);
    EXPECT_EQ(RibbonRun::frameOf(rr.part()), 1);
    EXPECT_EQ(row->btNm, 1);
    EXPECT_TRUE(one->onflag);
}

}  // namespace
