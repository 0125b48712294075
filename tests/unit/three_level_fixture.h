// A run with a three-level window (legwear, sleeves) shown as the category menu
// shows it, and the ways a test reaches its levels and the character's part.
#pragma once

#include <gtest/gtest.h>

#include "tests/unit/widget_fixture.h"
#include "wardrobe/widgets/three_level.h"

namespace widget_test {

struct ThreeLevelRun {
    WidgetRun run;
    const wardrobe::ThreeLevelCategory& cat;
    wardrobe::ThreeLevelWindow* win = nullptr;

    explicit ThreeLevelRun(const wardrobe::ThreeLevelCategory& c) : cat(c) {
        win = dynamic_cast<wardrobe::ThreeLevelWindow*>(run.main()->showWindow(cat.window));
        run.frames(1);
    }
    // the kind clip on the character, its nested design clip and that clip's colour child
    eng::Clip* outer() const { return run.character()->child(cat.dress.part); }
    eng::Clip* nested() const { return outer()->child(cat.dress.nested); }
    eng::Clip* cv() const { return nested() ? nested()->child("cv") : nullptr; }
    static int frameOf(const eng::Clip* c) { return wardrobe::partFrame(c); }
    // Puts the part in kind K, design frame F, colour c, as a release would.
    void wear(int K, int F, int c) {
        outer()->gotoAndStop(K);
        nested()->gotoAndStop(F);
        cv()->gotoAndStop(c);
        // a colour the design's clip has no frame for: only `i` can say so
        if (auto* p = dynamic_cast<stage::PartClip*>(cv()); p && p->i != c) p->i = c;
    }
    wardrobe::ButtonRow* kindRow() const { return WidgetRun::rowOf(win); }
    wardrobe::ButtonRow* listRow() const { return WidgetRun::rowOf(win->mc.get()); }
    wardrobe::ButtonRow* panelRow() const { return WidgetRun::rowOf(win->mmc.get()); }
    wardrobe::ColourPanel* panel() const { return dynamic_cast<wardrobe::ColourPanel*>(win->mmc.get()); }
    stage::SelectionButton* colour(int c) const { return panelRow() ? panelRow()->slot(c) : nullptr; }
    wardrobe::LockableButton* lockable(int c) const { return dynamic_cast<wardrobe::LockableButton*>(colour(c)); }

    // Opens the panel of kind K, design frame F through the tab and the nav button.
    void openByTouch(int K, int F) {
        run.tap(kindRow()->slot(K));
        run.frames(1);
        run.tap(listRow()->slot(F));
        run.frames(1);
    }
    // Opens the panel of kind K, design frame F as the window's callers do.
    void openByCall(int K, int F) {
        win->btflag = K;
        win->add();
        ASSERT_TRUE(win->openPanel(cat.opener(K, F)));
        run.frames(1);
    }
    // Scrolls the panel's row so the button lies mid-screen, then lets the masks test it.
    void bringIntoView(stage::SelectionButton* b) {
        eng::Clip* row = panelRow();
        row->setX(row->x() + (320 - WidgetRun::cx(b)));
        run.frames(1);
    }
};

}  // namespace widget_test
