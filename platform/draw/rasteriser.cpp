#include "platform/draw/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/shapes.h"

namespace platform::draw {

Rasteriser::Rasteriser() {
    scratchSurface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    scratch_ = cairo_create(scratchSurface_);
    setOptions(scratch_);
}

Rasteriser::~Rasteriser() {
    cairo_destroy(scratch_);
    cairo_surface_destroy(scratchSurface_);
}

Box Rasteriser::box(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx) {
    eng::Rect r;
    for (const eng::Shape& s : shapes) r = r.united(deviceBox(scratch_, s, sx, sy, hasTint, tint, minPx));
    if (r.empty()) return {};
    double x0 = std::max(-kMaxSide, std::floor(r.x)), y0 = std::max(-kMaxSide, std::floor(r.y));
    double x1 = std::min(kMaxSide, std::ceil(r.right())), y1 = std::min(kMaxSide, std::ceil(r.bottom()));
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

Box Rasteriser::plainRect(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint,
                          std::uint32_t& colour) {
    if (shapes.size() != 1) return {};
    const eng::Shape& s = shapes.front();
    const Ink ink = inkOf(s, hasTint, tint);
    if (s.kind != eng::ShapeKind::Rect || s.radius > 0 || (ink.fill >> 24) != 255 || visibleColour(ink.fill2) ||
        (s.lineWidth > 0 && visibleColour(ink.line)) || sx <= 0 || sy <= 0) {
        return {};
    }
    const double x0 = s.r.x * sx, y0 = s.r.y * sy, x1 = s.r.right() * sx, y1 = s.r.bottom() * sy;
    auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < kMaxSide; };
    if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1)) return {};
    colour = ink.fill;
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
            static_cast<int>(std::lround(y1))};
}

bool Rasteriser::prepare(Entry& e, const std::vector<eng::Shape>& shapes, const Box& where, double sx, double sy, bool hasTint,
                         std::uint32_t tint, Blocks& blocks, Blocks::Block& block) {
    block = {};
    if (where.empty()) return true;  // draws nothing
    std::uint32_t plain = 0;
    if (Box r = plainRect(shapes, sx, sy, hasTint, tint, plain); !r.empty() && r.area() >= kMinCore) {
        e.x0 = r.x0;
        e.y0 = r.y0;
        e.w = r.x1 - r.x0;
        e.h = r.y1 - r.y0;
        e.flat = true;
        e.colour = plain;
        e.core = {0, 0, e.w, e.h};
        return true;
    }
    e.x0 = where.x0;
    e.y0 = where.y0;
    e.w = where.x1 - where.x0;
    e.h = where.y1 - where.y0;
    block = blocks.get(bytesFor(where));
    if (!block.p) {
        e.w = e.h = 0;
        return false;
    }
    return true;
}

void Rasteriser::paint(const Entry& e, const Blocks::Block& block, const std::vector<eng::Shape>& shapes, double sx, double sy,
                       bool hasTint, std::uint32_t tint, double minPx, int y0, int y1) {
    const std::size_t stride = static_cast<std::size_t>(e.w) * 4;
    auto* px = static_cast<unsigned char*>(block.p) + static_cast<std::size_t>(y0) * stride;
    if (!block.zero) std::memset(px, 0, static_cast<std::size_t>(y1 - y0) * stride);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(px, CAIRO_FORMAT_ARGB32, e.w, y1 - y0, e.w * 4);
    cairo_t* cr = cairo_create(surf);
    setOptions(cr);
    cairo_translate(cr, -static_cast<double>(e.x0), -static_cast<double>(e.y0 + y0));
    for (const eng::Shape& s : shapes) drawShape(cr, s, sx, sy, hasTint, tint, minPx);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
}

