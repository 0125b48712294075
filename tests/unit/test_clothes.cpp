// Corset, collar and cape windows: what sets them apart from the one-level
// pattern. The twelve-colour designs (frames 2 and 3 of the corset and collar,
// frame 2 alone of the cape), the classes the art library names out of
// sequence, the cape's colour 4 of frame 8 that no table names in a row that one
// does, the fields of their colour buttons, design 1's button that takes the
// piece off, a design chosen in any one-level window's own row leaving the open
// panel as it was, and the pause of a panel's strip in the middle of a press.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "tests/unit/widget_fixture.h"
#include "wardrobe/registry.h"
#include "wardrobe/widgets/dialog.h"

namespace {

using widget_test::WidgetRun;

wardrobe::OneLevelWindow* show(WidgetRun& run, const std::string& window) {
    return dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow(window));
}

// The panel that the window's tab opens, as the tab opens it; nullptr for none.
wardrobe::ColourPanel* openTab(wardrobe::OneLevelWindow* w, int tab) {
    w->btflag = tab;
    w->add();
    return dynamic_cast<wardrobe::ColourPanel*>(w->mc.get());
}

stage::PartClip* part(WidgetRun& run, const std::string& name) {
    return dynamic_cast<stage::PartClip*>(run.character()->child(name));
}

TEST(Clothes, EachTabOpensThePanelOfItsDesignWithItsBoundAndSlots) {
    struct Case {
        std::string window;
        std::int32_t windowBottm;
        int tab;
        std::string panel, row;  // empty: the tab opens nothing
        int slots;
        std::int32_t bottm;
    };
    const Case cases[] = {
        {"colsetWin", -110, 2, "colset1c", "colset1c.row", 12, -820},
        {"colsetWin", -110, 3, "colset2c", "シンボル10770_4573", 12, -820},
        {"colsetWin", -110, 4, "colset3c", "シンボル10781_4598", 5, 0},
        {"colsetWin", -110, 16, "colset15c", "シンボル10913_4730", 5, 0},
        {"colsetWin", -110, 17, "", "", 0, 0},
        {"eriWin", -220, 2, "eri1c", "eri1c.row", 12, -820},
        {"eriWin", -220, 3, "eri2c", "シンボル10295_4108", 12, -820},
        {"eriWin", -220, 4, "eri3c", "シンボル10307_4134", 5, 0},
        {"eriWin", -220, 21, "eri20c", "シンボル10511_4338", 5, 0},
        {"eriWin", -220, 22, "", "", 0, 0},
        {"capeWin", -220, 2, "cape1c", "cape1c.row", 12, -820},
        // the cape's frame 3 has five colours, unlike the corset's and the collar's
        {"capeWin", -220, 3, "cape2c", "シンボル10029_3880", 5, 0},
        {"capeWin", -220, 8, "cape7c", "シンボル10091_3940", 5, 0},
        {"capeWin", -220, 21, "cape20c", "シンボル10245_4096", 5, 0},
        {"capeWin", -220, 1, "", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + " tab " + std::to_string(c.tab));
        WidgetRun run;
        wardrobe::OneLevelWindow* w = show(run, c.window);
        ASSERT_NE(w, nullptr);
        run.frames(1);
        EXPECT_EQ(w->bottm, c.windowBottm);
        wardrobe::ColourPanel* p = openTab(w, c.tab);
        if (c.panel.empty()) {
            EXPECT_EQ(w->mc, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->className(), c.panel);
        EXPECT_EQ(p->design, c.tab);
        EXPECT_EQ(p->bottm, c.bottm);
        wardrobe::ButtonRow* row = WidgetRun::rowOf(p);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className(), c.row);
        EXPECT_EQ(row->slots(), c.slots);
        EXPECT_EQ(row->slot(c.slots + 1), nullptr);
    }
}

