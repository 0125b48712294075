/*
 * Checks what lies between an SDL window and the game: how window points map to the 640 x 1138
 * stage, how SDL events become pointer, focus, wheel and quit signals, what is drawn, and how
 * on-screen notices are worded, laid out and timed. Events are built by hand and fed to an
 * InputRouter, which passes them to a runtime whose listeners write a text log for comparison.
 * Pointer input is heard inside the router's call, while activation notices wait in the runtime's
 * queue until it is drained. Pictures are rendered into memory and compared pixel by pixel.
 */
#include "platform/sdl_window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "platform/desktop_app.h"
#include "platform/sdl_input.h"
#include "platform/sdl_loop.h"
#include "platform/sdl_x11.h"
#include "platform/stage_canvas.h"
#include "platform/stage_fit.h"
#include "platform/stage_notice.h"
#include "platform/vector_drawer.h"
#include "stage/character.h"
#include "stage/stage.h"
#include "game_fixture.h"

namespace {

using platform::letterbox;
using platform::mapWindowToStage;

// ---- mapping ---------------------------------------------------------------------

struct BoxCase {
    int w, h;
    // The expected box in window pixels: left, top, width and height.
    double x, y, bw, bh;
};

// The smaller of the two ratios sets the scale and the rest is split evenly. For 1600 x 900 the
// scale is 900 / 1138 = 0.79086, the width is 640 times that, 506.151, and the left bar is (1600 -
// 506.151) / 2 = 546.924. For 600 x 1600 the width decides with 0.9375, leaving 266.5625 above and
// below.
TEST(SdlWindowMapping, LetterboxFitsTheStageAndCentresIt) {
    const BoxCase cases[] = {
        {640, 1138, 0, 0, 640, 1138},                    // exact
        {320, 569, 0, 0, 320, 569},                      // half size
        {1600, 900, 546.92443, 0, 506.15114, 900},       // wide: bars left and right
        {600, 1600, 0, 266.5625, 600, 1066.875},         // tall: bars top and bottom
        {1280, 2276, 0, 0, 1280, 2276},                  // double size
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Rect r = letterbox(c.w, c.h);
        EXPECT_NEAR(r.x, c.x, 1e-4);
        EXPECT_NEAR(r.y, c.y, 1e-4);
        EXPECT_NEAR(r.w, c.bw, 1e-4);
        EXPECT_NEAR(r.h, c.bh, 1e-4);
        EXPECT_NEAR(r.w / r.h, 640.0 / 1138.0, 1e-9);  // aspect kept
    }
}

TEST(SdlWindowMapping, TheStageIsDrawnAtTheScaleThatFits) {
    struct Case {
        int w, h;
        double scale;
        int pw, ph;
    };
    const Case cases[] = {
        {640, 1138, 1, 640, 1138},
        {388, 691, 388.0 / 640, 388, 690},          // a 1366 x 768 screen's window
        {1920, 1080, 1080.0 / 1138, 607, 1080},     // fullscreen there: bars left and right
        {1400, 1400, 1400.0 / 1138, 787, 1400},
        {2560, 2560, 2560.0 / 1138, 1440, 2560},    // double density
        {100000, 100000, 4, 2560, 4552},            // capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(platform::fitScale(c.w, c.h), c.scale, 1e-9);
        // The scale stays exact and only the picture's size is rounded. A 388 x 691 window is
        // limited by its width, 388 / 640 = 0.60625, and 1138 times that is 689.91, so 690 rows.
        // For 1920 x 1080 the width is 607.38, so 607.
        const platform::PixelSize px = platform::stagePixels(platform::fitScale(c.w, c.h));
        EXPECT_EQ(px.w, c.pw);
        EXPECT_EQ(px.h, c.ph);
        // Rounding may go up, as from 689.91 to 690, but the picture must still fit the window.
        EXPECT_LE(px.w, c.w);
        EXPECT_LE(px.h, c.h);
    }
    EXPECT_EQ(platform::fitScale(0, 500), 0);
    // At this scale the width would round to 0; a picture has at least one pixel.
    EXPECT_EQ(platform::stagePixels(1e-6).w, 1);
}

TEST(SdlWindowMapping, WindowWithoutAreaHasNoStage) {
    for (auto [w, h] : {std::pair{0, 0}, {0, 500}, {500, 0}, {-5, 100}}) {
        EXPECT_TRUE(letterbox(w, h).empty());
        auto p = mapWindowToStage(w, h, 10, 10);
        // Whatever point comes back must lie off the stage, so that no press can land on it.
        // Written as the negation of being inside, the check also accepts a NaN, for which every
        // comparison is false.
        EXPECT_FALSE(p.x >= 0 && p.x <= 640 && p.y >= 0 && p.y <= 1138);
    }
}

// The bars' colour as the X server's pixel for the window's background, on the
// visuals a desktop offers: each channel scaled to its mask, in its place.
TEST(SdlWindowBackground, TheBarsColourIsAPixelOfTheWindowsVisual) {
    struct Case {
        const char* visual;
        unsigned long red, green, blue, pixel;
    };
    // The first row has the plain red, green and blue layout, so its pixel shows the colour
    // itself: 0x18, 0x14, 0x1c. In the 5-6-5 row, green 0x14 is 20 of 255, which is 4.9 of 63 and
    // so 5, then shifted by 5 to its mask. In the 30-bit row, red 24 of 255 becomes 96 of 1023,
    // which is 0x60.
    const Case cases[] = {
        {"24 bits, red high", 0xff0000, 0x00ff00, 0x0000ff, 0x18141c},
        {"24 bits, blue high", 0x0000ff, 0x00ff00, 0xff0000, 0x1c1418},
        {"30 bits", 0x3ff00000, 0x000ffc00, 0x000003ff, (0x060ul << 20) | (0x050ul << 10) | 0x070},
        {"16 bits, 5-6-5", 0xf800, 0x07e0, 0x001f, (3ul << 11) | (5ul << 5) | 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::visualPixel(platform::kBarColour, c.red, c.green, c.blue), c.pixel) << c.visual;
    }
    // The input has its top byte set as well; nothing of that byte may leak outside the masks.
    EXPECT_EQ(platform::visualPixel(0xffffffff, 0xf800, 0x07e0, 0x001f), 0xffffu) << "white fills every bit of the masks";
}

struct PointCase {
    const char* what;
    int w, h;
    // The window point first, then the stage point expected for it.
    double x, y, sx, sy;
};

TEST(SdlWindowMapping, WindowPointsMapToStagePoints) {
    const PointCase cases[] = {
        {"exact: origin", 640, 1138, 0, 0, 0, 0},
        {"exact: identity", 640, 1138, 123.5, 1000.25, 123.5, 1000.25},
        {"half: centre", 320, 569, 160, 284.5, 320, 569},
        {"half: doubled", 320, 569, 10, 20, 20, 40},
        {"wide: centre", 1600, 900, 800, 450, 320, 569},
        {"wide: stage's top left", 1600, 900, 546.9244288, 0, 0, 0},
        {"wide: stage's bottom right", 1600, 900, 1053.0755712, 900, 640, 1138},
        {"wide: left bar", 1600, 900, 10, 450, -678.91111, 569},
        {"wide: right bar", 1600, 900, 1590, 450, 1318.91111, 569},
        {"tall: centre", 600, 1600, 300, 800, 320, 569},
        {"tall: stage's top left", 600, 1600, 0, 266.5625, 0, 0},
        {"tall: top bar", 600, 1600, 300, 10, 320, -273.66667},
        {"tall: bottom bar", 600, 1600, 300, 1590, 320, 1411.66667},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the box's corner away, then divides by the scale. In the 1600 x 900 window x = 10
        // gives (10 - 546.924) / 0.79086 = -678.911. Points on the bars are not clamped to the
        // edge, so a press there cannot hit something at the stage's border.
        auto p = mapWindowToStage(c.w, c.h, c.x, c.y);
        EXPECT_NEAR(p.x, c.sx, 1e-3);
        EXPECT_NEAR(p.y, c.sy, 1e-3);
    }
}

// ---- input ---------------------------------------------------------------------------

// A runtime whose root is one clip covering the stage, logging the pointer as
// the game would hear it.
struct Pad {
    // Declared first and so destroyed last, since the runtime below is built on its services.
    eng::FakeServices fakes;
    std::unique_ptr<eng::Runtime> rt;
    eng::ClipPtr root;
    std::vector<std::string> log;
    // The lambdas capture this, and the constructor registers the addresses of these members. A
    // Pad therefore has to stay where it was built.
    std::function<void(eng::Event&)> onDown = [this](eng::Event& e) { note("down", e); };
    std::function<void(eng::Event&)> onMove = [this](eng::Event& e) { note("move", e); };
    std::function<void(eng::Event&)> onUp = [this](eng::Event& e) { note("up", e); };
    std::function<void()> onActivate = [this] { log.push_back("activate"); };
    std::function<void()> onDeactivate = [this] { log.push_back("deactivate"); };
    platform::DesktopApp app{"app.test"};