bool Rasteriser::complete(Entry& e, Blocks::Block block, std::size_t shapeCount, Blocks& blocks) {
    const auto* px = static_cast<const std::uint32_t*>(block.p);
    const bool large = static_cast<long long>(e.w) * e.h >= kMinCore;
    Box flatBox;
    std::uint32_t colour = 0;
    // more than a couple of shapes is hardly ever one colour
    if (large && shapeCount <= 2 && flatIn(px, e.w, e.h, flatBox, colour)) {
        // a band or a veil of one colour: no pixels kept
        blocks.put(block.p, block.bytes);
        e.x0 += flatBox.x0;
        e.y0 += flatBox.y0;
        e.w = flatBox.x1 - flatBox.x0;
        e.h = flatBox.y1 - flatBox.y0;
        e.flat = true;
        e.colour = colour;
        if ((colour >> 24) == 255) e.core = {0, 0, e.w, e.h};
        return true;
    }
    findRuns(px, e.w, e.h);
    e.solid = allOpaqueRuns(e.w, e.h);
    if (e.solid) {
        e.core = {0, 0, e.w, e.h};
    } else if (large) {
        e.core = opaqueCore(px, e.w, e.h);
    }
    const std::size_t pixBytes = pixelBytes(e);
    const std::size_t rowBytes = rowRuns_.size() * sizeof(std::uint32_t);
    const std::size_t need = pixBytes + rowBytes + runs_.size() * sizeof(Run);
    if (need > block.bytes) {
        // more runs than there was room for: the pixels move to a larger block
        const Blocks::Block larger = blocks.get(need);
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

void Rasteriser::findRuns(const std::uint32_t* px, int w, int h) {
    runs_.clear();
    rowRuns_.assign(static_cast<std::size_t>(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        rowRuns_[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(runs_.size());
        const std::uint32_t* row = &px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        int blendFrom = -1, blendTo = -1;  // the blend run being gathered
        auto flush = [&] {
            if (blendFrom >= 0) runs_.push_back(Run{blendFrom, blendTo - blendFrom, false});
            blendFrom = blendTo = -1;
        };
        int x = 0;
        while (x < w) {
            const std::uint32_t a = row[x] >> 24;
            int end = x + 1;
            if (a == 0) {
                while (end < w && (row[end] >> 24) == 0) ++end;
                // a long gap, or the row's end, ends the blend run (a short gap may join it)
                if (end - x >= kMinGap || end == w) flush();
            } else if (a == 255) {
                while (end < w && (row[end] >> 24) == 255) ++end;
                if (end - x >= kMinCopy) {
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

Box Rasteriser::opaqueCore(const std::uint32_t* px, int w, int h) {
    constexpr int kCell = 4;
    const int cw = w / kCell, ch = h / kCell;
    Box best;
    if (cw == 0 || ch == 0) return best;
    heights_.assign(static_cast<std::size_t>(cw), 0);
    cells_.resize(static_cast<std::size_t>(cw));
    long long bestArea = 0;
    for (int cy = 0; cy < ch; ++cy) {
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
        for (int x = 0; x <= cw; ++x) {
            const int hx = x < cw ? heights_[static_cast<std::size_t>(x)] : 0;
            int start = x;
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

bool Rasteriser::allOpaqueRuns(int w, int h) const {
    if (runs_.size() != static_cast<std::size_t>(h)) return false;
    return std::all_of(runs_.begin(), runs_.end(), [w](const Run& r) { return r.opaque && r.x == 0 && r.n == w; });
}

bool Rasteriser::flatIn(const std::uint32_t* px, int w, int h, Box& box, std::uint32_t& colour) {
    box = {w, h, 0, 0};
    colour = 0;
    bool seen = false;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = &px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0) continue;
            if (!seen) {
                colour = row[x];
                seen = true;
            } else if (row[x] != colour) {
                return false;
            }
            box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
        }
    }
    if (!seen) return false;
    // no see-through hole inside the box
    for (int y = box.y0; y < box.y1; ++y) {
        const std::uint32_t* row = &px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        for (int x = box.x0; x < box.x1; ++x) {
            if (row[x] == 0) return false;
        }
    }
    return true;
}

}  // namespace platform::draw
