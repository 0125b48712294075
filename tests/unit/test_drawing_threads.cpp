// Drawing on several threads: the game's own pictures come out the same pixel
// for pixel on one thread and on several, a job that throws reaches the caller
// and leaves the pool as it was, the thread count follows its setting, and the
// bitmaps' blocks are used again and given back past their reserve.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "game_fixture.h"
#include "app/scenario/finger.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "platform/draw/entry.h"
#include "platform/draw/workers.h"
#include "platform/stage_canvas.h"
#include "stage/stage.h"
#include "wardrobe/widgets/strip.h"

namespace {

using platform::draw::Blocks;
using platform::draw::Pool;
using platform::draw::Rasteriser;
using platform::draw::Task;

// The game on the test services, as the scenario runner runs it.
struct Game : testgame::Game {
    scn::Finger finger() { return scn::Finger(*rt, *root); }
    void settle() {
        rt->drain();
        rt->advanceFrames(3);
    }

    // The first button of the open window's row, tapped: its panel, list or dialog opens.
    void tapFirstButton() {
        auto* area = dynamic_cast<stage::WindowArea*>(stage::windowAreaOf(*root));
        auto* strip = area ? dynamic_cast<wardrobe::StripContainer*>(area->mc.get()) : nullptr;
        eng::Clip* row = strip ? strip->row() : nullptr;
        if (!row) return;
        for (const auto& b : row->children()) {
            if (b->name().rfind("bt", 0) != 0) continue;
            finger().tap(b.get(), b->name());
            settle();
            return;
        }
    }
};

TEST(DrawingThreads, OneThreadAndSeveralDrawTheGamesStatesAlike) {
    Game g;
    for (double scale : {1.0, 0.949, 2.0}) {
        SCOPED_TRACE(scale);
        // each with a cache of its own, kept from state to state as the window keeps it
        platform::StageCanvas one(std::make_shared<platform::BitmapCache>(1u));
        platform::StageCanvas four(std::make_shared<platform::BitmapCache>(4u));
        ASSERT_EQ(one.drawer().cache()->threads(), 1u);
        ASSERT_EQ(four.drawer().cache()->threads(), 4u);
        auto same = [&](const std::string& state) {
            const eng::Bitmap& a = one.render(g.root.get(), nullptr, scale);
            const eng::Bitmap& b = four.render(g.root.get(), nullptr, scale);
            ASSERT_EQ(a.width, b.width);
            ASSERT_EQ(a.pixels, b.pixels) << state;
        };
        same("start");
        const auto& windows = game::catalog().windows;
        for (std::size_t i = 0; i < windows.size(); i += scale == 1.0 ? 1 : 4) {
            const std::string& w = windows[i].windowClass;
            g.finger().openWindow(w);
            g.settle();
            same(w);
            same(w + " again");  // from the cache alone
            g.tapFirstButton();
            same(w + "/1");
            if (stage::MainClip* m = g.root->mainClip(); m && m->dialog()) {
                if (eng::Clip* hit = m->dialog()->child("hitMc")) g.finger().tap(hit, "dialog.hitMc");
                g.settle();
            }
        }
        EXPECT_EQ(one.drawer().cache()->workersRunning(), 0u);
        EXPECT_EQ(four.drawer().cache()->workersRunning(), 3u) << "the four-thread cache drew on its workers";
    }
}

// A large bitmap is painted in slices of rows, side by side. How it is sliced
// must not follow the threads there are: Cairo rounds a gradient's rows a
// little differently on a surface of some rows than on the whole bitmap.
TEST(DrawingThreads, ALargeGradientComesOutTheSameOnOneThreadAndOnSeveral) {
    Game g;
    auto art = std::make_shared<eng::Clip>();
    for (int k = 0; k < 3; ++k) {
        eng::Shape s;
        s.r = {20.0 + 7.3 * k, 40.0 + 11.7 * k, 600.0 - 13.1 * k, 1050.0 - 23.9 * k};
        s.argb = 0xc0f0e0b0u - static_cast<std::uint32_t>(k) * 0x00101010u;
        s.argb2 = 0xe0906050u + static_cast<std::uint32_t>(k) * 0x00080808u;
        s.radius = 18;
        art->extraShapes().push_back(s);
    }
    g.root->addChild(art);
    for (double scale : {1.0, 0.949, 1.5}) {
        SCOPED_TRACE(scale);
        platform::StageCanvas one(std::make_shared<platform::BitmapCache>(1u));
        platform::StageCanvas four(std::make_shared<platform::BitmapCache>(4u));
        const eng::Bitmap& a = one.render(g.root.get(), nullptr, scale);
        const eng::Bitmap& b = four.render(g.root.get(), nullptr, scale);
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
        EXPECT_EQ(differ, 0u) << "pixels that differ";
    }
    g.root->removeChild(art.get());
}

// A task whose jobs throw: the exception reaches the caller once every thread
// has left the task, and the next task runs every job once.
TEST(DrawingThreads, AJobThatThrowsReachesTheCallerAndLeavesThePoolUsable) {
    enum class Throws { OneJob, EveryJob, NotAnException };
    struct Case {
        const char* what;
        unsigned threads;
        Throws throws;
    };
    for (const Case& c : {Case{"one job of many, four threads", 4, Throws::OneJob}, Case{"every job, four threads", 4, Throws::EveryJob},
                          Case{"an int, four threads", 4, Throws::NotAnException}, Case{"one job, one thread", 1, Throws::OneJob}}) {
        SCOPED_TRACE(c.what);
        Pool pool(c.threads);
        constexpr std::size_t kJobs = 200;
        std::vector<std::atomic<int>> ran(kJobs);
        const Task throwing = [&](std::size_t i, Rasteriser&) {
            ran[i].fetch_add(1);
            if (c.throws == Throws::EveryJob || i == 37) {
                if (c.throws == Throws::NotAnException) throw 7;
                throw std::bad_alloc();
            }
        };
        for (int round = 0; round < 3; ++round) {
            if (c.throws == Throws::NotAnException) {
                EXPECT_THROW(pool.side(kJobs, throwing), int);
            } else {
                EXPECT_THROW(pool.side(kJobs, throwing), std::bad_alloc);
            }
            for (auto& r : ran) {
                EXPECT_LE(r.load(), 1) << "a job ran twice";
                r = 0;
            }
            const Task counting = [&](std::size_t i, Rasteriser&) { ran[i].fetch_add(1); };
            pool.side(kJobs, counting);
            for (std::size_t i = 0; i < kJobs; ++i) ASSERT_EQ(ran[i].exchange(0), 1) << "job " << i;
        }
    }
}

// A job that asks its own pool for a task would take the outer task's job
// counter over, and the outer task would return with most of its jobs never
// run: refused loudly instead, on one thread as on several.
TEST(DrawingThreads, ATaskAskedFromInsideAJobIsRefused) {
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        Pool pool(threads);
        auto nested = [&pool] {
            pool.side(100, [&pool](std::size_t, Rasteriser&) { pool.side(2, [](std::size_t, Rasteriser&) {}); });
        };
#if !defined(NDEBUG) || defined(DRESSUP_CHECKED_BUILD)
        // (a death test that starts the program again: the pool's threads are not forked well)
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(nested(), "never from inside a job");
#else
        EXPECT_THROW(nested(), std::logic_error);
        // the pool is as before and runs the next task whole
        std::atomic<int> ran{0};
        pool.side(100, [&ran](std::size_t, Rasteriser&) { ++ran; });
        EXPECT_EQ(ran.load(), 100);
#endif
    }
}

