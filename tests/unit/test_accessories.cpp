// The back accessories (two layers, `seaku1Win` and `seaku2Win`) and the ear
// accessories (`mimiakuWin`), driven in-process on the real stage: their keys
// against the dialogs' tables, the tabs and panels, the names the art library
// gives, and the layers kept apart in what they dress, store and refresh.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/scenario/runner.h"
#include "tests/unit/design_tabs.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/widgets/dialog.h"

namespace {

using widget_test::WidgetRun;

std::set<int> span(int from, int to) {
    std::set<int> s;
    for (int c = from; c <= to; ++c) s.insert(c);
    return s;
}

// One category as its dialog's tables give it: per design frame F, its colours
// and the locked ones; the key carries F - 1.
struct Rule {
    std::string window, prefix, dialog, opener, part;
    std::map<int, std::pair<int, std::set<int>>> frames;  // F -> (colours, locked colours)

    std::string key(int F, int c) const { return prefix + std::to_string(F - 1) + "c" + std::to_string(c); }
    bool locks(int F, int c) const {
        auto f = frames.find(F);
        return f != frames.end() && f->second.second.count(c) > 0;
    }
    std::set<std::string> keys() const {
        std::set<std::string> out;
        for (const auto& [F, colours] : frames) {
            for (int c : colours.second) out.insert(key(F, c));
        }
        return out;
    }
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> r = [] {
        Rule back1{"seaku1Win", "seaku1d", "kaiSeaku1", "seaku1d1Add", "seaku1Mc", {}};
        for (int F = 2; F <= 10; ++F) back1.frames[F] = F <= 3 ? std::pair{12, span(3, 12)} : std::pair{5, span(3, 5)};
        Rule back2{"seaku2Win", "seaku2d", "kaiSeaku2", "seaku2d1Add", "seaku2Mc", {}};
        for (int F = 2; F <= 10; ++F) back2.frames[F] = {2, {2}};
        Rule ears{"mimiakuWin", "mimiaku", "kaiMimiaku1", "mimiaku1Add", "mimiakuMc",
                  {{2, {12, span(3, 12)}},
                   {3, {4, {3, 4}}},
                   {4, {4, {3, 4}}},
                   {5, {2, {2}}},
                   {6, {5, span(2, 5)}},
                   {7, {5, span(2, 5)}},
                   {8, {4, span(2, 4)}},
                   {9, {5, span(2, 5)}},
                   {10, {5, span(2, 5)}},
                   {11, {3, {2, 3}}}}};
        return std::vector<Rule>{back1, back2, ears};
    }();
    return r;
}

// The window of a rule, shown as the category menu shows it, and its panels.
wardrobe::OneLevelWindow* show(WidgetRun& run, const Rule& r) {
    return dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow(r.window));
}
wardrobe::ColourPanel* openPanel(WidgetRun& run, const Rule& r, int F) {
    wardrobe::OneLevelWindow* w = run.eyes();  // the shown one-level window, whichever it is
    if (!w || w->className() != r.window) w = show(run, r);
    w->btflag = F;
    w->add();
    return run.panel();
}
stage::PartClip* part(const WidgetRun& run, const std::string& name) {
    return dynamic_cast<stage::PartClip*>(run.character()->child(name));
}
int colourOf(const WidgetRun& run, const std::string& name) {
    eng::Clip* p = run.character()->child(name);
    auto* cv = dynamic_cast<stage::PartClip*>(p ? p->child("cv") : nullptr);
    return cv ? cv->i : 0;
}

TEST(AccessoryKeys, KeysCommandListsExactlyTheKeysOfEachDialogsTable) {
    std::ostringstream out, err;
    ASSERT_EQ(scn::runScenario("keys\n", scn::RunOptions{}, out, err), 0) << err.str();
    std::map<std::string, std::set<std::string>> byDialog;
    std::istringstream lines(out.str());
    std::string key, dialog;
    while (lines >> key >> dialog) byDialog[dialog].insert(key);
    const std::map<std::string, std::size_t> counts = {{"kaiSeaku1", 41}, {"kaiSeaku2", 9}, {"kaiMimiaku1", 36}};
    for (const Rule& r : rules()) {
        SCOPED_TRACE(r.dialog);
        EXPECT_EQ(byDialog[r.dialog], r.keys());
        EXPECT_EQ(byDialog[r.dialog].size(), counts.at(r.dialog));
    }
}

