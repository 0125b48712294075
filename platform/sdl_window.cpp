#include "platform/sdl_window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/raster.h"
#include "platform/sdl_audio.h"

namespace platform {

// ---- geometry -------------------------------------------------------------------

eng::Rect letterbox(int winW, int winH) {
    if (winW <= 0 || winH <= 0) return {};
    double s = std::min(winW / static_cast<double>(kStageWidth), winH / static_cast<double>(kStageHeight));
    double w = kStageWidth * s, h = kStageHeight * s;
    return {(winW - w) / 2, (winH - h) / 2, w, h};
}

PixelSize stagePixels(double scale) {
    auto side = [scale](int stage) { return std::max(1, static_cast<int>(std::lround(stage * scale))); };
    return {side(kStageWidth), side(kStageHeight)};
}

double fitScale(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    // four times the stage is sharper than any screen needs
    constexpr double kMaxScale = 4;
    return std::min({w / static_cast<double>(kStageWidth), h / static_cast<double>(kStageHeight), kMaxScale});
}

StagePoint mapWindowToStage(int winW, int winH, double x, double y) {
    eng::Rect r = letterbox(winW, winH);
    if (r.empty()) return {-1, -1};
    return {(x - r.x) * kStageWidth / r.w, (y - r.y) * kStageHeight / r.h};
}

// ---- application ----------------------------------------------------------------

DesktopApp::DesktopApp(std::string appId, eng::Runtime* rt) : appId_(std::move(appId)), rt_(rt) {}

void DesktopApp::change(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!rt_) return;
    rt_->post([this, alive = std::weak_ptr<bool>(alive_), active] {
        if (alive.expired()) return;
        eng::Event e;
        e.type = active ? eng::Ev::Activate : eng::Ev::Deactivate;
        dispatch(e);
    });
}

// ---- notice -----------------------------------------------------------------------

namespace {

constexpr double kNoticeMargin = 10;   // (380 - 2 * 10) / 10.5 px per character = 34 columns
constexpr double kNoticeCharW = 10.5;  // room for a wide character of the font at its size
constexpr double kNoticeTextH = eng::kMinTextPx;
constexpr double kNoticeLineH = 18;    // (232 - 2 * 10) / 18 = 11 lines

// Byte length of the first `n` code points of s (all of it when shorter).
std::size_t prefixBytes(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) ++i;
        --n;
    }
    return i;
}

std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xc0) != 0x80;
    return n;
}

// Breaks at spaces where it can; a word longer than a line (a path) is cut,
// after a slash where one lies in the line's second half.
void wrap(std::string_view text, std::size_t columns, std::vector<std::string>& out) {
    std::string line;
    std::size_t used = 0;
    while (!text.empty()) {
        std::size_t sp = text.find(' ');
        std::string_view word = text.substr(0, sp);
        text = sp == std::string_view::npos ? std::string_view{} : text.substr(sp + 1);
        while (!word.empty()) {
            std::size_t len = codePoints(word);
            std::size_t need = used == 0 ? len : used + 1 + len;
            if (need <= columns) {
                if (used > 0) line += ' ';
                line += word;
                used = need;
                break;
            }
            if (used > 0) {
                out.push_back(std::move(line));
                line.clear();
                used = 0;
                continue;
            }
            std::size_t cut = prefixBytes(word, columns);
            // a path or an address reads better cut after one of its slashes
            std::size_t slash = word.substr(0, cut).rfind('/');
            if (slash != std::string_view::npos && slash + 1 >= cut / 2 && slash + 1 < word.size()) cut = slash + 1;
            out.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
    }
    if (used > 0) out.push_back(std::move(line));
}

}  // namespace

StageNotice::StageNotice(Source source, double showMs) : source_(std::move(source)), showMs_(showMs) {}

void StageNotice::update(double nowMs) {
    if (shown() && nowMs >= until_) {
        messages_.clear();
        lines_.clear();
    }
    if (!source_) return;
    for (const std::string& m : source_()) post(m, nowMs);
}

