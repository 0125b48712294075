// Hair colour and front hair: the key sets of the tables, the catalog rows, the
// rows' marks, the two-level window's roads and the hair dialogs.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "wardrobe/hair/front_hair.h"
#include "wardrobe/hair/hair_colour.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/hair_window.h"
#include "tests/unit/dialog_cases.h"
#include "widget_fixture.h"

namespace {

using wardrobe::ButtonRow;
using wardrobe::TwoLevelHairWindow;

struct HairRun : widget_test::WidgetRun {
    eng::Clip* shown() const {
        eng::Value v;
        if (!area()->getField("mc", v)) return nullptr;
        auto* c = std::get_if<eng::Clip*>(&v);
        return c ? *c : nullptr;
    }
    TwoLevelHairWindow* front() const { return dynamic_cast<TwoLevelHairWindow*>(shown()); }
    TwoLevelHairWindow* openFront() {
        main()->showWindow("hfWin");
        frames(1);
        return front();
    }
    eng::Clip* openColours() {
        main()->showWindow("hcWin");
        frames(1);
        return shown();
    }
    ButtonRow* styleRow() const { return rowOf(shown()); }
    ButtonRow* listRow() const { return front() ? rowOf(front()->mc.get()) : nullptr; }
    ButtonRow* panelRow() const { return front() ? rowOf(front()->mmc.get()) : nullptr; }

    eng::Clip* hfMc() const { return character()->child("hfMc"); }
    eng::Clip* rfMc() const { return hfMc()->child("rfMc"); }
    int frameOf(const eng::Clip* c) const { return wardrobe::partFrame(c); }
    void wearHair(int s, int d = 0, int c = 0) {
        hfMc()->gotoAndStop(s);
        if (d && rfMc()) rfMc()->gotoAndStop(d);
        if (c && rfMc()) {
            rfMc()->child("cv1")->gotoAndStop(c);
            rfMc()->child("cv2")->gotoAndStop(c);
        }
    }