TEST(DrawingThreads, AJobOnlyWakesTheThreadsItsWorkPaysFor) {
    Pool pool(4);
    std::atomic<int> ran{0};
    const Task job = [&](std::size_t, Rasteriser&) { ran.fetch_add(1); };
    pool.side(1, job);
    constexpr double kShare = 1000;
    pool.side(50, job, pool.sharesFor(kShare / 2, kShare));
    EXPECT_EQ(pool.running(), 0u) << "one job, or work for one thread, started workers";
    EXPECT_EQ(pool.sharesFor(kShare * 2.5, kShare), 2u);
    EXPECT_EQ(pool.sharesFor(kShare * 100, kShare), 4u);
    pool.side(50, job, 2);
    EXPECT_EQ(pool.running(), 3u);
    EXPECT_EQ(ran.load(), 101);
    pool.stop();
    EXPECT_EQ(pool.running(), 0u);
    pool.side(50, job, 2);
    EXPECT_EQ(ran.load(), 151) << "started again when needed";
}

TEST(DrawingThreads, TheThreadCountFollowsItsSettingOrTheCores) {
    struct Case {
        const char* setting;
        unsigned cores, threads;
        bool complains;
    };
    for (const Case& c : {Case{nullptr, 1, 1, false}, Case{nullptr, 15, Pool::kMaxThreads, false}, Case{nullptr, 3, 3, false},
                          Case{"", 6, 6, false}, Case{"1", 15, 1, false}, Case{"12", 2, 12, false}, Case{"64", 2, 64, false},
                          Case{"0", 4, 4, true}, Case{"65", 4, 4, true}, Case{"-2", 4, 4, true}, Case{"two", 4, 4, true},
                          Case{"3x", 4, 4, true}, Case{" 3", 4, 4, true}}) {
        SCOPED_TRACE(c.setting ? c.setting : "(not set)");
        std::string complaint;
        EXPECT_EQ(Pool::threadsFrom(c.setting, c.cores, complaint), c.threads);
        EXPECT_EQ(!complaint.empty(), c.complains) << complaint;
        if (c.complains) {
            EXPECT_NE(complaint.find(c.setting), std::string::npos) << "it names what it ignored";
        }
    }
    EXPECT_GE(Pool::usableCores(), 1u);
}