TEST(Clothes, ButtonsCarryTheirClassDesignColourAndKey) {
    struct Case {
        std::string window;
        int tab, slot;
        std::string cls;
        std::string key;  // empty: a free colour
    };
    const Case cases[] = {
        // corset design 2: only colour 2 has a given name
        {"colsetWin", 2, 1, "colset1c.bt1", ""},
        {"colsetWin", 2, 2, "シンボル13412_2516", ""},
        {"colsetWin", 2, 3, "colset1c.bt3", "colset1c3"},
        {"colsetWin", 2, 12, "colset1c.bt12", "colset1c12"},
        {"colsetWin", 3, 5, "シンボル10778_4581", "colset2c5"},
        {"colsetWin", 3, 6, "colset2c.bt6", "colset2c6"},
        {"colsetWin", 16, 5, "シンボル10921_4738", "colset15c5"},
        {"eriWin", 2, 2, "eri1c.bt2", ""},
        {"eriWin", 2, 3, "eri1c.bt3", "eri1c3"},
        {"eriWin", 3, 1, "シンボル10296_4109", ""},
        {"eriWin", 3, 12, "eri2c.bt12", "eri2c12"},
        {"eriWin", 13, 4, "シンボル10422_4249", "eri12c4"},
        {"eriWin", 21, 5, "シンボル10520_4347", "eri20c5"},
        // cape design 2: colours 4 and 5 have given names, the other ten the pattern's
        {"capeWin", 2, 2, "cape1c.bt2", ""},
        {"capeWin", 2, 3, "cape1c.bt3", "cape1c3"},
        {"capeWin", 2, 4, "シンボル10024_2817", "cape1c4"},
        {"capeWin", 2, 5, "シンボル10026_2819", "cape1c5"},
        {"capeWin", 2, 6, "cape1c.bt6", "cape1c6"},
        // frames 6 to 8: names out of sequence
        {"capeWin", 6, 1, "シンボル10066_3925", ""},
        {"capeWin", 6, 5, "シンボル10074_3917", "cape5c5"},
        {"capeWin", 7, 2, "シンボル10080_3929", ""},
        {"capeWin", 8, 1, "シンボル10089_3941", ""},
        {"capeWin", 8, 3, "シンボル10094_3945", "cape7c3"},
        // frame 8, colour 4: no name given, in the given row's slot 4
        {"capeWin", 8, 4, "cape7c.bt4", "cape7c4"},
        {"capeWin", 8, 5, "シンボル10098_3949", "cape7c5"},
        {"capeWin", 21, 5, "シンボル10254_4105", "cape20c5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + " tab " + std::to_string(c.tab) + " slot " + std::to_string(c.slot));
        WidgetRun run;
        wardrobe::ButtonRow* row = WidgetRun::rowOf(openTab(show(run, c.window), c.tab));
        ASSERT_NE(row, nullptr);
        auto* b = dynamic_cast<wardrobe::FreeButton*>(row->slot(c.slot));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->className(), c.cls);
        // every button publishes its colour; a free corset colour fixes its design
        // in its class, while the collar's and the cape's free colours publish it
        // as every lockable colour does: the design frame itself, not the index of
        // panels and keys
        eng::Value v;
        ASSERT_TRUE(b->getField("num", v));
        EXPECT_EQ(std::get<std::int64_t>(v), c.slot);
        const bool hasNb = !c.key.empty() || c.window != "colsetWin";
        ASSERT_EQ(b->getField("nb", v), hasNb);
        if (hasNb) {
            EXPECT_EQ(std::get<std::int64_t>(v), c.tab);
        }
        auto* l = dynamic_cast<wardrobe::LockableButton*>(b);
        EXPECT_EQ(l != nullptr, !c.key.empty());
        if (l) {
            EXPECT_EQ(l->key(), c.key);
        }
    }
}

