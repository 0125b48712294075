// What a window shows of the game: the canvas drawn again where the stage
// changed, only those boxes uploaded, and the window presented; nothing at all
// while nothing changed and the window needs no new picture. It sees no SDL:
// the window is a Screen, so a test can stand in for one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/damage.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "platform/stage_canvas.h"

namespace platform {

class StageNotice;

// Where the pictures go.
class Screen {
public:
    virtual ~Screen() = default;
    // Pixels to a stage pixel at which the stage fits (0: nowhere to draw).
    virtual double stageScale() const = 0;
    virtual bool minimised() const = 0;
    // The boxes of the frame given (apart, within it) uploaded, the rest as it
    // was, and the whole shown.
    virtual void present(const eng::Bitmap& frame, const std::vector<eng::PixelBox>& changed) = 0;
    // What was last presented shown again (uploaded whole first if the screen
    // lost it), fitted to the screen's size should it have changed since.
    virtual void showAgain(const eng::Bitmap& frame) = 0;
};

class WindowPainter {
public:
    struct Counts {
        std::int64_t pictures = 0;  // pictures drawn (some of the stage drawn again)
        std::int64_t wholes = 0;    // of them, whole ones
        std::int64_t presents = 0;  // the window presented, with a new picture or again
        long long pixels = 0;       // pixels composed and uploaded
    };

    WindowPainter(Screen& screen, StageCanvas& canvas, eng::Runtime& rt, const StageNotice* notice)
        : screen_(screen), canvas_(canvas), rt_(rt), notice_(notice) {}

    // The window must be presented again though nothing changed (uncovered,
    // resized, its pixels lost).
    void exposed() { exposed_ = true; }
    // The window's size changed: the last picture is presented again at once,
    // fitted to the new size (bars around it), then drawn anew at that size.
    void resized();
    // Draws what changed and presents it, or presents again when exposed;
    // nothing while minimised. True when it presented. It reads the display
    // tree and the notice and runs nothing of the game; a call made while
    // one is under way (from inside the window's event pump) does nothing.
    bool paint();
    const Counts& counts() const { return counts_; }

private:
    Screen& screen_;
    StageCanvas& canvas_;
    eng::Runtime& rt_;
    const StageNotice* notice_;
    bool exposed_ = true;  // a window begun is shown, picture or none
    bool painting_ = false;
    bool presented_ = false;  // some picture has been presented
    Counts counts_;
};

}  // namespace platform
