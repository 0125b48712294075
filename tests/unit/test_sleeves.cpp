// Sleeves: the three-level window `udeWin` with the arm kind on `udeMc`, the
// sleeve on its `sodeMc` and the colour on that clip's `cv`; the given class
// names of rows, buttons and nav buttons; the three arm-kind dialogs, their
// 87 keys and their preview without an arm kind.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/dialog_cases.h"
#include "tests/unit/three_level_fixture.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/clothes/sleeves.h"
#include "wardrobe/widgets/dialog.h"
#include "wardrobe/widgets/nav_button.h"
#include "wardrobe/widgets/three_level.h"

namespace {

using widget_test::WidgetRun;

const wardrobe::ThreeLevelCategory& cat() { return wardrobe::sleeves(); }

// The sleeve window's run: the arm clip is udeMc, its sleeve clip sodeMc.
struct Sleeves : widget_test::ThreeLevelRun {
    Sleeves() : ThreeLevelRun(wardrobe::sleeves()) {}
    eng::Clip* ude() const { return outer(); }
    eng::Clip* sode() const { return nested(); }
};

// ==== keys and dialog cases ===============================================================

TEST(SleeveKeys, TheThreeDialogsStoreThe87KeysOfTheKeyTable) {
    // per arm kind: design indexes 1 and 2 with colours 3 to 12, indexes 3 to 5 with colours 3 to 5
    std::map<std::string, std::string> expected;  // key -> dialog
    // The loops build the key table by hand, apart from the catalogue, so that the two can be
    // compared. `d` is the design index, one less than the sleeve frame that `btSet` holds.
    for (int U = 1; U <= 3; ++U) {
        for (int d = 1; d <= 5; ++d) {
            for (int c = 3; c <= (d <= 2 ? 12 : 5); ++c) {
                // One dialog serves a whole arm kind, whatever the design: u1s3c5 and u1s1c12 both
                // belong to kaiU1s1.
                expected["u" + std::to_string(U) + "s" + std::to_string(d) + "c" + std::to_string(c)] =
                    "kaiU" + std::to_string(U) + "s1";
            }
        }
    }
    // Each arm kind gives 2 designs x 10 colours + 3 designs x 3 colours = 29 keys, and three arm
    // kinds make 87. A slip in the loops stops the test here, before the catalogue is blamed for
    // it.
    ASSERT_EQ(expected.size(), 87u);
    std::map<std::string, std::string> got;
    for (const stage::KeyDef& k : game::catalog().keys) {
        // `rfind` from position 0 can match only at the start of the name, so this is a prefix
        // test that passes over the keys of other dialogs.
        if (k.dialog.rfind("kaiU", 0) == 0) {
            // `emplace` keeps the first entry and returns false for a key already there. Without
            // this check a key stored twice would vanish in the map and the comparison below could
            // still pass.
            EXPECT_TRUE(got.emplace(k.key, k.dialog).second) << "twice: " << k.key;
        }
    }
    // Comparing whole maps finds a missing key, an extra key and a key stored under the wrong arm
    // kind's dialog alike.
    EXPECT_EQ(got, expected);

    // a locked sleeve asks with its sleeve frame (index + 1), never its arm kind
    for (const wardrobe::Choice& c : wardrobe::specOf(cat()).choices) {
        // Choices without a lock have no opener to compare, and `c.lock` is dereferenced below.
        if (!c.lock) continue;
        // `target.design` is the sleeve frame here, not the design index. Frame 4 is asked with
        // `btSet` 4, while its writer is d3Set.
        EXPECT_EQ(c.btSet(), c.target.design) << c.cls;
        EXPECT_EQ(c.cvSet(), c.target.colour) << c.cls;
        EXPECT_EQ(c.lock->opener, "u" + std::to_string(c.target.outer) + "s1Add") << c.cls;
        EXPECT_EQ(c.writer, "d" + std::to_string(c.target.design - 1) + "Set") << c.cls;
    }
}

// `btSet` is the sleeve frame, so 4 with colour 5 stores u1s3c5. The empty results are the edges
// of the table: colour 6 with frame 4 (index 3 ends at 5), colours 1 and 2, colour 13, and frames
// 1 and 7, which would be indexes 0 and 6.
TEST(SleeveDialog, KaisetStoresOnlyKeysOfItsOwnArmKindAndTable) {
    // opener, dialog, btSet, cvSet, key ("" for none)
    widget_test::expectDialogStores<Sleeves>(
        {
            {"", "kaiU1s1", 4, 5, "u1s3c5"}, {"", "kaiU3s1", 2, 12, "u3s1c12"}, {"", "kaiU2s1", 3, 6, "u2s2c6"},
            {"", "kaiU2s1", 4, 6, ""}, {"", "kaiU2s1", 6, 5, "u2s5c5"}, {"", "kaiU1s1", 3, 1, ""},
            {"", "kaiU3s1", 5, 2, ""}, {"", "kaiU3s1", 1, 3, ""}, {"", "kaiU1s1", 7, 3, ""},
            {"", "kaiU2s1", 2, 13, ""}, {"", "kaiU1s1", 3, 12, "u1s2c12"}, {"", "kaiU3s1", 6, 3, "u3s5c3"},
        },
        widget_test::Unlock::Kaiset);
}

TEST(SleeveDialog, EachDialogOffersTheWritersD1ToD5OfItsDesignIndexes) {
    Sleeves s;
    // Frame 6 stands for design index 5, and colour 6 exists for indexes 1 and 2 only. This one
    // setting therefore gives both a writer that stores (d2Set) and one that must not (d5Set).
    s.run.root->btSet = 6;
    s.run.root->cvSet = 6;
    s.run.main()->openDialog("kaiU2s1");
    eng::Clip* d = s.run.dialog();
    ASSERT_NE(d, nullptr);
    for (const char* op : {"d1Set", "d2Set", "d3Set", "d4Set", "d5Set"}) EXPECT_TRUE(d->hasOp(op)) << op;
    EXPECT_FALSE(d->hasOp("s1Set"));
    EXPECT_FALSE(d->hasOp("d6Set"));
    // a writer reads cvSet afresh and stores its own design's key, whatever btSet says
    EXPECT_TRUE(d->callOp("d2Set"));
    EXPECT_EQ(s.run.content()["u2s2c6"], true);
    EXPECT_TRUE(d->callOp("d5Set"));  // colour 6 is no case of design index 5
    // The call itself succeeds, since the writer exists. Only the unchanged number of keys shows
    // that nothing was stored for u2s5c6.
    EXPECT_EQ(s.run.content().size(), 1u);
}

TEST(SleeveDialog, ThePreviewPosesTheSleeveAndItsColourWithNoArmKind) {
    struct Case {
        const char* dialog;
        int btSet, cvSet;
    };
    // the last case is outside the key table: a free colour is shown all the same
    const Case cases[] = {{"kaiU2s1", 5, 3}, {"kaiU3s1", 2, 12}, {"kaiU1s1", 6, 4}, {"kaiU1s1", 3, 1}};
    for (const Case& t : cases) {
        Sleeves s;
        // Sleeve frame 4 and colour 2 occur in none of the cases, so a preview copied from the
        // character instead of taken from `btSet` and `cvSet` would fail below.
        s.wear(3, 4, 2);  // what the character wears plays no part
        // Read after `wear`, so that body updates made by the dressing are not counted against the
        // dialog.
        const int bodyset = s.run.character()->bodysetCalls;
        s.run.root->btSet = t.btSet;
        s.run.root->cvSet = t.cvSet;
        s.run.main()->openDialog(t.dialog);
        ASSERT_NE(s.run.dialog(), nullptr);
        eng::Clip* item = s.run.dialog()->child("mMc");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->currentFrame(), 1);
        // On the character the sleeve clip hangs under the arm clip; in the preview it is a direct
        // child of `mMc`.
        EXPECT_EQ(item->child("udeMc"), nullptr) << t.dialog;
        eng::Clip* p = item->child("sodeMc");
        ASSERT_NE(p, nullptr) << t.dialog;
        EXPECT_EQ(Sleeves::frameOf(p), t.btSet) << t.dialog;
        EXPECT_EQ(Sleeves::frameOf(p->child("cv")), t.cvSet) << t.dialog;
        // nothing on the character
        EXPECT_EQ(Sleeves::frameOf(s.ude()), 3);
        EXPECT_EQ(Sleeves::frameOf(s.sode()), 4);
        EXPECT_EQ(Sleeves::frameOf(s.cv()), 2);
        EXPECT_EQ(s.run.character()->bodysetCalls, bodyset);
    }
}

