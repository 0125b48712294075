// One bitmap of the cache: the key that finds it (the drawing's identity, its
// scale, smallest text size and tint), its box, and its pixels and runs in a
// block of memory of its own, from the blocks kept for bitmaps.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/clip.h"

namespace platform::draw {

// A drawing the library never stamped is known by its content (a hash of every
// shape); its keys are kept apart from the stamped identities by the top bit.
std::uint64_t contentId(const std::vector<eng::Shape>& shapes);

// Which bitmap: the drawing, the scale and the smallest text size (in 1/4096)
// and, for a drawing that takes a tint under a tinted clip, the tint.
struct Key {
    std::uint64_t art = 0;
    std::int64_t sx = 0, sy = 0, minText = 0;
    std::uint32_t tint = 0;
    bool tinted = false;
    bool operator==(const Key& o) const {
        return art == o.art && sx == o.sx && sy == o.sy && minText == o.minText && tint == o.tint && tinted == o.tinted;
    }
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = k.art * 0x9e3779b97f4a7c15ull;
        h ^= static_cast<std::uint64_t>(k.sx) + 0x7f4a7c15ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.sy) + 0x9e3779b9ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.minText) + (h << 6) + (h >> 2);
        h ^= (static_cast<std::uint64_t>(k.tint) << 1 | static_cast<std::uint64_t>(k.tinted)) + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

inline Key keyOf(std::uint64_t art, bool takesTint, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx) {
    Key k;
    k.art = art;
    k.sx = std::lround(sx * 4096);
    k.sy = std::lround(sy * 4096);
    k.minText = std::lround(minPx * 4096);
    k.tinted = takesTint && hasTint;
    k.tint = k.tinted ? tint : 0;
    return k;
}

// Whole pages: what a block for n bytes takes at least.
std::size_t pageSize();
inline std::size_t pages(std::size_t n) { return (n + pageSize() - 1) / pageSize() * pageSize(); }

// The memory of the bitmaps: blocks of whole pages in size classes (eight to a
// doubling, so a block is at most an eighth larger than asked), each mapped
// from the system on its own. A block let go is kept on a free list for the
// next bitmap of its class, up to a reserve of bytes; past it the oldest free
// blocks go back to the system at once. A fresh block is faulted in by the
// thread that asks for it (while it is mapped), so the threads that paint
// into it later never fault on it side by side. Thread-safe: the cache's
// thread takes and gives blocks, and a worker may swap one for a larger one.
class Blocks {
public:
    struct Block {
        void* p = nullptr;
        std::size_t bytes = 0;  // the size of its class
        bool zero = false;      // fresh from the system: every byte 0
    };

    Blocks() = default;
    ~Blocks();
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    // The size of the class that holds n bytes.
    static std::size_t classOf(std::size_t n);

    // A block of at least n bytes: a free one of its class, else a fresh one;
    // an empty block when the system has none to give.
    Block get(std::size_t n);
    // A block let go: kept for reuse within the reserve, else given back.
    void put(void* p, std::size_t bytes);
    // A block given back to the system at once.
    static void unmap(void* p, std::size_t bytes);

    // The free bytes kept for reuse at most; lowering it gives back the rest.
    void setReserve(std::size_t bytes);
    std::size_t reserve() const;
    std::size_t freeBytes() const;
    // Blocks mapped from the system since the start, and of them those taken
    // from the free list instead.
    std::size_t mapped() const;
    std::size_t reused() const;

private:
    struct Free {
        void* p;
        std::size_t bytes;
    };
    void trimLocked();

    mutable std::mutex m_;
    std::vector<Free> free_;  // oldest first
    std::size_t freeBytes_ = 0, reserve_ = 0, mapped_ = 0, reused_ = 0;
};

// A row's stretch of pixels that are copied (all opaque) or blended; the
// see-through stretches between them are skipped.
struct Run {
    std::int32_t x = 0, n = 0;
    bool opaque = false;
};

// A rectangle of pixels, ends excluded.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    Box moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// One bitmap: its pixels (premultiplied 0xAARRGGBB), then its runs row by row
// (row y's start at rowRuns[y], h + 1 of them), all in one block. A bitmap of
// one colour in a rectangle keeps only the colour and the box; where the
// rectangle's edges fall between pixels (at most scales), it keeps the colour
// over its inner box and, as pixels, the edges around it: the frame.
struct Entry {
    Key key;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // pixels, from the clip's origin
    const std::uint32_t* px = nullptr;
    const std::uint32_t* rowRuns = nullptr;
    const Run* runs = nullptr;
    bool flat = false;       // one colour over the whole box, or over `inner` with its frame in px
    bool solid = false;      // opaque everywhere: a row is one copy
    bool pending = false;    // to be rasterised before the picture is composed
    bool waiting = false;    // not rasterised yet: it lay outside every picture so far
    bool seen = false;       // some layer of the picture being drawn shows it
    Box want;                // while waiting: the box it will take, from the clip's origin
    std::uint32_t colour = 0;
    Box core;                // the largest box of opaque pixels, in the bitmap's own pixels
    Box inner;               // a flat bitmap with a frame: where its colour lies
    void* block = nullptr;   // from Blocks
    std::size_t blockBytes = 0;
    std::uint64_t used = 0;  // the last picture that used it
    Entry* newer = nullptr;  // the list from the most to the least recently used
    Entry* older = nullptr;
};

// The frame of a flat bitmap: row by row, the rows above and below its inner
// box whole, the rows beside it as their left part then their right part.
inline std::size_t framePixels(int w, int h, const Box& in) {
    const auto rows = static_cast<std::size_t>(h - (in.y1 - in.y0));
    const auto side = static_cast<std::size_t>(w - (in.x1 - in.x0));
    return rows * static_cast<std::size_t>(w) + static_cast<std::size_t>(in.y1 - in.y0) * side;
}

// Row y of a flat bitmap's frame: the whole row above or below the inner box,
// else its left part, the right part straight after it.
inline const std::uint32_t* frameRow(const Entry& e, int y) {
    const auto w = static_cast<std::size_t>(e.w);
    const auto side = static_cast<std::size_t>(e.w - (e.inner.x1 - e.inner.x0));
    const auto above = static_cast<std::size_t>(e.inner.y0), beside = static_cast<std::size_t>(e.inner.y1 - e.inner.y0);
    if (y < e.inner.y0) return e.px + static_cast<std::size_t>(y) * w;
    if (y < e.inner.y1) return e.px + above * w + static_cast<std::size_t>(y - e.inner.y0) * side;
    return e.px + above * w + beside * side + static_cast<std::size_t>(y - e.inner.y1) * w;
}

}  // namespace platform::draw
