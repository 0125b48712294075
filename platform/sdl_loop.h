// The frame loops of the desktop game: in the window on real time, or
// headless on the engine clock alone.
#pragma once

#include <cstdint>

#include "engine/runtime.h"
#include "platform/desktop_app.h"
#include "platform/sdl_input.h"
#include "platform/stage_canvas.h"

namespace platform {

class SdlAudio;
class SdlWindow;
class StageNotice;

struct LoopOptions {
    std::int64_t frames = -1;  // stop after that many frames; below 0: until closed
    double maxStepMs = 250;    // longest clock step, so a stall does not fast-forward the game
    StageNotice* notice = nullptr;  // updated on the engine clock and drawn over the stage
    DesktopHooks hooks;             // what Escape and the wheel do
};

// Runs the game in the window: each frame routes input, moves the engine clock
// by the real time elapsed, delivers the queue, pumps the sound and draws
// what changed (with the notice over the stage); between frames it waits for
// events until the next one is due. A frame in which nothing changed draws,
// uploads and presents nothing, unless the window was exposed or resized; a
// resize is drawn the moment SDL sees it. It ends when the window is closed,
// after `frames`, or on a stop signal (stop_signals.h). Returns the number of frames run;
// the canvas holds the last picture drawn. With DRESSUP_LOOP_STATS=1 in the
// environment it tells on standard error, every few seconds and at the end,
// how many frames ran and how many pictures were drawn and presented.
std::int64_t runWindowLoop(SdlWindow& win, eng::Runtime& rt, DesktopApp& app, SdlAudio* audio, StageCanvas& canvas,
                           const LoopOptions& opts = {});

// The same without a window or real time: N frame periods of the clock, then
// one drawing into the canvas; a stop signal ends it at the next frame,
// without the drawing.
void runHeadless(eng::Runtime& rt, SdlAudio* audio, StageCanvas& canvas, std::int64_t frames,
                 StageNotice* notice = nullptr);

}  // namespace platform