TEST(AccessoryWindows, EachTabOpensThePanelOfItsDesignWithItsBoundAndButtons) {
    for (const Rule& r : rules()) {
        SCOPED_TRACE(r.window);
        WidgetRun run;
        wardrobe::OneLevelWindow* w = show(run, r);
        ASSERT_NE(w, nullptr);
        run.frames(1);
        EXPECT_EQ(w->bottm, 0);
        EXPECT_EQ(w->btflag, 1);
        EXPECT_EQ(w->mc, nullptr);
        const int last = r.frames.rbegin()->first;
        wardrobe::ButtonRow* tabs = WidgetRun::rowOf(w);
        ASSERT_EQ(tabs->slots(), last);
        // slot 1 takes the accessory off: a free button for frame 1, no panel
        auto* off = dynamic_cast<wardrobe::FreeButton*>(tabs->slot(1));
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(dynamic_cast<wardrobe::LockableButton*>(off), nullptr);

        for (const auto& [F, colours] : r.frames) {
            SCOPED_TRACE("design " + std::to_string(F));
            wardrobe::DesignTab* tab = run.tab(F);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->className(), widget_test::givenDesignTabs().at(F));
            run.tap(tab);
            run.frames(1);
            wardrobe::ColourPanel* p = run.panel();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->className(), r.prefix + std::to_string(F - 1) + "c");
            EXPECT_EQ(p->design, F);
            EXPECT_EQ(p->bottm, colours.first == 12 ? -820 : 0);
            ASSERT_EQ(run.row()->slots(), colours.first);
            EXPECT_EQ(run.row()->child("bt" + std::to_string(colours.first + 1)), nullptr);
            for (int c = 1; c <= colours.first; ++c) {
                SCOPED_TRACE("colour " + std::to_string(c));
                wardrobe::FreeButton* b = run.colour(c);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->num, c);
                eng::Value nb;
                wardrobe::LockableButton* l = run.lockable(c);
                if (r.locks(F, c)) {
                    ASSERT_NE(l, nullptr);
                    EXPECT_EQ(l->key(), r.key(F, c));
                    EXPECT_TRUE(l->getField("nb", nb));
                    EXPECT_EQ(l->nb, F);
                } else {
                    // a free colour shows the design its class fixes and carries no nb
                    EXPECT_EQ(l, nullptr);
                    EXPECT_FALSE(b->getField("nb", nb));
                }
            }
        }
    }
}