// ==== window, names and nav buttons ==========================================================

TEST(SleeveNames, GivenClassesStandInTheirSlotsAndThePatternNamesTheRest) {
    struct Case {
        int K, F, slot;     // slot 0: the row itself
        const char* cls;
    };
    // `F` is the sleeve frame and the pattern uses `F` - 1: frame 3 of arm kind 1, slot 6, is
    // ude1s2.bt6. The cases take in both sides of the border between given and patterned names,
    // such as slots 5 and 6 of that row.
    const Case cases[] = {
        {1, 3, 0, "シンボル10930_4741"}, {1, 3, 1, "シンボル10931_4742"}, {1, 3, 5, "シンボル10938_4749"},
        {1, 3, 6, "ude1s2.bt6"},        {1, 3, 12, "ude1s2.bt12"},      {1, 5, 3, "シンボル10957_4781"},
        {2, 4, 1, "シンボル10987_4825"}, {2, 6, 3, "シンボル11012_4850"}, {2, 3, 0, "シンボル10975_4799"},
        {3, 6, 5, "シンボル11060_4912"}, {3, 4, 0, "シンボル11030_4882"}, {3, 2, 0, "ude3s1.row"},
        {1, 2, 1, "ude1s1.bt1"},        {2, 2, 12, "ude2s1.bt12"},
    };
    for (const Case& t : cases) {
        Sleeves s;
        s.openByCall(t.K, t.F);
        ASSERT_NE(s.panelRow(), nullptr) << t.cls;
        EXPECT_EQ(s.win->mmc->className(), "ude" + std::to_string(t.K) + "s" + std::to_string(t.F - 1));
        // The cast gives both branches one pointer type, as a row and a colour button are
        // different classes.
        const eng::Clip* c = t.slot == 0 ? static_cast<const eng::Clip*>(s.panelRow()) : s.colour(t.slot);
        ASSERT_NE(c, nullptr) << t.cls;
        EXPECT_EQ(c->className(), t.cls);
    }
}