    Pad() {
        rt = std::make_unique<eng::Runtime>(fakes.services());
        // Runtime and fakes need each other: the runtime is built from the fakes' services, and
        // only then can the fakes be given the runtime.
        fakes.bind(rt.get());
        app.bind(rt.get());
        eng::ClipArt art;
        eng::FrameArt f;
        eng::Shape s;
        // The shape covers the whole stage, so a press anywhere on it hits the root. The rendering
        // tests also rely on it as a plain black picture.
        s.r = {0, 0, 640, 1138};
        f.shapes.push_back(s);
        art.frames.push_back(f);
        rt->library().setArt("pad", art);
        root = rt->create("pad");
        rt->setRoot(root);
        root->on(eng::Ev::MouseDown, eng::callable(&onDown));
        root->on(eng::Ev::MouseMove, eng::callable(&onMove));
        // Releases are heard on the stage and not on the root, so one that happens outside the
        // root's area, at -1 -1, still reaches the log.
        rt->stage().on(eng::Ev::MouseUp, eng::callable(&onUp));
        app.on(eng::Ev::Activate, eng::callable(&onActivate));
        app.on(eng::Ev::Deactivate, eng::callable(&onDeactivate));
    }
    ~Pad() {
        // Taken off by the same addresses they were added with, while the app and the functions
        // both still exist.
        app.off(eng::Ev::Activate, eng::callable(&onActivate));
        app.off(eng::Ev::Deactivate, eng::callable(&onDeactivate));
    }
    void note(const char* what, const eng::Event& e) {
        // Rounded to whole numbers so that the expected logs can be short literals: 850 in the
        // wide window is 383.2 on the stage and is noted as 383.
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(std::lround(e.stageX))) + " " +
                      std::to_string(static_cast<int>(std::lround(e.stageY))));
    }
};

// Motion and button events use different members of SDL's event union, so the coordinates have to
// go into the one that the type selects. Passing SDL_TOUCH_MOUSEID as which marks an event that
// SDL derived from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window, not pixels. In the 1600 x 900 window y = 0.25 is
// 225 pixels, which is 284.5 on the stage and is logged as 285.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The events are fed in order, and the list of lines heard is the whole log: anything extra fails
// the case as much as anything missing.
struct InputCase {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> heard;
};

