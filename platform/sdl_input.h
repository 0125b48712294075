// The desktop's input for the game: SDL's mouse, touch, wheel, key and focus
// events turned into the runtime's one pointer in stage coordinates, the
// phone's back action and the application's activate and deactivate.
//
// Only sdl_input.cpp sees SDL: the header forward-declares the one SDL type it
// names, so the game and the tests need no SDL headers to use it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/runtime.h"
#include "platform/desktop_app.h"
#include "platform/stage_fit.h"

union SDL_Event;

namespace platform {

// What the desktop's keys and wheel do in the game, given by the game.
struct DesktopHooks {
    // The phone's back action (Escape): closes the topmost dialog, panel or
    // advertisement; false when nothing is open, and the game then quits.
    std::function<bool()> back;
    // Steps the strip of buttons under that stage point by that many of its
    // tiles, as the wheel does (eased, coming to rest; a notch is one tile, a
    // positive count moves the row to the right); false when no strip is there.
    std::function<bool(double x, double y, double tiles)> scroll;
};

// One press at a time: the mouse's left button or the first finger down; motion
// counts only while that press lasts. The mouse events SDL makes up from touches
// (and the touches it makes up from the mouse) are ignored, so one finger is
// never two presses. The mouse wheel and a touchpad's sideways scroll over a
// strip step it along: a notch a tile, no press of the game's, so nothing
// under the pointer is chosen and a click just after lands on a button at rest.
class InputRouter {
public:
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
};

}  // namespace platform