TEST(SleevePanels, TwelveColoursOnSleeveFrames2And3FiveOnTheOthersTwoFreeEach) {
    Sleeves s;
    for (int K = 1; K <= 3; ++K) {
        for (int F = 2; F <= 6; ++F) {
            s.openByCall(K, F);
            // The row holds the two free colours as well as the locked ones: 2 + 10 on frames 2
            // and 3, 2 + 3 on frames 4 to 6.
            const int n = F <= 3 ? 12 : 5;
            ASSERT_NE(s.panelRow(), nullptr) << K << " " << F;
            EXPECT_EQ(s.panelRow()->slots(), n) << K << " " << F;
            EXPECT_EQ(s.colour(n + 1), nullptr);
            for (int c = 1; c <= n; ++c) {
                wardrobe::LockableButton* b = s.lockable(c);
                // `lockable` has to give null for colours 1 and 2, which exist in the row but
                // carry no key.
                EXPECT_EQ(b != nullptr, c >= 3) << K << " " << F << " " << c;
                if (b) {
                    // u, the arm kind, s, the sleeve frame less one, c and the colour
                    EXPECT_EQ(b->key(), "u" + std::to_string(K) + "s" + std::to_string(F - 1) + "c" + std::to_string(c));
                }
            }
        }
    }
}

TEST(SleeveNav, SlotPCallsTheOpenerWithIndexPMinus1AndKind1HasTheGivenButtons) {
    struct Case {
        int K, P;
        const char* cls;
        const char* opener;
        const char* panel;
    };
    const Case cases[] = {
        {1, 4, "シンボル10923_2033", "u1s3add", "ude1s3"}, {1, 5, "シンボル10925_2035", "u1s4add", "ude1s4"},
        {1, 6, "シンボル10927_2037", "u1s5add", "ude1s5"}, {1, 2, "ude1.bt2", "u1s1add", "ude1s1"},
        {1, 3, "ude1.bt3", "u1s2add", "ude1s2"},           {2, 4, "ude2.bt4", "u2s3add", "ude2s3"},
        {3, 2, "ude3.bt2", "u3s1add", "ude3s1"},           {3, 6, "ude3.bt6", "u3s5add", "ude3s5"},
    };
    for (const Case& t : cases) {
        Sleeves s;
        s.run.tap(s.kindRow()->slot(t.K));
        s.run.frames(1);
        // A nav button's slot is the sleeve frame it leads to, and those begin at 2, so slot 1
        // stays empty. Slot 4 calls u1s3add and opens ude1s3.
        EXPECT_EQ(s.listRow()->slot(1), nullptr);
        auto* nav = dynamic_cast<wardrobe::NavButton*>(s.listRow()->slot(t.P));
        ASSERT_NE(nav, nullptr) << t.cls;
        EXPECT_EQ(nav->className(), t.cls);
        EXPECT_EQ(nav->opener(), t.opener);
        const int clicks = s.run.clicks();
        s.run.tap(nav);
        EXPECT_EQ(s.run.clicks(), clicks + 1);
        ASSERT_NE(s.win->mmc, nullptr) << t.cls;
        EXPECT_EQ(s.win->mmc->className(), t.panel);
        EXPECT_EQ(s.win->mc->className(), "ude" + std::to_string(t.K));  // the list stays under the panel
        // The list row remembers the slot, not the design index in the opener's name.
        EXPECT_EQ(s.listRow()->btNm, t.P);
        EXPECT_TRUE(nav->onflag);
        EXPECT_EQ(WidgetRun::look(nav), 2);
        // nav buttons dress nothing
        EXPECT_EQ(Sleeves::frameOf(s.ude()), 1);
        // Each case leads to a frame of 2 or more, so frame 1 here proves that no sleeve was put
        // on, also for arm kind 1, where the arm frame alone could not tell.
        EXPECT_EQ(Sleeves::frameOf(s.sode()), 1);
    }
}

