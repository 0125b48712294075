// strip-bench: the strip benchmark as one process, for side-by-side runs.
//
// usage: dressup-strip-bench [--rows=R] [--frames=N] [--shake=SEED]
// Prints us_per_frame (the frame's whole logic, averaged over N frames after
// set-up and one warm-up cycle) and flat_ns_per_button (the same tests over a
// flat array, in this process), with the allocations per measured frame.
// --shake runs N shaken frames instead (see StripRun::shakenFrame) and prints a
// digest of every button's state over them, to compare two builds.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "bench/alloc_count.h"
#include "bench/strip.h"

namespace {

bool number(std::string_view arg, std::string_view name, int lo, int hi, int& out) {
    if (arg.substr(0, name.size()) != name) return false;
    std::string_view v = arg.substr(name.size());
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || out < lo || out > hi) {
        std::fprintf(stderr, "strip-bench: %.*s needs a whole number from %d to %d\n",
                     static_cast<int>(name.size() - 1), name.data(), lo, hi);
        out = -1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 4, frames = 2000, shake = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (!number(a, "--rows=", 0, 100, rows) && !number(a, "--frames=", 1, 10000000, frames) &&
            !number(a, "--shake=", 0, 1000000000, shake)) {
            std::fprintf(stderr, "usage: strip-bench [--rows=R] [--frames=N] [--shake=SEED]\n");
            return 2;
        }
        if (rows < 0 || frames < 0 || (shake < 0 && a.substr(0, 8) == "--shake=")) return 2;
    }
    bench::StripRun run(rows);
    if (!run.error().empty()) {
        std::fprintf(stderr, "strip-bench: %s\n", run.error().c_str());
        return 1;
    }
    if (shake >= 0) {
        std::uint64_t random = static_cast<std::uint64_t>(shake), digest = 0;
        for (int k = 0; k < frames; ++k) digest = digest * 31 + run.shakenFrame(random);
        std::printf("strip rows=%d frames=%d shake=%d digest=%016llx\n", rows, frames, shake,
                    static_cast<unsigned long long>(digest));
        return 0;
    }
    // one whole cycle first, so the measured frames see the positions from 0 on
    std::int64_t f = 0;
    for (; f < 2200; ++f) run.frame(f);
    std::uint64_t allocs = bench::allocations();
    auto t0 = std::chrono::steady_clock::now();
    for (std::int64_t k = 0; k < frames; ++k) run.frame(k);
    auto t1 = std::chrono::steady_clock::now();
    double perFrameUs = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
    double allocsPerFrame = static_cast<double>(bench::allocations() - allocs) / frames;
    int shown = run.shown(), unlocked = run.unlocked();

    // the flat loop over as many buttons (a row of them when there are none)
    int flatButtons = run.buttons() > 0 ? run.buttons() : bench::kStripButtonsPerRow;
    double flat = bench::flatNsPerButton(flatButtons, frames * 10);
    std::printf("strip rows=%d buttons=%d frames=%d us_per_frame=%.3f flat_ns_per_button=%.3f "
                "allocs_per_frame=%.3f shown=%d unlocked_shown=%d\n",
                rows, run.buttons(), frames, perFrameUs, flat, allocsPerFrame, shown, unlocked);
    return 0;
}
