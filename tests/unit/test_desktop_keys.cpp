// The desktop's conventions on the real game: Escape closes the topmost layer
// the way the phone's back action does, the wheel swipes the strip under the
// pointer, the window's icon is drawn.
#include <gtest/gtest.h>
#include <stdlib.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <filesystem>
#include <string>

#include "app/desktop_hooks.h"
#include "app/desktop_run.h"
#include "platform/sdl_input.h"
#include "platform/sdl_loop.h"
#include "platform/stage_canvas.h"
#include "stage/character.h"
#include "stage/stage.h"

namespace {

namespace fs = std::filesystem;

eng::Clip* findClass(eng::Clip* c, const std::string& cls) {
    if (c->className() == cls) return c;
    for (const auto& ch : c->children()) {
        if (eng::Clip* f = findClass(ch.get(), cls)) return f;
    }
    return nullptr;
}

eng::Clip* findName(eng::Clip* c, const std::string& name) {
    if (c->name() == name) return c;
    for (const auto& ch : c->children()) {
        if (eng::Clip* f = findName(ch.get(), name)) return f;
    }
    return nullptr;
}

// A run on the desktop's services (sound on SDL's dummy device) in folders of its own.
struct DesktopKeys : ::testing::Test {
    fs::path dir;
    std::unique_ptr<app::DesktopRun> run;
    platform::StageCanvas canvas;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (fs::temp_directory_path() / "desktop_keys_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        app::DesktopOptions o;
        o.storeDir = (dir / "store").string();
        o.shareDir = (dir / "pictures").string();
        run = std::make_unique<app::DesktopRun>(o);
        frames(5);
    }
    void TearDown() override {
        run.reset();
        unsetenv("SDL_AUDIODRIVER");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    eng::Runtime& rt() { return run->runtime(); }
    void frames(int n) { platform::runHeadless(rt(), &run->audio(), canvas, n, &run->notice()); }
    void tap(eng::Clip* c) {
        ASSERT_NE(c, nullptr);
        eng::Rect b = c->bounds();
        rt().pointerDown(b.cx(), b.cy());
        rt().pointerUp(b.cx(), b.cy());
        rt().drain();
    }
    void openWindow(int tab) {
        eng::Clip* menu = findClass(run->root(), "catMenu");
        ASSERT_NE(menu, nullptr);
        eng::Clip* t = menu->child("bt" + std::to_string(tab));
        ASSERT_NE(t, nullptr);
        tap(t->child("btMc") ? t->child("btMc") : t);
        frames(2);
    }
    stage::MainClip* main() { return stage::mainOf(*run->root()); }
    eng::Clip* shownWindow() {
        auto* area = dynamic_cast<stage::WindowArea*>(main()->child("winMc"));
        return area ? area->mc.get() : nullptr;
    }
};

TEST_F(DesktopKeys, EscapeClosesTheTopLayerOneAtATimeAndNothingIsLeft) {
    EXPECT_FALSE(app::closeTopLayer(rt())) << "nothing open: Escape quits";

    // the settings panel
    eng::Clip* settings = findClass(run->root(), "m37_1270");
    ASSERT_NE(settings, nullptr);
    settings->gotoAndStop(2);
    EXPECT_TRUE(app::closeTopLayer(rt()));
    EXPECT_EQ(settings->currentFrame(), 1);

    // the eye window's colour panel, then an unlock dialog over it
    openWindow(1);
    eng::Clip* window = shownWindow();
    ASSERT_NE(window, nullptr);
    tap(window->child("swMc")->child("bt1")->child("btMc"));
    eng::Clip* panel = window->child("swMc") ? findClass(window, "me1c") : nullptr;
    ASSERT_NE(panel, nullptr);
    eng::Clip* locked = panel->child("swMc")->child("bt3");
    ASSERT_NE(locked, nullptr);
    tap(locked);
    ASSERT_NE(main()->dialog(), nullptr) << "a locked colour opens its dialog";

    EXPECT_TRUE(app::closeTopLayer(rt()));
    frames(1);
    EXPECT_EQ(main()->dialog(), nullptr) << "the dialog first";
    EXPECT_NE(findClass(window, "me1c"), nullptr) << "the panel stays";
    EXPECT_TRUE(app::closeTopLayer(rt()));
    frames(1);
    EXPECT_EQ(findClass(window, "me1c"), nullptr);
    EXPECT_FALSE(app::closeTopLayer(rt())) << "a window is no layer: Escape now quits";
    EXPECT_EQ(shownWindow(), window);
}

TEST_F(DesktopKeys, AnAdvertisementCountingDownHoldsEscapeUntilItCanBeClosed) {
    openWindow(1);
    eng::Clip* window = shownWindow();
    tap(window->child("swMc")->child("bt1")->child("btMc"));
    tap(findClass(window, "me1c")->child("swMc")->child("bt3"));
    ASSERT_NE(main()->dialog(), nullptr);
    frames(60);  // the simulated video loads
    eng::Clip* watch = findName(main()->dialog(), "moveBtn");
    ASSERT_NE(watch, nullptr);
    tap(watch->child("btMc") ? watch->child("btMc") : watch);
    eng::Clip* card = findName(run->root(), "simAd");
    ASSERT_NE(card, nullptr) << "the video is shown";

    EXPECT_TRUE(app::closeTopLayer(rt())) << "open, so the game stays";
    EXPECT_NE(findName(run->root(), "simAd"), nullptr) << "but the video cannot be left before its close shows";
    frames(200);  // the countdown ends
    EXPECT_TRUE(app::closeTopLayer(rt()));
    frames(2);
    EXPECT_EQ(findName(run->root(), "simAd"), nullptr);
}

TEST_F(DesktopKeys, TheWheelSwipesTheStripUnderThePointerAndChoosesNothing) {
    openWindow(1);
    eng::Clip* window = shownWindow();
    eng::Clip* row = window->child("swMc");
    ASSERT_NE(row, nullptr);
    const double x0 = row->x();
    eng::Clip* eyes = stage::characterOf(*run->root())->part("meMc");
    const int worn = eyes->currentFrame();

    platform::InputRouter in(rt(), run->app(), run->hooks());
    in.setWindowSize(640, 1138);
    eng::Rect b = row->child("bt5")->bounds();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = static_cast<int>(b.cx());
    e.wheel.mouseY = static_cast<int>(b.cy());
    e.wheel.preciseY = -2;
    in.handle(e);
    rt().drain();
    frames(40);
    EXPECT_LT(row->x(), x0 - platform::InputRouter::kWheelStep) << "moved left and glided on";
    EXPECT_EQ(eyes->currentFrame(), worn);
    EXPECT_EQ(findClass(window, "me5c"), nullptr) << "no panel opened";

    // over the character there is no strip: nothing moves, nothing is touched
    frames(400);  // the glide comes to rest
    const double x1 = row->x();
    e.wheel.mouseX = 320;
    e.wheel.mouseY = 300;
    EXPECT_FALSE(app::stripAt(rt(), 320, 300));
    in.handle(e);
    frames(5);
    EXPECT_NEAR(row->x(), x1, 0.5);
    EXPECT_FALSE(rt().pointerIsDown());
}

TEST_F(DesktopKeys, TheWindowIconIsDrawn) {
    eng::Bitmap icon = run->icon();
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    std::size_t opaque = 0;
    for (auto p : icon.pixels) opaque += (p >> 24) == 255;
    EXPECT_GT(opaque, 64u * 64u / 2);
    EXPECT_EQ(icon.pixels[0] >> 24, 0u) << "round corners are see-through";
}

}  // namespace