TEST(Clothes, ALockedColourAsksForItsFrameAndTheRewardStoresTheKeyOfItsIndex) {
    struct Case {
        std::string window, part, dialog;
        int tab, slot;
        double rowX;  // where the row shows the slot between the masks
        std::string key;
    };
    const Case cases[] = {
        {"colsetWin", "colsetMc", "kaiColset1", 3, 12, -820, "colset2c12"},
        {"eriWin", "eriMc", "kaiEri1", 2, 12, -820, "eri1c12"},
        {"capeWin", "capeMc", "kaiCape", 8, 4, 0, "cape7c4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        WidgetRun run;
        wardrobe::ButtonRow* row = WidgetRun::rowOf(openTab(show(run, c.window), c.tab));
        ASSERT_NE(row, nullptr);
        row->setX(c.rowX);
        run.frames(1);
        auto* b = dynamic_cast<wardrobe::LockableButton*>(row->slot(c.slot));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(run.reaches(b));
        run.tap(b);
        // the pending request carries the frame; the dialog previews it
        EXPECT_EQ(run.root->btSet, c.tab);
        EXPECT_EQ(run.root->cvSet, c.slot);
        ASSERT_NE(run.dialog(), nullptr);
        EXPECT_EQ(run.dialog()->className(), c.dialog);
        eng::Clip* preview = run.dialog()->child("mMc")->child(c.part);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->currentFrame(), c.tab);
        EXPECT_EQ(preview->child("cv")->currentFrame(), c.slot);
        EXPECT_EQ(part(run, c.part)->i, 1);  // the character keeps what it wore

        run.videoSays(eng::Ev::AdReward);
        // the key of the design index, and the open panel's button refreshed at once
        EXPECT_EQ(run.content()[c.key], true);
        EXPECT_EQ(run.content().size(), 1u);
        EXPECT_TRUE(b->unit);
        EXPECT_EQ(b->child("moveMc")->currentFrame(), 2);
    }
}

TEST(Clothes, DesignOneTakesThePieceOff) {
    const std::pair<std::string, std::string> windows[] = {
        {"colsetWin", "colsetMc"}, {"eriWin", "eriMc"}, {"capeWin", "capeMc"}};
    for (const auto& [window, partName] : windows) {
        SCOPED_TRACE(window);
        WidgetRun run;
        wardrobe::OneLevelWindow* w = show(run, window);
        run.frames(1);
        wardrobe::ButtonRow* designs = WidgetRun::rowOf(w);
        ASSERT_NE(designs, nullptr);
        // a free design-only button: it shows frame 1 and opens no panel
        auto* off = dynamic_cast<wardrobe::FreeButton*>(designs->slot(1));
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(dynamic_cast<wardrobe::LockableButton*>(off), nullptr);
        EXPECT_TRUE(off->onflag);  // nothing worn when the game starts

        wardrobe::ButtonRow* colours = WidgetRun::rowOf(openTab(w, 4));
        ASSERT_NE(colours, nullptr);
        run.frames(1);
        run.tap(colours->slot(2));
        EXPECT_EQ(part(run, partName)->i, 4);
        w->wrs();
        run.tap(off->btMc());
        EXPECT_EQ(part(run, partName)->i, 1);
        EXPECT_EQ(part(run, partName)->child("cv"), nullptr);
        EXPECT_EQ(w->mc, nullptr);
        EXPECT_EQ(designs->btNm, 1);
    }
}

// The frame of every clip under c, by its path from c, leaving out the subtrees of `skip`.
void framesUnder(const eng::Clip& c, const std::set<const eng::Clip*>& skip, const std::string& path,
                 std::map<std::string, int>& out) {
    for (const auto& ch : c.children()) {
        if (skip.count(ch.get()) != 0) continue;
        const std::string p = path + "." + ch->name();
        out[p] = ch->currentFrame();
        framesUnder(*ch, skip, p, out);
    }
}

