// The desktop window: SDL's window and renderer, sized for the 640 x 1138
// stage (portrait, as large as the screen allows, never below a readable
// minimum), showing each frame pixel for pixel with bars around it, with
// fullscreen and the window's icon. A frame uploads only its boxes that
// changed; the texture keeps the rest. The window waits for its events with a
// timeout, and can be drawn again from inside SDL's event pump the moment it
// is resized or exposed.
//
// Only the sources see SDL (and sdl_x11.cpp Xlib, for the window's background):
// the header forward-declares what it names, so the game and the tests need no
// SDL headers to use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/damage.h"
#include "engine/services.h"
#include "platform/window_painter.h"

namespace platform {

class InputRouter;

// The colour of the bars around the stage, which also fills what a resize
// uncovers until the window is drawn at its new size (0xAARRGGBB).
inline constexpr std::uint32_t kBarColour = 0xff18141c;

// Shows `text` in a modal message box and waits until the player closes it,
// where a window system is there; false at once where none is. The box is
// shown by runBoxProcess: a stop signal ends it, and the call returns false.
bool showErrorBox(const std::string& title, const std::string& text);

// Runs `show` (which shows a box and returns once the player closed it) in a
// process of its own and waits for it. The first stop signal (stop_signals.h)
// kills that process and everything it started at once, and the call
// returns false; stopSignal() then says which came. Where no process can be
// had, `show` runs here. For a process that has started no thread yet.
bool runBoxProcess(const std::function<bool()>& show);

class SdlWindow : public Screen {
public:
    // Starts SDL video and opens the window with its renderer. nullptr when
    // there is no display, with SDL's reason in `error`.
    static std::unique_ptr<SdlWindow> open(const std::string& title, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Routes every pending event (and toggles fullscreen when asked); false once
    // the user asked to quit.
    bool pollEvents(InputRouter& input) { return waitEvents(input, 0); }
    // The same, waiting up to `ms` for the first event when none is pending.
    bool waitEvents(InputRouter& input, double ms);
    // Called from inside SDL's event pump when the window's size changes
    // (true) or it is exposed (false) (on X11 a resize is seen there, while
    // the old pixels show), to draw at once; never while an event is being
    // routed. Null: no call. It must not run the game: it may only draw.
    void onRedraw(std::function<void(bool resized)> redraw);
    // Whether the window must be presented again though nothing changed (it
    // was resized or exposed and could not be drawn at once, or lost its
    // texture) since the last call.
    bool takeShowDue();
    // Pixels to a stage pixel at which the stage fits the window's drawable
    // area (in its pixels, which a high-density screen has more of than units).
    double stageScale() const override;
    // Shows the bitmap (the stage drawn at stageScale()) pixel for pixel,
    // centred, with bars around it: the boxes given uploaded (all of it when
    // the texture holds no earlier frame of its size). A frame drawn for
    // another size of the window (shown again before the new size is drawn)
    // is fitted to the window, smoothed.
    void present(const eng::Bitmap& frame, const std::vector<eng::PixelBox>& changed) override;
    void showAgain(const eng::Bitmap& frame) override;
    bool minimised() const override;
    void toggleFullscreen();
    bool fullscreen() const;
    // The icon the desktop shows for the window (straight ARGB).
    void setIcon(const eng::Bitmap& icon);

    struct Impl;

private:
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