// ==== rows and buttons ======================================================================

TEST(SleeveRow, MarksTheWornColourOnlyInTheRowOfTheWornArmKindAndSleeve) {
    struct Case {
        int wornK, wornF, wornC, K, F, slot;
    };
    // Besides another arm kind or sleeve, two cases wear a colour for which the row has no slot: 8
    // on frame 4, which has five, and 13 on frame 3, which has twelve. Worn colour 12 is a locked
    // one and is marked all the same.
    const Case cases[] = {
        {1, 4, 2, 1, 4, 2}, {1, 4, 2, 1, 3, 0}, {1, 4, 2, 1, 5, 0}, {1, 4, 2, 1, 6, 0},
        {2, 4, 2, 1, 4, 0}, {3, 4, 2, 1, 4, 0}, {1, 3, 8, 1, 3, 8}, {1, 4, 8, 1, 4, 0},
        {2, 5, 2, 2, 5, 2}, {3, 4, 2, 3, 4, 2}, {3, 4, 2, 2, 4, 0}, {3, 2, 12, 3, 2, 12},
        {2, 3, 13, 2, 3, 0},
    };
    for (const Case& t : cases) {
        Sleeves s;
        // Worn before the panel opens and with no tap afterwards, so the mark can come only from
        // what the character wears.
        s.wear(t.wornK, t.wornF, t.wornC);
        s.openByCall(t.K, t.F);
        wardrobe::ButtonRow* row = s.panelRow();
        EXPECT_EQ(row->btNm, t.slot) << t.K << " " << t.F;
        // `btNm` and the buttons' own flags are separate state. Counting the flags catches a
        // second marked button that `btNm` would not show.
        int marked = 0;
        for (int k = 1; k <= row->slots(); ++k) {
            if (!row->slot(k)->onflag) continue;
            ++marked;
            EXPECT_EQ(k, t.slot);
            EXPECT_EQ(WidgetRun::look(row->slot(k)), 2);
        }
        EXPECT_EQ(marked, t.slot == 0 ? 0 : 1);
    }
}

TEST(SleeveApply, ArmKindThenSleeveThenColourThenOneBodyset) {
    struct Case {
        int K, F, c;
    };
    const Case cases[] = {{1, 5, 2}, {2, 6, 1}, {3, 5, 2}, {2, 2, 1}, {3, 3, 2}};
    for (const Case& t : cases) {
        Sleeves s;
        // Starting from another arm kind makes the tap change the arm frame, and with it the
        // sleeve clip nested in that frame.
        s.wear(t.K == 1 ? 2 : 1, 4, 2);  // another arm kind is worn
        // Assigned after the dressing, so the tint checked below shows that the current skin
        // colour reached the newly shown arm.
        s.run.character()->body = 7;
        s.openByTouch(t.K, t.F);
        // Read after the panel is open, so that the tap alone accounts for the one body update.
        const int bodyset = s.run.character()->bodysetCalls;
        stage::SelectionButton* b = s.colour(t.c);
        ASSERT_NE(b, nullptr);
        s.run.tap(b);
        EXPECT_EQ(Sleeves::frameOf(s.ude()), t.K);
        // the sleeve clip of the arm frame just shown, and the colour child of the sleeve frame just shown
        ASSERT_NE(s.sode(), nullptr);
        // The class name contains the arm frame, so a sleeve clip left over from the former arm
        // would be caught even if it stood on the right frame. The colour clip is checked the same
        // way against the sleeve frame.
        EXPECT_EQ(s.sode()->className(), stage::nestedPartClass("kyara.udeMc", t.K, "sodeMc"));
        EXPECT_EQ(Sleeves::frameOf(s.sode()), t.F);
        ASSERT_NE(s.cv(), nullptr);
        EXPECT_EQ(s.cv()->className(), stage::colourClass(s.sode()->className(), t.F));
        EXPECT_EQ(Sleeves::frameOf(s.cv()), t.c);
        EXPECT_EQ(s.run.character()->bodysetCalls, bodyset + 1);
        EXPECT_EQ(s.ude()->tint(), stage::skinColour(7));
        EXPECT_TRUE(b->onflag);
        EXPECT_EQ(s.panelRow()->btNm, t.c);
        EXPECT_TRUE(s.run.main()->dialog() == nullptr);
    }
}