    // Scrolls the button's row so the button stands mid-window, then lets the
    // mask tests run, as a player would before touching it.
    void bring(const eng::Clip* b) {
        eng::Clip* row = b->parent();
        row->setX(row->x() + stage::layout::stageW / 2 - cx(b));
        frames(1);
    }
    void choose(const eng::Clip* b) {
        bring(b);
        ASSERT_TRUE(reaches(b));
        tap(b);
    }
    // Opens the list of style s through its tab, then design d through its nav button.
    void openDesign(int s, int d) {
        choose(styleRow()->slot(s));
        frames(1);
        choose(listRow()->slot(d));
        frames(1);
    }
};

const wardrobe::TwoLevelHairCategory& hf() { return wardrobe::frontHair(); }

// ---- tables and catalog ----------------------------------------------------------------

TEST(HairKeys, EveryDialogStoresExactlyTheKeysOfItsTable) {
    struct Case {
        std::string dialog;
        int count;
        std::string pattern;
    };
    const Case cases[] = {
        {"kaiHf", 11, R"(hf(4|6|8|10|12|14|16|18|20|24|26))"},
        {"kaiHf2", 60, R"(hf2r[2-7]c([3-9]|1[0-2]))"},
        {"kaiHf21", 30, R"(hf21r[2-4]c([3-9]|1[0-2]))"},
        {"kaiHf22", 70, R"(hf22r[2-8]c([3-9]|1[0-2]))"},
        {"kaiHf23", 60, R"(hf23r[2-7]c([3-9]|1[0-2]))"},
        {"kaiHf25", 50, R"(hf25r[2-6]c([3-9]|1[0-2]))"},
    };
    std::map<std::string, std::set<std::string>> byDialog;
    for (const auto& k : game::catalog().keys) {
        if (k.key.rfind("hf", 0) == 0) {
            EXPECT_TRUE(byDialog[k.dialog].insert(k.key).second) << "twice: " << k.key;
        }
    }
    EXPECT_EQ(byDialog.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const auto& keys = byDialog[c.dialog];
        EXPECT_EQ(static_cast<int>(keys.size()), c.count);
        std::regex form(c.pattern);
        for (const auto& k : keys) EXPECT_TRUE(std::regex_match(k, form)) << k;
    }
}

TEST(HairKeys, EveryLockedButtonReadsAKeyItsOpenersDialogStores) {
    std::map<std::string, std::string> stored;
    for (const auto& k : game::catalog().keys) stored[k.key] = k.dialog;
    std::map<std::string, std::string> dialogOf;
    for (const auto& o : game::catalog().openers) dialogOf[o.opener] = o.dialog;

    HairRun run;
    int lockable = 0;
    auto check = [&](eng::Clip* b, const std::string& opener) {
        auto* l = dynamic_cast<wardrobe::LockableButton*>(b);
        if (!l) return;
        ++lockable;
        ASSERT_TRUE(stored.count(l->key())) << l->key();
        EXPECT_EQ(stored[l->key()], dialogOf[opener]) << l->key();
    };
    TwoLevelHairWindow* w = run.openFront();
    for (int s = 1; s <= 27; ++s) check(run.styleRow()->slot(s), "hfAdd");
    for (const wardrobe::HairStyle& st : hf().designed) {
        for (int d = 2; d <= st.designs; ++d) {
            w->bt2flag = d;
            w->callOp(hf().styleOpener(st.style));
            for (int c = 1; c <= 12; ++c) check(run.panelRow()->slot(c), hf().unlockOpener(st.style));
        }
    }
    EXPECT_EQ(lockable, 11 + 60 + 30 + 70 + 60 + 50);
}

TEST(HairCatalog, FrontHairClipCarriesTheDesignClipOnTheDesignStylesOnly) {
    const stage::PartDef* hfMc = nullptr;
    for (const auto& p : game::catalog().characterParts) {
        if (p.name == "hfMc") hfMc = &p.def;
    }
    ASSERT_NE(hfMc, nullptr);
    EXPECT_EQ(hfMc->frames, 27);
    EXPECT_EQ(hfMc->nestedName, "rfMc");
    const std::map<int, int> designs{{2, 7}, {21, 4}, {22, 8}, {23, 7}, {25, 6}};
    ASSERT_EQ(hfMc->nested.size(), designs.size());
    for (const auto& [s, n] : designs) {
        SCOPED_TRACE(s);
        const stage::PartDef& rf = hfMc->nested.at(s);
        EXPECT_EQ(rf.frames, n);
        EXPECT_EQ(rf.colourChildren, (std::vector<std::string>{"cv1", "cv2"}));
        for (int d = 1; d <= n; ++d) EXPECT_EQ(rf.coloursOn(d), 12);
    }
    HairRun run;
    run.wearHair(3);
    EXPECT_EQ(run.rfMc(), nullptr);
    run.wearHair(22, 8, 12);
    EXPECT_EQ(run.frameOf(run.rfMc()), 8);
    EXPECT_EQ(run.frameOf(run.rfMc()->child("cv2")), 12);
}

TEST(HairCatalog, MenuTabsFiveAndSixShowTheHairWindows) {
    const stage::WindowDef* hc = game::catalog().windowForTab(5);
    const stage::WindowDef* front = game::catalog().windowForTab(6);
    ASSERT_TRUE(hc && front);
    EXPECT_EQ(hc->windowClass, "hcWin");
    EXPECT_EQ(front->windowClass, "hfWin");
}

// ---- hair colour ---------------------------------------------------------------------------

TEST(HairColourRow, MarksTheWornColourWithZeroAsOne) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {40, 40}, {41, 0}, {-1, 0}};
    for (auto [hc, marked] : cases) {
        SCOPED_TRACE(hc);
        HairRun run;
        run.character()->hc = hc;
        run.openColours();
        ButtonRow* row = run.styleRow();
        EXPECT_EQ(row->btNm, marked);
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
    EXPECT_FALSE(row->slot(1)->onflag);
    EXPECT_EQ(row->btNm, 17);
    // the same colour again: still marked, re-applied again
    run.choose(row->slot(17));
    EXPECT_EQ(run.character()->hcsetCalls, 2);
    EXPECT_TRUE(row->slot(17)->onflag);
}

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
    for (int s : {1, 2, 21, 27}) {
        SCOPED_TRACE(s);
        HairRun run;
        run.wearHair(s);
        run.openFront();
        EXPECT_EQ(run.styleRow()->btNm, s);
        EXPECT_TRUE(run.styleRow()->slot(s)->onflag);
    }
    HairRun run;
    run.openFront();
    ButtonRow* row = run.styleRow();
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
    for (int s = 1; s <= 27; ++s) {
        SCOPED_TRACE(s);
        stage::SelectionButton* b = run.styleRow()->slot(s);
        ASSERT_NE(b, nullptr);
        bool tab = hf().designedStyle(s) != nullptr;
        EXPECT_EQ(dynamic_cast<wardrobe::DesignTab*>(b) != nullptr, tab);
        auto* l = dynamic_cast<wardrobe::LockableButton*>(b);
        EXPECT_EQ(l != nullptr, hf().lockedWhole(s));
        if (l) {
            EXPECT_EQ(l->key(), "hf" + std::to_string(s));
        }
    }
    EXPECT_EQ(run.styleRow()->slot(1)->className(), "シンボル101_931");
    EXPECT_EQ(run.styleRow()->slot(21)->className(), "シンボル10292_1662");
}