void StageNotice::post(const std::string& message, double nowMs) {
    messages_.push_back(message);
    if (messages_.size() > kMaxMessages) messages_.erase(messages_.begin());
    // the newest first, as many whole messages as the area holds
    lines_.clear();
    for (std::size_t i = messages_.size(); i-- > 0;) {
        std::vector<std::string> own;
        wrap(messages_[i], kColumns, own);
        if (lines_.empty() && own.size() > kMaxLines) {
            own.resize(kMaxLines);
            std::string& last = own.back();
            last.resize(prefixBytes(last, kColumns - 1));
            last += "\u2026";
        }
        if (lines_.size() + own.size() > kMaxLines) break;
        lines_.insert(lines_.begin(), own.begin(), own.end());
    }
    until_ = nowMs + showMs_;
}

eng::Rect StageNotice::band() const {
    if (!shown()) return {};
    return {kArea.x, kArea.y, kArea.w, kNoticeMargin * 2 + kNoticeLineH * static_cast<double>(lines_.size())};
}

std::vector<eng::Shape> StageNotice::shapes() const {
    std::vector<eng::Shape> out;
    if (!shown()) return out;
    eng::Shape bg;
    bg.r = band();
    bg.argb = 0xe0202030;
    bg.radius = 10;
    bg.hit = false;
    out.push_back(bg);
    double y = kArea.y + kNoticeMargin;
    for (const std::string& line : lines_) {
        eng::Shape t;
        t.kind = eng::ShapeKind::Text;
        t.r = {kArea.x + kNoticeMargin, y, kNoticeCharW * static_cast<double>(kColumns), kNoticeTextH};
        t.text = line;
        t.argb = 0xffffffff;
        t.size = static_cast<float>(kNoticeTextH);
        t.bold = true;
        t.align = eng::TextAlign::Left;
        t.hit = false;
        out.push_back(std::move(t));
        y += kNoticeLineH;
    }
    return out;
}

void StageNotice::paint(eng::Bitmap& frame, VectorDrawer& drawer, double scale) const {
    if (!shown()) return;
    drawer.drawShapes(shapes(), frame, {scale, scale, 0, 0});
}

// ---- rendering --------------------------------------------------------------------

StageCanvas::StageCanvas() : StageCanvas(nullptr) {}

StageCanvas::StageCanvas(std::shared_ptr<BitmapCache> cache)
    : bmp_(eng::makeBitmap(kStageWidth, kStageHeight, kBackdrop)), drawer_(std::move(cache)) {}

const eng::Bitmap& StageCanvas::render(const eng::Clip* root, const StageNotice* notice, double scale) {
    if (!(scale > 0)) scale = 1;
    const PixelSize px = stagePixels(scale);
    if (px.w != bmp_.width || px.h != bmp_.height) {
        bmp_.width = px.w;
        bmp_.height = px.h;
        bmp_.pixels.resize(static_cast<std::size_t>(px.w) * static_cast<std::size_t>(px.h));
    }
    scale_ = scale;
    if (root) {
        drawer_.drawOpaqueOn(*root, kBackdrop, bmp_, {scale, scale, 0, 0});
    } else {
        std::fill(bmp_.pixels.begin(), bmp_.pixels.end(), kBackdrop);
    }
    if (notice) notice->paint(bmp_, drawer_, scale);
    return bmp_;
}

// ---- input ---------------------------------------------------------------------------

bool InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN: return key(e);
        case SDL_MOUSEWHEEL: wheel(e); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED: setWindowSize(e.window.data1, e.window.data2); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: focus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: focus(true); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: focus(false); break;
        case SDL_APP_DIDENTERFOREGROUND: focus(true); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (source_ == Source::None) press(Source::Mouse, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (source_ == Source::Mouse) move(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (source_ == Source::Mouse) release(e.button.x, e.button.y);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) break;
            touchId_ = e.tfinger.touchId;
            fingerId_ = e.tfinger.fingerId;
            press(Source::Finger, double(e.tfinger.x) * winW_, double(e.tfinger.y) * winH_);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool ours = source_ == Source::Finger && e.tfinger.touchId == touchId_ && e.tfinger.fingerId == fingerId_;
            if (!ours) break;
            if (e.type == SDL_FINGERMOTION) {
                move(double(e.tfinger.x) * winW_, double(e.tfinger.y) * winH_);
            } else {
                release(double(e.tfinger.x) * winW_, double(e.tfinger.y) * winH_);
            }
            break;
        }
        default: break;
    }
    return true;
}