TEST(AccessoryWindows, RowsAndButtonsCarryTheNamesTheArtLibraryGives) {
    struct Given {
        const char* window;
        int design;
        const char* row;
        std::vector<std::pair<int, const char*>> buttons;
    };
    const std::vector<Given> given = {
        // layer 1: rows of frames 3 to 9, the first five buttons of frames 3 to 10
        {"seaku1Win", 3, "シンボル11904_5748", {{1, "シンボル11905_5749"}, {5, "シンボル11912_5756"}, {6, "seaku1d2c.bt6"}, {12, "seaku1d2c.bt12"}}},
        {"seaku1Win", 9, "シンボル13396_7074", {{1, "シンボル11971_5829"}, {3, "シンボル11974_5832"}}},
        {"seaku1Win", 10, "seaku1d9c.row", {{1, "シンボル11982_5840"}, {5, "シンボル11989_5847"}}},
        {"seaku1Win", 2, "seaku1d1c.row", {{1, "seaku1d1c.bt1"}, {12, "seaku1d1c.bt12"}}},
        {"seaku2Win", 7, "シンボル12028_5870", {{1, "シンボル12030_5871"}, {2, "シンボル12031_5872"}}},
        {"seaku2Win", 10, "シンボル12044_5885", {{2, "シンボル12046_5887"}}},
        {"seaku2Win", 2, "seaku2d1c.row", {{2, "seaku2d1c.bt2"}}},
        {"mimiakuWin", 5, "シンボル12334_6119", {{1, "シンボル12335_6120"}, {2, "シンボル12336_6121"}}},
        {"mimiakuWin", 11, "シンボル12395_6178", {{1, "シンボル12396_6179"}, {3, "シンボル12399_6182"}}},
        {"mimiakuWin", 2, "mimiaku1c.row", {{3, "mimiaku1c.bt3"}, {12, "mimiaku1c.bt12"}}},
    };
    WidgetRun run;
    for (const Given& g : given) {
        SCOPED_TRACE(std::string(g.window) + " design " + std::to_string(g.design));
        const Rule* r = nullptr;
        for (const Rule& each : rules()) {
            if (each.window == g.window) r = &each;
        }
        ASSERT_NE(r, nullptr);
        ASSERT_NE(openPanel(run, *r, g.design), nullptr);
        EXPECT_EQ(run.row()->className(), g.row);
        for (const auto& [slot, cls] : g.buttons) {
            ASSERT_NE(run.slot(slot), nullptr);
            EXPECT_EQ(run.slot(slot)->className(), cls) << "slot " << slot;
        }
    }
    // the ear window's tabs 2 to 11
    show(run, rules()[2]);
    EXPECT_EQ(run.tab(2)->className(), "シンボル13508_7173");
    EXPECT_EQ(run.tab(6)->className(), "シンボル10262_1632");
    EXPECT_EQ(run.tab(11)->className(), "シンボル10004_2790");
}

TEST(AccessoryLayers, EachLayerDressesAndMarksOnlyItsOwnPart) {
    const Rule& back1 = rules()[0];
    const Rule& back2 = rules()[1];
    WidgetRun run;
    openPanel(run, back1, 4);
    run.frames(1);
    run.tap(run.slot(2));
    EXPECT_EQ(part(run, "seaku1Mc")->i, 4);
    EXPECT_EQ(colourOf(run, "seaku1Mc"), 2);

    // layer 2's row of the same design reads layer 2 alone: nothing is marked
    openPanel(run, back2, 4);
    EXPECT_EQ(run.row()->btNm, 0);
    run.frames(1);
    run.tap(run.slot(1));
    EXPECT_EQ(part(run, "seaku2Mc")->i, 4);
    EXPECT_EQ(colourOf(run, "seaku2Mc"), 1);
    EXPECT_EQ(part(run, "seaku1Mc")->i, 4);
    EXPECT_EQ(colourOf(run, "seaku1Mc"), 2);

    // a locked layer-2 colour asks layer 2's dialog, and neither layer changes
    run.frames(1);
    run.tap(run.slot(2));
    ASSERT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.dialog()->className(), "kaiSeaku2");
    EXPECT_EQ(run.root->btSet, 4);
    EXPECT_EQ(run.root->cvSet, 2);
    EXPECT_EQ(colourOf(run, "seaku2Mc"), 1);
    EXPECT_EQ(colourOf(run, "seaku1Mc"), 2);
    run.main()->re2Set();
    run.drain();

    openPanel(run, back1, 4);
    EXPECT_EQ(run.row()->btNm, 2);
    openPanel(run, back2, 5);
    EXPECT_EQ(run.row()->btNm, 0);
    EXPECT_EQ(part(run, "mimiakuMc")->i, 1);
}