TEST(HairStyleRow, ALockedStyleAsksForItsDialogAndChangesNothing) {
    HairRun run;
    run.openFront();
    run.root->cvSet = 9;
    run.choose(run.styleRow()->slot(14));
    ASSERT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.dialog()->className(), "kaiHf");
    EXPECT_EQ(run.root->btSet, 14);
    EXPECT_EQ(run.root->cvSet, 9);
    EXPECT_EQ(run.frameOf(run.hfMc()), 1);
    EXPECT_EQ(run.styleRow()->btNm, 1);
    EXPECT_EQ(run.character()->hcsetCalls, 0);
    // the preview shows the style and no colour
    EXPECT_EQ(run.frameOf(run.dialog()->child("mMc")->child("h1")), 14);
}

TEST(HairStyleRow, TheWholeStyleRewardWritesOnlyItsKeyAndUnlocksTheButton) {
    HairRun run;
    run.openFront();
    auto* b = dynamic_cast<wardrobe::LockableButton*>(run.styleRow()->slot(14));
    run.choose(b);
    run.unlockWithVideo();
    std::set<std::string> set;
    for (const auto& [k, v] : run.content()) {
        if (v) set.insert(k);
    }
    EXPECT_EQ(set, (std::set<std::string>{"hf14"}));
    EXPECT_TRUE(b->unit);
    run.main()->re2Set();
    run.choose(b);
    EXPECT_EQ(run.frameOf(run.hfMc()), 14);
    EXPECT_EQ(run.styleRow()->btNm, 14);
}

// ---- the two-level window -------------------------------------------------------------------

TEST(HairWindow, StartsOnItsStyleStripWithNothingOpen) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->btflag, 1);
    EXPECT_EQ(w->bt2flag, 0);
    EXPECT_EQ(w->mc, nullptr);
    EXPECT_EQ(w->mmc, nullptr);
    EXPECT_EQ(w->top, 0);
    EXPECT_EQ(w->bottm, -990);
}

TEST(HairWindow, ListThenPanelThenCloseComesBackToTheStyleStrip) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    run.openDesign(22, 5);
    EXPECT_EQ(w->bt2flag, 5);
    EXPECT_EQ(w->mc, nullptr);
    ASSERT_NE(w->mmc, nullptr);
    EXPECT_EQ(w->mmc->className(), "hf22r5c");
    EXPECT_EQ(run.frameOf(run.hfMc()), 1);  // opening a design dresses nothing
    EXPECT_EQ(run.clicks(), 2);

    eng::Clip* close = w->mmc->child("hitMc");
    ASSERT_TRUE(run.reaches(close));
    run.tap(close);
    EXPECT_EQ(w->mmc, nullptr);
    EXPECT_EQ(w->mc, nullptr);  // the list does not come back

    // opened again: a new panel whose strip starts at 0
    run.openDesign(22, 5);
    ASSERT_NE(w->mmc, nullptr);
    EXPECT_EQ(run.panelRow()->x(), 0);
}

