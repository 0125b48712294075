// One bitmap of the cache: the key that finds it (the drawing's identity, its
// scale, smallest text size and tint), its box, and its pixels and runs in a
// block of memory of its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Blocks of memory of their own, given back to the system when they go:
// pages(n) is what a block for n bytes takes, in whole pages; mapBlock(n) a
// fresh block of n bytes (zero), or nullptr when the system has none to give.
std::size_t pageSize();
inline std::size_t pages(std::size_t n) { return (n + pageSize() - 1) / pageSize() * pageSize(); }
void* mapBlock(std::size_t n);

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
// one colour in a rectangle keeps only the colour and the box.
struct Entry {
    Key key;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // pixels, from the clip's origin
    const std::uint32_t* px = nullptr;
    const std::uint32_t* rowRuns = nullptr;
    const Run* runs = nullptr;
    bool flat = false;       // one colour over the whole box
    bool solid = false;      // opaque everywhere: a row is one copy
    bool pending = false;    // to be rasterised before the picture is composed
    bool waiting = false;    // not rasterised yet: it lay outside every picture so far
    bool seen = false;       // some layer of the picture being drawn shows it
    Box want;                // while waiting: the box it will take, from the clip's origin
    std::uint32_t colour = 0;
    Box core;                // the largest box of opaque pixels, in the bitmap's own pixels
    void* block = nullptr;
    std::size_t blockBytes = 0;
    std::uint64_t used = 0;  // the last picture that used it
    Entry* newer = nullptr;  // the list from the most to the least recently used
    Entry* older = nullptr;
};

// What a thread needs to rasterise: a context to measure text with and room

}  // namespace platform::draw
