// The desktop window: the 640 x 1138 stage drawn by the vector drawer at the
// window's own pixel size (as large as fits, bars where the shapes differ), so
// text and curves stay sharp at any size; mouse and touch input mapped back to
// stage coordinates; focus as the application's activate and deactivate; the
// frame loop on the engine clock.
//
// Only sdl_window.cpp sees SDL: the header forward-declares the one SDL type it
// names, so the game and the tests need no SDL headers to use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "platform/vector_drawer.h"

union SDL_Event;

namespace platform {

class SdlAudio;

inline constexpr int kStageWidth = 640;
inline constexpr int kStageHeight = 1138;
// The smallest window, in its units: the stage at 9/16 of its size, where the
// 14-pixel labels of tabs and tiles are drawn 7.9 pixels high, about the least
// that reads; it still fits a 1366 x 768 screen with a panel and a title bar.
inline constexpr int kMinWindowWidth = 360;
inline constexpr int kMinWindowHeight = 640;

// Where the stage lands in a window of that size: as large as fits, aspect
// kept, centred. Empty for a window without area.
eng::Rect letterbox(int winW, int winH);

// The stage drawn at `scale` pixels to a stage pixel: the bitmap's size, at
// least 1 x 1.
struct PixelSize {
    int w = 0;
    int h = 0;
};
PixelSize stagePixels(double scale);
// Pixels to a stage pixel where the stage fits an area of w x h pixels; 0 for
// an area without pixels. Capped, so a huge screen cannot ask for a bitmap
// beyond reason.
double fitScale(int w, int h);

struct StagePoint {
    double x = 0;
    double y = 0;
};

// The inverse of letterbox(): a window point to stage coordinates. Points in
// the bars map outside 0..640 x 0..1138, as a finger off the stage would; a
// window without area maps everything to (-1, -1), off the stage.
StagePoint mapWindowToStage(int winW, int winH, double x, double y);

// ---- application ---------------------------------------------------------------
// Activate and deactivate from the window's focus. The game starts active; a
// change is posted to the runtime's queue, and a repeat of the state already
// posted (two focus losses in a row) is dropped.
class DesktopApp : public eng::AppService {
public:
    explicit DesktopApp(std::string appId, eng::Runtime* rt = nullptr);
    void bind(eng::Runtime* rt) { rt_ = rt; }
    std::string applicationId() const override { return appId_; }

    void activate() { change(true); }
    void deactivate() { change(false); }
    bool active() const { return active_; }

private:
    void change(bool active);
    std::string appId_;
    eng::Runtime* rt_;
    bool active_ = true;
    // Posted notices check it, so one left in the queue after this is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The desktop has no embedded web view; unsupported is an answer the game handles.
class NoWebView : public eng::WebViewService {
public:
    bool supported() const override { return false; }
    std::shared_ptr<eng::WebView> create() override { return nullptr; }
};

// ---- notice ---------------------------------------------------------------------
// A few lines near the top of the stage for a few seconds, for what the player
// must know and the game has no place to say (the unlock store cannot be
// written, a link cannot be opened). It is painted onto the frame after the
// display tree, so it takes no touches and the game goes on under it; it stands
// between the shell's buttons at both sides and above every panel's and
// dialog's close area, so it hides nothing the player may want to press.
class StageNotice {
public:
    static constexpr double kShowMs = 6000;
    static constexpr std::size_t kMaxMessages = 4;  // the newest, when more come at once
    static constexpr int kColumns = 34;             // characters to a line
    static constexpr std::size_t kMaxLines = 11;    // the newest messages that fit; the rest is on the terminal
    // Where it may stand, in stage pixels.
    static constexpr eng::Rect kArea{120, 8, 380, 232};
    // Hands over the messages that came since it was last asked.
    using Source = std::function<std::vector<std::string>()>;

    explicit StageNotice(Source source = {}, double showMs = kShowMs);

    // Ends the notice once its time is up, then shows what the source has:
    // each new message keeps the notice up for showMs from nowMs (the engine's
    // clock), together with those still shown.
    void update(double nowMs);
    void post(const std::string& message, double nowMs);

