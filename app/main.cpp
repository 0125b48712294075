// dressup: the desktop game. Opens a window on the stage and plays with the
// desktop's real services; without a display it says so and exits with 3,
// unless it was asked for a bounded run (--frames), which then runs headless.
#include <charconv>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/desktop_run.h"
#include "engine/raster.h"
#include "platform/sdl_window.h"

namespace {

constexpr int kNoDisplay = 3;

const char* const kUsage =
    "usage: dressup [options]\n"
    "  --lang CODE          device language (default: from the locale)\n"
    "  --manufacturer TEXT  device manufacturer (default: the system's name)\n"
    "  --ads-fail-load      simulated ads never load\n"
    "  --ads-fail-show      simulated ads fail to show\n"
    "  --share-dir DIR      where shared pictures go (default: the pictures folder)\n"
    "  --store-dir DIR      where the unlock store lives (default: the user's data folder)\n"
    "  --frames N           run N frames, then quit\n"
    "  --screenshot FILE    at the end, write the last frame as PNG\n"
    "  --headless           no window: with --frames, run on the engine clock alone\n";

struct Args {
    app::DesktopOptions run;
    long long frames = -1;
    std::string screenshot;
    bool headless = false;
};

// false with a message on a bad command line
bool parse(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view o = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(o) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (o == "--lang") {
            if (!value(a.run.lang)) return false;
        } else if (o == "--manufacturer") {
            if (!value(a.run.manufacturer)) return false;
        } else if (o == "--share-dir") {
            if (!value(a.run.shareDir)) return false;
        } else if (o == "--store-dir") {
            if (!value(a.run.storeDir)) return false;
        } else if (o == "--screenshot") {
            if (!value(a.screenshot)) return false;
        } else if (o == "--frames") {
            std::string n;
            if (!value(n)) return false;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.frames);
            if (ec != std::errc() || end != n.data() + n.size() || a.frames < 0) {
                error = "--frames needs a number of frames, not \"" + n + "\"";
                return false;
            }
        } else if (o == "--ads-fail-load") {
            a.run.adsFailLoad = true;
        } else if (o == "--ads-fail-show") {
            a.run.adsFailShow = true;
        } else if (o == "--headless") {
            a.headless = true;
        } else {
            error = "unknown option " + std::string(o);
            return false;
        }
    }
    if (a.headless && a.frames < 0) {
        error = "--headless needs --frames N (a run without a window has no end otherwise)";
        return false;
    }
    return true;
}

int play(const Args& a) {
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

    app::DesktopRun run(a.run);
    platform::StageCanvas canvas;
    if (window) {
        platform::LoopOptions lo;
        lo.frames = a.frames;
        platform::runWindowLoop(*window, run.runtime(), run.app(), &run.audio(), canvas, lo);
        canvas.render(run.root());
    } else {
        platform::runHeadless(run.runtime(), &run.audio(), canvas, a.frames);
    }
    if (!a.screenshot.empty() && !eng::writePng(a.screenshot, canvas.bitmap())) {
        std::cerr << "dressup: cannot write " << a.screenshot << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    std::string error;
    if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
        std::cout << kUsage;
        return 0;
    }
    if (!parse(argc, argv, a, error)) {
        std::cerr << "dressup: " << error << "\n" << kUsage;
        return 2;
    }
    try {
        return play(a);
    } catch (const std::exception& e) {
        std::cerr << "dressup: " << e.what() << "\n";
        return 1;
    }
}
