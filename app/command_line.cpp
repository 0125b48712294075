// Reading the desktop game's command line into its options, and the usage text.
#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include <build_settings.h>

namespace app {

// One pass over the arguments fills a CommandLine, and the first bad argument ends it with false
// and a message. Small lambdas fetch an option's value and move the loop past it. The rule that
// ties --headless to --frames is checked only after the loop, so the two may come in either order.
const char* const kUsage =
    "usage: dressup [options]\n"
    "The dress-up game in a window: the mouse (or a touch screen) is the finger.\n"
    "\n"
    "Keys and gestures:\n"
    "  mouse wheel, sideways scroll  over a row of buttons: steps it a tile (chooses nothing)\n"
    "  Esc                           closes the topmost advertisement, dialog or panel;\n"
    "                                with nothing open, quits\n"
    "  F11, Alt+Enter                fullscreen and back\n"
    "\n"
    "Options:\n"
    "  --lang CODE          device language (default: from the locale)\n"
    "  --manufacturer TEXT  device manufacturer (default: the system's name)\n"
    "  --ads-fail-load      simulated ads never load\n"
    "  --ads-fail-show      simulated ads fail to show\n"
    "  --share-dir DIR      where shared pictures go (default: the desktop's pictures folder)\n"
    "  --store-dir DIR      where the unlock store lives (default: the user's data folder)\n"
    "  --frames N           run N frames, then quit\n"
    "  --screenshot FILE    at the end, write the last frame (640 x 1138) as PNG\n"
    "  --headless           no window: with --frames, run on the engine clock alone\n"
    "  --version            print the version and quit\n"
    "  -h, --help           print this and quit\n";

std::string versionLine() { return std::string("dressup ") + build_settings::version; }

// Fields are written as their options are met, so after a false return `a` still holds what came
// before the bad argument. A repeated option overwrites the earlier one: "--frames 5 --frames 9"
// leaves 9.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view o = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(o) + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option: with --lang
            // at i = 1, the value is argv[2] and the loop goes on at 3. `o` still views the
            // option's name, which the messages rely on.
            into = argv[++i];
            return true;
        };
        // An empty folder would quietly mean the default one: the player's own.
        auto folder = [&](std::string& into) {
            if (!value(into)) return false;
            if (into.empty()) {
                error = std::string(o) + " needs a folder, not an empty text";
                return false;
            }
            return true;
        };
        if (o == "--lang") {
            if (!value(a.run.lang)) return false;
        } else if (o == "--manufacturer") {
            if (!value(a.run.manufacturer)) return false;
        } else if (o == "--share-dir") {
            if (!folder(a.run.shareDir)) return false;
        } else if (o == "--store-dir") {
            if (!folder(a.run.storeDir)) return false;
        } else if (o == "--screenshot") {
            if (!value(a.screenshot)) return false;
        } else if (o == "--frames") {
            std::string n;
            if (!value(n)) return false;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.frames);
            // The whole text must be a number that fits: "12x" stops before its end, an empty text
            // has no digits and a too large number gives an error code. "-5" parses, so the sign
            // is tested apart; it would otherwise pass for the "no limit" that a negative count
            // means.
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
        } else if (o == "--help" || o == "-h") {
            a.help = true;
        } else if (o == "--version") {
            a.version = true;
        } else {
            error = "unknown option " + std::string(o);
            return false;
        }
    }
    // asked for the usage or the version: nothing runs, so nothing else matters
    if (a.help || a.version) return true;
    // Without --frames the count is still -1, which is refused here; "--headless --frames 0"
    // passes. With --help or --version this check is never reached, though an unknown option
    // beside them has already failed in the loop.
    if (a.headless && a.frames < 0) {
        error = "--headless needs --frames N (a run without a window has no end otherwise)";
        return false;
    }
    return true;
}

}  // namespace app