TEST(SdlWindowInput, EventsReachTheRuntimeInStageCoordinates) {
    // A release at another point than the last one is heard as a move first, then as the up: in
    // the first case the button goes up at y = 900 after a motion at 450, which gives move 383
    // 1138 before up 383 1138. Losing focus uses the same order with the point -1 -1, which is off
    // the stage. The real release that follows it then finds no press to end and is not heard.
    const InputCase cases[] = {
        {"mouse press, drag and release in a wide window",
         {mouse(SDL_MOUSEBUTTONDOWN, 800, 450), mouse(SDL_MOUSEMOTION, 850, 450), mouse(SDL_MOUSEBUTTONUP, 850, 900)},
         {"down 320 569", "move 383 569", "move 383 1138", "up 383 1138"}},
        {"motion without a press is not heard",
         {mouse(SDL_MOUSEMOTION, 800, 450), mouse(SDL_MOUSEBUTTONUP, 800, 450)},
         {}},
        {"other buttons do not press",
         {mouse(SDL_MOUSEBUTTONDOWN, 800, 450, 0, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEMOTION, 810, 450)},
         {}},
        // SDL sends the mouse events it makes up from a touch just before the touch's own
        {"the mouse SDL makes from a touch is ignored; the touch itself counts",
         {mouse(SDL_MOUSEBUTTONDOWN, 700, 450, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 0.5f, 0.5f),
          mouse(SDL_MOUSEMOTION, 900, 450, SDL_TOUCH_MOUSEID), finger(SDL_FINGERMOTION, 0.5f, 0.25f),
          mouse(SDL_MOUSEBUTTONUP, 900, 225, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 0.5f, 0.25f)},
         {"down 320 569", "move 320 285", "up 320 285"}},
        {"a press SDL made up from a touch is no press of its own",
         {mouse(SDL_MOUSEBUTTONDOWN, 700, 450, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEBUTTONUP, 700, 450, SDL_TOUCH_MOUSEID)},
         {}},
        {"a second finger neither presses nor moves nor lifts",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), finger(SDL_FINGERDOWN, 0.4f, 0.5f, 2),
          finger(SDL_FINGERMOTION, 0.4f, 0.6f, 2), finger(SDL_FINGERUP, 0.4f, 0.6f, 2),
          finger(SDL_FINGERUP, 0.5f, 0.5f, 1)},
         {"down 320 569", "up 320 569"}},
        {"the touches SDL makes from the mouse are ignored",
         {finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID), finger(SDL_FINGERUP, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID),
          mouse(SDL_MOUSEBUTTONDOWN, 800, 450), mouse(SDL_MOUSEBUTTONUP, 800, 450)},
         {"down 320 569", "up 320 569"}},
        {"a finger while the mouse is down is ignored",
         {mouse(SDL_MOUSEBUTTONDOWN, 800, 450), finger(SDL_FINGERDOWN, 0.1f, 0.1f), finger(SDL_FINGERUP, 0.1f, 0.1f),
          mouse(SDL_MOUSEBUTTONUP, 800, 450)},
         {"down 320 569", "up 320 569"}},
        {"losing focus mid-press lifts the finger off the stage, then deactivates",
         {mouse(SDL_MOUSEBUTTONDOWN, 800, 450), window(SDL_WINDOWEVENT_FOCUS_LOST),
          mouse(SDL_MOUSEBUTTONUP, 800, 450), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"down 320 569", "move -1 -1", "up -1 -1", "deactivate", "activate"}},
        {"minimising deactivates once, restoring activates once",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"deactivate", "activate"}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.what);
        Pad pad;
        // A new pad and router for each case, so that no held button, finger or focus state
        // carries over.
        platform::InputRouter in(*pad.rt, pad.app);
        in.setWindowSize(1600, 900);
        for (const SDL_Event& e : c.events) {
            EXPECT_TRUE(in.handle(e));
            // Drained after each event because activation and deactivation are only queued by
            // handle; this puts them into the log in the order of the events.
            pad.rt->drain();
        }
        EXPECT_EQ(pad.log, c.heard);
        // However the press began or was broken off, no case may leave the pointer held.
        EXPECT_FALSE(pad.rt->pointerIsDown());
    }
}

TEST(SdlWindowInput, ResizingChangesTheMapping) {
    Pad pad;
    platform::InputRouter in(*pad.rt, pad.app);
    in.setWindowSize(1600, 900);
    SDL_Event resize = window(SDL_WINDOWEVENT_SIZE_CHANGED);
    // SDL carries the new width and height in these two fields. At 320 x 569 the scale is one
    // half, so the press at 10 20 lands at 20 40; with the old size it would have fallen on the
    // left bar.
    resize.window.data1 = 320;
    resize.window.data2 = 569;
    in.handle(resize);
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // The log is read without a drain, so this also checks that a press reaches the game inside
    // handle.
    EXPECT_EQ(pad.log, std::vector<std::string>{"down 20 40"});
}

