#include "platform/sdl_window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/sdl_input.h"
#include "platform/stage_fit.h"

namespace platform {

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

}  // namespace platform