TEST(AccessoryDialogs, EachDialogStoresExactlyTheKeysOfItsOwnTable) {
    for (const Rule& r : rules()) {
        SCOPED_TRACE(r.dialog);
        WidgetRun run;
        const int F = r.frames.rbegin()->first, c = *r.frames.rbegin()->second.second.rbegin();
        run.root->btSet = F;
        run.root->cvSet = c;
        ASSERT_TRUE(run.main()->callOp(r.opener));
        auto* d = dynamic_cast<wardrobe::UnlockDialog*>(run.dialog());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->className(), r.dialog);
        // the preview is posed on the design first, then on that design's colour
        auto* preview = dynamic_cast<stage::PartClip*>(d->child("mMc")->child(r.part));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->i, F);
        auto* cv = dynamic_cast<stage::PartClip*>(preview->child("cv"));
        ASSERT_NE(cv, nullptr);
        EXPECT_EQ(cv->i, c);

        // every pending request, of this layer or any other: only this table's keys
        for (int design = 0; design <= 12; ++design) {
            for (int colour = 0; colour <= 13; ++colour) {
                run.content().clear();
                run.root->btSet = design;
                run.root->cvSet = colour;
                d->kaiset();
                std::set<std::string> stored;
                for (const auto& [k, v] : run.content()) {
                    if (v) stored.insert(k);
                }
                const std::set<std::string> expected =
                    r.locks(design, colour) ? std::set<std::string>{r.key(design, colour)} : std::set<std::string>{};
                EXPECT_EQ(stored, expected) << "btSet " << design << " cvSet " << colour;
            }
        }
    }
}

// A reward refreshes the button of the pending colour only in the panel of the
// pending design of the dialog's own category: the other layer's window (and
// the ears') showing a panel of the same design number is left as it was, even
// where its slot of that number is a lockable button whose key is stored.
TEST(AccessoryDialogs, ARewardRefreshesOnlyThePanelOfItsOwnLayerAndDesign) {
    WidgetRun run;
    int foreignPanels = 0;
    for (const Rule& a : rules()) {
        for (const auto& [F, colours] : a.frames) {
            for (int c : colours.second) {
                SCOPED_TRACE(a.key(F, c));
                for (const Rule& b : rules()) {
                    if (&b == &a || !b.frames.count(F)) continue;
                    SCOPED_TRACE("shown: " + b.window);
                    run.content().clear();
                    ASSERT_NE(openPanel(run, b, F), nullptr);
                    // no frame has passed: its buttons have not read their flags yet
                    for (const std::string& k : b.keys()) run.content()[k] = true;
                    run.root->btSet = F;
                    run.root->cvSet = c;
                    ASSERT_TRUE(run.main()->callOp(a.opener));
                    run.videoSays(eng::Ev::AdReward);
                    EXPECT_TRUE(run.content()[a.key(F, c)]);
                    for (int k = 1; k <= run.row()->slots(); ++k) {
                        if (wardrobe::LockableButton* l = run.lockable(k)) {
                            EXPECT_FALSE(l->unit) << "slot " << k;
                            EXPECT_EQ(l->child("moveMc")->currentFrame(), 1) << "slot " << k;
                        }
                    }
                    run.main()->re2Set();
                    run.drain();
                    ++foreignPanels;
                }
                // its own panel: the button of the pending colour alone, at once
                run.content().clear();
                ASSERT_NE(openPanel(run, a, F), nullptr);
                for (int k : colours.second) run.content()[a.key(F, k)] = true;
                run.root->btSet = F;
                run.root->cvSet = c;
                ASSERT_TRUE(run.main()->callOp(a.opener));
                run.videoSays(eng::Ev::AdReward);
                wardrobe::LockableButton* own = run.lockable(c);
                ASSERT_NE(own, nullptr);
                EXPECT_TRUE(own->unit);
                EXPECT_EQ(own->child("moveMc")->currentFrame(), 2);
                for (int k = 1; k <= run.row()->slots(); ++k) {
                    if (wardrobe::LockableButton* l = run.lockable(k); l && k != c) {
                        EXPECT_FALSE(l->unit) << "slot " << k;
                    }
                }
                run.main()->re2Set();
                run.drain();
            }
        }
    }
    EXPECT_GT(foreignPanels, 0);
}

}  // namespace