TEST(SdlWindowInput, QuitRequests) {
    Pad pad;
    // Built without hooks, so there is nothing for Escape to close and it ends the game at once. A
    // false result from handle is the signal to quit.
    platform::InputRouter in(*pad.rt, pad.app);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event other = esc;
    other.key.keysym.sym = SDLK_SPACE;
    EXPECT_FALSE(in.handle(quit));
    EXPECT_FALSE(in.handle(esc));
    EXPECT_FALSE(in.handle(window(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(in.handle(other));
}

// A nonzero repeat marks a key press that the keyboard repeats while the key is held down.
SDL_Event keyDown(SDL_Keycode k, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Fills only the fractional scroll amounts and leaves the whole-number ones at 0, so a router that
// read the latter would see no scroll.
SDL_Event wheelAt(int x, int y, float dx, float dy, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    e.wheel.direction = direction;
    return e;
}

TEST(SdlWindowInput, EscapeClosesTheTopLayerAndQuitsOnlyWhenNothingIsOpen) {
    Pad pad;
    int open = 2;
    platform::DesktopHooks hooks;
    // Stands for two open layers. Each call takes one off and says whether there was one: 2 and 1
    // give true, 0 gives false. The count of -1 checked below means exactly three calls, so the
    // repeated key never asked.
    hooks.back = [&] { return open-- > 0; };
    platform::InputRouter in(*pad.rt, pad.app, hooks);
    EXPECT_TRUE(in.handle(keyDown(SDLK_ESCAPE)));
    EXPECT_TRUE(in.handle(keyDown(SDLK_ESCAPE, KMOD_NONE, 1))) << "a held key does not repeat the back action";
    EXPECT_TRUE(in.handle(keyDown(SDLK_ESCAPE)));
    EXPECT_FALSE(in.handle(keyDown(SDLK_ESCAPE))) << "nothing open: the game ends";
    EXPECT_EQ(open, -1);

    // a press held while Escape comes is lifted off the stage, choosing nothing
    open = 1;
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 320, 569));
    EXPECT_TRUE(in.handle(keyDown(SDLK_ESCAPE)));
    // Escape was used up by the one open layer, yet the held press has to end too, or the later
    // release would act on what lies under the closed layer.
    EXPECT_FALSE(pad.rt->pointerIsDown());
}

TEST(SdlWindowInput, F11AndAltEnterToggleFullscreen) {
    Pad pad;
    platform::InputRouter in(*pad.rt, pad.app);
    EXPECT_FALSE(in.takeFullscreenToggle());
    for (const SDL_Event& e : {keyDown(SDLK_F11), keyDown(SDLK_RETURN, KMOD_LALT), keyDown(SDLK_KP_ENTER, KMOD_RALT)}) {
        EXPECT_TRUE(in.handle(e));
        // Reading the request also clears it, which is why the second read in the same round is
        // false.
        EXPECT_TRUE(in.takeFullscreenToggle());
        EXPECT_FALSE(in.takeFullscreenToggle()) << "once per press";
    }
    // Return without Alt, a held F11 and an unrelated key ask for nothing, and none of them ends
    // the game.
    for (const SDL_Event& e : {keyDown(SDLK_RETURN), keyDown(SDLK_F11, KMOD_NONE, 1), keyDown(SDLK_F10)}) {
        EXPECT_TRUE(in.handle(e));
        EXPECT_FALSE(in.takeFullscreenToggle());
    }
}

TEST(SdlWindowInput, TheWheelStepsTheStripUnderThePointerAndPressesNothing) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> steps;  // the strip's steps asked for: "x y tiles"
        std::vector<std::string> heard;  // what the game heard of the pointer
        int w = 640, h = 1138;           // the window
    };
    // The sign is what matters: a notch down, -1, steps by -1, and a flipped sideways scroll keeps
    // the sign of its own amount. Amounts are passed on as they are, so two notches make one
    // request for two tiles and a quarter of a notch makes a quarter of a tile.
    const Case cases[] = {
        {"a notch down brings what lies to the right: the strip steps left a tile", {wheelAt(320, 569, 0, -1)},
         {"320 569 -1"}, {}},
        {"a notch up steps it right", {wheelAt(320, 569, 0, 1)}, {"320 569 1"}, {}},
        {"two notches at once, two tiles", {wheelAt(320, 569, 0, -2)}, {"320 569 -2"}, {}},
        {"a touchpad's sideways scroll, flipped, by as much as it scrolls",
         {wheelAt(100, 100, -0.25f, 0, SDL_MOUSEWHEEL_FLIPPED), wheelAt(100, 100, 0.5f, 0, SDL_MOUSEWHEEL_FLIPPED)},
         {"100 100 -0.25", "100 100 0.5"},
         {}},
        {"in a wide window, at the stage point under the pointer", {wheelAt(800, 450, 0, -1)}, {"320 569 -1"}, {}, 1600, 900},
        {"no scroll at all: nothing", {wheelAt(320, 569, 0, 0)}, {}, {}},
        {"not over a strip: nothing moves", {wheelAt(10, 10, 0, -3)}, {"10 10 -3"}, {}},
        {"while a button is held: nothing",
         {mouse(SDL_MOUSEBUTTONDOWN, 320, 569), wheelAt(320, 569, 0, -3), mouse(SDL_MOUSEBUTTONUP, 320, 569)},
         {},
         {"down 320 569", "up 320 569"}},
    };
    // Rounds to hundredths before printing, so that a point mapped to something like 319.9999
    // still compares as 320.
    auto text = [](double v) {
        std::ostringstream o;
        o << std::round(v * 100) / 100;
        return o.str();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pad pad;
        std::vector<std::string> steps;
        platform::DesktopHooks hooks;
        // Writes down every request, also those it then turns down. Points at 50 or less count as
        // lying beside the strip, so the case at 10 10 shows that the hook was asked and that
        // nothing else happened after its refusal.
        hooks.scroll = [&](double x, double y, double tiles) {
            steps.push_back(text(x) + " " + text(y) + " " + text(tiles));
            return x > 50 && y > 50;
        };
        platform::InputRouter in(*pad.rt, pad.app, hooks);
        in.setWindowSize(c.w, c.h);
        for (const SDL_Event& e : c.events) EXPECT_TRUE(in.handle(e));
        pad.rt->drain();
        EXPECT_EQ(steps, c.steps);
        // The wheel must never show up in the pointer log, and a scroll during a press must leave
        // that press to end in its own place.
        EXPECT_EQ(pad.log, c.heard);
        EXPECT_FALSE(pad.rt->pointerIsDown());
    }
}

// ---- application ------------------------------------------------------------------------

