#include "platform/sdl_loop.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>

#include "platform/sdl_audio.h"
#include "platform/sdl_window.h"
#include "platform/stage_notice.h"
#include "platform/stop_signals.h"

namespace platform {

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
        if (!win.pollEvents(input) || stopSignal() != 0) break;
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
        if (stopSignal() != 0) return;  // stopped from outside: no last picture
        rt.advanceFrames(1);
        rt.drain();
        if (audio) audio->pump();
        rt.drain();
        if (notice) notice->update(rt.now());
    }
    canvas.render(rt.root(), notice);
}

}  // namespace platform
