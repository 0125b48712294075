// The desktop's conventions on the real game: Escape closes the topmost layer
// the way the phone's back action does (an advertisement too, a rewarded video
// before its end without the reward), the wheel steps the strip under the
// pointer, the window's icon is drawn.
#include <gtest/gtest.h>
#include <stdlib.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop_hooks.h"
#include "app/desktop_run.h"
#include "platform/desktop_services.h"
#include "platform/sdl_input.h"
#include "platform/sdl_loop.h"
#include "platform/stage_canvas.h"
#include "platform/stage_fit.h"
#include "stage/character.h"
#include "stage/stage.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/strip.h"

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

SDL_Event escape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    return e;
}

SDL_Event click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event fingerAt(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The smallest window a player uses, on a 1366 x 768 screen.
constexpr int kWinW = 388, kWinH = 691;

// The window pixel over a stage point, in the smallest window.
SDL_Point windowPixel(double x, double y) {
    const eng::Rect box = platform::letterbox(kWinW, kWinH);
    return {static_cast<int>(std::lround(box.x + x * box.w / 640)),
            static_cast<int>(std::lround(box.y + y * box.h / 1138))};
}

// The unlock dialog of the eye window's third colour, its rewarded video shown
// and playing: what a player who asked for the video sees.
struct DesktopVideo : DesktopKeys {
    std::string key;  // the colour's unlock key

    platform::SimRewarded* video() {
        return dynamic_cast<platform::SimRewarded*>(main()->rewardedVideoAd.get());
    }
    // the dialog's page: 1 the offer, 2 unlocked, 3 not unlocked
    eng::Clip* dialogItem() {
        eng::Clip* d = main()->dialog();
        return d ? d->child("mMc") : nullptr;
    }
    bool stored() { return stage::openStore(*main())->get(key); }
    void watchVideo() {
        openWindow(1);
        eng::Clip* window = shownWindow();
        ASSERT_NE(window, nullptr);
        tap(window->child("swMc")->child("bt1")->child("btMc"));
        eng::Clip* panel = findClass(window, "me1c");
        ASSERT_NE(panel, nullptr);
        auto* locked = dynamic_cast<wardrobe::LockableButton*>(panel->child("swMc")->child("bt3"));
        ASSERT_NE(locked, nullptr);
        key = locked->key();
        ASSERT_FALSE(stored());
        tap(locked);
        ASSERT_NE(main()->dialog(), nullptr);
        frames(60);  // the simulated video loads
        eng::Clip* watch = findName(main()->dialog(), "moveBtn");
        ASSERT_NE(watch, nullptr);
        tap(watch->child("btMc") ? watch->child("btMc") : watch);
        ASSERT_NE(video(), nullptr);
        ASSERT_NE(video()->overlay(), nullptr) << "the video is shown";
    }
};

// Through the window's own input, in the smallest window: a video left a frame
// before its countdown ends unlocks nothing, and the dialog says so.
TEST_F(DesktopVideo, LeftEarlyByEscapeOrItsCloseMarkItUnlocksNothing) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> (*input)(eng::Rect close);
    };
    const Case cases[] = {
        {"Escape", [](eng::Rect) { return std::vector<SDL_Event>{escape()}; }},
        {"a click on the close mark",
         [](eng::Rect b) {
             const SDL_Point p = windowPixel(b.cx(), b.cy());
             return std::vector<SDL_Event>{click(SDL_MOUSEBUTTONDOWN, p.x, p.y), click(SDL_MOUSEBUTTONUP, p.x, p.y)};
         }},
        {"a finger's tap at the close mark's corner",
         [](eng::Rect b) {
             const SDL_Point p = windowPixel(b.x + 4, b.y + b.h - 4);
             const float x = float(p.x) / kWinW, y = float(p.y) / kWinH;
             return std::vector<SDL_Event>{fingerAt(SDL_FINGERDOWN, x, y), fingerAt(SDL_FINGERUP, x, y)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watchVideo();
        frames(149);  // the countdown's last frame before it ends
        ASSERT_EQ(video()->secondsLeft(), 1);
        platform::InputRouter in(rt(), run->app(), run->hooks());
        in.setWindowSize(kWinW, kWinH);
        ASSERT_NE(video()->closeButton(), nullptr);
        ASSERT_TRUE(video()->closeButton()->visible());
        for (const SDL_Event& e : c.input(video()->closeButton()->bounds())) {
            EXPECT_TRUE(in.handle(e)) << "the game stays";
        }
        EXPECT_EQ(findName(run->root(), "simAd"), nullptr) << "closed at once";
        frames(1);
        ASSERT_NE(dialogItem(), nullptr) << "the dialog stays";
        EXPECT_EQ(dialogItem()->currentFrame(), 3) << "not unlocked";
        frames(200);  // well past where the countdown would have ended
        EXPECT_EQ(dialogItem()->currentFrame(), 3);
        EXPECT_FALSE(stored());

        // the dialog and the panel close as ever; the next round watches the next video
        EXPECT_TRUE(in.handle(escape()));
        frames(1);
        EXPECT_EQ(main()->dialog(), nullptr);
        EXPECT_TRUE(in.handle(escape()));
        frames(1);
    }
}

TEST_F(DesktopVideo, WatchedToTheEndItUnlocksThenClosesByEscape) {
    watchVideo();
    frames(200);  // the countdown ends untouched
    EXPECT_TRUE(stored()) << "the reward came at the countdown's end";
    ASSERT_NE(findName(run->root(), "simAd"), nullptr) << "the video stays until closed";
    platform::InputRouter in(rt(), run->app(), run->hooks());
    in.setWindowSize(kWinW, kWinH);
    EXPECT_TRUE(in.handle(escape()));
    EXPECT_EQ(findName(run->root(), "simAd"), nullptr);
    frames(1);
    ASSERT_NE(dialogItem(), nullptr);
    EXPECT_EQ(dialogItem()->currentFrame(), 2) << "unlocked";
}

// The interstitial, which has no countdown, closes by Escape from the start.
TEST_F(DesktopKeys, EscapeClosesTheInterstitialAtOnce) {
    frames(60);  // the interstitial loads
    for (int tab : {1, 2, 3}) openWindow(tab);
    frames(40);  // the lead-in
    eng::Clip* card = findName(run->root(), "simAd");
    ASSERT_NE(card, nullptr) << "the third change of window brings the interstitial";
    ASSERT_NE(card->child("close"), nullptr);
    EXPECT_TRUE(card->child("close")->visible());
    EXPECT_EQ(card->child("countdown"), nullptr);
    platform::InputRouter in(rt(), run->app(), run->hooks());
    EXPECT_TRUE(in.handle(escape()));
    EXPECT_EQ(findName(run->root(), "simAd"), nullptr);
}

SDL_Event notch(double x, double y, float dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = static_cast<int>(x);
    e.wheel.mouseY = static_cast<int>(y);
    e.wheel.preciseY = dy;
    return e;
}

TEST_F(DesktopKeys, TheWheelStepsTheStripUnderThePointerATileANotchAndChoosesNothing) {
    openWindow(1);
    eng::Clip* window = shownWindow();
    eng::Clip* row = window->child("swMc");
    ASSERT_NE(row, nullptr);
    auto* strip = dynamic_cast<wardrobe::StripContainer*>(window);
    ASSERT_NE(strip, nullptr);
    const double x0 = row->x();
    eng::Clip* eyes = stage::characterOf(*run->root())->part("meMc");
    const int worn = eyes->currentFrame();
    platform::InputRouter in(rt(), run->app(), run->hooks());
    in.setWindowSize(640, 1138);
    const eng::Rect b = row->child("bt5")->bounds();
    const double step = row->child("bt2")->x() - row->child("bt1")->x();
    EXPECT_NEAR(app::tileOf(*row), step, 1e-6);

    // one notch: a tile along, eased in a few frames, then at rest for good
    in.handle(notch(b.cx(), b.cy(), -1));
    frames(1);
    EXPECT_LT(row->x(), x0) << "on its way at once";
    EXPECT_GT(row->x(), x0 - step);
    frames(12);
    EXPECT_EQ(row->x(), std::round(x0 - step));
    frames(150);
    EXPECT_EQ(row->x(), std::round(x0 - step)) << "no glide after it";
    EXPECT_FALSE(rt().pointerIsDown());
    EXPECT_EQ(eyes->currentFrame(), worn);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(findClass(window, "me" + std::to_string(k) + "c"), nullptr) << "no panel opened";

    // notches in quick succession add up; past the end the row stops at its bound
    for (int i = 0; i < 3; ++i) in.handle(notch(b.cx(), b.cy(), -1));
    frames(15);
    EXPECT_NEAR(row->x(), std::max<double>(x0 - 4 * step, strip->bottm), 1.0);
    for (int i = 0; i < 40; ++i) in.handle(notch(b.cx(), b.cy(), -1));
    frames(20);
    EXPECT_EQ(row->x(), strip->bottm);
    for (int i = 0; i < 40; ++i) in.handle(notch(b.cx(), b.cy(), 1));
    frames(20);
    EXPECT_EQ(row->x(), strip->top);

    // over the character there is no strip: nothing moves, nothing is touched
    in.handle(notch(320, 300, -1));
    EXPECT_FALSE(app::stripAt(rt(), 320, 300));
    frames(5);
    EXPECT_EQ(row->x(), strip->top);
    EXPECT_FALSE(rt().pointerIsDown());
}

// A click just after a notch, while the strip still moves or once it rests,
// chooses the button under the pointer: the design tab opens its panel.
TEST_F(DesktopKeys, AClickJustAfterANotchChoosesTheButtonUnderThePointer) {
    for (int wait : {0, 1, 3, 30}) {
        SCOPED_TRACE("clicked " + std::to_string(wait) + " frames after the notch");
        openWindow(1);
        eng::Clip* window = shownWindow();
        eng::Clip* row = window->child("swMc");
        ASSERT_NE(row, nullptr);
        for (int k = 1; k <= 12; ++k) ASSERT_EQ(findClass(window, "me" + std::to_string(k) + "c"), nullptr);
        platform::InputRouter in(rt(), run->app(), run->hooks());
        in.setWindowSize(640, 1138);
        const eng::Rect b = row->child("bt4")->bounds();
        in.handle(notch(b.cx(), b.cy(), -1));
        frames(wait);
        // the player aims at a button, not at the gap between two
        std::string tab;
        double px = b.cx();
        for (int d = 0; d < 60 && tab.rfind("bt", 0) != 0; d += 5) {
            px = b.cx() + (d % 10 == 0 ? d / 2 : -d / 2);
            tab.clear();
            for (const eng::Clip* c = rt().hitTarget(px, b.cy()); c && c != row; c = c->parent()) tab = c->name();
        }
        ASSERT_EQ(tab.rfind("bt", 0), 0u) << "a button lies under the pointer";
        const double x = row->x();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(px);
        e.button.y = static_cast<int>(b.cy());
        in.handle(e);
        frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        in.handle(e);
        rt().drain();
        frames(2);
        EXPECT_NE(findClass(window, "me" + tab.substr(2) + "c"), nullptr) << "its panel opened";
        // the finger's own release may then settle it on a whole pixel
        EXPECT_NEAR(row->x(), x, 1.0) << "the press stopped the strip where it was";
        // closed again for the next round
        EXPECT_TRUE(app::closeTopLayer(rt()));
        frames(2);
    }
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
