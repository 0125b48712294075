// dressup: the desktop game. Opens a window on the stage and plays with the
// desktop's real services; without a display it says so and exits with 3,
// unless it was asked for a bounded run (--frames), which then runs headless.
// A store that another game is using is not touched: the game says so and
// exits with 4. SIGTERM, SIGINT and SIGHUP end either kind of run as quitting
// would, with the exit status 128 + the signal's number. Past a file size
// limit a write fails and is said; the game goes on.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/desktop_run.h"
#include "platform/png.h"
#include "platform/sdl_loop.h"
#include "platform/sdl_window.h"
#include "platform/stage_canvas.h"
#include "platform/stop_signals.h"
#include "platform/store_lock.h"

namespace {

constexpr int kNoDisplay = 3;

// Stopped from outside: said, with the status a signal gives.
int stopped(int sig) {
    std::cerr << "dressup: stopped by signal " << sig << "\n";
    return platform::exitStatusForSignal(sig);
}

// The game is over: once the sound has stopped and the unlock store made its
// last try, the process leaves without freeing its tables one by one (a tenth
// of a short run's time), what it printed flushed first. Under the sanitizers
// the run is taken apart in full instead, so that they see every block freed.
int leave(std::unique_ptr<app::DesktopRun> run, int code) {
#ifdef DRESSUP_FULL_TEARDOWN
    run.reset();
    return code;
#else
    run->close();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

int play(const app::CommandLine& a) {
    // One game per store, decided before anything of it is opened or made:
    // the lock is held until the process ends.
    const platform::StoreLock lock = app::DesktopRun::takeStoreLock(a.run);
    if (lock.state() == platform::StoreLock::State::InUse) {
        std::cerr << "dressup: " << lock.message() << "\n";
        if (!a.headless) platform::showErrorBox("Dress Up", lock.message(true));
        // a stop signal took the box away
        if (const int sig = platform::stopSignal()) return stopped(sig);
        return platform::kStoreInUseStatus;
    }
    if (!lock.note().empty()) std::cerr << lock.note() << "\n";

    std::unique_ptr<platform::SdlWindow> window;
    if (!a.headless) {
        std::string why;
        window = platform::SdlWindow::open("Dress Up", why);
        if (!window && a.frames < 0) {
            std::cerr << "no display: " << why << "\n"
                      << "to see the game without a window: scripts/scenario tests/scenarios/demo.scn\n";
            return kNoDisplay;
        }
        // A bounded run still renders in software: go on without the window.
        if (!window) std::cerr << "no display (" << why << "): running headless\n";
    }

    auto owned = std::make_unique<app::DesktopRun>(a.run, &lock);
    app::DesktopRun& run = *owned;
    if (lock.state() == platform::StoreLock::State::Unavailable) run.warn(lock.message());
    platform::StageCanvas canvas(run.bitmapCache());
    if (window) {
        window->setIcon(run.icon());
        platform::LoopOptions lo;
        lo.frames = a.frames;
        lo.notice = &run.notice();
        lo.hooks = run.hooks();
        platform::runWindowLoop(*window, run.runtime(), run.app(), &run.audio(), canvas, lo);
        // The window goes as soon as it is closed; the run then only stops the
        // sound and flushes the store on its way out.
        window.reset();
        if (!a.screenshot.empty() && platform::stopSignal() == 0) canvas.render(run.root(), &run.notice());
    } else {
        platform::runHeadless(run.runtime(), &run.audio(), canvas, a.frames, &run.notice());
    }
    // stopped from outside: the run's end (sound stopped, store flushed) is done
    // on the way out, and the status says what ended it
    if (const int sig = platform::stopSignal()) return leave(std::move(owned), stopped(sig));
    int code = 0;
    if (!a.screenshot.empty() && !platform::writePng(a.screenshot, canvas.bitmap())) {
        // an open or a write cut short by a stop request (a FIFO waiting for
        // its reader) is the stop, not a bad file
        if (const int sig = platform::stopSignal()) return leave(std::move(owned), stopped(sig));
        std::cerr << "dressup: cannot write " << a.screenshot << "\n";
        code = 1;
    }
    return leave(std::move(owned), code);
}

}  // namespace

int main(int argc, char** argv) {
    platform::catchStopSignals();
    platform::failWritesPastTheFileSizeLimit();
    // Buffers the size of the window are made again at every change of its
    // size, by its renderer (and the GL driver under it) and by the canvas.
    // Left to itself, the allocator raises its mmap threshold once the first
    // such buffer is freed and serves the next ones from its heap, which then
    // keeps their pages: in six minutes of play with resizes the game grew
    // from 125 to 277 MiB (scripts/long-session.sh). A fixed threshold hands
    // every large buffer back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    app::CommandLine a;
    std::string error;
    if (!app::parseCommandLine(argc, argv, a, error)) {
        std::cerr << "dressup: " << error << "\n(dressup --help lists the options)\n";
        return 2;
    }
    if (a.help || a.version) {
        std::cout << (a.help ? app::kUsage : app::versionLine() + "\n");
        return 0;
    }
    try {
        return play(a);
    } catch (const std::exception& e) {
        std::cerr << "dressup: " << e.what() << "\n";
        return 1;
    }
}