bool InputRouter::key(const SDL_Event& e) {
    const SDL_Keycode k = e.key.keysym.sym;
    if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        if (!e.key.repeat) fullscreen_ = true;
        return true;
    }
    if (k != SDLK_ESCAPE || e.key.repeat) return true;
    // as the phone's back action: the top layer closes; with none open, the game ends
    if (source_ != Source::None) cancel();
    return hooks_.back && hooks_.back();
}

bool InputRouter::takeFullscreenToggle() {
    bool asked = fullscreen_;
    fullscreen_ = false;
    return asked;
}

void InputRouter::wheel(const SDL_Event& e) {
    if (source_ != Source::None || !hooks_.swipeable) return;
    const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    // sideways scroll moves the strip the way the fingers go; the wheel down
    // brings what lies to the right
    const double dx = (-static_cast<double>(e.wheel.preciseX) + static_cast<double>(e.wheel.preciseY)) * flip * kWheelStep;
    const StagePoint p = mapWindowToStage(winW_, winH_, e.wheel.mouseX, e.wheel.mouseY);
    if (!hooks_.swipeable(p.x, p.y)) {
        wheelRest_ = 0;
        return;
    }
    wheelRest_ += dx;
    if (std::fabs(wheelRest_) < kMinSwipe) return;
    const double travel = std::clamp(wheelRest_, -120.0, 120.0);
    wheelRest_ = 0;
    rt_.pointerDown(p.x, p.y);
    rt_.pointerMove(p.x + travel, p.y);
    rt_.pointerUp(p.x + travel, p.y);
}

void InputRouter::press(Source s, double wx, double wy) {
    source_ = s;
    StagePoint p = mapWindowToStage(winW_, winH_, wx, wy);
    rt_.pointerDown(p.x, p.y);
}

void InputRouter::move(double wx, double wy) {
    StagePoint p = mapWindowToStage(winW_, winH_, wx, wy);
    rt_.pointerMove(p.x, p.y);
}

void InputRouter::release(double wx, double wy) {
    source_ = Source::None;
    StagePoint p = mapWindowToStage(winW_, winH_, wx, wy);
    rt_.pointerUp(p.x, p.y);
}

void InputRouter::cancel() {
    if (source_ == Source::None) return;
    source_ = Source::None;
    rt_.pointerUp(-1, -1);
}

void InputRouter::focus(bool gained) {
    // A press the window will never see the end of must not stay down, nor
    // choose what it was on.
    if (!gained) cancel();
    if (gained) {
        app_.activate();
    } else {
        app_.deactivate();
    }
}

// ---- window -----------------------------------------------------------------------------

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    int minW = kMinWindowWidth, minH = kMinWindowHeight;  // less on a screen smaller than that

    // A streaming texture of the frame's size, made again when that changes.
    bool fitTexture(int w, int h) {
        if (texture && w == textureW && h == textureH) return true;
        if (texture) SDL_DestroyTexture(texture);
        // Same layout as eng::Bitmap (0xAARRGGBB words), so a frame uploads with one copy.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureW = texture ? w : 0;
        textureH = texture ? h : 0;
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return texture != nullptr;
    }

    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, std::string& error) {
    // Without a display to talk to, SDL's drivers would only print their own
    // complaints on the way to failing; a driver asked for by name is still tried.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!asked || !*asked) && (!display || !*display) && (!wayland || !*wayland)) {
        error = "no window system (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Wayland needs its runtime folder; without it, X11 alone is tried
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if ((!asked || !*asked) && (!runtimeDir || !*runtimeDir)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Without a window system SDL falls back to drivers that show nothing; a
    // window there is only wanted when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && std::strstr(asked, driver))) {
        error = std::string("no window system (SDL found only its ") + driver + " driver)";
        return nullptr;
    }

    // Portrait, 90% of the usable height (and never wider than the screen), but
    // not below the minimum unless the screen itself is smaller.
    int h = 800;
    int w = h * kStageWidth / kStageHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        if (usable.w < kMinWindowWidth || usable.h < kMinWindowHeight) {
            eng::Rect least = letterbox(std::min(usable.w, kMinWindowWidth), std::min(usable.h, kMinWindowHeight));
            impl->minW = std::max(1, static_cast<int>(least.w));
            impl->minH = std::max(1, static_cast<int>(least.h));
        }
        eng::Rect fit = letterbox(static_cast<int>(usable.w * 0.9), static_cast<int>(usable.h * 0.9));
        w = std::max(impl->minW, static_cast<int>(fit.w));
        h = std::max(impl->minH, static_cast<int>(fit.h));
    }
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    const PixelSize first = stagePixels(fitScale(w, h));
    if (!impl->fitTexture(first.w, first.h)) {
        error = SDL_GetError();
        return nullptr;
    }
    // Given once the renderer is made: making it may make the window anew, and
    // a minimum given before would be lost with the old one.
    SDL_SetWindowMinimumSize(impl->window, impl->minW, impl->minH);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

