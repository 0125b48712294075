// tour-bench: the whole wardrobe browsed in one process, as a player would.
//
// usage: dressup-tour-bench [--digests FILE] [--shots DIR] [--windows N] [--window CLASS] [--scale S]
//                           [--budget MIB]
// The desktop game's own run (SQLite store in a fresh folder, simulated ads
// that never load, so no advertisement covers the stage), drawn headless by the
// window's canvas, which shares its bitmaps with the shared picture's drawer.
// From the start screen it opens every category window from the menu, and in
// each window taps every button of every row it reaches: a design tab opens its
// panel or list, whose buttons are tapped in turn; a locked button opens its
// unlock dialog, which is drawn and closed. Then the shell's panels and a share.
// Every state is drawn. Prints:
//   peak_rss_mib            the process's peak resident memory over the tour
//   rss_end_mib             its resident memory after the tour
//   start_rss_mib           its resident memory on the start screen, drawn
//   cache_mib, budget_mib   the bytes of bitmaps held after the tour, and the cache's budget
//   picture_mib_median, largest_picture_mib
//                           the bytes of the bitmaps one state's picture draws from
//   evicted_mib, rss_returned_mib
//                           the cache emptied at the end: what it let go, and what
//                           the process's resident memory fell by
//   cold_open_ms_max        the slowest first open of a window: tap to frame drawn
//   cold_open_ms_median     the median of those first opens
//   busiest                 the busiest window state: of the windows and the
//                           panels and lists they open, the one whose picture
//                           lays on the most pixels (then the most layers, then
//                           the first name), so the same state in every run
//   busiest_render_vs_copy  its steady frame against one copy of a full frame
//   busiest_render_vs_copy_cpu
//                           (on one thread), each in blocks of 15 in a row, the
//                           blocks alternated in this process: the median of
//                           the blocks' ratios in wall time, and in the CPU time
//                           of all the process's threads
//   allocs_per_steady_frame heap allocations of one steady frame (logic and drawing)
//   partial_frame_vs_full_wall, partial_frame_vs_full_cpu
//                           a window's picture where one tile's look changed (a
//                           button of the busiest state pressed: its look on its
//                           second frame), drawn from the damage alone, against a
//                           whole picture of the same state, in alternating blocks
//                           (median of the blocks' ratios, of wall and of the
//                           process's CPU time)
//   allocs_per_partial_frame heap allocations of one such picture with its change
//   states, dialogs, skipped the states drawn, of them unlock dialogs, and buttons
//                           that could not be reached
//   threads, process_threads
//                           the most threads a picture is drawn on, and the
//                           threads the process has at the end
// --digests writes one line per state drawn: its name and a digest of its
// pixels (and one of the shared picture), to compare two builds; --shots writes
// each state as a PNG; --windows N tours the first N windows only, --window
// CLASS that one only; --scale S draws at S pixels to a stage pixel (1: the
// stage's 640 x 1138; 2: 1280 x 2276, a phone's pixels); --budget MIB gives the
// cache that budget in place of its own. TOUR_VERBOSE=1 in the environment
// prints each first open.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop_run.h"
#include "app/game_setup.h"
#include "app/scenario/finger.h"
#include "bench/alloc_count.h"
#include "platform/png.h"
#include "platform/stage_canvas.h"
#include "platform/stage_notice.h"
#include "platform/vector_drawer.h"
#include "stage/stage.h"
#include "wardrobe/widgets/strip.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using eng::Clip;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The CPU time of every thread of the process, in milliseconds.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int processThreads() {
    std::ifstream f("/proc/self/status");
    for (std::string line; std::getline(f, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    return 0;
}

double residentMib() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double peakMib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

std::uint64_t digest(const eng::Bitmap& b) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t p : b.pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A fresh folder under the temporary one, removed at the end.
struct TempDir {
    std::string path;
    explicit TempDir(const char* tag) {
        std::string tmpl = (fs::temp_directory_path() / (std::string("dressup-tour-") + tag + "-XXXXXX")).string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

class Tour {
public:
    Tour(app::DesktopRun& run, platform::StageCanvas& canvas) : run_(run), canvas_(canvas) {}

    std::string digestsFile, shotsDir, shareDir, only;
    int windowLimit = 1 << 30;
    double scale = 1;
    std::size_t budget = 0;  // the cache's budget in bytes, 0: its own

    int run() {
        std::ofstream digests;
        if (!digestsFile.empty()) {
            digests.open(digestsFile);
            if (!digests) {
                std::fprintf(stderr, "tour-bench: cannot write %s\n", digestsFile.c_str());
                return 2;
            }
            digests_ = &digests;
        }
        if (budget) canvas_.drawer().cache()->setBudget(budget);
        draw("start");
        startMib_ = residentMib();
        int n = 0;
        for (const auto& w : game::catalog().windows) {
            if (n++ >= windowLimit) break;
            if (!only.empty() && w.windowClass != only) continue;
            window(w.windowClass);
        }
        shell();
        // the game's figures, before the copies the ratio needs are made
        peakMib_ = peakMib();
        endMib_ = residentMib();
        cacheMib_ = static_cast<double>(canvas_.drawer().cache()->bytes()) / 1048576.0;
        busiest();
        partialFrame();
        report();
        return 0;
    }

private:
    eng::Runtime& rt() { return run_.runtime(); }
    stage::Root& root() { return *run_.root(); }
    scn::Finger finger() { return scn::Finger(rt(), root()); }

    // ---- drawing -------------------------------------------------------------------------
    // The frame the window loop would show next: a tick, then the picture.
    void frame() {
        rt().advanceFrames(1);
        rt().drain();
        run_.notice().update(rt().now());
        render();
    }

    const eng::Bitmap& render() { return canvas_.render(run_.root(), &run_.notice(), scale); }

    void draw(const std::string& name) {
        frame();
        ++states_;
        const std::size_t used = canvas_.drawer().cache()->lastPictureBytes();
        pictureMib_.push_back(static_cast<double>(used) / 1048576.0);
        if (used > mostUsed_) {
            mostUsed_ = used;
            mostUsedName_ = name;
        }
        if (digests_) *digests_ << name << ' ' << std::hex << digest(canvas_.bitmap()) << std::dec << '\n';
        if (!shotsDir.empty()) {
            std::string file = name;
            std::replace(file.begin(), file.end(), '/', '_');
            platform::writePng(shotsDir + "/" + file + ".png", canvas_.bitmap());
        }
    }

    // A container's state, a candidate for the busiest: what its picture lays on.
    void candidate(const std::string& name, const std::string& window, const std::vector<int>& path) {
        const platform::BitmapCache& cache = *canvas_.drawer().cache();
        const Busiest here{cache.lastPicturePixels(), cache.lastPictureLayers(), name, window, path};
        if (here.beats(busiest_)) busiest_ = here;
    }

    // ---- the tree ----------------------------------------------------------------------------
    static void strips(Clip* c, std::vector<Clip*>& out) {
        if (dynamic_cast<wardrobe::StripContainer*>(c)) out.push_back(c);
        for (const auto& ch : c->children()) strips(ch.get(), out);
    }

    std::vector<Clip*> stripsOnStage() {
        std::vector<Clip*> out;
        if (Clip* m = root().mainClip()) strips(m, out);
        return out;
    }

    Clip* shownWindow() {
        auto* area = dynamic_cast<stage::WindowArea*>(stage::windowAreaOf(root()));
        return area ? area->mc.get() : nullptr;
    }

    static std::vector<std::string> buttonsOf(Clip* container) {
        std::vector<std::string> out;
        auto* s = dynamic_cast<wardrobe::StripContainer*>(container);
        Clip* row = s ? s->row() : nullptr;
        if (!row) return out;
        for (const auto& ch : row->children()) {
            if (ch->name().rfind("bt", 0) == 0) out.push_back(ch->name());
        }
        return out;
    }

    // Taps a button of the container's row (swiped into view first); returns the
    // strip that opened, if one did.
    Clip* press(Clip* container, const std::string& bt, const std::string& label) {
        auto* s = dynamic_cast<wardrobe::StripContainer*>(container);
        Clip* b = s && s->row() ? s->row()->child(bt) : nullptr;
        if (!b) throw scn::FingerError(label + ": no button " + bt);
        std::vector<Clip*> before = stripsOnStage();
        scn::Finger f = finger();
        f.scroll(b, label, true);
        f.tap(b, label);
        rt().drain();
        std::vector<Clip*> after = stripsOnStage();
        Clip* opened = nullptr;
        for (Clip* c : after) {
            if (std::find(before.begin(), before.end(), c) == before.end()) opened = c;
        }
        return opened;
    }

    void closeDialog() {
        stage::MainClip* m = root().mainClip();
        Clip* d = m ? m->dialog() : nullptr;
        Clip* hit = d ? d->child("hitMc") : nullptr;
        if (!hit) return;
        finger().tap(hit, "dialog.hitMc");
        rt().drain();
        rt().advanceFrames(1);
    }

    bool dialogOpen() {
        stage::MainClip* m = root().mainClip();
        return m && m->dialog();
    }

    // Opens the window again and taps the path of buttons; the last strip opened.
    Clip* reach(const std::string& window, const std::vector<int>& path) {
        finger().openWindow(window);
        rt().drain();
        rt().advanceFrames(2);
        Clip* c = shownWindow();
        for (int k : path) {
            std::vector<std::string> bts = buttonsOf(c);
            if (k >= static_cast<int>(bts.size())) return nullptr;
            c = press(c, bts[static_cast<std::size_t>(k)], window);
            rt().advanceFrames(2);
            if (!c) return nullptr;
        }
        return c;
    }

    static std::string nameOf(const std::string& window, const std::vector<int>& path) {
        std::string n = window;
        for (int k : path) {
            n += '/';
            n += std::to_string(k + 1);
        }
        return n;
    }

    // Every button of the container's row, and what each opens, depth first.
    void explore(Clip* container, const std::string& window, const std::vector<int>& path) {
        eng::ClipPtr hold = container->shared_from_this();
        std::vector<std::string> bts = buttonsOf(container);
        for (std::size_t k = 0; k < bts.size(); ++k) {
            std::vector<int> here = path;
            here.push_back(static_cast<int>(k));
            const std::string name = nameOf(window, here);
            if (!hold->onStage()) {
                // what the last step opened replaced this container: open it again
                Clip* again = reach(window, path);
                if (!again) {
                    skipped_ += static_cast<int>(bts.size() - k);
                    return;
                }
                hold = again->shared_from_this();
            }
            Clip* opened = nullptr;
            try {
                opened = press(hold.get(), bts[k], name);
            } catch (const scn::FingerError& e) {
                ++skipped_;
                std::fprintf(stderr, "tour-bench: skipped %s (%s)\n", name.c_str(), e.what());
                continue;
            }
            rt().advanceFrames(1);
            if (dialogOpen()) {
                draw(name + "/dialog");
                ++dialogs_;
                closeDialog();
                continue;
            }
            draw(name);
            if (opened) {
                // held: what it opens may take it off the stage
                eng::ClipPtr open = opened->shared_from_this();
                candidate(name, window, here);
                explore(opened, window, here);
                // close what opened, where it has its own close area
                if (open->onStage()) {
                    if (Clip* hit = open->child("hitMc"); hit && finger().tappable(hit)) {
                        finger().tap(hit, name + ".hitMc");
                        rt().drain();
                        rt().advanceFrames(1);
                    }
                }
            }
        }
    }

    void window(const std::string& cls) {
        auto t = Clock::now();
        finger().openWindow(cls);
        rt().drain();
        frame();
        coldOpens_.push_back(msSince(t));
        if (std::getenv("TOUR_VERBOSE")) std::fprintf(stderr, "cold open %s %.2f ms\n", cls.c_str(), coldOpens_.back());
        ++states_;
        if (digests_) *digests_ << cls << ' ' << std::hex << digest(canvas_.bitmap()) << std::dec << '\n';
        rt().advanceFrames(2);
        draw(cls + "/settled");
        candidate(cls, cls, {});
        if (Clip* w = shownWindow()) explore(w, cls, {});
    }

    void tapNamed(Clip* parent, const char* name, const std::string& label) {
        Clip* c = parent ? parent->child(name) : nullptr;
        if (!c || !finger().tappable(c)) {
            ++skipped_;
            std::fprintf(stderr, "tour-bench: skipped %s\n", label.c_str());
            return;
        }
        finger().tap(c, label);
        rt().drain();
        rt().advanceFrames(2);
    }

    // The shell: settings with the sound switched off and on, the language page,
    // the web advertisement panel and a share (drawn by the share's drawer).
    void shell() {
        Clip* m = root().mainClip();
        if (!m) return;
        tapNamed(m, "setBtn", "setBtn");
        draw("settings");
        Clip* settings = m->child("m37_1270");
        tapNamed(settings, "myuBtn", "settings.myuBtn");
        draw("settings/muted");
        tapNamed(settings, "myuBtn", "settings.myuBtn");
        tapNamed(settings, "lpBtn", "settings.lpBtn");
        draw("language-page");
        tapNamed(m->child("tyuMc"), "hitMc", "tyuMc.hitMc");
        // the language page may have closed the settings
        if (settings && settings->currentFrame() == 2) tapNamed(settings, "hitMc", "settings.hitMc");
        tapNamed(m, "cmBtn", "cmBtn");
        draw("web-panel");
        tapNamed(m->child("cmMc"), "hitMc", "cmMc.hitMc");
        tapNamed(m, "m46_1278", "share");
        // the picture the share wrote, and the stage once the notice naming its file is gone
        rt().advanceMs(platform::StageNotice::kShowMs + 1000);
        rt().drain();
        sharedPicture();
        draw("shared");
    }

    void sharedPicture() {
        if (!digests_) return;
        for (const auto& e : fs::directory_iterator(shareDir)) {
            if (e.path().extension() != ".png") continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            std::uint64_t h = 1469598103934665603ull;
            for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
            *digests_ << "share-picture " << std::hex << h << std::dec << '\n';
        }
    }

    // The busiest window's steady frame against a full-frame copy, alternated.
    void busiest() {
        if (busiest_.window.empty()) return;
        Clip* c = reach(busiest_.window, busiest_.path);
        (void)c;
        frame();
        // each in a warm loop of its own, in alternating blocks so that a drift of
        // the machine's speed falls on both
        const std::vector<std::uint32_t> src = canvas_.bitmap().pixels;
        std::vector<std::uint32_t> dst(src.size());
        for (int i = 0; i < 5; ++i) render();
        std::vector<double> ratios, cpuRatios;
        constexpr int kEach = 15;
        for (int block = 0; block < 15; ++block) {
            auto t = Clock::now();
            double cpu = cpuMs();
            for (int i = 0; i < kEach; ++i) render();
            const double renderWall = msSince(t), renderCpu = cpuMs() - cpu;
            t = Clock::now();
            cpu = cpuMs();
            for (int i = 0; i < kEach; ++i) {
                std::memcpy(dst.data(), src.data(), src.size() * 4);
                sink_ += dst[static_cast<std::size_t>(i) * 997 % dst.size()];
            }
            const double copyWall = msSince(t), copyCpu = cpuMs() - cpu;
            ratios.push_back(renderWall / std::max(1e-9, copyWall));
            cpuRatios.push_back(renderCpu / std::max(1e-9, copyCpu));
            if (std::getenv("TOUR_VERBOSE")) {
                std::fprintf(stderr, "block: render wall %.3f cpu %.3f, copy wall %.3f cpu %.3f ms\n", renderWall, renderCpu, copyWall,
                             copyCpu);
            }
        }
        ratio_ = median(ratios);
        cpuRatio_ = median(cpuRatios);
        // heap allocations of steady frames: the logic's tick and the picture
        std::uint64_t before = bench::allocations();
        for (int i = 0; i < 20; ++i) frame();
        allocsPerFrame_ = static_cast<double>(bench::allocations() - before) / 20.0;
        // what the system gets back when the cache lets its bitmaps go
        platform::BitmapCache& cache = *canvas_.drawer().cache();
        const double held = static_cast<double>(cache.bytes()) / 1048576.0, rss = residentMib();
        cache.setBudget(1);
        emptied_ = {held - static_cast<double>(cache.bytes()) / 1048576.0, rss - residentMib()};
        cache.setBudget(budget);
    }

    // A window's picture where one tile's look changed against a whole picture
    // of the same state (the busiest), alternated.
    void partialFrame() {
        if (busiest_.window.empty()) return;
        Clip* strip = reach(busiest_.window, busiest_.path);
        if (!strip) strip = shownWindow();
        auto* s = dynamic_cast<wardrobe::StripContainer*>(strip);
        Clip* look = nullptr;
        for (const auto& b : s && s->row() ? s->row()->children() : std::vector<eng::ClipPtr>{}) {
            Clip* l = b->child("btMc");
            if (l && l->totalFrames() >= 2 && scn::Finger::shown(l) && !l->bounds().empty()) {
                look = l;
                break;
            }
        }
        if (!look) return;
        frame();
        platform::StageCanvas window(run_.bitmapCache());
        int drawn = 0;
        auto partial = [&] {
            look->gotoAndStop(look->currentFrame() == 1 ? 2 : 1);
            drawn += !window.update(rt(), &run_.notice(), 1).empty();
        };
        auto whole = [&] { canvas_.render(run_.root(), &run_.notice()); };
        window.update(rt(), &run_.notice(), 1);
        for (int i = 0; i < 5; ++i) partial(), whole();
        std::vector<double> wall, cpu;
        for (int block = 0; block < 15; ++block) {
            double w[2] = {0, 0}, c[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                std::vector<double> ws, cs;
                for (int i = 0; i < 15; ++i) {
                    const auto t = Clock::now();
                    const double c0 = cpuMs();
                    if (k == 0) {
                        partial();
                    } else {
                        whole();
                    }
                    cs.push_back(cpuMs() - c0);
                    ws.push_back(msSince(t));
                }
                w[k] = median(ws);
                c[k] = median(cs);
            }
            wall.push_back(w[0] / std::max(1e-9, w[1]));
            cpu.push_back(c[0] / std::max(1e-9, c[1]));
        }
        partialWall_ = median(wall);
        partialCpu_ = median(cpu);
        std::uint64_t before = bench::allocations();
        for (int i = 0; i < 20; ++i) partial();
        allocsPerPartial_ = static_cast<double>(bench::allocations() - before) / 20.0;
        if (look->currentFrame() == 2) partial();
        if (drawn == 0) std::fprintf(stderr, "tour-bench: the pressed tile drew nothing\n");
    }

    void report() {
        const platform::BitmapCache& cache = *canvas_.drawer().cache();
        std::printf("peak_rss_mib=%.1f\n", peakMib_);
        std::printf("rss_end_mib=%.1f\n", endMib_);
        std::printf("start_rss_mib=%.1f\n", startMib_);
        std::printf("cache_mib=%.1f budget_mib=%.1f bitmaps=%zu evictions=%zu\n", cacheMib_,
                    static_cast<double>(cache.budget()) / 1048576.0, cache.count(), cache.evictions());
        std::printf("picture_mib_median=%.1f largest_picture_mib=%.1f (%s)\n", median(pictureMib_),
                    static_cast<double>(mostUsed_) / 1048576.0, mostUsedName_.c_str());
        std::printf("evicted_mib=%.1f rss_returned_mib=%.1f\n", emptied_.first, emptied_.second);
        const platform::BitmapCache::Blocks blocks = cache.blocks();
        std::printf("blocks_mapped=%zu blocks_reused=%zu\n", blocks.mapped, blocks.reused);
        std::printf("cold_open_ms_max=%.2f\n", coldOpens_.empty() ? 0.0 : *std::max_element(coldOpens_.begin(), coldOpens_.end()));
        std::printf("cold_open_ms_median=%.2f\n", median(coldOpens_));
        std::printf("busiest=%s layers=%zu mpixels=%.2f\n", busiest_.name.c_str(), busiest_.layers,
                    static_cast<double>(busiest_.pixels) / 1e6);
        std::printf("busiest_render_vs_copy=%.2f\n", ratio_);
        std::printf("busiest_render_vs_copy_cpu=%.2f\n", cpuRatio_);
        std::printf("allocs_per_steady_frame=%.2f\n", allocsPerFrame_);
        std::printf("partial_frame_vs_full_wall=%.3f partial_frame_vs_full_cpu=%.3f\n", partialWall_, partialCpu_);
        std::printf("allocs_per_partial_frame=%.2f\n", allocsPerPartial_);
        std::printf("states=%d dialogs=%d skipped=%d\n", states_, dialogs_, skipped_);
        std::printf("scale=%.3f threads=%u process_threads=%d\n", scale, cache.threads(), processThreads());
        if (sink_ == 0x12345678) std::printf(" \n");
    }

    app::DesktopRun& run_;
    platform::StageCanvas& canvas_;
    std::ofstream* digests_ = nullptr;
    // A state's content, to pick the busiest by: the most pixels laid on, then
    // the most layers, then the first name.
    struct Busiest {
        long long pixels = -1;
        std::size_t layers = 0;
        std::string name, window;
        std::vector<int> path;
        bool beats(const Busiest& o) const {
            if (pixels != o.pixels) return pixels > o.pixels;
            if (layers != o.layers) return layers > o.layers;
            return name < o.name;
        }
    };

    std::vector<double> coldOpens_;
    Busiest busiest_;
    double ratio_ = 0, cpuRatio_ = 0, allocsPerFrame_ = 0;
    double partialWall_ = 0, partialCpu_ = 0, allocsPerPartial_ = 0;
    double peakMib_ = 0, endMib_ = 0, startMib_ = 0, cacheMib_ = 0;
    std::size_t mostUsed_ = 0;
    std::vector<double> pictureMib_;
    std::pair<double, double> emptied_{0, 0};  // bytes let go by the cache, and by the process
    std::string mostUsedName_;
    int states_ = 0, dialogs_ = 0, skipped_ = 0;
    std::uint32_t sink_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string digestsFile, shotsDir, only;
    int windows = 1 << 30;
    double scale = 1;
    std::size_t budget = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--digests" && i + 1 < argc) {
            digestsFile = argv[++i];
        } else if (a == "--shots" && i + 1 < argc) {
            shotsDir = argv[++i];
        } else if (a == "--windows" && i + 1 < argc) {
            windows = std::atoi(argv[++i]);
        } else if (a == "--window" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            scale = std::strtod(argv[++i], &end);
            if (!end || *end || !(scale >= 0.25 && scale <= 4)) {
                std::fprintf(stderr, "tour-bench: --scale takes a number from 0.25 to 4, not %s\n", argv[i]);
                return 2;
            }
        } else if (a == "--budget" && i + 1 < argc) {
            const double mib = std::strtod(argv[++i], nullptr);
            if (!(mib >= 1)) {
                std::fprintf(stderr, "tour-bench: --budget takes a number of MiB, at least 1, not %s\n", argv[i]);
                return 2;
            }
            budget = static_cast<std::size_t>(mib * 1048576.0);
        } else {
            std::fprintf(stderr, "usage: dressup-tour-bench [--digests FILE] [--shots DIR] [--windows N] [--window CLASS] [--scale S] "
                                 "[--budget MIB]\n");
            return 2;
        }
    }
    TempDir store("store"), share("share");
    if (store.path.empty() || share.path.empty()) {
        std::fprintf(stderr, "tour-bench: cannot make a temporary folder\n");
        return 2;
    }
    try {
        app::DesktopOptions o;
        o.lang = "en";
        o.storeDir = store.path;
        o.shareDir = share.path;
        o.adsFailLoad = true;  // no advertisement covers the stage
        app::DesktopRun run(o);
        platform::StageCanvas canvas(run.bitmapCache());
        Tour tour(run, canvas);
        tour.digestsFile = digestsFile;
        tour.shotsDir = shotsDir;
        tour.shareDir = share.path;
        tour.windowLimit = windows;
        tour.only = only;
        tour.scale = scale;
        tour.budget = budget;
        return tour.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tour-bench: %s\n", e.what());
        return 1;
    }
}
