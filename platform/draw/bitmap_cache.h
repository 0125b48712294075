// The inside of the bitmap cache (platform::BitmapCache): the bitmaps by key,
// the list from the most to the least recently used, the bytes held against
// the budget; and, for each picture, its layers looked up, the bitmaps it
// lacks rasterised (side by side on the pool) and the picture composed. Only
// the cache and the drawer see it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/clip.h"
#include "engine/services.h"
#include "platform/draw/compositor.h"
#include "platform/draw/entry.h"
#include "platform/draw/rasteriser.h"
#include "platform/draw/workers.h"

namespace platform::draw {

struct Cache {
    // A bitmap the picture lacks, to rasterise before it is composed.
    struct Job {
        Entry* e = nullptr;
        const std::vector<eng::Shape>* shapes = nullptr;
        double sx = 1, sy = 1;
        bool hasTint = false;
        std::uint32_t tint = 0;
        double minPx = eng::kMinTextPx;  // the smallest text size
        Box box;
        Blocks::Block block;  // its pixels while they are painted
        bool ok = true;
        bool boxKnown = false;
        bool completed = false;  // its block handed on to the entry (or let go)
    };
    // Some rows of a job's bitmap, painted on one thread: a large bitmap is
    // painted in several slices side by side.
    struct Slice {
        std::size_t job = 0;
        int y0 = 0, y1 = 0;
        double cost = 0;
    };

    // The work (in pixels, a shape counting 6,000) worth a slice of its own,
    // and the most slices of one bitmap. How a bitmap is sliced depends on it
    // alone, never on the threads there are: Cairo does not draw a gradient's
    // rows quite alike on a surface of some rows and on the whole bitmap, so
    // slices that followed the threads would make the picture follow them too.
    static constexpr double kSliceCost = 150000;
    static constexpr int kMostSlices = 8;
    // The pixels painted (a shape counting 6,000) a thread must be given to be
    // woken for them, and the pixels whose runs it finds: with these a cold
    // window's first frame paints on 2 to 8 threads (twice as much a thread
    // made the slowest cold open about a third slower).
    static constexpr double kPaintPerThread = 200000, kRunsPerThread = 400000;

    // The budget holds this many frames of the largest frame drawn, up to
    // `most` bytes; the pictures are drawn on at most that many threads (0:
    // the pool's default).
    Cache(std::size_t frames, std::size_t most, unsigned threads) : framesOfBudget(frames), mostBytes(most), pool(threads) {}
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    std::unordered_map<Key, Entry, KeyHash> map;
    Entry* newest = nullptr;
    Entry* oldest = nullptr;
    std::size_t bytes = 0;
    const std::size_t framesOfBudget;
    const std::size_t mostBytes;
    std::size_t fixedBudget = 0;
    std::size_t largestFrame = 0;
    std::size_t evictions = 0;
    std::uint64_t picture = 0;
    Blocks blocks;  // the bitmaps' memory, and the free blocks kept for reuse
    // reused by every picture
    std::vector<Job> jobs;
    std::vector<Slice> slices;
    Entry ground;             // the picture's ground: one colour under every layer
    Compositor layers;        // the picture being drawn
    Pool pool;                // the threads it is drawn with

    std::size_t budget() const { return fixedBudget ? fixedBudget : std::min(framesOfBudget * largestFrame, mostBytes); }
    // The free blocks kept for the next bitmaps: this share of the budget
    // (the tour maps a third fewer blocks with it, for 1.7 MiB at the stage's size).
    static constexpr std::size_t kReserveShare = 16;
    void budgetChanged() { blocks.setReserve(budget() / kReserveShare); }

    // Starts a picture of that size: what it uses stays until the next one.
    void beginPicture(int w, int h);
    void unlink(Entry* e);
    void pushNewest(Entry* e);
    void evict(Entry* e);

    // Over the budget, the least recently used go, down to those of this picture.
    void trim() { makeRoom(0); }

    // The layer's bitmap at that scale and tint: from the cache, or one to
    // rasterise before the picture is composed.
    Entry* layer(const Key& key, const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint,
                 double minPx);

    // A layer of the picture, where the clip's origin lands.
    void record(Entry* e, int ox, int oy, double alpha) { layers.record(e, ox, oy, alpha); }
    // The picture's ground: one colour under every layer.
    void addGround(std::uint32_t colour, const eng::Bitmap& into);

    // The lacking bitmaps rasterised (side by side when there are several),
    // then every layer placed, and what it hides noted.
    void finish(const eng::Bitmap& into);

    // Over the budget with `more` bytes to come, the least recently used go first.
    void makeRoom(std::size_t more);

    void rasteriseJobs(const eng::Bitmap& into);
    // A picture whose rasterising threw: its new bitmaps let go, none half made kept.
    void dropJobs();

    // The picture composed, its bands side by side on the pool.
    void compose(eng::Bitmap& into) { layers.compose(into, pool); }
};

}  // namespace platform::draw
