// Painting a bitmap's rows with Cairo into its block.
#include "platform/draw/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/shapes.h"

namespace platform::draw {

// Turns a list of shapes into a positioned bitmap and the tables that make it quick to composite.
// A bitmap goes through box for its pixel bounds, prepare for its place and memory, paint for its
// rows in slices, and complete once its rows are done. A lone large rectangle can skip the last
// two, since prepare then fills the entry itself and hands back an empty block. Measuring uses the
// scratch context, and the search for runs and opaque areas reuses member vectors, so their
// contents last only until the next bitmap.
Rasteriser::Rasteriser() {
    // One pixel is enough, as the context serves for measuring and not for drawing.
    scratchSurface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    scratch_ = cairo_create(scratchSurface_);
    // The same options as the painting contexts get, so that text is measured under the settings
    // it is drawn with.
    setOptions(scratch_);
}

Rasteriser::~Rasteriser() {
    cairo_destroy(scratch_);
    cairo_surface_destroy(scratchSurface_);
}

// Unites the shapes' device boxes and rounds outward, so a partly covered pixel is included: edges
// at 10.3 and 20.1 give columns 10 up to, but not including, 21.
Box Rasteriser::box(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx) {
    eng::Rect r;
    for (const eng::Shape& s : shapes) r = r.united(deviceBox(scratch_, s, sx, sy, hasTint, tint, minPx));
    if (r.empty()) return {};
    double x0 = std::max(-kMaxSide, std::floor(r.x)), y0 = std::max(-kMaxSide, std::floor(r.y));
    double x1 = std::min(kMaxSide, std::ceil(r.right())), y1 = std::min(kMaxSide, std::ceil(r.bottom()));
    // Clamping can turn a box inside out: one from 9000 to 9100 becomes 9000 to 8192 and counts as
    // empty.
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

bool Rasteriser::plainRect(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint,
                           Plain& plain) {
    if (shapes.size() != 1) return false;
    const eng::Shape& s = shapes.front();
    const Ink ink = inkOf(s, hasTint, tint);
    // Whatever could make a pixel inside differ from the one colour rules the shape out: round
    // corners, a fill that is not opaque, a second gradient colour, a visible outline. Zero or
    // mirrored scales are left to the general path too.
    if (s.kind != eng::ShapeKind::Rect || s.radius > 0 || (ink.fill >> 24) != 255 || visibleColour(ink.fill2) ||
        (s.lineWidth > 0 && visibleColour(ink.line)) || sx <= 0 || sy <= 0) {
        return false;
    }
    // an edge a hair from a whole pixel lies on it (Cairo keeps edges in 1/256 of a pixel)
    auto edge = [](double v) { return std::fabs(v - std::round(v)) < 1e-9 ? std::round(v) : v; };
    // Without the snapping, an edge at 10.0000000001 would be rounded up to 11 below and lose a
    // whole column from the filled box.
    const double x0 = edge(s.r.x * sx), y0 = edge(s.r.y * sy), x1 = edge(s.r.right() * sx), y1 = edge(s.r.bottom() * sy);
    // Written as a negated conjunction so that a NaN edge fails it too; the limits also keep the
    // casts to int in range.
    if (!(x0 > -kMaxSide && y0 > -kMaxSide && x1 < kMaxSide && y1 < kMaxSide && x1 > x0 && y1 > y0)) return false;
    auto px = [](double v) { return static_cast<int>(v); };
    // Edges at 10.25 and 20.5 touch columns 10 to 21 but wholly fill only 11 to 20, ends excluded.
    plain.touched = {px(std::floor(x0)), px(std::floor(y0)), px(std::ceil(x1)), px(std::ceil(y1))};
    plain.filled = {px(std::ceil(x0)), px(std::ceil(y0)), px(std::floor(x1)), px(std::floor(y1))};
    // A sliver from 10.2 to 10.8 would fill 11 to 10, so an inverted box is replaced by the plain
    // empty one.
    if (plain.filled.empty()) plain.filled = {};
    // At full alpha the straight colour equals Cairo's premultiplied pixel, so it can stand for
    // the pixels as it is.
    plain.colour = ink.fill;
    return true;
}

bool Rasteriser::prepare(Entry& e, const std::vector<eng::Shape>& shapes, const Box& where, double sx, double sy, bool hasTint,
                         std::uint32_t tint, Blocks& blocks, Blocks::Block& block) {
    // Stays empty on the paths that leave nothing to paint, even when the return is true; a
    // frame's memory is held by the entry instead.
    block = {};
    if (where.empty()) return true;  // draws nothing
    if (Plain plain; plainRect(shapes, sx, sy, hasTint, tint, plain) && plain.touched.area() >= kMinCore && !plain.filled.empty()) {
        const Box& t = plain.touched;
        e.x0 = t.x0;
        e.y0 = t.y0;
        e.w = t.x1 - t.x0;
        e.h = t.y1 - t.y0;
        e.flat = true;
        e.colour = plain.colour;
        const Box inner = plain.filled.moved(-t.x0, -t.y0);
        e.core = inner;
        if (inner.x0 == 0 && inner.y0 == 0 && inner.x1 == e.w && inner.y1 == e.h) return true;  // no frame
        // the edges painted as the whole rectangle would paint them: a strip at a time
        const std::size_t framed = framePixels(e.w, e.h, inner);
        // The frame is packed as full rows above, then the left and right edges of each middle row
        // side by side, then full rows below. A 100 x 40 box with a one-pixel frame takes 100 + 38
        // * 2 + 100 = 276 pixels.
        const Blocks::Block frame = blocks.get(framed * 4);
        if (!frame.p) {
            e.w = e.h = 0;
            return false;
        }
        auto* px = static_cast<std::uint32_t*>(frame.p);
        // Cairo blends over what is there, so a reused block must be made see-through first.
        if (!frame.zero) std::memset(px, 0, framed * 4);
        // Pixels kept per middle row, left and right edges together; it is also the stride of both
        // side strips.
        const int side = e.w - (inner.x1 - inner.x0);
        // Paints the rectangle through a window whose corner is (x0, y0) in the entry's pixels.
        // Clipping by the surface keeps each strip to its own part, and the shared stride
        // interleaves the two side strips.
        auto strip = [&](std::uint32_t* at, int x0, int y0, int w, int h, int stride) {
            // An edge on a whole pixel has no strip on that side.
            if (w <= 0 || h <= 0) return;
            cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(at), CAIRO_FORMAT_ARGB32, w,
                                                                        h, stride * 4);
            cairo_t* cr = cairo_create(surf);
            setOptions(cr);
            cairo_translate(cr, -static_cast<double>(e.x0 + x0), -static_cast<double>(e.y0 + y0));
            drawShape(cr, shapes.front(), sx, sy, hasTint, tint, eng::kMinTextPx);
            cairo_destroy(cr);
            cairo_surface_flush(surf);
            cairo_surface_destroy(surf);
        };
        const auto w = static_cast<std::size_t>(e.w);
        const auto above = static_cast<std::size_t>(inner.y0), beside = static_cast<std::size_t>(inner.y1 - inner.y0);
        std::uint32_t* middle = px + above * w;
        strip(px, 0, 0, e.w, inner.y0, e.w);
        strip(middle, 0, inner.y0, inner.x0, inner.y1 - inner.y0, side);
        // Starts inner.x0 pixels into the first middle row, just after the left edge's pixels.
        strip(middle + inner.x0, inner.x1, inner.y0, e.w - inner.x1, inner.y1 - inner.y0, side);
        strip(middle + beside * static_cast<std::size_t>(side), 0, inner.y1, e.w, e.h - inner.y1, e.w);
        e.inner = inner;
        e.px = px;
        e.block = frame.p;
        e.blockBytes = frame.bytes;
        return true;
    }
    e.x0 = where.x0;
    e.y0 = where.y0;
    e.w = where.x1 - where.x0;
    e.h = where.y1 - where.y0;
    // Only reserved here: the rows still have to go through paint and then complete, which sets
    // the entry's pointers.
    block = blocks.get(bytesFor(where));
    if (!block.p) {
        e.w = e.h = 0;
        return false;
    }
    return true;
}

// Paints rows y0 up to, not including, y1 on a surface of their own. No member is used, and slices
// with separate row ranges write to separate memory.
void Rasteriser::paint(const Entry& e, const Blocks::Block& block, const std::vector<eng::Shape>& shapes, double sx, double sy,
                       bool hasTint, std::uint32_t tint, double minPx, int y0, int y1) {
    const std::size_t stride = static_cast<std::size_t>(e.w) * 4;
    auto* px = static_cast<unsigned char*>(block.p) + static_cast<std::size_t>(y0) * stride;
    // Clears this slice alone, since other rows may already be painted.
    if (!block.zero) std::memset(px, 0, static_cast<std::size_t>(y1 - y0) * stride);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(px, CAIRO_FORMAT_ARGB32, e.w, y1 - y0, e.w * 4);
    cairo_t* cr = cairo_create(surf);
    setOptions(cr);
    // With the bitmap at device row 30 and a slice from row 64, device row 94 lands on the
    // surface's row 0.
    cairo_translate(cr, -static_cast<double>(e.x0), -static_cast<double>(e.y0 + y0));
    for (const eng::Shape& s : shapes) drawShape(cr, s, sx, sy, hasTint, tint, minPx);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
}

// Takes over the block: it ends up held by the entry or given back to blocks, whichever way this
// returns.
bool Rasteriser::complete(Entry& e, Blocks::Block block, std::size_t shapeCount, Blocks& blocks) {
    const auto* px = static_cast<const std::uint32_t*>(block.p);
    const bool large = static_cast<long long>(e.w) * e.h >= kMinCore;
    Box flatBox, inner;
    std::uint32_t colour = 0;
    // more than a couple of shapes is hardly ever one colour
    if (large && shapeCount <= 2 && flatIn(px, e.w, e.h, flatBox, inner, colour)) {
        // a band or a veil of one colour: no pixels kept but its frame's
        const std::size_t stride = static_cast<std::size_t>(e.w);
        // The address and stride come from the painted width, so they must be taken before e.w
        // shrinks to the flat box.
        const std::uint32_t* from = px + static_cast<std::size_t>(flatBox.y0) * stride + static_cast<std::size_t>(flatBox.x0);
        e.x0 += flatBox.x0;
        e.y0 += flatBox.y0;
        e.w = flatBox.x1 - flatBox.x0;
        e.h = flatBox.y1 - flatBox.y0;
        const bool kept = keepFrame(e, inner.moved(-flatBox.x0, -flatBox.y0), colour, from, stride, blocks);
        // Given back only after keepFrame has copied the frame out of it.
        blocks.put(block.p, block.bytes);
        if (!kept) e.w = e.h = 0;
        return kept;
    }
    // Must come before allOpaqueRuns and the size sums, which read the runs it gathers.
    findRuns(px, e.w, e.h);
    e.solid = allOpaqueRuns(e.w, e.h);
    if (e.solid) {
        e.core = {0, 0, e.w, e.h};
    } else if (large) {
        e.core = opaqueCore(px, e.w, e.h);
    }
    const std::size_t pixBytes = pixelBytes(e);
    const std::size_t rowBytes = rowRuns_.size() * sizeof(std::uint32_t);
    // The block holds the pixels, then h + 1 row starts, then the runs, with no padding between.
    const std::size_t need = pixBytes + rowBytes + runs_.size() * sizeof(Run);
    if (need > block.bytes) {
        // more runs than there was room for: the pixels move to a larger block
        const Blocks::Block larger = blocks.get(need);
        // Only the pixels need moving, because the runs are still in the member vectors.
        if (larger.p) std::memcpy(larger.p, block.p, pixBytes);
        blocks.put(block.p, block.bytes);
        if (!larger.p) {
            e.w = e.h = 0;
            return false;
        }
        block = larger;
    }
    auto* base = static_cast<unsigned char*>(block.p);
    std::memcpy(base + pixBytes, rowRuns_.data(), rowBytes);
    if (!runs_.empty()) std::memcpy(base + pixBytes + rowBytes, runs_.data(), runs_.size() * sizeof(Run));
    e.block = block.p;
    e.blockBytes = block.bytes;
    e.px = static_cast<const std::uint32_t*>(block.p);
    e.rowRuns = reinterpret_cast<const std::uint32_t*>(base + pixBytes);
    e.runs = reinterpret_cast<const Run*>(base + pixBytes + rowBytes);
    return true;
}

// Row y's runs are those from rowRuns_[y] up to rowRuns_[y + 1], which is why there is one more
// start than rows; a see-through row has two equal ones.
void Rasteriser::findRuns(const std::uint32_t* px, int w, int h) {
    runs_.clear();
    rowRuns_.assign(static_cast<std::size_t>(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        rowRuns_[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(runs_.size());
        const std::uint32_t* row = &px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        // blendTo is one past the last drawn pixel, and -1 means that no run is open.
        int blendFrom = -1, blendTo = -1;  // the blend run being gathered
        auto flush = [&] {
            if (blendFrom >= 0) runs_.push_back(Run{blendFrom, blendTo - blendFrom, false});
            blendFrom = blendTo = -1;
        };
        int x = 0;
        while (x < w) {
            const std::uint32_t a = row[x] >> 24;
            int end = x + 1;
            // A gap never opens or extends a run by itself. Blended pixels 0 to 10 and 15 to 20
            // become one run of 20 across the gap of 5, while a gap of 16 splits them.
            if (a == 0) {
                while (end < w && (row[end] >> 24) == 0) ++end;
                // a long gap, or the row's end, ends the blend run (a short gap may join it)
                if (end - x >= kMinGap || end == w) flush();
            } else if (a == 255) {
                while (end < w && (row[end] >> 24) == 255) ++end;
                if (end - x >= kMinCopy) {
                    // The pending blend run goes first, so that a row's runs stay in order of x.
                    flush();
                    runs_.push_back(Run{x, end - x, true});
                } else {
                    if (blendFrom < 0) blendFrom = x;
                    blendTo = end;
                }
            } else {
                while (end < w && (row[end] >> 24) != 0 && (row[end] >> 24) != 255) ++end;
                if (blendFrom < 0) blendFrom = x;
                blendTo = end;
            }
            x = end;
        }
        flush();
    }
    rowRuns_[static_cast<std::size_t>(h)] = static_cast<std::uint32_t>(runs_.size());
}

// Keeps, for each column of cells, how many opaque cells end at the current row, and finds the
// largest rectangle under those heights with a stack. Pixels beyond the last whole cell are
// ignored: a 10 x 10 bitmap is searched as 2 x 2 cells.
Box Rasteriser::opaqueCore(const std::uint32_t* px, int w, int h) {
    constexpr int kCell = 4;
    const int cw = w / kCell, ch = h / kCell;
    Box best;
    if (cw == 0 || ch == 0) return best;
    heights_.assign(static_cast<std::size_t>(cw), 0);
    cells_.resize(static_cast<std::size_t>(cw));
    long long bestArea = 0;
    for (int cy = 0; cy < ch; ++cy) {
        // All ones is the neutral start for the ANDs.
        std::fill(cells_.begin(), cells_.end(), 0xffffffffu);
        for (int r = 0; r < kCell; ++r) {
            const std::uint32_t* row = &px[static_cast<std::size_t>(cy * kCell + r) * static_cast<std::size_t>(w)];
            // a cell's pixels ANDed: its alpha is 255 only when every one's is
            for (int cx = 0; cx < cw; ++cx) {
                const std::uint32_t* p = row + cx * kCell;
                cells_[static_cast<std::size_t>(cx)] &= p[0] & p[1] & p[2] & p[3];
            }
        }
        for (int cx = 0; cx < cw; ++cx) {
            heights_[static_cast<std::size_t>(cx)] =
                (cells_[static_cast<std::size_t>(cx)] >> 24) == 255 ? heights_[static_cast<std::size_t>(cx)] + 1 : 0;
        }
        stack_.clear();
        // The extra step at cw has height 0 and so closes every rectangle still open.
        for (int x = 0; x <= cw; ++x) {
            const int hx = x < cw ? heights_[static_cast<std::size_t>(x)] : 0;
            int start = x;
            // The stack's heights rise strictly from bottom to top. With heights 2, 3, 1, the
            // third column closes (1, 3) with area 3, then (0, 2) with area 4, and height 1 is
            // pushed starting at column 0.
            while (!stack_.empty() && stack_.back().second >= hx) {
                auto [sx, sh] = stack_.back();
                stack_.pop_back();
                const long long area = static_cast<long long>(sh) * (x - sx);
                if (area > bestArea) {
                    bestArea = area;
                    best = {sx * kCell, (cy - sh + 1) * kCell, x * kCell, (cy + 1) * kCell};
                }
                start = sx;
            }
            stack_.emplace_back(start, hx);
        }
    }
    return best;
}

// Relies on findRuns' output for the same bitmap. With h runs all of full width there must be one
// per row; bitmaps narrower than kMinCopy never qualify, as their opaque stretches are stored as
// blended.
bool Rasteriser::allOpaqueRuns(int w, int h) const {
    if (runs_.size() != static_cast<std::size_t>(h)) return false;
    return std::all_of(runs_.begin(), runs_.end(), [w](const Run& r) { return r.opaque && r.x == 0 && r.n == w; });
}

bool Rasteriser::flatIn(const std::uint32_t* px, int w, int h, Box& box, Box& inner, std::uint32_t& colour) {
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
    // the box of what is not see-through
    box = {w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y) == 0) continue;
            box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
        }
    }
    if (box.empty()) return false;
    // The middle pixel is the candidate colour, being the farthest from any soft edges.
    colour = at((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
    // the colour's box: the edges that are not all of it peeled off, a few at most
    inner = box;
    auto rowIs = [&](int y) {
        for (int x = inner.x0; x < inner.x1; ++x) {
            if (at(x, y) != colour) return false;
        }
        return true;
    };
    auto columnIs = [&](int x) {
        for (int y = inner.y0; y < inner.y1; ++y) {
            if (at(x, y) != colour) return false;
        }
        return true;
    };
    // Each peel shortens the lines the other checks look at, so passes repeat until all four sides
    // match. If only the left column is soft, the first pass also drops the top and bottom rows,
    // which contain its pixels; those stay in the frame.
    for (bool peeled = true; peeled && !inner.empty();) {
        peeled = false;
        if (!rowIs(inner.y0)) ++inner.y0, peeled = true;
        if (!inner.empty() && !rowIs(inner.y1 - 1)) --inner.y1, peeled = true;
        if (!inner.empty() && !columnIs(inner.x0)) ++inner.x0, peeled = true;
        if (!inner.empty() && !columnIs(inner.x1 - 1)) --inner.x1, peeled = true;
        if (inner.x0 - box.x0 > kMaxFrame || inner.y0 - box.y0 > kMaxFrame || box.x1 - inner.x1 > kMaxFrame ||
            box.y1 - inner.y1 > kMaxFrame) {
            return false;
        }
    }
    if (inner.empty() || colour == 0) return false;
    // Peeling looked only at the sides, so the interior still has to be checked.
    for (int y = inner.y0; y < inner.y1; ++y) {
        if (!rowIs(y)) return false;
    }
    return true;
}

// Expects the entry already cut to the flat box, with `inner` relative to it.
bool Rasteriser::keepFrame(Entry& e, const Box& inner, std::uint32_t colour, const std::uint32_t* from, std::size_t stride,
                           Blocks& blocks) {
    e.flat = true;
    e.colour = colour;
    // A translucent colour hides nothing beneath it, so it gets no opaque core.
    e.core = (colour >> 24) == 255 ? inner : Box{};
    if (inner.x0 == 0 && inner.y0 == 0 && inner.x1 == e.w && inner.y1 == e.h) return true;  // no frame
    const Blocks::Block frame = blocks.get(framePixels(e.w, e.h, inner) * 4);
    if (!frame.p) return false;
    auto* to = static_cast<std::uint32_t*>(frame.p);
    // Appends part of a row at `to`, giving the same packed order as the strips in prepare.
    auto copy = [&](int y, int x0, int x1) {
        std::memcpy(to, from + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x0), static_cast<std::size_t>(x1 - x0) * 4);
        to += x1 - x0;
    };
    for (int y = 0; y < e.h; ++y) {
        if (y < inner.y0 || y >= inner.y1) {
            copy(y, 0, e.w);
        } else {
            copy(y, 0, inner.x0);
            copy(y, inner.x1, e.w);
        }
    }
    e.inner = inner;
    e.px = static_cast<const std::uint32_t*>(frame.p);
    e.block = frame.p;
    e.blockBytes = frame.bytes;
    return true;
}

}  // namespace platform::draw