    bool shown() const { return !messages_.empty(); }
    const std::vector<std::string>& messages() const { return messages_; }
    // Wrapped to kColumns, at most kMaxLines: the newest messages whole, a
    // newest one longer than that cut short with an ellipsis.
    const std::vector<std::string>& lines() const { return lines_; }
    // Where it covers the stage; empty while nothing is shown.
    eng::Rect band() const;
    // The band and its lines, in stage pixels.
    std::vector<eng::Shape> shapes() const;
    // Over a frame of the stage drawn at `scale` pixels to a stage pixel.
    void paint(eng::Bitmap& frame, VectorDrawer& drawer, double scale = 1) const;

private:
    Source source_;
    double showMs_;
    double until_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::string> lines_;
};

// ---- rendering ----------------------------------------------------------------
// The stage's pixels: a bitmap redrawn from the display tree by the vector
// drawer, whose cache of rasterised art it keeps from frame to frame. At scale 1
// it is the stage's own 640 x 1138 (screenshots, headless runs); a window asks
// for its own scale, and the drawer rasterises the art at that size.
class StageCanvas {
public:
    static constexpr std::uint32_t kBackdrop = 0xffffffff;  // under everything, as on the device
    StageCanvas();
    // Drawn through that cache, shared with the run's other drawers (null: one of its own).
    explicit StageCanvas(std::shared_ptr<BitmapCache> cache);
    // Clears to the backdrop and draws the tree under `root` (nothing when
    // null) at `scale` pixels to a stage pixel, then the notice over it while
    // one is shown. The bitmap is the stage's size at that scale.
    const eng::Bitmap& render(const eng::Clip* root, const StageNotice* notice = nullptr, double scale = 1);
    const eng::Bitmap& bitmap() const { return bmp_; }
    double scale() const { return scale_; }
    VectorDrawer& drawer() { return drawer_; }

private:
    eng::Bitmap bmp_;
    double scale_ = 1;
    VectorDrawer drawer_;
};

// ---- input ----------------------------------------------------------------------
// What the desktop's keys and wheel do in the game, given by the game.
struct DesktopHooks {
    // The phone's back action (Escape): closes the topmost dialog, panel or
    // advertisement; false when nothing is open, and the game then quits.
    std::function<bool()> back;
    // Whether a swipe from that stage point would move a strip of buttons.
    std::function<bool(double x, double y)> swipeable;
};

// Turns SDL's events into the runtime's one pointer and the application's focus.
// One press at a time: the mouse's left button or the first finger down; motion
// counts only while that press lasts. The mouse events SDL makes up from touches
// (and the touches it makes up from the mouse) are ignored, so one finger is
// never two presses. The mouse wheel and a touchpad's sideways scroll over a
// strip swipe it as a finger would: a press, a move and a lift, so the strip's
// own code moves it and nothing under the pointer is chosen.
class InputRouter {
public:
    // Stage pixels a wheel notch swipes.
    static constexpr double kWheelStep = 14;
    // The shortest swipe made of scrolling: a shorter drag would choose a button.
    static constexpr double kMinSwipe = 12;

    InputRouter(eng::Runtime& rt, DesktopApp& app, DesktopHooks hooks = {})
        : rt_(rt), app_(app), hooks_(std::move(hooks)) {}
    // The window's size in the units of its mouse events.
    void setWindowSize(int w, int h) {
        winW_ = w;
        winH_ = h;
    }
    // Returns false for a request to quit (window closed, Escape with nothing open).
    bool handle(const SDL_Event& e);
    // Whether F11 or Alt+Enter asked for fullscreen (or back) since the last call.
    bool takeFullscreenToggle();

private:
    enum class Source { None, Mouse, Finger };
    void press(Source s, double wx, double wy);
    void move(double wx, double wy);
    void release(double wx, double wy);
    // The press ends without choosing anything: lifted off the stage.
    void cancel();
    void focus(bool gained);
    bool key(const SDL_Event& e);
    void wheel(const SDL_Event& e);

    eng::Runtime& rt_;
    DesktopApp& app_;
    DesktopHooks hooks_;
    int winW_ = kStageWidth, winH_ = kStageHeight;
    Source source_ = Source::None;
    std::int64_t touchId_ = 0, fingerId_ = 0;
    bool fullscreen_ = false;
    double wheelRest_ = 0;  // scrolling not yet swiped, in stage pixels
};

// ---- window ---------------------------------------------------------------------
class SdlWindow {
public:
    // Starts SDL video and opens the window with its renderer. nullptr when
    // there is no display, with SDL's reason in `error`.
    static std::unique_ptr<SdlWindow> open(const std::string& title, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Routes every pending event (and toggles fullscreen when asked); false once
    // the user asked to quit.
    bool pollEvents(InputRouter& input);
    // Pixels to a stage pixel at which the stage fits the window's drawable
    // area (in its pixels, which a high-density screen has more of than units).
    double stageScale() const;
    // Shows the bitmap (the stage drawn at stageScale()) pixel for pixel,
    // centred, with bars around it.
    void present(const eng::Bitmap& frame);
    bool minimised() const;
    void toggleFullscreen();
    bool fullscreen() const;
    // The icon the desktop shows for the window (straight ARGB).
    void setIcon(const eng::Bitmap& icon);

    struct Impl;

private:
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// ---- frame loop -------------------------------------------------------------------
struct LoopOptions {
    std::int64_t frames = -1;  // stop after that many frames; below 0: until closed
    double maxStepMs = 250;    // longest clock step, so a stall does not fast-forward the game
    StageNotice* notice = nullptr;  // updated on the engine clock and drawn each frame
    DesktopHooks hooks;             // what Escape and the wheel do
};

// Runs the game in the window: each frame routes input, moves the engine clock
// by the real time elapsed, delivers the queue, pumps the sound, draws (with
// the notice over the stage) and waits for the next frame. Returns the number
// of frames run; the canvas holds the last one drawn.
std::int64_t runWindowLoop(SdlWindow& win, eng::Runtime& rt, DesktopApp& app, SdlAudio* audio, StageCanvas& canvas,
                           const LoopOptions& opts = {});

// The same without a window or real time: N frame periods of the clock, then
// one drawing into the canvas.
void runHeadless(eng::Runtime& rt, SdlAudio* audio, StageCanvas& canvas, std::int64_t frames,
                 StageNotice* notice = nullptr);

}  // namespace platform
