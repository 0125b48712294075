// The frame loops: the window's on real time, the headless one on the engine clock.
#include "platform/sdl_loop.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl_audio.h"
#include "platform/sdl_window.h"
#include "platform/stage_notice.h"
#include "platform/stop_signals.h"
#include "platform/window_painter.h"

namespace platform {

namespace {

// Milliseconds between the lines DRESSUP_LOOP_STATS asks for.
constexpr double kStatsEveryMs = 5000;

void tellStats(double ms, std::int64_t frames, const WindowPainter::Counts& c, double sinceMs, std::int64_t presentsSince) {
    const double s = std::max((ms - sinceMs) / 1000.0, 1e-9);
    std::fprintf(stderr,
                 "loop: %.1f s, %lld frames, %lld pictures (%lld whole, %.0f kpx), %lld presents; %.2f presents/s since %.1f s\n",
                 ms / 1000.0, static_cast<long long>(frames), static_cast<long long>(c.pictures), static_cast<long long>(c.wholes),
                 static_cast<double>(c.pixels) / 1000.0, static_cast<long long>(c.presents),
                 static_cast<double>(c.presents - presentsSince) / s, sinceMs / 1000.0);
}

}  // namespace

std::int64_t runWindowLoop(SdlWindow& win, eng::Runtime& rt, DesktopApp& app, SdlAudio* audio, StageCanvas& canvas,
                           const LoopOptions& opts) {
    InputRouter input(rt, app, opts.hooks);
    WindowPainter painter(win, canvas, rt, opts.notice);
    const char* statsAsked = std::getenv("DRESSUP_LOOP_STATS");
    const bool stats = statsAsked && std::strcmp(statsAsked, "1") == 0;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    auto msSinceStart = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / freq; };
    // A resize or an exposure is drawn as SDL sees it, inside its event pump:
    // never while the game runs (the game never pumps events), only drawing.
    bool inGame = false;
    struct Redraw {
        SdlWindow& win;
        ~Redraw() { win.onRedraw(nullptr); }  // however the loop ends
    } redraw{win};
    win.onRedraw([&](bool resized) {
        if (inGame) {
            painter.exposed();  // drawn once the game's frame is done
            return;
        }
        if (resized) {
            painter.resized();
        } else {
            painter.exposed();
            painter.paint();
        }
    });
    // The runtime's rate: the game's art is made for 30 frames a second.
    const double period = rt.framePeriod();
    double last = 0, due = 0, statsDue = kStatsEveryMs, statsSince = 0;
    std::int64_t presentsSince = 0;
    std::int64_t n = 0;
    while (opts.frames < 0 || n < opts.frames) {
        if (stopSignal() != 0) break;
        // events as they come, until the frame is due
        double now = msSinceStart();
        if (!win.waitEvents(input, due - now)) break;
        if (win.takeShowDue()) painter.exposed();
        now = msSinceStart();
        if (now < due) continue;
        inGame = true;
        rt.advanceMs(std::min(now - last, opts.maxStepMs));
        last = now;
        rt.drain();
        if (audio) audio->pump();
        rt.drain();
        if (opts.notice) opts.notice->update(rt.now());
        inGame = false;
        painter.paint();
        ++n;

        due += period;
        // behind: start afresh rather than rush frames to catch up
        if (due < now) due = now;
        if (stats && now >= statsDue) {
            tellStats(now, n, painter.counts(), statsSince, presentsSince);
            statsSince = now;
            presentsSince = painter.counts().presents;
            statsDue += kStatsEveryMs;
        }
    }
    if (stats) tellStats(msSinceStart(), n, painter.counts(), statsSince, presentsSince);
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