TEST(SdlWindowApp, FocusChangesAreDeduplicatedAndQueued) {
    // The letters are calls made one after the other with no drain between them. In dadd all four
    // come before anything is delivered and three notices still result, so a call is compared with
    // the last state asked for, not with the last one heard.
    struct Case {
        const char* calls;  // a: activate, d: deactivate
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a", {}},  // the game starts active
        {"dd", {"deactivate"}},
        {"dadd", {"deactivate", "activate", "deactivate"}},
        {"ddaa", {"deactivate", "activate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        Pad pad;
        for (const char* p = c.calls; *p; ++p) {
            if (*p == 'a') pad.app.activate();
            if (*p == 'd') pad.app.deactivate();
        }
        // Nothing is heard before the drain, so a listener never runs in the middle of a call to
        // activate or deactivate.
        EXPECT_TRUE(pad.log.empty()) << "heard inside the call";
        pad.rt->drain();
        EXPECT_EQ(pad.log, c.heard);
    }
}

TEST(SdlWindowApp, NoticeQueuedAfterTheAppIsGoneDoesNothing) {
    Pad pad;
    auto app = std::make_unique<platform::DesktopApp>("x", pad.rt.get());
    app->deactivate();
    // The notice is already in the queue of a runtime that lives on, so the queued work has to
    // find out by itself that its app is gone.
    app.reset();
    pad.rt->drain();  // must not reach the destroyed object
    EXPECT_EQ(pad.app.applicationId(), "app.test");
    platform::NoWebView web;
    EXPECT_FALSE(web.supported());
    // A caller that skips the check of supported gets null here and not a dummy view.
    EXPECT_EQ(web.create(), nullptr);
}

// ---- rendering ------------------------------------------------------------------------------

using testgame::Game;

TEST(SdlWindowScreenshot, StartScreenIsNotBlank) {
    Game g;
    platform::StageCanvas canvas;
    const eng::Bitmap& b = canvas.render(g.root.get());
    ASSERT_EQ(b.width, 640);
    ASSERT_EQ(b.height, 1138);
    std::set<std::uint32_t> colours(b.pixels.begin(), b.pixels.end());
    EXPECT_GE(colours.size(), 8u);
    std::size_t backdrop = 0;
    // Each comparison adds 0 or 1. Less than half of the picture may be bare backdrop, which
    // catches a scene that draws a few coloured spots and little else.
    for (auto p : b.pixels) backdrop += p == platform::StageCanvas::kBackdrop;
    EXPECT_LT(backdrop, b.pixels.size() / 2);
}

// Where a clip's drawing lands on the stage, touchable or not (the character's
// art takes no touches, so its bounds() are empty).
eng::Rect drawnBounds(const eng::Clip& c, const eng::Transform& parent = {}) {
    eng::Rect r;
    // A hidden clip hides its children as well, so the whole branch adds nothing.
    if (!c.visible()) return r;
    // Goes from the clip's own space to its parent's and on to the stage. The result is handed
    // down as the parent of each child, so all the rectangles joined here are in stage
    // coordinates.
    eng::Transform t = c.localTransform().then(parent);
    for (const eng::Shape& s : c.shapes()) r = r.united(t.apply(s.r));
    for (const eng::Shape& s : c.extraShapes()) r = r.united(t.apply(s.r));
    for (const auto& ch : c.children()) r = r.united(drawnBounds(*ch, t));
    return r;
}

TEST(SdlWindowScreenshot, HairColourChangesTheCharacterOnly) {
    Game g;
    auto* kyara = stage::characterOf(*g.root);
    ASSERT_NE(kyara, nullptr);
    platform::StageCanvas canvas;
    // Kept as a copy, so that the second render into the same canvas cannot change it.
    eng::Bitmap before = canvas.render(g.root.get());
    kyara->hc = 7;
    // Setting the number alone is not enough for the picture; this call applies it to the
    // character's clips.
    kyara->hcset();
    const eng::Bitmap& after = canvas.render(g.root.get());

    // Starts from the parent's transform because drawnBounds adds the character's own; passing the
    // character's global transform would apply that twice.
    eng::Rect box = drawnBounds(*kyara, kyara->parent()->globalTransform());
    ASSERT_FALSE(box.empty());
    std::size_t inside = 0, outside = 0;
    for (int y = 0; y < 1138; ++y) {
        for (int x = 0; x < 640; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            if (before.pixels[i] == after.pixels[i]) continue;
            // Pixel x covers the span from x to x + 1, and the box has fractional edges. A pixel
            // that only touches the box counts as inside, so smoothed edges are not taken for
            // changes elsewhere.
            bool in = x + 1 >= box.x && x <= box.right() && y + 1 >= box.y && y <= box.bottom();
            ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 1000u);
    EXPECT_EQ(outside, 0u);
}

// After the first interstitial the lead-in's clips stay on their second frames
// for the rest of the run: nothing of them may show on the floor.
TEST(SdlWindowScreenshot, TheLeadInsMarksLeaveNothingOnTheStage) {
    Game g;
    platform::StageCanvas canvas;
    const eng::Bitmap before = canvas.render(g.root.get());
    eng::Clip* lo = g.root->mainClip()->child("mm")->child("loMc");
    ASSERT_NE(lo, nullptr);
    lo->gotoAndStop(2);
    ASSERT_NE(lo->child("cmm"), nullptr);
    // Looked up after the outer clip has moved to its second frame, so it is the child present on
    // that frame that is set.
    lo->child("cmm")->gotoAndStop(2);
    // Compares the whole picture, so a single stray pixel anywhere on the stage fails it.
    EXPECT_EQ(canvas.render(g.root.get()).pixels, before.pixels);
}

TEST(SdlWindowScreenshot, EachRenderStartsFromTheBackdrop) {
    Pad pad;  // one full-stage rect, black
    platform::StageCanvas canvas;
    // Index 100 is in the top row. With the root visible it shows the pad's opaque black, which
    // makes sure that the later backdrop pixels really replaced something.
    EXPECT_EQ(canvas.render(pad.root.get()).pixels[100], 0xff000000u);
    pad.root->setVisible(false);
    const eng::Bitmap& b = canvas.render(pad.root.get());
    for (auto p : b.pixels) ASSERT_EQ(p, platform::StageCanvas::kBackdrop);
    // Without a root there is nothing to draw, but the picture still has to be cleared to the
    // backdrop.
    canvas.render(nullptr);
    EXPECT_EQ(canvas.bitmap().pixels.front(), platform::StageCanvas::kBackdrop);
}

// ---- notice ----------------------------------------------------------------------------------

bool wholeCodePoints(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Reads the length of a UTF-8 sequence from the top bits of its first byte: 110 means two
        // bytes, 1110 three and 11110 four. The byte e3 shifted right by 4 is 14, so three bytes.
        // A result of 0 stands for a byte that cannot start a character, such as the tail of one
        // that was cut in two.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The second condition catches a character whose last bytes were cut off at the end of the
        // line.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            // Each following byte has to have the form 10xxxxxx.
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// Puts one space between lines, so a phrase can be searched for wherever it was wrapped. A long
// word cut across two lines gets a space inside it too.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
}

TEST(SdlWindowNotice, PathsShowTheirLastFoldersFromHome) {
    const std::string home = "/home/player";
    struct Case {
        std::string message, shown;
    };
    // Lengths are counted in characters: 40 still fit and 42 do not. The store's path with its
    // last two folders would be 1 + 1 + 16 + 1 + 23 = 42, so only the file name stays, while the
    // path ending in data/dressup comes to 38 and keeps both folders. A web address within the
    // limit keeps its scheme; the one of 43 characters drops it and then fits with 35.
    const Case cases[] = {
        {"short", "short"},
        {"shared: /home/player/Pictures/a.png and /home/player/Pictures/a.txt", "shared: ~/Pictures/a.png and ~/Pictures/a.txt"},
        // only the home folder itself, not one whose name starts the same
        {"/home/playerx/a.png /home/player", "/home/playerx/a.png ~"},
        // too long: its last folders that fit, the last one whole in any case
        {"store: cannot use /home/player/.local/share/app.dressup.game/app.dressup.game.sqlite (full).",
         "store: cannot use \u2026/app.dressup.game.sqlite (full)."},
        {"(/var/tmp/dressup-notice/data/dressup/app.dressup.game.sqlite),",
         "(\u2026/data/dressup/app.dressup.game.sqlite),"},
        {"/srv/" + std::string(50, 'a') + "/", "\u2026/" + std::string(50, 'a')},
        // an address: without its scheme, then as its host and last part; a
        // word with a slash inside is neither
        {"https://example.com/a.html and/or", "https://example.com/a.html and/or"},
        {"https://www.example.com/privacy-policy.html:", "www.example.com/privacy-policy.html:"},
        {"https://www.example.com/android/privacy-policy/index-of-everything.html and/or",
         "www.example.com/\u2026/index-of-everything.html and/or"},
        {"https://www.example.com/" + std::string(40, 'a') + "/", "www.example.com/\u2026/" + std::string(40, 'a')},
        // code points, not bytes: 13 kana and the rest make 40 characters
        {"/x/\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82"
         "\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82/abcdefghijklmnopqrstuvw",
         "/x/\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82"
         "\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82/abcdefghijklmnopqrstuvw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(platform::StageNotice::shortPaths(c.message, home), c.shown);
    }
    // Replacing this home would turn the first slash of every absolute path into a tilde.
    EXPECT_EQ(platform::StageNotice::shortPaths("/a/b", "/"), "/a/b") << "a home of / names no path";
}

// A store that cannot be used says what failed and what becomes of the unlocks
// in two or three lines over the logo, whatever the length of its path; the
// whole message is the terminal's.
TEST(SdlWindowNotice, LongMessagesShowShortInAFewLinesThatFit) {
    // The expected texts below are written for a notice of at most three lines; raising the limit
    // would let words through that the cases say are left out.
    static_assert(platform::StageNotice::kMaxLines <= 3);
    const std::string store = "/home/player/.local/share/app.dressup.game/app.dressup.game.sqlite";
    struct Case {
        std::string message;
        std::vector<std::string> said;     // read on the stage
        std::vector<std::string> notSaid;  // left to the terminal
        bool whole = false;                // every word shown
    };
    // When the message does not fit with its path in place, the reason in brackets moves ahead of
    // the path, so that a cut at the end takes the less useful words. Later asides go before the
    // main text does. In the row with the overlong folder the parts add up to the 481 bytes it
    // speaks of: 26 for the start, four times 101, and 51.
    const Case cases[] = {
        {"short", {"short"}, {}, true},
        {"link: cannot open x:\nno program", {"link: cannot open x: no program"}, {"\n"}, true},
        {"store: cannot use " + store +
             " (cannot create the directory: Not a directory). Unlocks of this run cannot be kept unless a later try works"
             " (at the next unlock or when the game closes)",
         {"store: cannot use (cannot create the directory: Not a directory) \u2026/app.dressup.game.sqlite",
          "Unlocks of this run cannot be kept"},
         {"/home/player", "when the game closes"}},
        // shortened, the reason stays, ahead of its path; a later aside goes, then the end
        {"store: cannot use " + store + " (a file is in the way of the folder); unlocks cannot be kept for now, nor the sound"
             " setting (until the file is moved away)",
         {"store: cannot use (a file is in the way of the folder) \u2026/app.dressup.game.sqlite; unlocks cannot be kept"},
         {"until the file"}},
        {"store: cannot use " + store + " (a file is in the way of the folder, which the game makes at its first start so"
             " that the store may live in it); unlocks cannot be kept for now",
         {"store: cannot use (a file is in the way of the folder, which the game makes at its first start so that the store may live in it)"},
         {}},
        // a folder too long for the store: its path goes, its reason stays
        {"store: cannot use /home/player/.local/share/" + std::string(100, 'd') + "/" + std::string(100, 'd') + "/" +
             std::string(100, 'd') + "/" + std::string(100, 'd') + "/" + std::string(51, 'd') +
             "/app.dressup.game.sqlite (the folder's path is too long"
             " for the store: 481 bytes, where at most 480 can be used); unlocks cannot be kept for now",
         {"store: cannot use (the folder's path is too long for the store: 481 bytes, where at most 480 can be used)"
          " \u2026/app.dressup.game.sqlite"},
         {"/home/player", "dddd"}},
        // not shortened: as written
        {"store: cannot use " + store + " (a file is in the way of the folder); unlocks cannot be kept for now",
         {"store: cannot use \u2026/app.dressup.game.sqlite (a file is in the way of the folder); unlocks cannot be kept for now"},
         {},
         true},
        {"store: cannot write " + store + " (database or disk is full). Unlocks are kept for now",
         {"store: cannot write", "\u2026/app.dressup.game.sqlite", "(database or disk is full)", "Unlocks are kept for now"},
         {"/home/player"},
         true},
        {"shared: /home/player/Pictures/dressup-20261227-130651.png and /home/player/Pictures/dressup-20261227-130651.txt",
         {"~/Pictures/dressup-20261227-130651.png", "~/Pictures/dressup-20261227-130651.txt"},
         {},
         true},
        {"link: cannot open https://www.example.com/android/privacy-policy.html: the desktop has no program for it",
         {"link: cannot open www.example.com/\u2026/privacy-policy.html: the desktop has no program for it"},
         {"https:"},
         true},
        // a long word fills the line it starts on, cut after a slash where it can be
        {"link: cannot open " + std::string(30, 'x') + "/" + std::string(60, 'y'), {"link: cannot open xxxx"}, {}, true},
        // a slash too near the start of the line cuts nothing short
        {"/" + std::string(60, 'a'), {"/aaaa"}, {}, true},
        // longer than the notice holds: cut short, and said so
        {std::string(400, 'a'), {"a\u2026"}, {}},
        {std::string(60, 'w') + " " + std::string(200, 'm'), {"m\u2026"}, {}},
        {std::string(300, 'i') + "\xe3\x81\x82\xe3\x81\x82" + std::string(300, 'i'), {}, {}},
    };
    platform::VectorDrawer d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // An empty source, since the messages are posted directly, and a fixed home folder, so
        // that the result does not depend on who runs the tests.
        platform::StageNotice n({}, platform::StageNotice::kShowMs, "/home/player");
        n.post(c.message, 0);
        const std::vector<std::string>& lines = n.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), platform::StageNotice::kMaxLines);
        for (const std::string& l : lines) {
            // Measured with the drawer's own text widths, with half a pixel allowed for rounding.
            EXPECT_LE(d.textWidth(l, platform::StageNotice::kTextPx, true), platform::StageNotice::kTextWidth + 0.5) << l;
            // Lines are also cut inside long words, and such a cut must not split a character of
            // several bytes.
            EXPECT_TRUE(wholeCodePoints(l)) << l;
        }
        // Each line adds 18 to a base of 20, so the band is 38 high for one line and 74 for three.
        EXPECT_EQ(n.band().h, 20 + 18 * static_cast<double>(lines.size()));
        EXPECT_LE(n.band().bottom(), platform::StageNotice::kArea.bottom());
        for (const std::string& s : c.said) EXPECT_NE(joined(lines).find(s), std::string::npos) << s << " in: " << joined(lines);
        for (const std::string& s : c.notSaid) EXPECT_EQ(joined(lines).find(s), std::string::npos) << s;
        if (c.whole) {
            // Drops spaces and line breaks before comparing. Wrapping replaces some of them and a
            // cut word gains one, so only the remaining characters can show whether a word was
            // lost.
            auto words = [](std::string t) {
                t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch == ' ' || ch == '\n'; }), t.end());
                return t;
            };
            EXPECT_EQ(words(joined(lines)), words(platform::StageNotice::shortPaths(c.message, "/home/player")));
        }
    }
}

