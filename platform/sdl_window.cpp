// The SDL window and renderer: opening, sizing, fullscreen and uploading the picture.
#include "platform/sdl_window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/sdl_input.h"
#include "platform/sdl_x11.h"
#include "platform/stage_fit.h"
#include "platform/stop_signals.h"

namespace platform {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    bool textureHeld = false;  // the texture holds the last frame presented
    int minW = kMinWindowWidth, minH = kMinWindowHeight;  // less on a screen smaller than that

    // drawing from inside the event pump
    std::function<void(bool)> redraw;
    bool watching = false;
    bool routing = false;    // an event is being routed to the game
    bool redrawing = false;
    bool showDue = false;
    std::thread::id thread = std::this_thread::get_id();

    // A streaming texture of the frame's size, made again when that changes.
    bool fitTexture(int w, int h) {
        if (texture && w == textureW && h == textureH) return true;
        if (texture) SDL_DestroyTexture(texture);
        // Same layout as eng::Bitmap (0xAARRGGBB words), so a frame uploads with one copy.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureW = texture ? w : 0;
        textureH = texture ? h : 0;
        textureHeld = false;
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            // only a frame shown at another size than its own is scaled
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return texture != nullptr;
    }

    // The frame's boxes into the texture: all of it when the texture holds no earlier frame.
    void upload(const eng::Bitmap& frame, const std::vector<eng::PixelBox>& changed) {
        if (!textureHeld) {
            SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), frame.width * 4);
            textureHeld = true;
            return;
        }
        const eng::PixelBox all{0, 0, frame.width, frame.height};
        for (const eng::PixelBox& c : changed) {
            const eng::PixelBox b = c.cut(all);
            if (b.empty()) continue;
            const SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            const std::size_t first =
                static_cast<std::size_t>(b.y0) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(b.x0);
            SDL_UpdateTexture(texture, &r, frame.pixels.data() + first, frame.width * 4);
        }
    }

    // The texture shown pixel for pixel, centred, the bars around it; one
    // drawn for another size of the window fitted to this one.
    void show(int w, int h) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        const PixelSize fits = stagePixels(fitScale(ow, oh));
        if (fits.w != w || fits.h != h) w = fits.w, h = fits.h;
        SDL_Rect dst{(ow - w) / 2, (oh - h) / 2, w, h};
        SDL_SetRenderDrawColor(renderer, (kBarColour >> 16) & 0xff, (kBarColour >> 8) & 0xff, kBarColour & 0xff, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }

    // Sees every event as it is pushed, inside the pump: a resize or an
    // exposure is drawn at once where that is safe, else noted.
    static int watch(void* data, SDL_Event* e) {
        auto* self = static_cast<Impl*>(data);
        if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
            // what the texture held may be gone (with the device, the texture too)
            self->textureHeld = false;
            if (e->type == SDL_RENDER_DEVICE_RESET) self->textureW = self->textureH = 0;
            self->showDue = true;
            return 0;
        }
        if (e->type != SDL_WINDOWEVENT || e->window.windowID != SDL_GetWindowID(self->window)) return 0;
        const Uint8 what = e->window.event;
        if (what != SDL_WINDOWEVENT_SIZE_CHANGED && what != SDL_WINDOWEVENT_EXPOSED && what != SDL_WINDOWEVENT_RESTORED &&
            what != SDL_WINDOWEVENT_SHOWN) {
            return 0;
        }
        // from this thread's pump only, and never inside the game's handling of an event
        if (self->redraw && !self->routing && !self->redrawing && std::this_thread::get_id() == self->thread) {
            self->redrawing = true;
            self->redraw(what == SDL_WINDOWEVENT_SIZE_CHANGED);
            self->redrawing = false;
        } else {
            self->showDue = true;
        }
        return 0;
    }

    ~Impl() {
        if (watching) SDL_DelEventWatch(&Impl::watch, this);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

namespace {

bool set(const char* v) { return v && *v; }

}  // namespace

bool runBoxProcess(const std::function<bool()>& show) {
    if (stopSignal() != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return show();
    if (child == 0) {
        // A group of its own, for whatever it starts (SDL shows its box from a
        // process it forks, and waits for it through every signal) to end with
        // it; and stop signals end it as they end any program.
        ::setpgid(0, 0);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigset_t stops;
        sigemptyset(&stops);
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            ::sigaction(sig, &dfl, nullptr);
            sigaddset(&stops, sig);
        }
        ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
        ::_exit(show() ? 0 : 1);
    }
    ::setpgid(child, child);  // here too: either may run first
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(child, &status, WNOHANG);
        if (r == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR) return false;
        if (stopSignal() != 0) {
            ::kill(-child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        // cut short by the signal's handler
        const timespec step{0, 20'000'000};
        ::nanosleep(&step, nullptr);
    }
}

bool showErrorBox(const std::string& title, const std::string& text) {
    // the box opens its own connection to the display, the video driver's
    // name aside: without a display there is nothing to show it on
    if (!set(std::getenv("DISPLAY")) && !set(std::getenv("WAYLAND_DISPLAY"))) return false;
    return runBoxProcess([&] { return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0; });
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, std::string& error) {
    // threads the video drivers start (input methods, the desktop bus) take no stop signal
    const StopSignalsBlocked quiet;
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
    // a minimum or a background given before would be lost with the old one.
    SDL_SetWindowMinimumSize(impl->window, impl->minW, impl->minH);
    fillUncoveredArea(impl->window, kBarColour);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

bool SdlWindow::waitEvents(InputRouter& input, double ms) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    input.setWindowSize(w, h);
    bool keepGoing = true;
    auto route = [&](const SDL_Event& e) {
        impl_->routing = true;
        if (!input.handle(e)) keepGoing = false;
        impl_->routing = false;
        if (input.takeFullscreenToggle()) toggleFullscreen();
    };
    SDL_Event e;
    // whole milliseconds, rounded up: woken early, the caller would only wait again
    const int timeout = ms > 0 ? static_cast<int>(std::min(std::ceil(ms), 1000.0)) : 0;
    if (timeout > 0 && SDL_WaitEventTimeout(&e, timeout)) route(e);
    while (SDL_PollEvent(&e)) route(e);
    return keepGoing;
}

void SdlWindow::onRedraw(std::function<void(bool resized)> redraw) {
    impl_->redraw = std::move(redraw);
    if (impl_->redraw && !impl_->watching) {
        SDL_AddEventWatch(&Impl::watch, impl_.get());
        impl_->watching = true;
    } else if (!impl_->redraw && impl_->watching) {
        SDL_DelEventWatch(&Impl::watch, impl_.get());
        impl_->watching = false;
    }
}

bool SdlWindow::takeShowDue() { return std::exchange(impl_->showDue, false); }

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

namespace {

bool wellMade(const eng::Bitmap& frame) {
    return frame.width > 0 && frame.height > 0 &&
           frame.pixels.size() == static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
}

}  // namespace

void SdlWindow::present(const eng::Bitmap& frame, const std::vector<eng::PixelBox>& changed) {
    if (!wellMade(frame) || !impl_->fitTexture(frame.width, frame.height)) return;
    impl_->upload(frame, changed);
    // pixel for pixel: nothing is scaled on the way to the screen
    impl_->show(frame.width, frame.height);
}

void SdlWindow::showAgain(const eng::Bitmap& frame) {
    if (!wellMade(frame) || !impl_->fitTexture(frame.width, frame.height)) return;
    if (!impl_->textureHeld) impl_->upload(frame, {});
    impl_->show(frame.width, frame.height);
}

}  // namespace platform
