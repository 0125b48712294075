// The desktop game's command line: its options, the usage and the version.
#pragma once

#include <string>

#include "app/desktop_options.h"

namespace app {

struct CommandLine {
    DesktopOptions run;
    long long frames = -1;  // below 0: until the window is closed
    std::string screenshot;
    bool headless = false;
    bool help = false;     // --help, -h: the usage, nothing else
    bool version = false;  // --version
};

extern const char* const kUsage;
// "dressup VERSION", the version of the build.
std::string versionLine();

// false with a message on a bad command line
bool parseCommandLine(int argc, const char* const* argv, CommandLine& into, std::string& error);

}  // namespace app