TEST(HairWindow, ListCloseAreaShowsTheStyleStrip) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    run.choose(run.styleRow()->slot(21));
    ASSERT_NE(w->mc, nullptr);
    EXPECT_EQ(dynamic_cast<wardrobe::StripContainer*>(w->mc.get())->bottm, 0);
    run.tap(w->mc->child("hitMc"));
    EXPECT_EQ(w->mc, nullptr);
    EXPECT_EQ(w->mmc, nullptr);
}

TEST(HairWindow, AnOpenerOutsideItsRangeRemovesTheListAndOpensNothing) {
    const std::pair<int, int> cases[] = {{2, 8}, {2, 1}, {2, 0}, {21, 5}, {25, 7}};
    for (auto [s, d] : cases) {
        SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(d));
        HairRun run;
        TwoLevelHairWindow* w = run.openFront();
        w->btflag = s;
        w->add();
        ASSERT_NE(w->mc, nullptr);
        w->bt2flag = d;
        EXPECT_TRUE(w->callOp(hf().styleOpener(s)));
        EXPECT_EQ(w->mc, nullptr);
        EXPECT_EQ(w->mmc, nullptr);
        EXPECT_EQ(w->children().size(), 1u);  // the style strip alone
    }
}

TEST(HairWindow, NewListsAndPanelsReplaceTheShownOnes) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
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
    for (int d : {3, 4}) {
        w->bt2flag = d;
        w->callOp("hf23add");
    }
    EXPECT_EQ(w->mmc->className(), "hf23r4c");
    EXPECT_EQ(w->children().size(), 2u);
    // a tab released over a panel: the list goes above it, and closing the list shows the panel again
    w->btflag = 2;
    w->add();
    EXPECT_EQ(w->children().size(), 3u);
    EXPECT_EQ(w->children().back().get(), w->mc.get());
    w->wrs();
    EXPECT_EQ(w->mmc->className(), "hf23r4c");
}

// ---- lists, panels and their buttons -------------------------------------------------------

TEST(HairDesignRow, MarksTheWornDesignOfItsOwnStyleOnly) {
    struct Case {
        int style, design, list, marked;
    };
    const Case cases[] = {{22, 3, 22, 3}, {22, 8, 22, 8}, {2, 3, 22, 0}, {1, 0, 22, 0}, {21, 1, 21, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.design) + " in " + std::to_string(c.list));
        HairRun run;
        run.wearHair(c.style, c.design);
        TwoLevelHairWindow* w = run.openFront();
        w->btflag = c.list;
        w->add();
        EXPECT_EQ(run.listRow()->btNm, c.marked);
    }
}

TEST(HairColourPanelRow, MarksTheWornColourOfItsOwnDesignOnly) {
    struct Case {
        int style, design, colour, marked;
    };
    const Case cases[] = {{2, 2, 4, 4}, {2, 3, 4, 0}, {22, 2, 4, 0}, {2, 2, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.design) + "/" + std::to_string(c.colour));
        HairRun run;
        run.wearHair(c.style, c.design, c.colour);
        TwoLevelHairWindow* w = run.openFront();
        w->bt2flag = 2;
        w->callOp("hf2add");
        EXPECT_EQ(run.panelRow()->btNm, c.marked);
    }
}

TEST(HairDesignRow, DesignOneDressesTheStyleAndKeepsTheListOpen) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    run.choose(run.styleRow()->slot(25));
    run.choose(run.listRow()->slot(1));
    EXPECT_EQ(run.frameOf(run.hfMc()), 25);
    EXPECT_EQ(run.frameOf(run.rfMc()), 1);
    EXPECT_EQ(run.character()->hcsetCalls, 1);
    ASSERT_NE(w->mc, nullptr);
    EXPECT_TRUE(run.listRow()->slot(1)->onflag);
}

TEST(HairDesignRow, NavIconsShowTheirDesignFromTheFirstFrame) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    w->btflag = 22;
    w->add();
    for (int d = 2; d <= 8; ++d) {
        auto* b = run.listRow()->slot(d);
        EXPECT_EQ(run.frameOf(b->btMc()->child("rbMc")), d) << d;
    }
}

