// Benchmarks of the game: one frame's logic, one frame drawn, start-up, peak
// memory and heap allocations per steady-state frame. Run with scripts/bench.sh.
//
// Each screen benchmark takes the window to open first (nullptr: the start
// screen); benchmarking another screen is one more BENCHMARK_CAPTURE line.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "bench/alloc_count.h"
#include "bench/game_run.h"
#include "bench/strip.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "platform/draw/workers.h"
#include "platform/stage_canvas.h"
#include "platform/stage_notice.h"
#include "stage/selection_button.h"
#include "stage/stage.h"

namespace {

struct Started : bench::GameRun {
    // Opens that category window (nullptr: stay on the start screen), then runs
    // long enough for timers, glides and lead-ins to settle and every vector to
    // reach its working size.
    // "meWin/1" opens the window, then the panel of its design tab 1; a
    // leading "dressed:" first dresses the character in every part it has.
    bool reach(const char* screen) {
        if (!error.empty()) return false;
        if (screen) {
            std::string s = screen;
            if (s.rfind("dressed:", 0) == 0) {
                dress();
                s = s.substr(8);
            }
            std::string window = s.substr(0, s.find('/'));
            if (!openWindow(window)) return false;
            if (s.find('/') != std::string::npos && !openTab(window, s.substr(s.find('/') + 1))) return false;
        }
        rt->advanceFrames(90);
        return true;
    }

    // Every part clip of the character on its last design, in the first colour of its colour children.
    void dress() {
        eng::Clip* kyara = findClass(root.get(), "kyara");
        if (!kyara) return;
        for (const auto& part : kyara->children()) {
            part->gotoAndStop(part->totalFrames());
            for (const auto& child : part->children()) child->gotoAndStop(1);
        }
        rt->drain();
    }

    bool openTab(const std::string& window, const std::string& tab) {
        eng::Clip* w = findClass(root.get(), window);
        eng::Clip* row = w ? w->child("swMc") : nullptr;
        auto* b = dynamic_cast<stage::SelectionButton*>(row ? row->child("bt" + tab) : nullptr);
        eng::Clip* target = b ? b->btMc() : nullptr;
        if (!target) {
            error = window + " has no tab " + tab;
            return false;
        }
        eng::Rect r = target->bounds();
        rt->pointerDown(r.cx(), r.cy());
        rt->pointerUp(r.cx(), r.cy());
        rt->drain();
        return true;
    }

    bool openWindow(const std::string& cls) {
        const stage::WindowDef* def = nullptr;
        for (const auto& w : game::catalog().windows) {
            if (w.windowClass == cls) def = &w;
        }
        eng::Clip* menu = def ? findClass(root.get(), "catMenu") : nullptr;
        eng::Clip* tab = menu ? menu->child("bt" + std::to_string(def->tab)) : nullptr;
        if (!tab) {
            error = "no menu tab opens " + cls;
            return false;
        }
        auto* b = dynamic_cast<stage::SelectionButton*>(tab);
        eng::Clip* target = b && b->btMc() ? b->btMc() : tab;
        eng::Rect r = target->bounds();
        rt->pointerDown(r.cx(), r.cy());
        rt->pointerUp(r.cx(), r.cy());
        rt->drain();
        if (findClass(root.get(), cls) == nullptr) {
            error = "the tab did not open " + cls;
            return false;
        }
        return true;
    }

    static eng::Clip* findClass(eng::Clip* c, const std::string& cls) {
        if (c->className() == cls) return c;
        for (const auto& ch : c->children()) {
            if (eng::Clip* f = findClass(ch.get(), cls)) return f;
        }
        return nullptr;
    }
};

double peakRssBytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) * 1024.0;  // Linux reports kilobytes
}

