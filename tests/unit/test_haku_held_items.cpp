// The haku category and the two held items: each dialog's cases are exactly
// its key table; held item 1 dresses its front clip and then its back layer,
// design before colour, while its rows read the front clip alone and its
// dialog poses one preview clip; the rows carry the art library's names.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/widget_fixture.h"
#include "wardrobe/accessories/haku.h"
#include "wardrobe/accessories/held_items.h"
#include "wardrobe/widgets/dialog.h"

namespace {

using widget_test::WidgetRun;

// Designs (btSet) first to last store colours fromColour to toColour.
struct KeyRun {
    int first, last;
    int fromColour, toColour;
};

struct KeyTable {
    const wardrobe::OneLevelCategory& (*cat)();
    const char* dialog;
    const char* stem;  // keys: stem, design less one, c, colour
    std::vector<KeyRun> runs;
    std::size_t keys;
};

const KeyTable kTables[] = {
    {wardrobe::haku, "kaiHaku1", "haku", {{2, 2, 3, 12}, {3, 11, 3, 5}}, 37},
    {wardrobe::heldItem1, "kaiItem1", "item1d", {{2, 2, 3, 12}, {3, 3, 3, 11}, {4, 6, 3, 5}}, 28},
    {wardrobe::heldItem2, "kaiItem2", "item2d", {{2, 2, 3, 12}, {3, 7, 3, 5}}, 25},
};

TEST(HakuAndHeldItemKeys, EachDialogStoresExactlyItsKeyTableThroughTheWriterOfEachDesign) {
    for (const KeyTable& t : kTables) {
        SCOPED_TRACE(t.dialog);
        const wardrobe::DialogCases cases = wardrobe::specOf(t.cat()).casesOf(t.dialog);
        std::map<int, std::map<int, std::string>> expected;
        std::set<std::string> tabled;
        for (const KeyRun& r : t.runs) {
            for (int d = r.first; d <= r.last; ++d) {
                for (int c = r.fromColour; c <= r.toColour; ++c) {
                    std::string key = t.stem + std::to_string(d - 1) + "c" + std::to_string(c);
                    expected[d][c] = key;
                    tabled.insert(key);
                }
            }
        }
        ASSERT_EQ(tabled.size(), t.keys);
        EXPECT_TRUE(cases.whole.empty());
        EXPECT_EQ(cases.designs.size(), expected.size());
        for (const auto& [design, dc] : cases.designs) {
            EXPECT_EQ(dc.writer, "d" + std::to_string(design - 1) + "Set") << design;
            EXPECT_EQ(dc.keys, expected[design]) << "design " << design;
        }
        // what `keys` lists for the dialog is the same set, nothing more
        std::set<std::string> listed;
        for (const stage::KeyDef& k : game::catalog().keys) {
            if (k.dialog == t.dialog) listed.insert(k.key);
        }
        EXPECT_EQ(listed, tabled);
    }
}

// A part clip of held item 1 that logs every frame it is sent to, as
// "item1Mc 4" or "item1uraMc.cv 2"; the frame a clip is created on is not a step.
std::vector<std::string>* gShown = nullptr;

class LoggedPart : public stage::PartClip {
protected:
    void frameScript(int frame) override {
        stage::PartClip::frameScript(frame);
        const bool created = std::exchange(fresh_, false);
        if (!gShown || created) return;
        std::string who = name() == "cv" && parent() ? parent()->name() + ".cv" : name();
        gShown->push_back(who + " " + std::to_string(frame));
    }

private:
    bool fresh_ = true;
};

void logHeldItem1(eng::Library& lib) {
    const wardrobe::OneLevelCategory& cat = wardrobe::heldItem1();
    for (const char* part : {"item1Mc", "item1uraMc"}) {
        const std::string cls = stage::partClass("kyara", part);
        lib.setBehaviour(cls, [] { return std::make_shared<LoggedPart>(); });
        for (int d = 1; d <= cat.designCount(); ++d) {
            if (cat.hasPanel(d)) lib.setBehaviour(stage::colourClass(cls, d), [] { return std::make_shared<LoggedPart>(); });
        }
    }
}

// The held item 1 window on a stage whose two part clips log what they show.
struct Item1Run {
    std::vector<std::string> shown;
    WidgetRun run{logHeldItem1};
    wardrobe::OneLevelWindow* win = nullptr;

    Item1Run() {
        win = dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow("item1Win"));
        run.frames(1);
    }
    ~Item1Run() { gShown = nullptr; }
    eng::Clip* part(const char* name) const { return run.character()->child(name); }
    void wear(const char* name, int d, int c) {
        part(name)->gotoAndStop(d);
        if (eng::Clip* cv = part(name)->child("cv")) cv->gotoAndStop(c);  // design 1 has no colour
    }
    int frameOf(const char* name) const { return wardrobe::partFrame(part(name)); }
    int colourOf(const char* name) const { return wardrobe::partFrame(part(name)->child("cv")); }
    wardrobe::ButtonRow* openDesign(int d) {
        win->btflag = d;
        win->add();
        run.frames(1);
        return WidgetRun::rowOf(win->mc.get());
    }
    // Taps a slot of the open row, with the part clips' log on for the tap alone.
    void choose(int d, int c) {
        wardrobe::ButtonRow* row = openDesign(d);
        ASSERT_NE(row, nullptr);
        stage::SelectionButton* b = row->slot(c);
        ASSERT_NE(b, nullptr);
        if (c > 5) {
            // slots past the first five lie beyond the panel's right edge
            row->setX(-820);
            run.frames(1);
        }
        shown.clear();
        gShown = &shown;
        run.tap(b);
        gShown = nullptr;
    }
};