// A message that fills that many lines, of words of a few letters.
std::string linesLong(std::size_t n, char letter) {
    std::string s(1, letter);
    // Adds one word at a time until the next would need another line, and returns the last text
    // that fitted. When n is the notice's own limit the line count can never exceed it, so the
    // ellipsis of a shortened text is what ends the loop.
    for (;;) {
        // A new notice for each try, since one that was used before would still hold the earlier
        // messages and lay them out too.
        platform::StageNotice probe;
        probe.post(s + " oooo", 0);
        const std::vector<std::string>& l = probe.lines();
        if (l.size() > n || l.back().find("\u2026") != std::string::npos) return s;
        s += " oooo";
    }
}

TEST(SdlWindowNotice, TheNewestMessagesThatFitAreShown) {
    platform::StageNotice n;
    // Two messages of two lines need four lines and only three are available, so the older one has
    // to give way entirely; it is not shown in part.
    n.post(linesLong(2, 'a'), 0);
    n.post(linesLong(2, 'b'), 0);
    ASSERT_EQ(n.lines().size(), 2u) << "a would make four lines";
    // The filler is the same in every message, so the first letter and the space after it tell
    // which one is on top.
    EXPECT_EQ(n.lines().front().substr(0, 2), "b ");
    n.post("c", 0);
    // c and b fit (1 + 2 lines), a would make 5
    ASSERT_EQ(n.lines().size(), 3u);
    EXPECT_EQ(n.lines().front().substr(0, 2), "b ");
    EXPECT_EQ(n.lines().back(), "c");
    EXPECT_EQ(n.messages().size(), 3u) << "all kept, for the terminal's sake and the next picture";
    EXPECT_LE(n.band().bottom(), platform::StageNotice::kArea.bottom());
    // the newest alone when it takes every line
    n.post(linesLong(3, 'd'), 0);
    ASSERT_EQ(n.lines().size(), 3u);
    EXPECT_EQ(n.lines().front().substr(0, 2), "d ");
}

