// The desktop window on SDL's dummy video driver: the loop runs and routes
// events, draws at the window's own size, presents nothing at rest, and never
// draws from inside the game.
#include <gtest/gtest.h>
#include <stdlib.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/runtime.h"
#include "game_fixture.h"
#include "platform/desktop_app.h"
#include "platform/sdl_loop.h"
#include "platform/sdl_window.h"
#include "platform/sdl_x11.h"
#include "platform/stage_canvas.h"
#include "platform/stage_fit.h"
#include "platform/stage_notice.h"
#include "stderr_capture.h"

namespace {

using testgame::Game;

// SDL's dummy video driver for the scope: a window without a display.
struct DummyDriver {
    DummyDriver() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
    ~DummyDriver() { SDL_SetHint(SDL_HINT_VIDEODRIVER, ""); }
};

// The one window SDL has open.
SDL_Window* openWindow() {
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

// A window on the dummy driver (the test is skipped where there is none), SDL's
// own window under it, the game, its application service and a canvas.
class SdlWindowOpen : public ::testing::Test {
protected:
    void SetUp() override {
        win = platform::SdlWindow::open("test", why);
        if (!win) GTEST_SKIP() << "no dummy video driver: " << why;
        sdl = openWindow();
        ASSERT_NE(sdl, nullptr);
    }

    DummyDriver dummy;
    std::string why;
    std::unique_ptr<platform::SdlWindow> win;
    SDL_Window* sdl = nullptr;
    Game g;
    platform::DesktopApp app{"app.test", g.rt.get()};
    platform::StageCanvas canvas;
    platform::LoopOptions lo;
};

// The dummy video driver needs no display: the window opens, takes frames and
// hands its events to the router.
TEST_F(SdlWindowOpen, DummyDisplayRunsTheLoop) {
    lo.frames = 3;
    platform::StageNotice notice;
    notice.post("store: cannot use the unlock store", g.rt->now());
    lo.notice = &notice;
    EXPECT_EQ(platform::runWindowLoop(*win, *g.rt, app, nullptr, canvas, lo), 3);
    EXPECT_NE(canvas.bitmap().pixels, platform::StageCanvas().render(g.root.get()).pixels) << "the notice is drawn";
    EXPECT_TRUE(notice.shown());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    lo.frames = 10;
    EXPECT_EQ(platform::runWindowLoop(*win, *g.rt, app, nullptr, canvas, lo), 0);
}

// The loop in a window: at rest, after its first picture, nothing is drawn or
// presented; a change is drawn once.
TEST_F(SdlWindowOpen, AtRestTheLoopDrawsAndPresentsNothing) {
    setenv("DRESSUP_LOOP_STATS", "1", 1);
    // the counts the loop tells at its end: pictures drawn and presents
    auto run = [&](std::int64_t frames) {
        StderrCapture err;
        lo.frames = frames;
        platform::runWindowLoop(*win, *g.rt, app, nullptr, canvas, lo);
        const std::string told = err.take();
        const std::size_t line = told.rfind("loop: ");
        std::pair<long, long> counts{-1, -1};
        if (line == std::string::npos) return counts;
        const std::string last = told.substr(line);
        const std::size_t pics = last.find(" pictures"), presents = last.find(" presents;");
        const std::size_t a = last.rfind(' ', pics - 1), b = last.rfind(' ', presents - 1);
        counts = {std::stol(last.substr(a + 1, pics - a - 1)), std::stol(last.substr(b + 1, presents - b - 1))};
        return counts;
    };
    EXPECT_EQ(run(15), (std::pair<long, long>{1, 1})) << "the first picture alone";
    EXPECT_EQ(run(15), (std::pair<long, long>{0, 1})) << "a loop begun again shows what the window holds";
    eng::Clip* tab = g.root->mainClip()->child("setBtn");
    ASSERT_NE(tab, nullptr);
    struct Later : eng::FramePass {
        eng::Clip* c;
        int in;
        Later(eng::Runtime& rt, eng::Clip* clip, int frames) : FramePass(rt), c(clip), in(frames) {}
        void runFrame() override {
            if (--in == 0) c->setAlpha(0.5);
        }
        std::size_t memberCount() const override { return 0; }
    } later(*g.rt, tab, 5);
    later.start();
    EXPECT_EQ(run(15), (std::pair<long, long>{1, 2})) << "shown as it was, then a change drawn once";
    unsetenv("DRESSUP_LOOP_STATS");
}

// A resize seen while the game runs (here made by the game itself) is drawn
// once the game's frame is done, never from inside it.
TEST_F(SdlWindowOpen, AResizeIsNeverDrawnFromInsideTheGame) {
    struct Resizer : eng::FramePass {
        SDL_Window* w;
        const platform::StageCanvas& canvas;
        int frame = 0, widthSeen = -1, widthAfter = -1;
        Resizer(eng::Runtime& rt, SDL_Window* win, const platform::StageCanvas& c) : FramePass(rt), w(win), canvas(c) {}
        void runFrame() override {
            if (++frame != 3) return;
            widthSeen = canvas.bitmap().width;
            SDL_SetWindowSize(w, 900, 1600);
            widthAfter = canvas.bitmap().width;
        }
        std::size_t memberCount() const override { return 0; }
    } resizer(*g.rt, sdl, canvas);
    resizer.start();
    SDL_SetWindowSize(sdl, 400, 711);
    lo.frames = 6;
    platform::runWindowLoop(*win, *g.rt, app, nullptr, canvas, lo);
    ASSERT_GT(resizer.widthSeen, 0);
    EXPECT_EQ(resizer.widthAfter, resizer.widthSeen) << "not drawn inside the game's frame";
    EXPECT_EQ(canvas.bitmap().width, platform::stagePixels(platform::fitScale(900, 1600)).w) << "drawn after it";
}

// The moment the window grows, before the stage is drawn at its new size, the
// last picture is shown again and everything around it is in the bars'
// colour: the area the window gained never shows what it held before. (On X11
// the server fills it so too until then, as the window's background; the
// dummy driver has no server, so nothing is asked of it.)
TEST_F(SdlWindowOpen, WhatAResizeUncoversIsBarsUntilTheNewSizeIsDrawn) {
    EXPECT_FALSE(platform::fillUncoveredArea(sdl, platform::kBarColour)) << "no X window under the dummy driver";
    lo.frames = 2;
    SDL_SetWindowSize(sdl, 400, 711);
    platform::runWindowLoop(*win, *g.rt, app, nullptr, canvas, lo);
    const eng::Bitmap shown = canvas.bitmap();
    ASSERT_EQ(shown.width, 400);
    // wider, the same height: the stage keeps its size, between bars
    SDL_SetWindowSize(sdl, 600, 711);
    win->showAgain(shown);
    SDL_Renderer* r = SDL_GetRenderer(sdl);
    ASSERT_NE(r, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(r, &w, &h), 0);
    ASSERT_EQ(w, 600);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0) << SDL_GetError();
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
    for (int y : {0, 355, 710}) {
        for (int x : {0, 99, 500, 599}) EXPECT_EQ(at(x, y), platform::kBarColour) << x << "," << y;
    }
    EXPECT_EQ(at(100 + 200, 355), shown.pixels[355 * 400 + 200]) << "the last picture, in the middle";
}

// The frame is drawn at the window's own pixel size, which follows a resize;
// the window does not shrink below the size where its labels still read.
TEST_F(SdlWindowOpen, DrawsAtTheWindowsSizeAndKeepsAMinimum) {
    lo.frames = 2;
    for (auto [w, h] : {std::pair{900, 1600}, {500, 1200}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(sdl, w, h);
        platform::runWindowLoop(*win, *g.rt, app, nullptr, canvas, lo);
        const platform::PixelSize px = platform::stagePixels(platform::fitScale(w, h));
        EXPECT_DOUBLE_EQ(canvas.scale(), platform::fitScale(w, h));
        EXPECT_EQ(canvas.bitmap().width, px.w);
        EXPECT_EQ(canvas.bitmap().height, px.h);
        EXPECT_TRUE(px.w == w || px.h == h) << "as large as fits: " << px.w << "x" << px.h;
    }

    SDL_SetWindowSize(sdl, 40, 40);
    platform::runWindowLoop(*win, *g.rt, app, nullptr, canvas, lo);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_GE(w, platform::kMinWindowWidth);
    EXPECT_GE(h, platform::kMinWindowHeight);
}

}  // namespace