TEST(HeldItem1Dress, EveryChoiceShowsTheFrontClipThenItsColourThenTheBackLayerThenItsColour) {
    struct Case {
        int design, colour;
        bool stored;  // a lockable colour whose key is already stored
    };
    // colours past 1, from design 1: each of the four steps changes a frame, so each is logged
    const Case cases[] = {{4, 2, false}, {6, 2, false}, {2, 2, false}, {3, 11, true}, {2, 12, true}, {5, 4, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.design) + "/" + std::to_string(k.colour));
        Item1Run t;
        t.wear("item1Mc", 1, 0);
        t.wear("item1uraMc", 1, 0);
        if (k.stored) t.run.content()[wardrobe::heldItem1().key(k.design, k.colour)] = true;
        t.choose(k.design, k.colour);
        EXPECT_EQ(t.run.dialog(), nullptr);
        const std::string F = std::to_string(k.design), c = std::to_string(k.colour);
        const std::vector<std::string> expected = {"item1Mc " + F, "item1Mc.cv " + c, "item1uraMc " + F,
                                                   "item1uraMc.cv " + c};
        EXPECT_EQ(t.shown, expected);
        EXPECT_EQ(t.frameOf("item1uraMc"), k.design);
        EXPECT_EQ(t.colourOf("item1uraMc"), k.colour);
    }
}

TEST(HeldItem1Dress, RowsReadTheFrontClipAloneAndTheDialogPosesOnlyItsPreview) {
    Item1Run t;
    // the two clips disagree: only the front one counts for the rows
    t.wear("item1Mc", 3, 9);
    t.wear("item1uraMc", 4, 2);
    wardrobe::ButtonRow* row = t.openDesign(3);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->slots(), 11);
    EXPECT_EQ(row->btNm, 9);
    EXPECT_TRUE(row->slot(9)->onflag);
    row = t.openDesign(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->btNm, 0);

    // a locked colour of design 3 poses dMc alone; the character keeps what it wears
    row = t.openDesign(3);
    row->setX(-820);
    t.run.frames(1);
    t.run.tap(row->slot(11));
    eng::Clip* dialog = t.run.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->className(), "kaiItem1");
    EXPECT_EQ(t.run.root->btSet, 3);
    EXPECT_EQ(t.run.root->cvSet, 11);
    eng::Clip* item = dialog->child("mMc");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->child("dMc"), nullptr);
    EXPECT_EQ(wardrobe::partFrame(item->child("dMc")), 3);
    EXPECT_EQ(wardrobe::partFrame(item->child("dMc")->child("cv")), 11);
    EXPECT_EQ(item->child("item1Mc"), nullptr);
    EXPECT_EQ(item->child("item1uraMc"), nullptr);
    EXPECT_EQ(t.frameOf("item1Mc"), 3);
    EXPECT_EQ(t.colourOf("item1Mc"), 9);
    EXPECT_EQ(t.frameOf("item1uraMc"), 4);
    EXPECT_EQ(t.colourOf("item1uraMc"), 2);
}

// The rows the art library names hold its buttons slot by slot; free colours
// carry their design in their class alone, lockable ones in nb.
TEST(HakuAndHeldItemRows, NamedRowsHoldTheirNamedButtonsAndOnlyLockableOnesHoldNb) {
    struct Case {
        const char* window;
        int design;
        const char* rowCls;  // "" where the row keeps its pattern name
        const char* rowPattern;
        std::vector<std::string> buttons;
        int slots;
    };
    const Case cases[] = {
        {"hakuWin", 6, "", "haku5c.row",
         {"シンボル12622_6344", "シンボル12624_6345", "シンボル12625_6347", "シンボル12627_6349", "シンボル12629_6351"}, 5},
        {"hakuWin", 2, "", "haku1c.row", {"haku1c.bt1", "haku1c.bt2", "haku1c.bt3"}, 12},
        {"item1Win", 3, "シンボル12078_5890", "",
         {"シンボル12079_5891", "シンボル12080_5892", "シンボル12082_5894", "シンボル12084_5896", "シンボル12086_5898",
          "item1d2c.bt6"},
         11},
        {"item2Win", 7, "シンボル12178_5991", "",
         {"シンボル12179_5992", "シンボル12180_5993", "シンボル12182_5995", "シンボル12184_5997", "シンボル12186_5999"}, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + std::to_string(k.design));
        WidgetRun run;
        auto* win = dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow(k.window));
        ASSERT_NE(win, nullptr);
        run.frames(1);
        win->btflag = k.design;
        win->add();
        run.frames(1);
        wardrobe::ButtonRow* row = WidgetRun::rowOf(win->mc.get());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className(), *k.rowCls ? k.rowCls : k.rowPattern);
        ASSERT_EQ(row->slots(), k.slots);
        for (std::size_t s = 0; s < k.buttons.size(); ++s) {
            const int c = static_cast<int>(s) + 1;
            SCOPED_TRACE(c);
            stage::SelectionButton* b = row->slot(c);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->className(), k.buttons[s]);
            auto* lockable = dynamic_cast<wardrobe::LockableButton*>(b);
            EXPECT_EQ(lockable != nullptr, c >= 3);
            EXPECT_EQ(b->hasField("nb"), c >= 3);
            if (lockable) {
                EXPECT_EQ(lockable->nb, k.design);
            }
        }
    }
}

}  // namespace
