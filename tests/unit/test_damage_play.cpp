// The window's pictures drawn from damage alone equal, pixel for pixel, the
// pictures drawn whole, through random play on the real stage: windows opened
// and closed, taps, swipes and glides, dialogs, the back action, clips shown,
// hidden, faded, tinted and moved, notices coming and going.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/desktop_hooks.h"
#include "app/game_setup.h"
#include "game_fixture.h"
#include "app/scenario/finger.h"
#include "engine/fakes.h"
#include "stage/selection_button.h"
#include "stage/stage.h"
#include "platform/stage_canvas.h"
#include "platform/stage_notice.h"
#include "wardrobe/widgets/strip.h"

namespace {

// Plays one random game. Its steps draw all their choices from one seeded generator, and the
// notice runs on the runtime's own clock.
struct Play : testgame::Game {
    platform::StageNotice notice;
    // Draws are taken in sequence, so adding, dropping or reordering one changes the steps that
    // follow for the same seed.
    std::mt19937 rng;

    explicit Play(unsigned seed) : rng(seed) {}

    // Gives 0 to n - 1, so n must be at least 1; the steps that pick from a gathered list return
    // early when it is empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }

    // Lists c first, then its children depth first. The pointers are borrowed, so each step
    // gathers anew instead of keeping a list across changes to the tree.
    static void gather(eng::Clip* c, std::vector<eng::Clip*>& out) {
        out.push_back(c);
        for (const auto& ch : c->children()) gather(ch.get(), out);
    }
    std::vector<eng::Clip*> clips() {
        std::vector<eng::Clip*> out;
        gather(root.get(), out);
        return out;
    }
    // Goes one frame at a time so that the notice sees each frame's time, not just the last.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt->advanceFrames(1);
            rt->drain();
            notice.update(rt->now());
        }
    }

    // One random step of play; returns what it did.
    std::string step() {
        scn::Finger finger(*rt, *root);
        // Ten equal chances, three of which go to taps.
        switch (below(10)) {
            case 0:
            case 1:
            case 2: {
                // a tap on something that takes it: a button, a tab, a close area
                std::vector<eng::Clip*> can;
                for (eng::Clip* c : clips()) {
                    const bool button = dynamic_cast<stage::SelectionButton*>(c) || c->name() == "hitMc" ||
                                        c->name().find("Btn") != std::string::npos;
                    if (button && finger.tappable(c)) can.push_back(c);
                }
                if (can.empty()) return "no tap";
                eng::Clip* c = can[static_cast<std::size_t>(below(static_cast<int>(can.size())))];
                // The path is read before the tap, because the tap may close the window that holds
                // the clip.
                const std::string what = "tap " + scn::Finger::pathOf(c);
                finger.tap(c, what);
                rt->drain();
                return what;
            }
            case 3: {
                const auto& windows = game::catalog().windows;
                const std::string cls = windows[static_cast<std::size_t>(below(static_cast<int>(windows.size())))].windowClass;
                // A window the finger can't open is an ordinary outcome of random play, so it only
                // changes the step's label; other exceptions still fail the test.
                try {
                    finger.openWindow(cls);
                } catch (const scn::FingerError&) {
                    return "no window " + cls;
                }
                rt->drain();
                return "open " + cls;
            }
            case 4: {
                // a flick or a drag on a strip's row, left to glide
                std::vector<eng::Clip*> rows;
                for (eng::Clip* c : clips()) {
                    auto* s = dynamic_cast<wardrobe::StripContainer*>(c);
                    if (s && s->row() && scn::Finger::shown(s->row()) && !s->row()->bounds().empty()) rows.push_back(s->row());
                }
                if (rows.empty()) return "no strip";
                const eng::Rect b = rows[static_cast<std::size_t>(below(static_cast<int>(rows.size())))]->bounds();
                const double x = between(60, 580), y = b.y + b.h / 2, dx = between(-200, 200);
                rt->pointerDown(x, y);
                // Four even moves, a frame apart: from x = 300 with dx = 100 they land on 325,
                // 350, 375 and 400, where the pointer is then released.
                for (int k = 1; k <= 4; ++k) {
                    rt->pointerMove(x + dx * k / 4, y);
                    frames(1);
                }
                rt->pointerUp(x + dx, y);
                rt->drain();
                return "swipe " + std::to_string(static_cast<int>(dx));
            }
            case 5: {
                // what a script might do to any clip on the stage, below the main clip
                std::vector<eng::Clip*> all;
                // The root and its direct children are left out; gathering starts at the
                // grandchildren.
                for (const auto& top : root->children()) {
                    for (const auto& ch : top->children()) gather(ch.get(), all);
                }
                if (all.empty()) return "no clip";
                eng::Clip* c = all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
                switch (below(5)) {
                    case 0: c->setVisible(!c->visible()); return "visibility of " + scn::Finger::pathOf(c);
                    case 1: c->setAlpha(between(0, 1)); return "alpha of " + scn::Finger::pathOf(c);
                    // The random part fills the low 24 bits and the top byte stays ff: 0x123456
                    // becomes 0xff123456.
                    case 2: c->setTint(0xff000000u | static_cast<std::uint32_t>(below(1 << 24))); return "tint of " + scn::Finger::pathOf(c);
                    case 3: c->clearTint(); return "no tint on " + scn::Finger::pathOf(c);
                    default: c->setPos(c->x() + between(-30, 30), c->y() + between(-30, 30)); return "move " + scn::Finger::pathOf(c);
                }
            }
            case 6:
                notice.post("note " + std::to_string(below(1000)) + std::string(static_cast<std::size_t>(below(80)), 'x'), rt->now());
                return "notice";
            case 7:
                app::closeTopLayer(*rt);
                return "back";
            case 8:
                // One time in three a long run of 90 frames, otherwise 1 to 12.
                frames(below(3) == 0 ? 90 : 1 + below(12));
                return "frames";
            default:
                // Time passes in one call here, so the notice is updated once, at the end, unlike
                // in frames().
                rt->advanceMs(between(500, 7000));
                rt->drain();
                notice.update(rt->now());
                return "time";
        }
    }
};