TEST(SdlWindowNotice, LastsAFewSecondsOnTheEngineClock) {
    std::vector<std::string> queue;
    // Hands the queue over and leaves it empty, so each message is given out once. The notice
    // collects from this source on every update.
    platform::StageNotice n([&] { return std::exchange(queue, {}); });
    n.update(0);
    EXPECT_FALSE(n.shown());
    EXPECT_TRUE(n.band().empty());

    queue = {"first"};
    n.update(1000);
    EXPECT_EQ(n.messages(), std::vector<std::string>{"first"});
    // The last millisecond at which it still shows; the pair of checks further down fixes the end
    // at exactly kShowMs.
    n.update(1000 + platform::StageNotice::kShowMs - 1);
    EXPECT_TRUE(n.shown());
    // a second message while the first shows: both, for the full time again
    queue = {"second"};
    // Both messages are expected here, which holds only while kShowMs is more than the 4000
    // between the two updates. Mind this when shortening the time.
    n.update(5000);
    EXPECT_EQ(n.messages(), (std::vector<std::string>{"first", "second"}));
    n.update(5000 + platform::StageNotice::kShowMs - 1);
    EXPECT_TRUE(n.shown());
    n.update(5000 + platform::StageNotice::kShowMs);
    EXPECT_FALSE(n.shown());
    EXPECT_TRUE(n.lines().empty());
    // a message is taken from the source once, so it is shown once
    n.update(100000);
    EXPECT_FALSE(n.shown());

    // many at once: the newest few
    for (int i = 0; i < 10; ++i) queue.push_back("m" + std::to_string(i));
    n.update(200000);
    // Ten arrive in one update and the newest four are kept, in the order in which they came.
    EXPECT_EQ(n.messages(), (std::vector<std::string>{"m6", "m7", "m8", "m9"}));
}

TEST(SdlWindowNotice, IsPaintedInItsBandAndTakesNoTouches) {
    Pad pad;  // one black rect over the whole stage, listening
    platform::StageNotice n;
    platform::StageCanvas canvas;
    // A copy of the picture without a message, against which the later pixels are compared.
    const eng::Bitmap plain = canvas.render(pad.root.get(), &n);
    EXPECT_EQ(canvas.render(pad.root.get()).pixels, plain.pixels) << "nothing painted while none is shown";

    n.post("store: cannot write the unlock store", 0);
    const eng::Bitmap& b = canvas.render(pad.root.get(), &n);
    eng::Rect band = n.band();
    ASSERT_FALSE(band.empty());
    EXPECT_LT(band.h, 200);
    std::size_t changed = 0, lit = 0;
    for (int y = 0; y < 1138; ++y) {
        for (int x = 0; x < 640; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            if (!band.contains(x, y)) {
                // Outside the band each pixel has to be exactly as before: no shadow, and no
                // smoothing that spills over. The assertion stops at the first difference and so
                // does not report thousands.
                ASSERT_EQ(b.pixels[i], plain.pixels[i]) << x << "," << y;
                continue;
            }
            changed += b.pixels[i] != plain.pixels[i];
            // white ink, its edges smoothed into the band
            std::uint32_t p = b.pixels[i];
            // Counts a pixel as text when all three colour channels are above 0xc0, which allows
            // for strokes that smoothing has made a little darker than white.
            lit += ((p >> 16) & 0xff) > 0xc0 && ((p >> 8) & 0xff) > 0xc0 && (p & 0xff) > 0xc0;
        }
    }
    // The 3 percent left over is for the corners, where the stage stays visible.
    EXPECT_GT(changed, static_cast<std::size_t>(band.w * band.h * 0.97)) << "the band is shaded but for its round corners";
    EXPECT_GT(lit, 300u) << "and the text is written on it";
    // nothing under it reads through: over a white stage, the band inside its
    // round corners is the very same
    {
        const std::vector<std::uint32_t> overBlack = b.pixels;
        // With the root hidden the notice lies over the bare backdrop instead of the black
        // rectangle, so any see-through part of the band would come out differently.
        pad.root->setVisible(false);
        const eng::Bitmap& white = canvas.render(pad.root.get(), &n);
        pad.root->setVisible(true);
        std::size_t differ = 0;
        for (int y = static_cast<int>(band.y); y < static_cast<int>(band.bottom()); ++y) {
            // Leaves out 10 pixels at either side, where the round corners rightly show what is
            // beneath them.
            for (int x = static_cast<int>(band.x) + 10; x < static_cast<int>(band.right()) - 10; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
                differ += white.pixels[i] != overBlack[i];
            }
        }
        EXPECT_EQ(differ, 0u) << "pixels of the band that show the stage under it";
        canvas.render(pad.root.get(), &n);
    }

    // drawn at a window's scale, it lands on the same place of the stage
    const eng::Bitmap& small = canvas.render(pad.root.get(), &n, 0.5);
    ASSERT_EQ(small.width, 320);
    // Turns a stage point into an index of the half-size picture: both coordinates are halved, and
    // a row is 320 pixels long.
    auto px = [&](double sx, double sy) {
        return small.pixels[static_cast<std::size_t>(sy / 2) * 320 + static_cast<std::size_t>(sx / 2)];
    };
    EXPECT_NE(px(band.cx(), band.cy()), 0xff000000u);
    // Six stage units beyond the edge are three pixels here, far enough to be clear of the
    // smoothed border.
    EXPECT_EQ(px(band.x - 6, band.cy()), 0xff000000u);
    EXPECT_EQ(px(band.cx(), band.bottom() + 6), 0xff000000u);

    // a press inside the band reaches the game beneath
    platform::InputRouter in(*pad.rt, pad.app);
    // In a window of the stage's own size the two coordinate systems agree, so the numbers sent
    // are also the numbers logged.
    in.setWindowSize(640, 1138);
    const int x = static_cast<int>(band.cx()), y = static_cast<int>(band.cy());
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    in.handle(mouse(SDL_MOUSEBUTTONUP, x, y));
    pad.rt->drain();
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down " + std::to_string(x) + " " + std::to_string(y),
                                                 "up " + std::to_string(x) + " " + std::to_string(y)}));
}