TEST(HairDesignRow, ADragEndsTheNavPressAndOpensNothing) {
    HairRun run;
    TwoLevelHairWindow* w = run.openFront();
    run.choose(run.styleRow()->slot(22));
    eng::Clip* b = run.listRow()->slot(4);
    run.bring(b);
    run.press(b);
    run.moveBy(-25);
    run.release();
    EXPECT_NE(w->mc, nullptr);
    EXPECT_EQ(w->mmc, nullptr);
    EXPECT_EQ(w->bt2flag, 0);
}

TEST(HairColourButtons, FreeColoursDressAndReapplyTheHairColour) {
    HairRun run;
    run.openFront();
    run.openDesign(23, 7);
    for (int c : {1, 2}) {
        SCOPED_TRACE(c);
        int before = run.character()->hcsetCalls;
        run.choose(run.panelRow()->slot(c));
        EXPECT_EQ(run.dialog(), nullptr);
        EXPECT_EQ(run.frameOf(run.hfMc()), 23);
        EXPECT_EQ(run.frameOf(run.rfMc()), 7);
        EXPECT_EQ(run.frameOf(run.rfMc()->child("cv1")), c);
        EXPECT_EQ(run.frameOf(run.rfMc()->child("cv2")), c);
        EXPECT_EQ(run.character()->hcsetCalls, before + 1);
        EXPECT_EQ(run.panelRow()->btNm, c);
    }
    EXPECT_NE(run.front()->mmc, nullptr);  // choosing does not close the panel
}

TEST(HairColourButtons, ALockedColourAsksItsStylesDialogAndChangesNothing) {
    HairRun run;
    run.wearHair(21, 4, 1);
    run.openFront();
    run.openDesign(21, 4);
    EXPECT_EQ(run.panelRow()->btNm, 1);
    run.choose(run.panelRow()->slot(12));
    ASSERT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.dialog()->className(), "kaiHf21");
    EXPECT_EQ(run.root->btSet, 4);  // the design, not the style
    EXPECT_EQ(run.root->cvSet, 12);
    EXPECT_EQ(run.frameOf(run.rfMc()->child("cv1")), 1);
    EXPECT_EQ(run.panelRow()->btNm, 1);
    EXPECT_EQ(run.character()->hcsetCalls, 0);
    eng::Clip* preview = run.dialog()->child("mMc")->child("rbMc");
    EXPECT_EQ(run.frameOf(preview), 4);
    EXPECT_EQ(run.frameOf(preview->child("cv1")), 12);
    EXPECT_EQ(run.frameOf(preview->child("cv2")), 12);
}

TEST(HairColourButtons, TheRewardUnlocksTheOpenButtonAtOnce) {
    HairRun run;
    run.openFront();
    run.openDesign(2, 5);
    auto* b = dynamic_cast<wardrobe::LockableButton*>(run.panelRow()->slot(3));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(run.frameOf(b->btMc()->child("rbMc")), 5);
    EXPECT_EQ(run.frameOf(b->btMc()->child("rbMc")->child("cv1")), 3);
    run.choose(b);
    run.unlockWithVideo();
    EXPECT_TRUE(run.content()["hf2r5c3"]);
    EXPECT_TRUE(b->unit);
    run.main()->re2Set();
    run.choose(b);
    EXPECT_EQ(run.frameOf(run.rfMc()), 5);
    EXPECT_EQ(run.frameOf(run.rfMc()->child("cv2")), 3);
}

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
    TwoLevelHairWindow* w = run.openFront();
    w->bt2flag = 3;
    w->callOp("hf2add");
    run.frames(1);
    run.root->btSet = 4;
    run.root->cvSet = 6;
    run.main()->openDialog("kaiHf2");
    run.unlockWithVideo();
    EXPECT_TRUE(run.content()["hf2r4c6"]);
    auto* b = dynamic_cast<wardrobe::LockableButton*>(run.panelRow()->slot(6));
    EXPECT_FALSE(b->unit);
}

}  // namespace