TEST(SleeveLocked, ALockedPressPerArmKindAsksItsDialogWithTheSleeveFrameAndLeavesAllElse) {
    struct Case {
        int K, F, c;
        const char* key;
        const char* dialog;
    };
    const Case cases[] = {{1, 6, 4, "u1s5c4", "kaiU1s1"},  {2, 5, 4, "u2s4c4", "kaiU2s1"},
                          {3, 6, 4, "u3s5c4", "kaiU3s1"},  {1, 2, 12, "u1s1c12", "kaiU1s1"},
                          {2, 3, 8, "u2s2c8", "kaiU2s1"},  {3, 2, 3, "u3s1c3", "kaiU3s1"}};
    for (const Case& t : cases) {
        Sleeves s;
        s.openByCall(t.K, t.F);
        // Puts on a free colour first, so there is a worn sleeve and a marked slot that the locked
        // press could wrongly change.
        s.run.tap(s.colour(1));  // the chosen colour of the row
        s.run.frames(1);
        wardrobe::LockableButton* b = s.lockable(t.c);
        ASSERT_NE(b, nullptr) << t.key;
        EXPECT_EQ(b->key(), t.key);
        s.bringIntoView(b);
        const int bodyset = s.run.character()->bodysetCalls;
        s.run.tap(b);
        // The dialog receives the frame, while the key holds the index: frame 6, colour 4 sets
        // `btSet` to 6 for key u1s5c4.
        EXPECT_EQ(s.run.root->btSet, t.F) << t.key;
        EXPECT_EQ(s.run.root->cvSet, t.c) << t.key;
        ASSERT_NE(s.run.dialog(), nullptr) << t.key;
        EXPECT_EQ(s.run.dialog()->className(), t.dialog);
        EXPECT_EQ(WidgetRun::count(s.run.main(), t.dialog), 1u);
        EXPECT_EQ(Sleeves::frameOf(s.ude()), t.K);
        EXPECT_EQ(Sleeves::frameOf(s.sode()), t.F);
        EXPECT_EQ(Sleeves::frameOf(s.cv()), 1);
        EXPECT_EQ(s.run.character()->bodysetCalls, bodyset);
        EXPECT_EQ(s.panelRow()->btNm, 1);
        EXPECT_TRUE(s.colour(1)->onflag);
        EXPECT_FALSE(b->onflag);
        EXPECT_EQ(WidgetRun::look(b), 1);
    }
}

TEST(SleeveLocked, TheRewardRefreshesTheOpenButtonThenItDresses) {
    Sleeves s;
    // Frame 4 is design index 3, so colour 5 carries the key u1s3c5, the last colour of that
    // index.
    s.openByTouch(1, 4);
    wardrobe::LockableButton* b = s.lockable(5);
    s.bringIntoView(b);
    s.run.tap(b);
    auto* d = dynamic_cast<wardrobe::UnlockDialog*>(s.run.dialog());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->className(), "kaiU1s1");
    d->kaiset();
    EXPECT_EQ(s.run.content()["u1s3c5"], true);
    // Looks in the durable content as well, since a key only held in memory would satisfy the
    // check above.
    EXPECT_EQ(s.run.store.inner.durable(s.run.fakes.app.appId).count("u1s3c5"), 1u);
    EXPECT_TRUE(b->unit);  // at once, without a frame
    EXPECT_EQ(b->child("moveMc")->currentFrame(), 2);
    d->reSet();
    s.run.drain();
    s.run.frames(1);
    // The same button is pressed again, without reopening the panel: its lock must be gone in
    // place, so that it now dresses and no dialog appears.
    s.run.tap(b);
    EXPECT_EQ(s.run.dialog(), nullptr);
    EXPECT_EQ(Sleeves::frameOf(s.ude()), 1);
    EXPECT_EQ(Sleeves::frameOf(s.sode()), 4);
    EXPECT_EQ(Sleeves::frameOf(s.cv()), 5);
}

}  // namespace