bool SdlWindow::pollEvents(InputRouter& input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    input.setWindowSize(w, h);
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!input.handle(e)) keepGoing = false;
        if (input.takeFullscreenToggle()) toggleFullscreen();
    }
    return keepGoing;
}

void SdlWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(impl_->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::setIcon(const eng::Bitmap& icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.pixels.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height)) {
        return;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height,
                                                        32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(impl_->window, s);
    SDL_FreeSurface(s);
}

bool SdlWindow::minimised() const {
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

double SdlWindow::stageScale() const {
    // In the renderer's pixels, which differ from the window's units on high-density screens.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &ow, &oh) != 0) return 0;
    return fitScale(ow, oh);
}

void SdlWindow::present(const eng::Bitmap& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        return;
    }
    if (!impl_->fitTexture(frame.width, frame.height)) return;
    SDL_UpdateTexture(impl_->texture, nullptr, frame.pixels.data(), frame.width * 4);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &ow, &oh);
    // pixel for pixel: nothing is scaled on the way to the screen
    SDL_Rect dst{(ow - frame.width) / 2, (oh - frame.height) / 2, frame.width, frame.height};
    SDL_SetRenderDrawColor(impl_->renderer, 24, 20, 28, 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, &dst);
    SDL_RenderPresent(impl_->renderer);
}

// ---- frame loop ----------------------------------------------------------------------------

std::int64_t runWindowLoop(SdlWindow& win, eng::Runtime& rt, DesktopApp& app, SdlAudio* audio, StageCanvas& canvas,
                           const LoopOptions& opts) {
    InputRouter input(rt, app, opts.hooks);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    auto msSinceStart = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / freq; };
    // The runtime's rate: the game's art is made for 30 frames a second.
    const double period = rt.framePeriod();
    double last = 0, deadline = 0;
    std::int64_t n = 0;
    while (opts.frames < 0 || n < opts.frames) {
        if (!win.pollEvents(input)) break;
        double now = msSinceStart();
        rt.advanceMs(std::min(now - last, opts.maxStepMs));
        last = now;
        rt.drain();
        if (audio) audio->pump();
        rt.drain();
        if (opts.notice) opts.notice->update(rt.now());
        if (!win.minimised()) {
            const double scale = win.stageScale();
            if (scale > 0) win.present(canvas.render(rt.root(), opts.notice, scale));
        }
        ++n;

        deadline += period;
        now = msSinceStart();
        if (deadline < now) {
            deadline = now;  // behind: start afresh rather than rush frames to catch up
        } else {
            SDL_Delay(static_cast<Uint32>(deadline - now));
        }
    }
    return n;
}

void runHeadless(eng::Runtime& rt, SdlAudio* audio, StageCanvas& canvas, std::int64_t frames, StageNotice* notice) {
    if (notice) notice->update(rt.now());
    for (std::int64_t i = 0; i < frames; ++i) {
        rt.advanceFrames(1);
        rt.drain();
        if (audio) audio->pump();
        rt.drain();
        if (notice) notice->update(rt.now());
    }
    canvas.render(rt.root(), notice);
}

}  // namespace platform