TEST(BitmapBlocks, SizeClassesAreWholePagesAtMostAnEighthLarger) {
    const std::size_t page = platform::draw::pageSize();
    for (std::size_t n : {std::size_t{1}, page, page + 1, 16 * page, 16 * page + 1, 17 * page + 5, 100 * page, 12345678 * std::size_t{3}}) {
        const std::size_t c = Blocks::classOf(n);
        EXPECT_GE(c, n);
        EXPECT_EQ(c % page, 0u) << n;
        if (n > 16 * page) {
            EXPECT_LE(c, n + n / 8 + page) << n;
        }
        EXPECT_EQ(Blocks::classOf(c), c) << "a class holds its own size";
    }
    EXPECT_EQ(Blocks::classOf(17 * page), 18 * page);
}

TEST(BitmapBlocks, FreeBlocksAreUsedAgainWithinTheReserveAndGivenBackPastIt) {
    Blocks blocks;
    const std::size_t size = 40 * platform::draw::pageSize();
    blocks.setReserve(2 * Blocks::classOf(size));
    Blocks::Block a = blocks.get(size), b = blocks.get(size), c = blocks.get(size);
    ASSERT_TRUE(a.p && b.p && c.p);
    EXPECT_TRUE(a.zero);
    blocks.put(a.p, a.bytes);
    blocks.put(b.p, b.bytes);
    blocks.put(c.p, c.bytes);  // past the reserve: the oldest goes back
    EXPECT_EQ(blocks.freeBytes(), 2 * a.bytes);
    Blocks::Block again = blocks.get(size);
    EXPECT_TRUE(again.p == b.p || again.p == c.p);
    EXPECT_FALSE(again.zero) << "a used block is not said to be clear";
    Blocks::Block other = blocks.get(size * 3);  // no free block of its class
    EXPECT_TRUE(other.zero);
    EXPECT_EQ(blocks.reused(), 1u);
    EXPECT_EQ(blocks.mapped(), 4u);
    blocks.setReserve(0);
    EXPECT_EQ(blocks.freeBytes(), 0u);
    blocks.put(again.p, again.bytes);
    blocks.put(other.p, other.bytes);
    EXPECT_EQ(blocks.freeBytes(), 0u);
}

}  // namespace