std::size_t differing(const eng::Bitmap& a, const eng::Bitmap& b) {
    // Sizes that differ can't both be zero, so the sum is never 0 and the pictures never count as
    // equal.
    if (a.pixels.size() != b.pixels.size()) return a.pixels.size() + b.pixels.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

TEST(DamagePlay, PicturesFromDamageAloneEqualWholePicturesThroughRandomPlay) {
    struct Run {
        unsigned seed;
        double scale;
        int steps;
    };
    // an odd scale, where positions and boxes round, and the stage's own
    for (const Run& r : {Run{7, 0.6, 140}, Run{1234, 1.0, 100}}) {
        SCOPED_TRACE("seed " + std::to_string(r.seed));
        Play p(r.seed);
        auto cache = std::make_shared<platform::BitmapCache>();
        // The first canvas lives through the whole run, since each update builds on the picture
        // left by the one before; the second supplies the reference.
        platform::StageCanvas window(cache), whole(cache);
        int partial = 0;
        for (int i = 0; i < r.steps; ++i) {
            const std::string what = p.step();
            p.frames(1);
            const std::vector<eng::PixelBox>& parts = window.update(*p.rt, &p.notice, r.scale);
            // Counts only steps where something changed and the canvas did not fall back to a full
            // redraw.
            partial += !parts.empty() && !window.drewWhole();
            const eng::Bitmap& want = whole.render(p.rt->root(), &p.notice, r.scale);
            // Stops at the first difference, as later partial pictures would carry it along.
            ASSERT_EQ(differing(window.bitmap(), want), 0u) << "step " << i << ": " << what;
        }
        // Without this the test would pass even if every picture were drawn whole. For 140 steps,
        // at least 36 must be partial.
        EXPECT_GT(partial, r.steps / 4) << "most pictures were drawn in part";
    }
}

}  // namespace
