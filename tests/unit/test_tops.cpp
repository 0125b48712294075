// The two tops layers: each dialog's cases are exactly its key table, and the
// row of tops design 11 holds the buttons the art library names, free and
// lockable side by side, as one row.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/widget_fixture.h"
#include "wardrobe/clothes/tops.h"
#include "wardrobe/widgets/dialog.h"

namespace {

using widget_test::WidgetRun;

// A run of designs of a dialog's key table and the colours they store.
struct KeyRun {
    int first, last;         // designs (btSet)
    int fromColour, toColour;
};

struct LayerTable {
    const wardrobe::OneLevelCategory& (*cat)();
    const char* dialog;
    const char* stem;  // keys: stem, design less one, c, colour
    std::vector<KeyRun> runs;
    std::size_t keys;
    int writers;
};

const LayerTable kLayers[] = {
    {wardrobe::tops, "kaiTops1", "tops1d", {{2, 4, 3, 12}, {5, 21, 3, 5}, {22, 23, 1, 5}}, 91, 22},
    {wardrobe::tops2, "kaiTops2", "tops2d", {{2, 3, 3, 12}, {4, 21, 3, 5}}, 74, 20},
};

std::string keyOf(const LayerTable& t, int design, int colour) {
    return t.stem + std::to_string(design - 1) + "c" + std::to_string(colour);
}

TEST(TopsKeys, EachDialogStoresExactlyItsKeyTableThroughTheWriterOfEachDesign) {
    for (const LayerTable& t : kLayers) {
        SCOPED_TRACE(t.dialog);
        const wardrobe::DialogCases cases = wardrobe::specOf(t.cat()).casesOf(t.dialog);
        std::map<int, std::map<int, std::string>> expected;
        for (const KeyRun& r : t.runs) {
            for (int d = r.first; d <= r.last; ++d) {
                for (int c = r.fromColour; c <= r.toColour; ++c) expected[d][c] = keyOf(t, d, c);
            }
        }
        EXPECT_TRUE(cases.whole.empty());
        EXPECT_EQ(static_cast<int>(cases.designs.size()), t.writers);
        std::size_t keys = 0;
        for (const auto& [design, dc] : cases.designs) {
            EXPECT_EQ(dc.writer, "d" + std::to_string(design - 1) + "Set") << design;
            EXPECT_EQ(dc.keys, expected[design]) << "design " << design;
            keys += dc.keys.size();
        }
        EXPECT_EQ(keys, t.keys);
        // what `keys` lists for the dialog is the same set, nothing more
        std::set<std::string> listed, tabled;
        for (const stage::KeyDef& k : game::catalog().keys) {
            if (k.dialog == t.dialog) listed.insert(k.key);
        }
        for (const auto& [design, colours] : expected) {
            for (const auto& [c, key] : colours) tabled.insert(key);
        }
        EXPECT_EQ(listed, tabled);
    }
}

// The tops window with the panel of one design opened by its tab.
struct TopsRun {
    WidgetRun run;
    wardrobe::OneLevelWindow* win = nullptr;

    TopsRun() {
        win = dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow("topsWin"));
        run.frames(1);
    }
    eng::Clip* tops() const { return run.character()->child("topsMc"); }
    void openDesign(int d) {
        win->btflag = d;
        win->add();
        run.frames(1);
    }
    wardrobe::ButtonRow* row() const { return WidgetRun::rowOf(win->mc.get()); }
};

TEST(TopsSharedRow, DesignElevensRowHoldsItsNamedFreeAndLockableButtonsAsOneRow) {
    TopsRun t;
    ASSERT_NE(t.win, nullptr);
    t.tops()->gotoAndStop(11);
    t.tops()->child("cv")->gotoAndStop(4);
    t.openDesign(11);
    ASSERT_EQ(t.win->mc->className(), "tops1d10c");
    wardrobe::ButtonRow* row = t.row();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->className(), "シンボル11577_5433");
    ASSERT_EQ(row->slots(), 5);
    const char* named[] = {"シンボル11578_5434", "シンボル11579_5435", "シンボル11581_5437", "シンボル11583_5439",
                           "シンボル11585_5441"};
    for (int c = 1; c <= 5; ++c) {
        SCOPED_TRACE(c);
        stage::SelectionButton* b = row->slot(c);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->className(), named[c - 1]);
        auto* lockable = dynamic_cast<wardrobe::LockableButton*>(b);
        EXPECT_EQ(lockable != nullptr, c >= 3);
        if (lockable) {
            EXPECT_EQ(lockable->key(), "tops1d10c" + std::to_string(c));
            EXPECT_EQ(lockable->nb, 11);
        }
    }
    // the worn colour of design 11 is marked, a lockable one as any other
    EXPECT_EQ(row->btNm, 4);
    EXPECT_TRUE(row->slot(4)->onflag);

    // a free colour of design 11 takes the mark from the lockable one
    t.run.tap(row->slot(2));
    EXPECT_EQ(row->btNm, 2);
    EXPECT_FALSE(row->slot(4)->onflag);
    EXPECT_EQ(WidgetRun::look(row->slot(4)), 1);
    EXPECT_EQ(wardrobe::partFrame(t.tops()), 11);
    EXPECT_EQ(wardrobe::partFrame(t.tops()->child("cv")), 2);

    // a locked colour of it asks kaiTops1 for design 11, leaving the mark and the tops
    t.run.frames(1);
    t.run.tap(row->slot(5));
    ASSERT_NE(t.run.dialog(), nullptr);
    EXPECT_EQ(t.run.dialog()->className(), "kaiTops1");
    EXPECT_EQ(t.run.root->btSet, 11);
    EXPECT_EQ(t.run.root->cvSet, 5);
    EXPECT_EQ(row->btNm, 2);
    EXPECT_EQ(wardrobe::partFrame(t.tops()->child("cv")), 2);
    // the reward stores its key and reaches the button in the open panel
    t.run.videoSays(eng::Ev::AdReward);
    EXPECT_EQ(t.run.content()["tops1d10c5"], true);
    EXPECT_EQ(t.run.content().count("tops1d10c4"), 0u);
    EXPECT_TRUE(dynamic_cast<wardrobe::LockableButton*>(row->slot(5))->unit);
}

}  // namespace
