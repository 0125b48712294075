// strip-bench: the strip benchmark as one process, for side-by-side runs.
//
// usage: dressup-strip-bench [--rows=R] [--frames=N] [--shake=SEED]
// After set-up and one warm-up cycle, N frames of the strip, N of the same stage
// without buttons, and 10 N of the flat loop, in ten alternating blocks. Prints:
//   us_per_frame       the strip's whole frame logic, per frame
//   baseline_us        the same without buttons
//   ns_per_button      (us_per_frame - baseline_us) per button
//   flat_ns_per_button the flat loop, per button (over a row of 40 when there are none)
//   vs_flat            ns_per_button / flat_ns_per_button
//   allocs_per_frame   heap allocations per frame of the strip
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
    bench::StripRun base(0);
    if (!base.error().empty()) {
        std::fprintf(stderr, "strip-bench: %s\n", base.error().c_str());
        return 1;
    }
    bench::FlatStrip flat(run.buttons() > 0 ? run.buttons() : bench::kStripButtonsPerRow);
    // one whole cycle first, so the measured frames see the positions from 0 on
    constexpr std::int64_t kCycle = 2200;
    for (std::int64_t f = 0; f < kCycle; ++f) {
        run.frame(f);
        base.frame(f);
        flat.frame(f);
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration inRun{}, inBase{}, inFlat{};
    std::uint64_t allocs = 0;
    constexpr int kBlocks = 10;
    for (int block = 0; block < kBlocks; ++block) {
        const std::int64_t from = static_cast<std::int64_t>(frames) * block / kBlocks;
        const std::int64_t to = static_cast<std::int64_t>(frames) * (block + 1) / kBlocks;
        std::uint64_t a0 = bench::allocations();
        auto t0 = Clock::now();
        for (std::int64_t f = from; f < to; ++f) run.frame(f);
        auto t1 = Clock::now();
        allocs += bench::allocations() - a0;
        for (std::int64_t f = from; f < to; ++f) base.frame(f);
        auto t2 = Clock::now();
        for (std::int64_t f = 10 * from; f < 10 * to; ++f) flat.frame(f);
        auto t3 = Clock::now();
        inRun += t1 - t0;
        inBase += t2 - t1;
        inFlat += t3 - t2;
    }
    auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    const double perFrameUs = us(inRun) / frames, baselineUs = us(inBase) / frames;
    const double flatNs = us(inFlat) * 1000.0 / (10.0 * frames * flat.buttons());
    std::printf("strip rows=%d buttons=%d frames=%d us_per_frame=%.3f baseline_us=%.3f", rows, run.buttons(), frames,
                perFrameUs, baselineUs);
    if (run.buttons() > 0) {
        const double perButtonNs = (perFrameUs - baselineUs) * 1000.0 / run.buttons();
        std::printf(" ns_per_button=%.2f flat_ns_per_button=%.3f vs_flat=%.1f", perButtonNs, flatNs, perButtonNs / flatNs);
    } else {
        std::printf(" flat_ns_per_button=%.3f", flatNs);
    }
    std::printf(" allocs_per_frame=%.3f shown=%d unlocked_shown=%d flat_seen=%lld\n",
                static_cast<double>(allocs) / frames, run.shown(), run.unlocked(), static_cast<long long>(flat.seen()));
    return 0;
}