// A design chosen in a one-level window's own row (slot 1 that takes the piece
// off, the back ribbon's design 1, the mouth's plain designs), released while
// the colour panel of another design lies open below: it dresses as any
// choice does, and the panel, its row, its mark and the window's tab stay as
// they were (only the panel's close area ends it); nothing else changes.
TEST(OneLevelDesignRow, ADesignChosenInTheRowLeavesTheOpenPanelAsItWas) {
    std::set<std::string> windows;
    for (const wardrobe::CategoryRow& r : wardrobe::registry()) {
        const auto* one = std::get_if<const wardrobe::OneLevelCategory*>(&r);
        if (!one) continue;
        const wardrobe::OneLevelCategory& cat = **one;
        int open = 0;  // the design whose panel lies open: the first that has one
        for (int d = 1; d <= cat.designCount() && open == 0; ++d) {
            if (cat.hasPanel(d)) open = d;
        }
        ASSERT_NE(open, 0) << cat.window;
        for (int d = 1; d <= cat.designCount(); ++d) {
            if (cat.hasPanel(d)) continue;
            windows.insert(cat.window);
            SCOPED_TRACE(cat.window + " design " + std::to_string(d));
            WidgetRun run;
            // a design locked as a whole is chosen once unlocked; the open
            // design is worn in its first colour, unlocked where it is locked
            if (const std::string key = cat.wholeKey(d); !key.empty()) run.content()[key] = true;
            if (!cat.design(open).isFree(1)) run.content()[cat.key(open, 1)] = true;
            wardrobe::OneLevelWindow* w = show(run, cat.window);
            ASSERT_NE(w, nullptr);
            run.frames(1);
            wardrobe::ButtonRow* designs = WidgetRun::rowOf(w);
            ASSERT_NE(designs, nullptr);
            auto bring = [&run](const stage::SelectionButton* b) {
                eng::Clip* row = b->parent();
                row->setX(row->x() + stage::layout::stageW / 2 - WidgetRun::cx(b));
                run.frames(1);
            };
            bring(designs->slot(open));
            run.tap(designs->slot(open));
            run.frames(1);
            eng::Clip* panel = w->mc.get();
            wardrobe::ButtonRow* colours = WidgetRun::rowOf(panel);
            ASSERT_NE(colours, nullptr);
            bring(colours->slot(1));
            run.tap(colours->slot(1));
            ASSERT_EQ(run.dialog(), nullptr);
            eng::Clip* piece = cat.dress.partOn(*run.root);
            ASSERT_NE(piece, nullptr);
            ASSERT_EQ(wardrobe::partFrame(piece), open);
            ASSERT_EQ(colours->btNm, 1);
            ASSERT_EQ(designs->btNm, open);

            const auto keys = run.content();
            const std::int32_t btSet = run.root->btSet, cvSet = run.root->cvSet, btflag = w->btflag;
            // the part and the second part it dresses alike are the choice's own
            std::set<const eng::Clip*> own{piece};
            if (!cat.dress.second.empty()) own.insert(piece->parent()->child(cat.dress.second));
            std::map<std::string, int> others;
            framesUnder(*run.character(), own, "", others);

            auto* choice = dynamic_cast<wardrobe::FreeButton*>(designs->slot(d));
            ASSERT_NE(choice, nullptr);
            bring(choice);
            ASSERT_TRUE(run.reaches(choice));
            run.tap(choice);

            EXPECT_EQ(wardrobe::partFrame(piece), d);
            EXPECT_EQ(designs->btNm, d);
            EXPECT_TRUE(choice->onflag);
            EXPECT_FALSE(designs->slot(open)->onflag);
            // the panel is the same one, its mark where it was
            ASSERT_EQ(w->mc.get(), panel);
            ASSERT_EQ(WidgetRun::rowOf(w->mc.get()), colours);
            EXPECT_EQ(colours->btNm, 1);
            EXPECT_TRUE(colours->slot(1)->onflag);
            EXPECT_EQ(w->btflag, btflag);
            // and nothing else: no key, no request, no dialog, no other part
            EXPECT_EQ(run.content(), keys);
            EXPECT_EQ(run.root->btSet, btSet);
            EXPECT_EQ(run.root->cvSet, cvSet);
            EXPECT_EQ(run.dialog(), nullptr);
            std::map<std::string, int> after;
            framesUnder(*run.character(), own, "", after);
            EXPECT_EQ(after, others);
        }
    }
    // the rows the table must not miss: slot 1 of the collar, the back ribbon's
    // design 1, the mouth's plain designs
    for (const char* w : {"eriWin", "bribonWin", "kutiWin"}) EXPECT_EQ(windows.count(w), 1u) << w;
}

TEST(Clothes, APanelsPauseInTheMiddleOfAPressStopsItsTimer) {
    for (const std::string window : {"colsetWin", "eriWin", "capeWin"}) {
        SCOPED_TRACE(window);
        WidgetRun run;
        wardrobe::ColourPanel* p = openTab(show(run, window), 2);
        ASSERT_NE(p, nullptr);
        run.frames(1);
        const std::size_t idle = run.rt->runningTimerCount();
        run.pressAt(320, WidgetRun::cy(p->row()));
        EXPECT_EQ(run.rt->runningTimerCount(), idle + 1);
        run.ms(101);
        EXPECT_EQ(p->mcount, 2);
        ASSERT_TRUE(p->callOp("reSet"));
        EXPECT_EQ(run.rt->runningTimerCount(), idle);
        run.ms(200);
        EXPECT_EQ(p->mcount, 2);
        run.release();
    }
}

}  // namespace
