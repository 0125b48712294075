// The mg and maku rows: their key sets against the dialogs' key tables, the
// free colours that break the usual "colours 1 and 2" (mg frees colour 1 alone
// from frame 3 on, maku's design 12 frees none), the names the art library gives
// their rows and buttons, and the design row whose slot 1 takes the piece off.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "tests/unit/design_tabs.h"
#include "tests/unit/dialog_cases.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/accessories/maku.h"
#include "wardrobe/accessories/mg.h"

namespace {

using widget_test::WidgetRun;

// The dialog's key table of one category, written out on its own: the colour
// count of each design frame from 2 on, and the first colour with a key.
struct KeyTable {
    const wardrobe::OneLevelCategory& cat;
    const char* dialog;
    const char* opener;
    std::vector<int> colours;  // frame 2 first
    int firstLocked(int F) const;
    std::size_t keys;
};

int KeyTable::firstLocked(int F) const {
    if (cat.prefix == "maku") return F == 12 ? 1 : 3;
    return F == 2 ? 3 : 2;
}

const KeyTable kMg{wardrobe::mg(), "kaiMg1", "mg1Add", {12, 3, 3, 3, 3, 3, 2, 2, 2, 2, 5, 5, 2, 2, 3, 4, 5, 5}, 47};
const KeyTable kMaku{wardrobe::maku(), "kaiMaku1", "maku1Add", {12, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 42};
const KeyTable* const kTables[] = {&kMg, &kMaku};

std::string keyOf(const KeyTable& t, int F, int c) {
    return t.cat.prefix + std::to_string(F - 1) + "c" + std::to_string(c);
}

const wardrobe::FormSpec& rowSpec(const wardrobe::OneLevelCategory& cat) {
    for (const wardrobe::FormSpec& s : game::wardrobe().specs) {
        if (s.row == cat.window) return s;
    }
    throw std::runtime_error("no row " + cat.window);
}

// A run with one of the two windows shown as the category menu shows it.
struct AccessoryRun {
    WidgetRun run;
    const wardrobe::OneLevelCategory& cat;
    wardrobe::OneLevelWindow* win = nullptr;

    explicit AccessoryRun(const wardrobe::OneLevelCategory& c) : cat(c) {
        win = dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow(cat.window));
        run.frames(1);
    }
    eng::Clip* part() const { return run.character()->child(cat.dress.part); }
    int design() const { return wardrobe::partFrame(part()); }
    int colour() const { return wardrobe::partFrame(part()->child("cv")); }
    void wear(int F, int c) {
        part()->gotoAndStop(F);
        if (eng::Clip* cv = part()->child("cv")) cv->gotoAndStop(c);
    }
    wardrobe::ButtonRow* designRow() const { return WidgetRun::rowOf(win); }
    wardrobe::ButtonRow* colourRow() const { return WidgetRun::rowOf(win->mc.get()); }
    // Scrolls the row so the button lies mid-screen, then lets the masks test it.
    void bring(const stage::SelectionButton* b) {
        eng::Clip* row = b->parent();
        row->setX(row->x() + stage::layout::stageW / 2 - WidgetRun::cx(b));
        run.frames(1);
    }
    void openTab(int F) {
        bring(designRow()->slot(F));
        run.tap(designRow()->slot(F));
        run.frames(1);
    }
};

// ==== keys ==========================================================================

TEST(MgMakuKeys, EachDialogStoresExactlyTheKeysOfItsTableAndEachButtonPendsItsOwn) {
    for (const KeyTable* t : kTables) {
        SCOPED_TRACE(t->dialog);
        std::set<std::string> expected;
        std::set<std::pair<int, int>> expectedFree{{1, 0}};  // the design row's slot 1
        for (int F = 2; F < 2 + static_cast<int>(t->colours.size()); ++F) {
            for (int c = 1; c <= t->colours[static_cast<std::size_t>(F - 2)]; ++c) {
                if (c < t->firstLocked(F)) {
                    expectedFree.insert({F, c});
                } else {
                    expected.insert(keyOf(*t, F, c));
                }
            }
        }
        EXPECT_EQ(expected.size(), t->keys);

        std::set<std::string> stored;
        for (const auto& k : game::catalog().keys) {
            if (k.dialog == t->dialog) stored.insert(k.key);
        }
        EXPECT_EQ(stored, expected);

        std::set<std::pair<int, int>> free;
        for (const wardrobe::Choice& ch : rowSpec(t->cat).choices) {
            if (!ch.lock) {
                free.insert({ch.target.design, ch.target.colour});
                continue;
            }
            EXPECT_EQ(ch.lock->key, keyOf(*t, ch.btSet(), ch.cvSet()));
            EXPECT_FALSE(ch.lock->wholeDesign);
            EXPECT_EQ(ch.lock->opener, t->opener);
            EXPECT_EQ(ch.dialog, t->dialog);
            EXPECT_EQ(ch.writer, "d" + std::to_string(ch.btSet() - 1) + "Set");
        }
        EXPECT_EQ(free, expectedFree);
    }
}

TEST(MgMakuKeys, TheRewardStoresOnlyTheKeyOfThePendingRequest) {
    struct Case {
        const KeyTable& t;
        int F, c;
        const char* key;  // nullptr: nothing is stored
    };
    const Case cases[] = {
        {kMg, 12, 5, "mg11c5"},    {kMg, 2, 12, "mg1c12"},    {kMg, 3, 2, "mg2c2"},     {kMg, 8, 2, "mg7c2"},
        {kMg, 3, 4, nullptr},      {kMg, 8, 3, nullptr},      {kMg, 2, 2, nullptr},     {kMg, 19, 1, nullptr},
        {kMg, 1, 3, nullptr},      {kMg, 20, 2, nullptr},     {kMaku, 12, 1, "maku11c1"}, {kMaku, 12, 5, "maku11c5"},
        {kMaku, 2, 12, "maku1c12"}, {kMaku, 11, 5, "maku10c5"}, {kMaku, 3, 1, nullptr},  {kMaku, 3, 2, nullptr},
        {kMaku, 2, 2, nullptr},    {kMaku, 12, 6, nullptr},   {kMaku, 13, 3, nullptr},  {kMaku, 1, 3, nullptr},
    };
    std::vector<widget_test::DialogCase> requests;
    for (const Case& t : cases) requests.push_back({t.t.opener, t.t.dialog, t.F, t.c, t.key ? t.key : ""});
    widget_test::expectDialogStores(requests, widget_test::Unlock::Reward);
}

// ==== the free-colour exceptions ==========================================================

// Each slot of the panel as the window builds it: free or lockable by the
// table, and a locked press pends the request and leaves the character alone;
// once the reward stores the key the same button wears the colour.
TEST(MgMakuFreeColours, OnlyTheTablesFreeColoursDressWithoutAVideo) {
    struct Case {
        const KeyTable& t;
        int F;
        int freeUpTo;   // colours 1 to this are free
        int pressed;    // a locked colour to press
    };
    const Case cases[] = {
        {kMg, 2, 2, 3},
        {kMg, 8, 1, 2},   // two colours, only the first free
        {kMg, 16, 1, 2},
        {kMg, 19, 1, 5},
        {kMaku, 2, 2, 12},
        {kMaku, 11, 2, 3},
        {kMaku, 12, 0, 1},  // no free colour at all
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.t.cat.window + " frame " + std::to_string(t.F));
        AccessoryRun ar(t.t.cat);
        ar.wear(3, 1);
        ar.openTab(t.F);
        wardrobe::ButtonRow* row = ar.colourRow();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->slots(), t.t.colours[static_cast<std::size_t>(t.F - 2)]);
        for (int c = 1; c <= row->slots(); ++c) {
            const bool locked = dynamic_cast<wardrobe::LockableButton*>(row->slot(c)) != nullptr;
            EXPECT_EQ(locked, c > t.freeUpTo) << c;
        }

