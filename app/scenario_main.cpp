// dressup-scenario [--store DIR] [--list] FILE|-   runs one scenario headless, or
// lists the commands it would run, its loops expanded.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/scenario/parse.h"
#include "app/scenario/runner.h"
#include "platform/stop_signals.h"

namespace {

const char* const kUsage = "usage: dressup-scenario [--store DIR] [--list] FILE|-\n";

// One command a line, "LINE: SOURCE", as the runner would take them.
int list(const std::string& text, const std::string& file) {
    const scn::ParseResult r = scn::parseScenario(text);
    if (r.error) {
        std::cerr << scn::formatError(file, *r.error) << "\n";
        return 2;
    }
    for (const scn::Command& c : r.commands) std::cout << c.line << ": " << c.source << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGTERM, SIGINT, SIGHUP: the scenario ends between commands (or frames),
    // its store flushed and its temporary folder removed; status 128 + the signal
    platform::catchStopSignals();
    // past a file size limit a write fails (the store says so) rather than ending the run
    platform::failWritesPastTheFileSizeLimit();
    scn::RunOptions opts;
    std::string file;
    bool listOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--store" && i + 1 < argc) {
            opts.storeDir = argv[++i];
        } else if (a == "--list") {
            listOnly = true;
        } else if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (file.empty()) {
            file = a;
        } else {
            std::cerr << "dressup-scenario: unexpected argument " << a << "\n";
            return 2;
        }
    }
    if (file.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        opts.file = "<stdin>";
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ": cannot be read\n";
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        opts.file = file;
    }
    // a signal while the text was read leaves it cut short: nothing of it runs
    if (const int sig = platform::stopSignal()) return platform::exitStatusForSignal(sig);
    if (listOnly) return list(text, opts.file);
    try {
        return scn::runScenario(text, opts, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // a game whose tables disagree cannot run any scenario
        std::cerr << "dressup-scenario: " << e.what() << "\n";
        return 2;
    }
}