// The notice at its tallest hides none of the shell's buttons, nor the buttons
// and close areas of whatever may be open under it.
TEST(SdlWindowNotice, CoversNoButtonOfTheShell) {
    platform::StageNotice n;
    // A single word of 600 wide letters must be cut across every line the notice has, which gives
    // the tallest band it can have.
    n.post(std::string(600, 'W'), 0);
    const eng::Rect band = n.band();
    ASSERT_EQ(n.lines().size(), platform::StageNotice::kMaxLines);

    Game g;
    auto* main = g.root->mainClip();
    ASSERT_NE(main, nullptr);
    struct Opened {
        const char* what;
        std::function<void()> open;
        std::vector<std::string> buttons;  // paths below the main clip
    };
    // The states run in this order on one game and nothing is closed in between, so each panel
    // opens on top of those before it. The order matters when a row is added.
    const Opened states[] = {
        {"the stage", [] {}, {"setBtn", "cmBtn", "m46_1278", "m27_1276"}},
        {"the settings panel", [&] { main->child("m37_1270")->gotoAndStop(2); },
         {"m37_1270.hitMc", "m37_1270.myuBtn", "m37_1270.pBtn", "m37_1270.lpBtn", "m37_1270.rebBtn"}},
        {"the web panel", [&] { main->child("cmMc")->gotoAndStop(2); }, {"cmMc.hitMc"}},
        {"the language page", [&] { main->child("tyuMc")->gotoAndStop(2); }, {"tyuMc.hitMc"}},
        {"an unlock dialog", [&] { main->openDialog("kaiMe"); }, {"kaiMe.hitMc"}},
    };
    for (const Opened& st : states) {
        SCOPED_TRACE(st.what);
        st.open();
        // Lets anything the opening has queued take place before the buttons are measured.
        g.rt->drain();
        for (const std::string& path : st.buttons) {
            eng::Clip* c = main;
            std::size_t at = 0;
            // Walks a dotted path one name at a time: m37_1270.hitMc first finds the panel, then
            // the child inside it. A missing name leaves a null clip and ends the loop, and the
            // assertion below then names the path.
            while (c && at < path.size()) {
                std::size_t dot = path.find('.', at);
                c = c->child(path.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
                at = dot == std::string::npos ? path.size() : dot + 1;
            }
            ASSERT_NE(c, nullptr) << path;
            const eng::Rect b = c->bounds();
            // An empty rectangle overlaps nothing, so without this check a button that is not on
            // screen would pass unnoticed.
            ASSERT_FALSE(b.empty()) << path;
            EXPECT_FALSE(band.intersects(b)) << path << " at " << b.x << "," << b.y << " " << b.w << "x" << b.h;
        }
    }
}

TEST(SdlWindowNotice, TheHeadlessLoopShowsAndEndsIt) {
    Pad pad;
    bool sent = false;
    platform::StageNotice n([&]() -> std::vector<std::string> {
        // Gives its one message at the first request and nothing after that, so the time shown is
        // not renewed by later frames.
        if (sent) return {};
        sent = true;
        return {"store: cannot use the unlock store"};
    });
    platform::StageCanvas canvas;
    platform::runHeadless(*pad.rt, nullptr, canvas, 3, &n);
    EXPECT_TRUE(n.shown());
    // Worked out while the notice is shown, because its band is empty once it has gone. The same
    // pixel is then read again after the end.
    const std::size_t inBand = 640 * static_cast<std::size_t>(n.band().cy()) + static_cast<std::size_t>(n.band().cx());
    // The pad beneath is plain black, so any other value at the band's centre comes from the
    // notice.
    EXPECT_NE(canvas.bitmap().pixels[inBand], 0xff000000u);
    // 30 frames a second: gone once its time has passed
    platform::runHeadless(*pad.rt, nullptr, canvas,
                          static_cast<std::int64_t>(platform::StageNotice::kShowMs / 1000 * 30), &n);
    // The second run alone lasts for the full showing time, on top of the three frames already
    // run. At 30 frames a second a kShowMs of 6000, for example, would make 180 frames.
    EXPECT_FALSE(n.shown());
    // The black is back, so the loop also repainted the picture after the notice ended.
    EXPECT_EQ(canvas.bitmap().pixels[inBand], 0xff000000u);
}

}  // namespace