// One frame's logic: ticks, timers due, the queue. Target: no allocations.
void BM_FrameLogic(benchmark::State& state, const char* window) {
    Started s;
    if (!s.reach(window)) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    std::uint64_t before = bench::allocations();
    for (auto _ : state) s.rt->advanceFrames(1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

// One frame drawn off-screen into the 640 x 1138 bitmap the window uploads,
// the notice over the stage included.
void BM_RenderFrame(benchmark::State& state, const char* window) {
    Started s;
    if (!s.reach(window)) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    platform::StageCanvas canvas;
    // as the window loop asks it each frame, with nothing to say
    platform::StageNotice notice([] { return std::vector<std::string>{}; });
    // the first frame rasterises the art shown; the frames after it compose what it kept
    canvas.render(s.root.get(), &notice);
    std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        notice.update(s.rt->now());
        const eng::Bitmap& b = canvas.render(s.root.get(), &notice);
        benchmark::DoNotOptimize(b.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["layers"] = static_cast<double>(canvas.drawer().cache()->lastPictureLayers());
}

// A steady frame drawn at a window's own scale (pixels to a stage pixel): 0.61
// is the window on a 1366 x 768 screen, 1.11 on a 1400 x 1400 one, 2.2 the
// latter at double density.
void BM_RenderAtScale(benchmark::State& state, double scale) {
    Started s;
    s.reach("bgWin");
    platform::StageCanvas canvas;
    canvas.render(s.root.get(), nullptr, scale);
    for (auto _ : state) {
        const eng::Bitmap& b = canvas.render(s.root.get(), nullptr, scale);
        benchmark::DoNotOptimize(b.pixels.data());
        benchmark::ClobberMemory();
    }
}

// The first frame after the window changed size: every piece of art shown is
// rasterised again at the new scale (a window dragged larger asks this each frame).
void BM_RenderNewScale(benchmark::State& state) {
    Started s;
    s.reach("bgWin");
    platform::StageCanvas canvas;
    canvas.render(s.root.get(), nullptr, 0.6);
    double scale = 0.6;
    for (auto _ : state) {
        scale += 0.001;
        const eng::Bitmap& b = canvas.render(s.root.get(), nullptr, scale);
        benchmark::DoNotOptimize(b.pixels.data());
        benchmark::ClobberMemory();
    }
}

// The pool's hand-over: a task of one empty job per thread, on 1 to 8 threads
// (the calling one included). Its CPU time per task is what a wake-up costs,
// to weigh against the work a job must bring to be worth one.
void BM_PoolWakeUp(benchmark::State& state) {
    platform::draw::Pool pool(static_cast<unsigned>(state.range(0)));
    std::atomic<std::size_t> ran{0};
    const platform::draw::Task job = [&](std::size_t, platform::draw::Rasteriser&) { ran.fetch_add(1, std::memory_order_relaxed); };
    const auto n = static_cast<std::size_t>(state.range(0));
    pool.side(n, job);  // the workers started
    for (auto _ : state) pool.side(n, job);
    benchmark::DoNotOptimize(ran.load());
}

// One copy of a whole frame (640 x 1138), the yardstick of a rendered frame.
void BM_FrameCopy(benchmark::State& state) {
    std::vector<std::uint32_t> from(640 * 1138, 0xff808080u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// The strip: rows of 40 lockable buttons in a window's row moved every frame
// (see bench/strip.h). Per button-frame, to see the cost grow with the buttons.
void BM_StripFrame(benchmark::State& state) {
    bench::StripRun run(static_cast<int>(state.range(0)));
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    std::int64_t f = 0;
    for (; f < 2200; ++f) run.frame(f);
    std::uint64_t before = bench::allocations();
    for (auto _ : state) run.frame(f++);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["buttons"] = run.buttons();
}

// The flat loop beside it: the same tests on the same rectangles over an array.
void BM_StripFlat(benchmark::State& state) {
    bench::FlatStrip flat(static_cast<int>(state.range(0)) * bench::kStripButtonsPerRow);
    std::int64_t f = 0;
    for (auto _ : state) flat.frame(f++);
    benchmark::DoNotOptimize(flat.seen());
    state.counters["buttons"] = flat.buttons();
}

// From nothing to the stage on: runtime, clip library, stage, first frame's scripts.
void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto s = std::make_unique<Started>();
        benchmark::DoNotOptimize(s->root.get());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

// From nothing to the first frame on the screen: start-up, then every piece of
// art of the start screen rasterised and composed.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto s = std::make_unique<Started>();
        platform::StageCanvas canvas;
        benchmark::DoNotOptimize(canvas.render(s->root.get()).pixels.data());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

// The process's peak resident memory with one run on the start screen, drawn
// once. Registered first, so no other benchmark's run has raised it.
void BM_PeakMemory(benchmark::State& state) {
    Started s;
    s.reach(nullptr);
    platform::StageCanvas canvas;
    canvas.render(s.root.get());
    for (auto _ : state) benchmark::DoNotOptimize(canvas.bitmap().pixels.data());
    state.counters["peak_rss"] = benchmark::Counter(peakRssBytes(), benchmark::Counter::kDefaults,
                                                    benchmark::Counter::OneK::kIs1024);
}

}  // namespace

BENCHMARK(BM_PeakMemory)->Iterations(1);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolWakeUp)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_FrameLogic, start_screen, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, start_screen, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameLogic, eye_window, "meWin")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, eye_window, "meWin")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameLogic, eye_window_with_panel, "meWin/1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, eye_window_with_panel, "meWin/1")->Unit(benchmark::kMicrosecond);
// the busiest screens: the most tiles in a row, a twelve-colour panel, a design list
BENCHMARK_CAPTURE(BM_RenderFrame, scenery_window, "bgWin")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, tops_window_with_panel, "topsWin/2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, back_hair_window_with_list, "hbWin/7")->Unit(benchmark::kMicrosecond);
// the figure wearing a design of every part, under a window with its panel open
BENCHMARK_CAPTURE(BM_RenderFrame, dressed_tops_window_with_panel, "dressed:topsWin/2")->Unit(benchmark::kMicrosecond);
// the same under the second items window's sixth panel, the tour's busiest state (the most pixels laid on)
BENCHMARK_CAPTURE(BM_RenderFrame, dressed_items_window_with_panel, "dressed:item2Win/6")
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK_CAPTURE(BM_RenderAtScale, scenery_window_at_0_61, 0.607)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderAtScale, scenery_window_at_1_11, 1.107)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderAtScale, scenery_window_at_2_2, 2.214)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderNewScale)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StripFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StripFlat)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