        auto* b = dynamic_cast<wardrobe::LockableButton*>(row->slot(t.pressed));
        ASSERT_NE(b, nullptr);
        ar.bring(b);
        ar.run.tap(b);
        ASSERT_NE(ar.run.dialog(), nullptr);
        EXPECT_EQ(ar.run.dialog()->className(), t.t.dialog);
        EXPECT_EQ(ar.run.root->btSet, t.F);
        EXPECT_EQ(ar.run.root->cvSet, t.pressed);
        EXPECT_EQ(ar.design(), 3);
        EXPECT_EQ(ar.colour(), 1);
        EXPECT_EQ(row->btNm, 0);

        ar.run.videoSays(eng::Ev::AdReward);
        EXPECT_EQ(ar.run.content()[keyOf(t.t, t.F, t.pressed)], true);
        EXPECT_TRUE(b->unit);
        ar.run.videoSays(eng::Ev::AdDismissed);
        ar.run.main()->re2Set();
        ar.run.drain();
        ar.run.tap(b);
        EXPECT_EQ(ar.run.dialog(), nullptr);
        EXPECT_EQ(ar.design(), t.F);
        EXPECT_EQ(ar.colour(), t.pressed);
        EXPECT_EQ(row->btNm, t.pressed);
    }
}

// ==== names and panels ====================================================================

