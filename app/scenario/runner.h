// The headless scenario runner: runs a scenario against the real game code, with
// the scriptable services, a real unlock store and a clock it advances itself.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace scn {

struct RunOptions {
    std::string file = "-";  // for messages
    std::string storeDir;    // empty: a fresh temporary store, removed afterwards
    // Every class's art made as each run starts, rather than when first needed
    // (to compare the two).
    bool artFirst = false;
};

// 0: every expect held; 1: an expect failed; 2: a command could not be
// carried out; 4 (platform::kStoreInUseStatus): the store folder given is in use.
int runScenario(std::string_view text, const RunOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace scn
