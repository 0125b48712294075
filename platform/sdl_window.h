// The desktop window: SDL's window and renderer, sized for the 640 x 1138
// stage (portrait, as large as the screen allows, never below a readable
// minimum), showing each frame pixel for pixel with bars around it, with
// fullscreen and the window's icon.
//
// Only sdl_window.cpp sees SDL: the header forward-declares what it names, so
// the game and the tests need no SDL headers to use it.
#pragma once

#include <memory>
#include <string>

#include "engine/services.h"

namespace platform {

class InputRouter;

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

}  // namespace platform