TEST(MgMakuPanels, EachTabOpensThePanelOfItsDesignWithTheNamesTheLibraryGives) {
    struct Case {
        const wardrobe::OneLevelCategory& cat;
        int tab;
        std::string panel, row;  // empty: the tab opens nothing
        int slots;
        std::int32_t bottm;
        std::vector<std::pair<int, std::string>> buttons;  // slot and class, a few of each row
    };
    const Case cases[] = {
        {wardrobe::mg(), 2, "mg1c", "mg1c.row", 12, -820, {{1, "mg1c.bt1"}, {2, "mg1c.bt2"}, {12, "mg1c.bt12"}}},
        {wardrobe::mg(), 3, "mg2c", "シンボル12418_6185", 3, 0,
         {{1, "シンボル12419_6186"}, {2, "シンボル12420_6187"}, {3, "シンボル12422_6189"}}},
        {wardrobe::mg(), 8, "mg7c", "シンボル12472_6220", 2, 0, {{1, "シンボル12473_6221"}, {2, "シンボル12474_6222"}}},
        // the free button is numbered after the lockable one beside it
        {wardrobe::mg(), 13, "mg12c", "シンボル12503_6251", 5, 0, {{1, "シンボル12505_6252"}, {2, "シンボル12504_6253"}}},
        {wardrobe::mg(), 17, "mg16c", "シンボル12531_6279", 4, 0, {{1, "シンボル12532_6280"}, {4, "シンボル12537_6285"}}},
        {wardrobe::mg(), 19, "mg18c", "シンボル12551_6299", 5, 0, {{1, "シンボル12552_6300"}, {5, "シンボル12559_6307"}}},
        {wardrobe::mg(), 20, "", "", 0, 0, {}},
        {wardrobe::mg(), 1, "", "", 0, 0, {}},
        {wardrobe::maku(), 2, "maku1c", "maku1c.row", 12, -820, {{1, "maku1c.bt1"}, {12, "maku1c.bt12"}}},
        {wardrobe::maku(), 3, "maku2c", "シンボル12199_6002", 5, 0,
         {{1, "シンボル12200_6003"}, {2, "シンボル12201_6004"}, {3, "シンボル12203_6006"}, {5, "シンボル12207_6010"}}},
        // design 11's row is not named, its buttons are
        {wardrobe::maku(), 11, "maku10c", "maku10c.row", 5, 0, {{1, "シンボル12288_6091"}, {5, "シンボル12295_6098"}}},
        {wardrobe::maku(), 12, "maku11c", "maku11c.row", 5, 0, {{1, "maku11c.bt1"}, {5, "maku11c.bt5"}}},
        {wardrobe::maku(), 13, "", "", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat.window + " tab " + std::to_string(c.tab));
        AccessoryRun ar(c.cat);
        ar.win->btflag = c.tab;
        ar.win->add();
        auto* p = dynamic_cast<wardrobe::ColourPanel*>(ar.win->mc.get());
        if (c.panel.empty()) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->className(), c.panel);
        EXPECT_EQ(p->bottm, c.bottm);
        wardrobe::ButtonRow* row = ar.colourRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className(), c.row);
        EXPECT_EQ(row->slots(), c.slots);
        EXPECT_EQ(row->slot(c.slots + 1), nullptr);
        for (const auto& [slot, cls] : c.buttons) {
            ASSERT_NE(row->slot(slot), nullptr) << slot;
            EXPECT_EQ(row->slot(slot)->className(), cls) << slot;
        }
    }
}

