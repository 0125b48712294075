// The rasteriser: a bitmap's box, its block made ready, its rows painted by
// Cairo (a slice of rows at a time, so that the slices of a large bitmap can
// be painted on several threads at once), then its runs of opaque and blended
// pixels found, its opaque core or its one colour, and the block fitted to
// what it keeps. One per thread: it owns a context to measure text with and
// the room it finds runs in.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/clip.h"
#include "platform/draw/entry.h"

namespace platform::draw {

// What a thread needs to rasterise: a context to measure text with and room
// to find a bitmap's runs, reused from bitmap to bitmap.
class Rasteriser {
public:
    // Opaque stretches shorter than this are blended with their neighbours, as
    // are see-through gaps shorter than this between drawn pixels: blending an
    // opaque pixel gives the pixel and blending a see-through one changes
    // nothing, and one longer blend costs less than many short copies.
    static constexpr int kMinCopy = 24, kMinGap = 16;
    // Smaller bitmaps are not searched for an opaque box, nor for one colour:
    // what would hide under them, or be saved, is too little. It is the
    // compositor's smallest cover, so that a row of tiles over a panel hides
    // the panel under them.
    static constexpr long long kMinCore = 2048;
    static constexpr double kMaxSide = 8192;

    Rasteriser();
    ~Rasteriser();
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    // A context to measure text with, outside any bitmap.
    cairo_t* measurer() const { return scratch_; }

    // The pixels the shapes touch at that scale, relative to the clip's origin;
    // a drawing far larger than any picture keeps only what lies near its origin.
    Box box(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx);

    // The bytes of the block a bitmap of that box is painted in: its pixels,
    // with room for a few runs a row.
    static std::size_t bytesFor(const Box& b) {
        if (b.empty()) return 0;
        const auto h = static_cast<std::size_t>(b.y1 - b.y0);
        return Blocks::classOf(static_cast<std::size_t>(b.area()) * 4 + (h + 1) * 4 + h * 3 * sizeof(Run));
    }

    // A lone opaque rectangle of one colour fills the pixels wholly inside it
    // with exactly that colour and touches none outside the pixels its edges
    // fall in. False when the shapes are not one such rectangle; else the
    // pixels it touches, those it fills (in the same pixels, perhaps empty,
    // the same box where its edges fall on whole pixels) and its colour.
    struct Plain {
        Box touched, filled;
        std::uint32_t colour = 0;
    };
    static bool plainRect(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint,
                          Plain& plain);

    // A bitmap's place and block, made ready on the calling thread before its
    // rows are painted (on any): false when the system has no memory to give
    // (the layer is then not drawn this time). A lone plain rectangle is done
    // here and then: its colour, and the frame of its edges painted by this
    // rasteriser where they fall between pixels.
    bool prepare(Entry& e, const std::vector<eng::Shape>& shapes, const Box& where, double sx, double sy, bool hasTint,
                 std::uint32_t tint, Blocks& blocks, Blocks::Block& block);

    static std::size_t pixelBytes(const Entry& e) { return static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4; }

    // Rows y0 to y1 of the bitmap painted into its block (cleared first when
    // the block held another bitmap before).
    void paint(const Entry& e, const Blocks::Block& block, const std::vector<eng::Shape>& shapes, double sx, double sy,
               bool hasTint, std::uint32_t tint, double minPx, int y0, int y1);

    // The painted bitmap's runs found and kept after its pixels (in a larger
    // block when they outgrow the room left for them); or, for a bitmap of one
    // colour, the colour kept and the block let go. False when the system has
    // no memory to give (the block is let go then too).
    bool complete(Entry& e, Blocks::Block block, std::size_t shapeCount, Blocks& blocks);

private:
    void findRuns(const std::uint32_t* px, int w, int h);

    // A large box of opaque pixels: the largest one made of whole cells of 4 x 4
    // opaque pixels (the largest rectangle under each row of cells' histogram
    // of opaque cells above it), which is as good for hiding and far quicker.
    Box opaqueCore(const std::uint32_t* px, int w, int h);

    // Whether every row is one run of opaque pixels across the whole width.
    bool allOpaqueRuns(int w, int h) const;

    // Whether the pixels are one colour over a box, with at most kMaxFrame
    // pixels of anything on each side of it (a rectangle's edges between
    // pixels), and see-through around that; if so, the box of what is not
    // see-through (in the bitmap's pixels), the colour's box within it and the colour.
    static constexpr int kMaxFrame = 2;
    static bool flatIn(const std::uint32_t* px, int w, int h, Box& box, Box& inner, std::uint32_t& colour);

    // The entry flat in its colour over `inner` (in its own pixels), its frame
    // copied from `from` (rows `stride` pixels apart, the entry's pixel (0, 0)
    // first) into a block of its own. False when the system has no memory to give.
    static bool keepFrame(Entry& e, const Box& inner, std::uint32_t colour, const std::uint32_t* from, std::size_t stride,
                          Blocks& blocks);

    cairo_surface_t* scratchSurface_ = nullptr;
    cairo_t* scratch_ = nullptr;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowRuns_;
    std::vector<int> heights_;
    std::vector<std::uint32_t> cells_;
    std::vector<std::pair<int, int>> stack_;
};

}  // namespace platform::draw
