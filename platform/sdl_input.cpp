// Turning SDL's input events into the runtime's pointer and the desktop's keys.
#include "platform/sdl_input.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

// Routes each SDL event to the runtime's one pointer, the back and scroll hooks, or the
// application's activation. source_ holds the press in progress: press sets it, release and cancel
// clear it, and motion, lifts, the wheel and new presses are checked against it first. Window
// positions pass through mapWindowToStage, so the window size must be current before a pointer
// event is handled. A false result asks the caller to quit.
bool InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN: return key(e);
        case SDL_MOUSEWHEEL: wheel(e); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return false;
                // Events later in the same batch are then mapped with the new size.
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
            // A button pressed while a finger is down is dropped, and so are its motion and
            // release, since source_ stays Finger.
            if (source_ == Source::None) press(Source::Mouse, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (source_ == Source::Mouse) move(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // After a cancel the button's real release still arrives; source_ is None by then, so
            // the runtime gets no second pointerUp.
            if (source_ == Source::Mouse) release(e.button.x, e.button.y);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) break;
            touchId_ = e.tfinger.touchId;
            fingerId_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: x 0.25 in a window 400 wide
            // is 100.
            press(Source::Finger, double(e.tfinger.x) * winW_, double(e.tfinger.y) * winH_);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Both ids must match, so a second finger neither moves nor ends the first one's
            // press.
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
        // Key repeat is skipped, or holding the key would keep switching the mode.
        if (!e.key.repeat) fullscreen_ = true;
        return true;
    }
    // A held Escape counts once; its repeats would close layer after layer and then quit.
    if (k != SDLK_ESCAPE || e.key.repeat) return true;
    // as the phone's back action: the top layer closes; with none open, the game ends
    if (source_ != Source::None) cancel();
    // Without a back hook this is false, so Escape quits.
    return hooks_.back && hooks_.back();
}

bool InputRouter::takeFullscreenToggle() {
    bool asked = fullscreen_;
    fullscreen_ = false;
    return asked;
}

void InputRouter::wheel(const SDL_Event& e) {
    if (source_ != Source::None || !hooks_.scroll) return;
    // A flipped device reports negated amounts: preciseY of 1 becomes -1 tile.
    const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    // sideways scroll moves the strip the way the fingers go; the wheel down
    // brings what lies to the right
    const double tiles = (-static_cast<double>(e.wheel.preciseX) + static_cast<double>(e.wheel.preciseY)) * flip;
    // Equal sideways and vertical amounts cancel out, leaving no step.
    if (tiles == 0) return;
    const StagePoint p = mapWindowToStage(winW_, winH_, e.wheel.mouseX, e.wheel.mouseY);
    hooks_.scroll(p.x, p.y, tiles);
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
    // Already a stage position, so it is not mapped.
    rt_.pointerUp(-1, -1);
}

void InputRouter::focus(bool gained) {
    // A press the window will never see the end of must not stay down, nor
    // choose what it was on.
    if (!gained) cancel();
    // The press has ended by now, so the runtime gets its pointerUp before the application is
    // deactivated.
    if (gained) {
        app_.activate();
    } else {
        app_.deactivate();
    }
}

}  // namespace platform