// A given name filed under a pattern name the row never asks for would be
// dropped without a word.
TEST(MgMakuPanels, EveryGivenNameIsTheClassOfARowOrAButton) {
    for (const KeyTable* t : kTables) {
        SCOPED_TRACE(t->cat.window);
        const wardrobe::FormSpec& spec = rowSpec(t->cat);
        std::set<std::string> used;
        for (const wardrobe::Choice& c : spec.choices) used.insert(c.cls);
        for (int d = 1; d <= t->cat.designCount(); ++d) {
            if (t->cat.hasPanel(d)) used.insert(t->cat.rowClass(d));
        }
        for (const auto& [pattern, given] : t->cat.givenClasses) EXPECT_EQ(used.count(given), 1u) << pattern << " -> " << given;
    }
}

// ==== the design row ======================================================================

TEST(MgMakuDesignRow, Slot1TakesThePieceOffAndTheTabsFollowMarkingTheWornDesign) {
    struct Case {
        const wardrobe::OneLevelCategory& cat;
        int slots;
        std::int32_t bottm;
    };
    const Case cases[] = {{wardrobe::mg(), 19, -220}, {wardrobe::maku(), 12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat.window);
        AccessoryRun ar(c.cat);
        EXPECT_EQ(ar.win->bottm, c.bottm);
        wardrobe::ButtonRow* row = ar.designRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->slots(), c.slots);
        EXPECT_EQ(row->btNm, 1);  // nothing worn at the start
        auto* off = dynamic_cast<wardrobe::FreeButton*>(row->slot(1));
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(dynamic_cast<wardrobe::LockableButton*>(off), nullptr);
        for (int k = 2; k <= c.slots; ++k) {
            ASSERT_NE(dynamic_cast<wardrobe::DesignTab*>(row->slot(k)), nullptr) << k;
            EXPECT_EQ(row->slot(k)->className(), widget_test::givenDesignTabs().at(k)) << k;
        }

        // wear the last design in its unlocked colour 5, then take it off from
        // the design row; the panel stays with its mark
        ar.run.content()[c.cat.key(c.slots, 5)] = true;
        ar.openTab(c.slots);
        ar.run.tap(ar.colourRow()->slot(5));
        EXPECT_EQ(ar.run.dialog(), nullptr);
        EXPECT_EQ(ar.design(), c.slots);
        EXPECT_EQ(ar.colour(), 5);
        EXPECT_EQ(row->btNm, c.slots);
        eng::Clip* panel = ar.win->mc.get();
        ar.bring(off);
        ar.run.tap(off);
        EXPECT_EQ(ar.design(), 1);
        EXPECT_EQ(ar.part()->child("cv"), nullptr);
        EXPECT_EQ(row->btNm, 1);
        EXPECT_TRUE(off->onflag);
        EXPECT_FALSE(row->slot(c.slots)->onflag);
        EXPECT_EQ(ar.win->btflag, c.slots);
        // (the panel's row is read next: gone, it is a failure, not a crash)
        ASSERT_EQ(ar.win->mc.get(), panel);
        ASSERT_NE(ar.colourRow(), nullptr);
        EXPECT_EQ(ar.colourRow()->btNm, 5);
        EXPECT_EQ(ar.run.dialog(), nullptr);
    }
}

}  // namespace
