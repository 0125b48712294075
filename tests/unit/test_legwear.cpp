// Legwear and shoes: the three-level window `ashiWin`, its design lists and nav
// buttons, the colour panels with their rows and buttons, the three kind
// dialogs and the 135 keys, driven in-process on the real stage.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/dialog_cases.h"
#include "tests/unit/three_level_fixture.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/legwear/legwear.h"
#include "wardrobe/widgets/dialog.h"
#include "wardrobe/widgets/nav_button.h"
#include "wardrobe/widgets/three_level.h"

namespace {

using widget_test::WidgetRun;

const wardrobe::ThreeLevelCategory& cat() { return wardrobe::legwear(); }

// The legwear window's run: the kind clip is ashiMc, its design clip kutuMc.
struct Legs : widget_test::ThreeLevelRun {
    Legs() : ThreeLevelRun(wardrobe::legwear()) {}
    // The frame of this clip is the kind, 1 to 3.
    eng::Clip* ashi() const { return outer(); }
    // The frame of this clip is the design frame, which starts at 2 for the first design. Keys and
    // panel names use the design index, one less: frame 4 of kind 2 is ashi2k3 and stores a2k3c5.
    eng::Clip* kutu() const { return nested(); }
};

// ==== keys ==========================================================================

TEST(LegwearKeys, TheThreeDialogsStore135KeysOfTheTabledForm) {
    std::map<std::string, int> perDialog;
    std::set<std::string> keys;
    const std::regex form(R"(a([1-3])k([1-9])c([0-9]+))");
    for (const stage::KeyDef& k : game::catalog().keys) {
        // The catalog lists the keys of all dialogs; rfind from position 0 keeps only those whose
        // dialog name begins with kaiA.
        if (k.dialog.rfind("kaiA", 0) != 0) continue;
        ++perDialog[k.dialog];
        // insert() reports false for a key that is already in the set, so a key listed twice fails
        // here and is not merely swallowed by the set.
        EXPECT_TRUE(keys.insert(k.key).second) << "twice: " << k.key;
        std::smatch m;
        // The groups of the match are read below, so a key of another form has to end the test
        // here.
        ASSERT_TRUE(std::regex_match(k.key, m, form)) << k.key;
        // The kind digit of the key picks the dialog: a2k3c5 belongs to kaiA2k1. The k1 at the end
        // of the name is the same for all three and says nothing about the design.
        EXPECT_EQ(k.dialog, "kaiA" + m[1].str() + "k1") << k.key;
        int c = std::stoi(m[3].str());
        EXPECT_GE(c, 3) << "colours 1 and 2 are free: " << k.key;
        EXPECT_LE(c, 12) << k.key;
    }
    // 59, 41 and 35 make 135. Ten locked colours, 3 to 12, belong to a long design and three, 3 to
    // 5, to a short one, so 41 is two long and seven short designs.
    EXPECT_EQ(keys.size(), 135u);
    EXPECT_EQ(perDialog["kaiA1k1"], 59);
    EXPECT_EQ(perDialog["kaiA2k1"], 41);
    EXPECT_EQ(perDialog["kaiA3k1"], 35);
    // the ends of the ranges, where a fault would show first
    for (const char* k : {"a1k1c3", "a1k5c12", "a1k6c5", "a1k8c5", "a2k1c12", "a2k2c12", "a2k3c5", "a2k9c5",
                          "a3k2c12", "a3k7c5"}) {
        EXPECT_EQ(keys.count(k), 1u) << k;
    }
    // Each of these lies just outside a range: colour 6 of a design with five, a design index past
    // the last of its kind, the free colour 2, and index 0.
    for (const char* k : {"a1k6c6", "a1k7c6", "a1k9c3", "a2k3c6", "a2k10c3", "a3k3c6", "a3k8c3", "a1k1c2", "a2k0c3"}) {
        EXPECT_EQ(keys.count(k), 0u) << k;
    }
}

TEST(LegwearKeys, TheDialogCasesTakeTheFrameAndStoreTheIndex) {
    struct Case {
        int K, btSet, cvSet;
        const char* key;  // "" for none
    };
    // btSet carries the design frame while the key carries the index, so kind 2 with btSet 4 and
    // cvSet 5 gives a2k3c5. Frame 10 exists in kind 2 alone: there it gives a2k9c4, in kind 1 it
    // gives nothing.
    const Case cases[] = {
        {2, 4, 5, "a2k3c5"}, {2, 10, 4, "a2k9c4"}, {1, 3, 12, "a1k2c12"}, {1, 7, 5, "a1k6c5"},
        {1, 7, 6, ""},       {1, 10, 3, ""},       {1, 1, 3, ""},         {3, 4, 3, "a3k3c3"},
        {3, 3, 11, "a3k2c11"}, {3, 9, 3, ""},      {2, 5, 2, ""},         {2, 2, 1, ""},
    };
    for (const Case& t : cases) {
        wardrobe::DialogCases dc = wardrobe::specOf(cat()).casesOf(cat().dialog(t.K));
        std::string got;
        // Looks up the design and then the colour with find(), so that a missing one at either
        // level leaves got empty, which is what the cases without a key expect.
        if (auto d = dc.designs.find(t.btSet); d != dc.designs.end()) {
            if (auto k = d->second.keys.find(t.cvSet); k != d->second.keys.end()) got = k->second;
        }
        EXPECT_EQ(got, t.key) << "kind " << t.K << " btSet " << t.btSet << " cvSet " << t.cvSet;
        // No legwear key stands for a whole design; each one names a colour.
        EXPECT_TRUE(dc.whole.empty());
    }
}

// ==== the three levels ====================================================================

TEST(LegwearWindow, ANewWindowShowsTheKindStripAlone) {
    Legs l;
    ASSERT_NE(l.win, nullptr);
    // btflag is 1 from the start although no list is shown, so it cannot be used to tell whether a
    // list is open. mc being null tells that.
    EXPECT_EQ(l.win->btflag, 1);
    EXPECT_EQ(l.win->mc, nullptr);
    EXPECT_EQ(l.win->mmc, nullptr);
    EXPECT_EQ(l.kindRow()->slots(), 3);
    EXPECT_DOUBLE_EQ(l.kindRow()->x(), 0);
    // Touches must get through to every tab, so nothing may lie over the strip in a new window.
    for (int K = 1; K <= 3; ++K) EXPECT_TRUE(l.run.reaches(l.kindRow()->slot(K))) << K;
}

TEST(LegwearWindow, TabNavAndCloseGoThroughTheLevelsAndBackToTheKinds) {
    Legs l;
    // Taken before anything opens and compared after the close, to show that the list and the
    // panel have left the window and are not just forgotten by mc and mmc.
    const std::size_t before = l.win->children().size();
    l.run.tap(l.kindRow()->slot(2));
    EXPECT_EQ(l.win->btflag, 2);
    ASSERT_NE(l.win->mc, nullptr);
    EXPECT_EQ(l.win->mc->className(), "ashi2");
    EXPECT_DOUBLE_EQ(l.win->mc->x(), 0);
    EXPECT_EQ(l.win->mmc, nullptr);
    l.run.frames(1);

    const int clicks = l.run.clicks();
    l.run.tap(l.listRow()->slot(4));
    EXPECT_EQ(l.run.clicks(), clicks + 1);
    ASSERT_NE(l.win->mmc, nullptr);
    EXPECT_EQ(l.win->mmc->className(), "ashi2k3");
    EXPECT_EQ(l.win->mc->className(), "ashi2");
    // the panel lies over the list, both children of the window
    EXPECT_EQ(l.win->mmc->parent(), l.win);
    // A later child lies above an earlier one, so the panel covers the list and takes its touches.
    EXPECT_GT(l.win->indexOf(l.win->mmc.get()), l.win->indexOf(l.win->mc.get()));
    EXPECT_EQ(l.listRow()->btNm, 4);
    l.run.frames(1);

    // The close area of the panel closes both levels at once. The list has none, so this is the
    // way back from a panel to the kinds.
    l.run.tap(l.panel()->child("hitMc"));
    EXPECT_EQ(l.win->mc, nullptr);
    EXPECT_EQ(l.win->mmc, nullptr);
    EXPECT_EQ(l.win->children().size(), before);
    // Counts through the whole stage, so a clip left under another parent would be found as well.
    EXPECT_EQ(WidgetRun::count(l.run.root.get(), "ashi2"), 0u);
    EXPECT_EQ(WidgetRun::count(l.run.root.get(), "ashi2k3"), 0u);
    // Closing does not reset btflag: the kind stays 2 and its tab keeps the mark and the chosen
    // look.
    EXPECT_EQ(l.win->btflag, 2);
    stage::SelectionButton* tab2 = l.kindRow()->slot(2);
    EXPECT_TRUE(tab2->onflag);
    EXPECT_EQ(WidgetRun::look(tab2), 2);
    EXPECT_TRUE(l.run.reaches(tab2));
}

TEST(LegwearWindow, AddAndOpenersReplaceWhatTheLevelShows) {
    Legs l;
    l.openByCall(1, 2);
    // Keeps the address of the list, because a rebuilt list would have the same class name and
    // pass a check by name.
    eng::Clip* list = l.win->mc.get();
    // Frame 3 of kind 1 is ashi1k2. It replaces ashi1k1, the panel of frame 2.
    ASSERT_TRUE(l.win->openPanel(cat().opener(1, 3)));
    EXPECT_EQ(l.win->mc.get(), list);  // the list stays under the new panel
    EXPECT_EQ(l.win->mmc->className(), "ashi1k2");
    EXPECT_EQ(WidgetRun::count(l.win, "ashi1k1"), 0u);
    EXPECT_FALSE(l.win->openPanel("a1k9add"));  // no design frame 10 in kind 1
    // A refused opener returns false and leaves the open panel as it was.
    EXPECT_EQ(l.win->mmc->className(), "ashi1k2");

    // add() takes the panel and the list away before it shows the new list
    l.win->btflag = 3;
    l.win->add();
    EXPECT_EQ(l.win->mc->className(), "ashi3");
    EXPECT_EQ(l.win->mmc, nullptr);
    EXPECT_EQ(WidgetRun::count(l.win, "ashi1"), 0u);
    EXPECT_EQ(WidgetRun::count(l.win, "ashi1k2"), 0u);

    // Kinds outside 1 to 3 make add() return without touching the list, so ashi3 from the call
    // above is still there each time.
    for (int bad : {0, 4, -1}) {
        l.win->btflag = bad;
        l.win->add();
        ASSERT_NE(l.win->mc, nullptr) << bad;
        EXPECT_EQ(l.win->mc->className(), "ashi3") << bad;
    }
    // closing with nothing to close changes nothing
    l.win->wrs();
    // From here on there is no list and there never was a panel since the last add(), so both
    // calls must cope with null.
    l.win->wrs();
    l.win->wrs2();
    EXPECT_EQ(l.win->mc, nullptr);
    EXPECT_EQ(l.win->mmc, nullptr);
}

TEST(LegwearWindow, AKindTabTouchedUnderAPanelLeavesOnlyItsNewList) {
    Legs l;
    l.openByTouch(1, 8);
    ASSERT_EQ(l.win->mmc->className(), "ashi1k7");
    // The kind tabs can still be touched while a panel is open. The new list must not come up
    // beneath the old kind's panel, which would offer colours of a kind no longer chosen.
    l.run.tap(l.kindRow()->slot(3));
    EXPECT_EQ(l.win->mc->className(), "ashi3");
    EXPECT_EQ(l.win->mmc, nullptr);
    l.run.frames(1);
    // Goes on through the new kind to a panel and back, to show that the switch left the levels in
    // a state that still opens and closes.
    l.run.tap(l.listRow()->slot(8));
    l.run.frames(1);
    l.run.tap(l.panel()->child("hitMc"));
    EXPECT_EQ(l.win->mc, nullptr);
    EXPECT_EQ(l.win->mmc, nullptr);
}

TEST(LegwearPanels, EachDesignHasItsPanelBoundAndOneSlotPerColour) {
    Legs l;
    int panels = 0;
    for (int K = 1; K <= 3; ++K) {
        for (const wardrobe::KindDesign& d : cat().designs(K)) {
            // Opens every panel in the same window, one after the other, so each also has to
            // replace the one before it.
            l.openByCall(K, d.frame);
            ++panels;
            const std::string name = "ashi" + std::to_string(K) + "k" + std::to_string(d.frame - 1);
            ASSERT_NE(l.panel(), nullptr) << name;
            EXPECT_EQ(l.panel()->className(), name);
            EXPECT_EQ(l.panel()->bottm, d.colours.bottm) << name;
            // The panel remembers the frame, while its class name carries the index: ashi2k3 has
            // design 4.
            EXPECT_EQ(l.panel()->design, d.frame) << name;
            EXPECT_EQ(l.panelRow()->slots(), d.colours.count) << name;
            EXPECT_NE(dynamic_cast<wardrobe::FreeButton*>(l.colour(1)), nullptr);
            EXPECT_EQ(l.lockable(2), nullptr) << name;  // colour 2 is free
            // The last colour of each design is lockable, whether the design has five colours or
            // twelve.
            EXPECT_NE(l.lockable(d.colours.count), nullptr) << name;
            // A slot past the last colour is null and not an error.
            EXPECT_EQ(l.colour(d.colours.count + 1), nullptr) << name;
        }
    }
    // Eight designs in kind 1, nine in kind 2 and seven in kind 3.
    EXPECT_EQ(panels, 24);
    // The scroll bound cannot be worked out from the number of colours. Neither ashi1k6 nor
    // ashi1k7 has a colour 6, yet the first may scroll to -820 and the second stays at 0. The
    // table therefore holds the bound itself, and these are the entries a tidy rule would get
    // wrong.
    const std::map<std::string, std::int32_t> irregular{
        {"ashi1k5", -820}, {"ashi1k6", -820}, {"ashi1k7", 0}, {"ashi1k8", 0}, {"ashi2k2", -820}, {"ashi2k3", 0},
        {"ashi3k2", -820}, {"ashi3k3", 0}};
    for (const auto& [name, bottm] : irregular) {
        bool found = false;
        for (int K = 1; K <= 3; ++K) {
            for (const wardrobe::KindDesign& d : cat().designs(K)) {
                if (cat().panelClass(K, d.frame) != name) continue;
                found = true;
                EXPECT_EQ(d.colours.bottm, bottm) << name;
            }
        }
        // Without this a name that matches no panel would skip every check and pass.
        EXPECT_TRUE(found) << name;
    }
}

TEST(LegwearPanels, ThePanelOfAFiveColourDesignWithTheLongBoundScrollsToIt) {
    Legs l;
    l.openByCall(1, 7);  // ashi1k6
    eng::Clip* row = l.panelRow();
    // Puts the row 80 beyond its bound of -820. After a press and release without movement it
    // comes back by a fifth of the distance in one frame: 16 of 80, from -900 to -884.
    row->setX(-900);
    l.run.pressAt(320, WidgetRun::cy(row));
    l.run.releaseAt(320, WidgetRun::cy(row));
    l.run.frames(1);
    EXPECT_DOUBLE_EQ(row->x(), -884);
    // The steps get shorter as the row nears the bound, so after 80 frames it is compared with a
    // tolerance and not exactly.
    l.run.frames(80);
    EXPECT_NEAR(row->x(), -820, 0.5);

    l.openByCall(1, 8);  // ashi1k7 comes back to 0
    row = l.panelRow();
    row->setX(-100);
    l.run.pressAt(320, WidgetRun::cy(row));
    l.run.releaseAt(320, WidgetRun::cy(row));
    l.run.frames(1);
    // The same fifth towards a bound of 0: 20 of 100.
    EXPECT_DOUBLE_EQ(row->x(), -80);
}

// ==== nav buttons ======================================================================

TEST(LegwearNav, EachSlotOpensThePanelOfItsDesignIndex) {
    struct Case {
        int K, P;
        const char* panel;
    };
    // The slot number is the design frame, so slot 4 of kind 2 opens ashi2k3. The cases take in
    // the first and last slots of kind 3 and the last ones of kinds 1 and 2.
    const Case cases[] = {{1, 9, "ashi1k8"}, {2, 9, "ashi2k8"}, {2, 4, "ashi2k3"}, {1, 2, "ashi1k1"},
                          {2, 10, "ashi2k9"}, {3, 8, "ashi3k7"}, {3, 2, "ashi3k1"}};
    for (const Case& t : cases) {
        Legs l;
        l.run.tap(l.kindRow()->slot(t.K));
        l.run.frames(1);
        auto* nav = dynamic_cast<wardrobe::NavButton*>(l.listRow()->slot(t.P));
        ASSERT_NE(nav, nullptr) << t.panel;
        EXPECT_EQ(nav->opener(), cat().opener(t.K, t.P));
        l.run.tap(nav);
        ASSERT_NE(l.win->mmc, nullptr) << t.panel;
        EXPECT_EQ(l.win->mmc->className(), t.panel);
        // btNm is the chosen slot and bt2Nm the pressed one. After a completed tap they agree;
        // after a press that is broken off only bt2Nm has moved.
        EXPECT_EQ(l.listRow()->btNm, t.P);
        EXPECT_EQ(l.listRow()->bt2Nm, t.P);
        EXPECT_TRUE(nav->onflag);
        EXPECT_EQ(WidgetRun::look(nav), 2);
    }
}

TEST(LegwearNav, ListsHoldNoSlotOneAndEveryDesignFrame) {
    Legs l;
    for (int K = 1; K <= 3; ++K) {
        l.win->btflag = K;
        l.win->add();
        // slots() gives the highest slot number, not how many buttons there are. Kind 2 reports 10
        // and holds nine, since slot 1 is null, so a loop over the slots of a list has to expect a
        // null.
        EXPECT_EQ(l.listRow()->slots(), cat().lastFrame(K));
        EXPECT_EQ(l.listRow()->slot(1), nullptr);
        for (int P = 2; P <= cat().lastFrame(K); ++P) EXPECT_NE(l.listRow()->slot(P), nullptr) << K << " " << P;
        EXPECT_EQ(l.win->mc->child("hitMc"), nullptr);  // a list has no close area
    }
}

TEST(LegwearNav, ARollOutOrADragOpensNothing) {
    Legs l;
    l.run.tap(l.kindRow()->slot(2));
    l.run.frames(1);
    stage::SelectionButton* nav = l.listRow()->slot(5);
    const double x = WidgetRun::cx(nav), y = WidgetRun::cy(nav);
    l.run.pressAt(x, y);
    // The button gets no release of its own, so it must return to its plain look when the pointer
    // leaves, and no panel may open.
    l.run.moveTo(x, 60);  // off the button, over the kind strip band
    l.run.releaseAt(x, 60);
    EXPECT_EQ(l.win->mmc, nullptr);
    EXPECT_EQ(WidgetRun::look(nav), 1);
    EXPECT_EQ(l.listRow()->bt2Nm, 5);

    // x and y were measured before the first gesture, so the list has to be at rest before they
    // are used again.
    l.run.frames(30);
    l.run.pressAt(x, y);
    // A sideways move of 11 is already a drag and cancels the tap.
    l.run.moveTo(x + 11, y);
    l.run.releaseAt(x + 11, y);
    EXPECT_EQ(l.win->mmc, nullptr);
}

// ==== rows and buttons ======================================================================

TEST(LegwearRow, MarksTheWornColourOnlyInTheRowOfTheWornKindAndDesign) {
    struct Case {
        int wornK, wornF, wornC, K, F, slot;
    };
    // The second case wears frame 8 in kind 2 and opens frame 8 in kind 1: the same frame in
    // another kind marks nothing. The sixth wears frame 3 and opens frame 4 of the same kind, and
    // colour 9 is not marked there either.
    const Case cases[] = {
        {1, 8, 2, 1, 8, 2}, {2, 8, 3, 1, 8, 0}, {2, 8, 3, 2, 8, 3}, {1, 7, 4, 1, 7, 4},
        {2, 3, 9, 2, 3, 9}, {2, 3, 9, 2, 4, 0}, {2, 4, 7, 2, 4, 0}, {3, 2, 12, 3, 2, 12},
    };
    for (const Case& t : cases) {
        Legs l;
        l.wear(t.wornK, t.wornF, t.wornC);
        l.openByCall(t.K, t.F);
        wardrobe::ButtonRow* row = l.panelRow();
        EXPECT_EQ(row->btNm, t.slot) << t.K << " " << t.F;
        // Counts the marks as well as checking their place, so a row with no mark fails where one
        // is due, and so does a row with two.
        int marked = 0;
        for (int k = 1; k <= row->slots(); ++k) {
            if (row->slot(k)->onflag) {
                ++marked;
                EXPECT_EQ(k, t.slot);
                EXPECT_EQ(WidgetRun::look(row->slot(k)), 2);
            }
        }
        EXPECT_EQ(marked, t.slot == 0 ? 0 : 1);
    }
}

TEST(LegwearApply, KindDesignColourThenOneBodyset) {
    Legs l;
    // Kind and colour both differ from what is chosen below, while the design frame is 8 before
    // and after. The new kind must end up on frame 8 even though the number itself does not
    // change.
    l.wear(1, 8, 2);
    l.openByTouch(2, 8);
    // Dressing and opening may already have called bodyset(), so the test counts from here. Each
    // tap must add exactly one call.
    const int bodyset = l.run.character()->bodysetCalls;
    const int clicks = l.run.clicks();
    stage::SelectionButton* c1 = l.colour(1);
    l.run.tap(c1);
    EXPECT_EQ(l.run.clicks(), clicks + 1);
    EXPECT_EQ(Legs::frameOf(l.ashi()), 2);
    EXPECT_EQ(Legs::frameOf(l.kutu()), 8);
    EXPECT_EQ(Legs::frameOf(l.cv()), 1);
    EXPECT_EQ(l.run.character()->bodysetCalls, bodyset + 1);
    // bodyset() ran last: the legs of the new kind carry the skin
    EXPECT_EQ(l.ashi()->tint(), stage::skinColour(1));
    EXPECT_TRUE(c1->onflag);
    EXPECT_EQ(l.panelRow()->btNm, 1);

    // the chosen colour again: dressed again, still chosen
    l.run.frames(1);
    l.run.tap(c1);
    EXPECT_EQ(l.run.character()->bodysetCalls, bodyset + 2);
    EXPECT_TRUE(c1->onflag);
    EXPECT_EQ(WidgetRun::look(c1), 2);

    // another colour clears the mark of the first
    l.run.tap(l.colour(2));
    EXPECT_FALSE(c1->onflag);
    // Look 1 is the plain button, look 2 the chosen one.
    EXPECT_EQ(WidgetRun::look(c1), 1);
    EXPECT_EQ(Legs::frameOf(l.cv()), 2);
    EXPECT_EQ(l.run.character()->bodysetCalls, bodyset + 3);
}

TEST(LegwearApply, TheSkinChosenBeforeHoldsOnTheNewKind) {
    Legs l;
    // The skin is set before the kind changes. The legs of kind 3 are new to the character, and
    // the bodyset() at the end of the choice is what gives them skin 9.
    l.run.character()->body = 9;
    l.openByTouch(3, 4);
    l.run.tap(l.colour(2));
    EXPECT_EQ(Legs::frameOf(l.ashi()), 3);
    EXPECT_EQ(l.ashi()->tint(), stage::skinColour(9));
}

TEST(LegwearLocked, ALockedColourWritesTheFrameAndColourAndOpensItsKindsDialog) {
    struct Case {
        int K, F, c;
        const char* key;
        const char* dialog;
    };
    // The button writes the frame to btSet, not the index: for a2k3c5 that is 4. The dialog takes
    // the one away again when it stores the key.
    const Case cases[] = {{2, 4, 5, "a2k3c5", "kaiA2k1"}, {2, 10, 5, "a2k9c5", "kaiA2k1"},
                          {3, 3, 11, "a3k2c11", "kaiA3k1"}, {1, 8, 3, "a1k7c3", "kaiA1k1"},
                          {1, 7, 5, "a1k6c5", "kaiA1k1"}};
    for (const Case& t : cases) {
        Legs l;
        // No case uses frame 9, so a locked colour that dressed the character by mistake would be
        // seen.
        l.wear(1, 9, 2);
        l.openByCall(t.K, t.F);
        wardrobe::LockableButton* b = l.lockable(t.c);
        ASSERT_NE(b, nullptr) << t.key;
        EXPECT_EQ(b->key(), t.key);
        // Colours far along the row, such as 11, have to be scrolled into view before a tap can
        // reach them.
        l.bringIntoView(b);
        const int bodyset = l.run.character()->bodysetCalls;
        const int chosen = l.panelRow()->btNm;
        l.run.tap(b);
        EXPECT_EQ(l.run.root->btSet, t.F) << t.key;
        EXPECT_EQ(l.run.root->cvSet, t.c) << t.key;
        ASSERT_NE(l.run.dialog(), nullptr) << t.key;
        EXPECT_EQ(l.run.dialog()->className(), t.dialog);
        // One tap must open one dialog, not two on top of each other.
        EXPECT_EQ(WidgetRun::count(l.run.main(), t.dialog), 1u);
        // neither the character nor the row changed
        EXPECT_EQ(Legs::frameOf(l.ashi()), 1);
        EXPECT_EQ(Legs::frameOf(l.kutu()), 9);
        EXPECT_EQ(Legs::frameOf(l.cv()), 2);
        EXPECT_EQ(l.run.character()->bodysetCalls, bodyset);
        EXPECT_EQ(l.panelRow()->btNm, chosen);
        EXPECT_EQ(WidgetRun::look(b), 1);
        EXPECT_FALSE(b->onflag);
    }
}

TEST(LegwearLocked, AStoredKeyUnlocksOnTheFirstClearFrameAndDresses) {
    Legs l;
    l.openByCall(1, 8);
    wardrobe::LockableButton* b = l.lockable(3);
    // Writes the key straight into the content, without a dialog to refresh the button. The button
    // then stays locked until it looks at the key itself on the next frame.
    l.run.content()["a1k7c3"] = true;
    EXPECT_FALSE(b->unit);
    l.run.frames(1);
    EXPECT_TRUE(b->unit);
    // Frame 2 of moveMc is the unlocked picture; it has to change together with unit.
    EXPECT_EQ(b->child("moveMc")->currentFrame(), 2);
    l.run.tap(b);
    EXPECT_EQ(l.run.dialog(), nullptr);
    EXPECT_EQ(Legs::frameOf(l.kutu()), 8);
    EXPECT_EQ(Legs::frameOf(l.cv()), 3);
    EXPECT_EQ(l.panelRow()->btNm, 3);
}

// ==== dialogs ==============================================================================

TEST(LegwearDialog, TheRewardStoresTheIndexKeyAndRefreshesTheOpenButton) {
    Legs l;
    l.openByTouch(2, 4);
    wardrobe::LockableButton* b = l.lockable(5);
    l.bringIntoView(b);
    l.run.tap(b);
    auto* d = dynamic_cast<wardrobe::UnlockDialog*>(l.run.dialog());
    ASSERT_NE(d, nullptr);
    eng::Clip* watch = d->child("mMc")->child("moveBtn");
    // The video must be ready, and a frame must have passed, before the watch button is tapped.
    l.run.videoReady();
    l.run.frames(1);
    l.run.tap(watch);
    ASSERT_EQ(l.run.ads.videoShows, 1);
    l.run.videoSays(eng::Ev::AdShown);
    // The key is stored on the reward, before the video is dismissed, so a player who leaves at
    // this point keeps the colour.
    l.run.videoSays(eng::Ev::AdReward);
    EXPECT_TRUE(l.run.content()["a2k3c5"]);
    // This would be the key if the frame 4 were used as the index.
    EXPECT_EQ(l.run.content().count("a2k4c5"), 0u);
    // The key has reached the durable store too, not just the content in memory.
    EXPECT_EQ(l.run.store.inner.durable(l.run.fakes.app.appId).count("a2k3c5"), 1u);
    // refreshed at once, without a frame
    EXPECT_TRUE(b->unit);
    EXPECT_EQ(b->child("moveMc")->currentFrame(), 2);
    l.run.videoSays(eng::Ev::AdDismissed);
    // Once the video is gone the dialog turns to its second frame and rflag is clear again.
    EXPECT_EQ(d->child("mMc")->currentFrame(), 2);
    EXPECT_FALSE(l.run.main()->rflag);

    // closing the dialog leaves the panel open; the colour now dresses
    l.run.tap(d->child("hitMc"));
    EXPECT_EQ(l.run.dialog(), nullptr);
    ASSERT_NE(l.win->mmc, nullptr);
    l.run.frames(1);
    l.run.tap(b);
    EXPECT_EQ(Legs::frameOf(l.ashi()), 2);
    EXPECT_EQ(Legs::frameOf(l.kutu()), 4);
    EXPECT_EQ(Legs::frameOf(l.cv()), 5);
}

// Calls kaiset() without a video. The kind comes from the dialog and the design from btSet less
// one, so kaiA2k1 with 10 and 4 stores a2k9c4. Nothing is stored for a colour past the design's
// last, a frame the kind lacks, frame 1, or the free colour 2.
TEST(LegwearDialog, KaisetStoresByTheDialogsOwnKindAndTable) {
    // opener, dialog, btSet, cvSet, key ("" for none)
    widget_test::expectDialogStores<Legs>(
        {
            {"", "kaiA2k1", 10, 4, "a2k9c4"}, {"", "kaiA1k1", 3, 12, "a1k2c12"}, {"", "kaiA1k1", 7, 6, ""},
            {"", "kaiA1k1", 10, 3, ""}, {"", "kaiA3k1", 4, 3, "a3k3c3"}, {"", "kaiA2k1", 1, 3, ""},
            {"", "kaiA3k1", 5, 2, ""}, {"", "kaiA3k1", 8, 5, "a3k7c5"},
        },
        widget_test::Unlock::Kaiset);
}

TEST(LegwearDialog, ThePreviewShowsItsKindThenTheFrameThenTheColour) {
    struct Case {
        const char* dialog;
        int kind, btSet, cvSet;
    };
    const Case cases[] = {{"kaiA2k1", 2, 5, 3}, {"kaiA3k1", 3, 4, 3}, {"kaiA1k1", 1, 3, 12}, {"kaiA2k1", 2, 10, 5}};
    for (const Case& t : cases) {
        Legs l;
        l.wear(1, 9, 2);  // the character's kind plays no part
        // The request is written before the dialog opens, as the preview is posed from it at that
        // moment.
        l.run.root->btSet = t.btSet;
        l.run.root->cvSet = t.cvSet;
        l.run.main()->openDialog(t.dialog);
        ASSERT_NE(l.run.dialog(), nullptr);
        eng::Clip* p = l.run.dialog()->child("mMc")->child("ashiMc");
        ASSERT_NE(p, nullptr);
        // The clips are nested, the design in the kind and the colour in the design. The kind is
        // the dialog's own; only the other two come from btSet and cvSet.
        EXPECT_EQ(Legs::frameOf(p), t.kind) << t.dialog;
        eng::Clip* n = p->child("kutuMc");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(Legs::frameOf(n), t.btSet) << t.dialog;
        EXPECT_EQ(Legs::frameOf(n->child("cv")), t.cvSet) << t.dialog;
    }
}

TEST(LegwearDialog, WithNoPanelOpenTheKeyIsStoredAndNothingIsRefreshed) {
    Legs l;
    l.openByCall(3, 4);
    wardrobe::LockableButton* b = l.lockable(3);
    l.run.tap(b);
    auto* d = dynamic_cast<wardrobe::UnlockDialog*>(l.run.dialog());
    ASSERT_NE(d, nullptr);
    // wrs() takes the list and wrs2() the panel. The request from the tap, frame 4 and colour 3,
    // stays pending, so the dialog can still store a3k3c3 with no row on screen.
    l.win->wrs();
    l.win->wrs2();
    d->kaiset();
    EXPECT_TRUE(l.run.content()["a3k3c3"]);
    EXPECT_FALSE(b->unit);  // the removed button was left alone
}

}  // namespace
