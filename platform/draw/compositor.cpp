// Composing a picture from its layers, band by band, inside the boxes asked for.
#include "platform/draw/compositor.h"

#include <cstring>

#include "platform/draw/workers.h"

namespace platform::draw {

namespace {

// A premultiplied pixel scaled by a/256.
inline std::uint32_t fade(std::uint32_t p, std::uint32_t a) {
    std::uint32_t rb = (((p & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((((p >> 8) & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

// Premultiplied source over a premultiplied (or opaque) destination.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t inv = 255 - (s >> 24);
    std::uint32_t rb = (d & 0x00ff00ffu) * inv;
    std::uint32_t ag = ((d >> 8) & 0x00ff00ffu) * inv;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ag = ((ag + 0x00800080u + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    return s + (rb | (ag << 8));
}

// The same two pixels at a time, each channel in a lane of its own: the very
// values the two functions above give, one pixel at a time.
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));

inline Bytes8 bytes(const std::uint32_t* p) {
    Bytes8 b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

inline Lanes8 lanes(Bytes8 b) { return __builtin_convertvector(b, Lanes8); }

// each pixel's alpha (its fourth channel) in all four of its lanes
inline Lanes8 alphas(Lanes8 l) { return __builtin_shufflevector(l, l, 3, 3, 3, 3, 7, 7, 7, 7); }

inline void store(std::uint32_t* p, Lanes8 v) {
    Bytes8 b = __builtin_convertvector(v, Bytes8);
    std::memcpy(p, &b, sizeof b);
}

inline Lanes8 over2(Lanes8 s, Lanes8 sa, Lanes8 d) {
    const Lanes8 t = d * (255 - sa);
    return s + ((t + 128 + (t >> 8)) >> 8);
}

// The same four pixels at a time: twice the lanes, one instruction each
// where the processor has the wider ones (AVX2), two otherwise. Vectors this
// wide never cross a call, whose passing of them would differ between the two.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));

// The first n / 4 * 4 of n source pixels over the destination's, faded to
// k/256 first when `faded`; the pixels done.
template <bool faded>
[[gnu::always_inline]] inline std::size_t blendFours(const std::uint32_t* sp, std::uint32_t* dp, std::size_t n, std::uint16_t k) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        Bytes16 sb, db;
        std::memcpy(&sb, sp + i, sizeof sb);
        std::memcpy(&db, dp + i, sizeof db);
        Lanes16 s = __builtin_convertvector(sb, Lanes16);
        if constexpr (faded) s = (s * k) >> 8;
        const Lanes16 sa = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const Lanes16 t = __builtin_convertvector(db, Lanes16) * (255 - sa);
        const Bytes16 r = __builtin_convertvector(s + ((t + 128 + (t >> 8)) >> 8), Bytes16);
        std::memcpy(dp + i, &r, sizeof r);
    }
    return i;
}

// Where the loader can choose between copies of a function (x86-64 with the
// GNU C library), the blend is made twice, for processors with AVX2 and for
// the others. Not under ThreadSanitizer: the loader runs the chooser before
// the sanitizer's runtime is ready, and the program falls at its start.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DRESSUP_UNDER_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define DRESSUP_UNDER_TSAN 1
#endif
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(DRESSUP_UNDER_TSAN)
#define DRESSUP_WITH_AVX2 [[gnu::target_clones("avx2", "default")]]
#else
#define DRESSUP_WITH_AVX2
#endif

// n source pixels over the destination's, faded to a/256 first when a < 256.
DRESSUP_WITH_AVX2 void blend(const std::uint32_t* sp, std::uint32_t* dp, std::size_t n, std::uint32_t a) {
    std::size_t i = a >= 256 ? blendFours<false>(sp, dp, n, 256) : blendFours<true>(sp, dp, n, static_cast<std::uint16_t>(a));
    for (; i < n; ++i) dp[i] = over(a >= 256 ? sp[i] : fade(sp[i], a), dp[i]);
}

// The same, where most stretches are an edge of a pixel or two: those stay
// in line, without the call and the loops' set-up.
inline void blendFew(const std::uint32_t* sp, std::uint32_t* dp, std::size_t n, std::uint32_t a) {
    if (n > 2) {
        blend(sp, dp, n, a);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) dp[i] = over(a >= 256 ? sp[i] : fade(sp[i], a), dp[i]);
}

// One premultiplied colour over n destination pixels.
void blendColour(std::uint32_t c, std::uint32_t* dp, std::size_t n) {
    const std::uint32_t two[2] = {c, c};
    const Lanes8 s = lanes(bytes(two)), sa = alphas(s);
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) store(dp + i, over2(s, sa, lanes(bytes(dp + i))));
    for (; i < n; ++i) dp[i] = over(c, dp[i]);
}

// A stretch of a row, ends excluded.
struct Gap {
    int x0, x1;  // left unset in the arrays a row fills as it goes
};

using Draw = Compositor::Draw;
constexpr int kMaxCovers = Compositor::kMaxCovers;

// The rows a layer lays on lie in a bitmap of their own, away from the
// others', and a band takes a layer's rows a few dozen at a time, so the
// processor cannot tell in time which lines come next and each stretch would
// wait on memory: the lines of a row a few rows below are asked for now, to
// be there when that row is laid on. (It takes about a third off the time of
// a busy picture.)
constexpr std::size_t kRowsAhead = 4;
constexpr int kLinePixels = 16;  // a cache line of 64 bytes

// In line where it is used: a function of prefetches alone counts as one
// without effects, and a call to it would be dropped.
[[gnu::always_inline]] inline void fetchStretch(const std::uint32_t* row, int x0, int x1) {
    for (int x = x0; x < x1; x += kLinePixels) __builtin_prefetch(row + x);
    __builtin_prefetch(row + x1 - 1);
}

// The lines row ey + kRowsAhead of a layer will read: of the stretches shown
// for an opaque bitmap, of the row's runs for any other.
[[gnu::always_inline]] inline void ahead(const Entry& e, const Draw& d, std::size_t ey, const std::uint32_t* srow, const Gap* shown, int count) {
    if (ey + kRowsAhead >= static_cast<std::size_t>(e.h)) return;
    const std::uint32_t* later = srow + kRowsAhead * static_cast<std::size_t>(e.w);
    if (e.solid) {
        for (int k = 0; k < count; ++k) fetchStretch(later, shown[k].x0, shown[k].x1);
        return;
    }
    for (std::uint32_t i = e.rowRuns[ey + kRowsAhead]; i < e.rowRuns[ey + kRowsAhead + 1]; ++i) {
        const int x0 = e.runs[i].x + d.ox;
        fetchStretch(later, x0, x0 + e.runs[i].n);
    }
}

// Row y of a layer where it shows: the stretches given (picture pixels, in
// order, apart). The row's runs are walked once for all of them.
void row(const Draw& d, eng::Bitmap& into, int y, const Gap* shown, int count) {
    const Entry& e = *d.e;
    std::uint32_t* drow = &into.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(into.width)];
    if (e.flat) {
        const bool fill = d.alpha >= 256 && (e.colour >> 24) == 255;
        const std::uint32_t c = d.alpha >= 256 ? e.colour : fade(e.colour, d.alpha);
        auto colour = [&](int x0, int x1) {
            if (x0 >= x1) return;
            if (fill) {
                std::fill_n(drow + x0, x1 - x0, c);
            } else {
                blendColour(c, drow + x0, static_cast<std::size_t>(x1 - x0));
            }
        };
        if (!e.px) {
            for (int k = 0; k < count; ++k) colour(shown[k].x0, shown[k].x1);
            return;
        }
        // the colour over the inner box, the frame's pixels around it
        const int ey = y - d.oy;
        const std::uint32_t* frame = frameRow(e, ey);
        auto pixels = [&](const std::uint32_t* from, int x0, int x1) {
            if (x0 < x1) blendFew(from + x0, drow + x0, static_cast<std::size_t>(x1 - x0), d.alpha);
        };
        const bool beside = ey >= e.inner.y0 && ey < e.inner.y1;
        const int in0 = beside ? d.ox + e.inner.x0 : d.ox + e.w, in1 = beside ? d.ox + e.inner.x1 : d.ox + e.w;
        const std::uint32_t* left = frame - d.ox;                        // indexed by picture column
        const std::uint32_t* right = frame + e.inner.x0 - e.inner.x1 - d.ox;  // the same past the inner box
        for (int k = 0; k < count; ++k) {
            const int x0 = shown[k].x0, x1 = shown[k].x1;
            pixels(left, x0, std::min(x1, in0));
            colour(std::max(x0, in0), std::min(x1, in1));
            pixels(right, std::max(x0, in1), x1);
        }
        return;
    }
    const auto ey = static_cast<std::size_t>(y - d.oy);
    const std::uint32_t* srow = &e.px[ey * static_cast<std::size_t>(e.w)] - d.ox;  // indexed by picture column
    ahead(e, d, ey, srow, shown, count);
    if (e.solid && d.alpha >= 256) {
        for (int k = 0; k < count; ++k) {
            std::memcpy(drow + shown[k].x0, srow + shown[k].x0, static_cast<std::size_t>(shown[k].x1 - shown[k].x0) * 4);
        }
        return;
    }
    int k = 0;
    for (std::uint32_t i = e.rowRuns[ey]; i < e.rowRuns[ey + 1] && k < count; ++i) {
        const Run& r = e.runs[i];
        const int r0 = r.x + d.ox, r1 = r0 + r.n;
        while (k < count && shown[k].x1 <= r0) ++k;
        for (int j = k; j < count && shown[j].x0 < r1; ++j) {
            const int b0 = std::max(r0, shown[j].x0), b1 = std::min(r1, shown[j].x1);
            if (b0 >= b1) continue;
            const auto n = static_cast<std::size_t>(b1 - b0);
            if (d.alpha >= 256 && r.opaque) {
                std::memcpy(drow + b0, srow + b0, n * 4);
            } else {
                blendFew(srow + b0, drow + b0, n, d.alpha);
            }
        }
    }
}

bool hidden(const Box* hide, int n, int y) {
    for (int k = 0; k < n; ++k) {
        if (y >= hide[k].y0 && y < hide[k].y1) return true;
    }
    return false;
}

// Rows y0 to y1 of a layer as wide as the picture, opaque: one copy or fill.
void rows(const Draw& d, eng::Bitmap& into, int y0, int y1) {
    const auto w = static_cast<std::size_t>(into.width);
    std::uint32_t* dp = &into.pixels[static_cast<std::size_t>(y0) * w];
    const std::size_t n = static_cast<std::size_t>(y1 - y0) * w;
    if (d.e->flat) {
        std::fill_n(dp, n, d.e->colour);
    } else {
        std::memcpy(dp, &d.e->px[static_cast<std::size_t>(y0 - d.oy) * w], n * 4);
    }
}

// The rows and columns of `part` (within the layer's box) of one layer, each
// row only where no opaque box of a later layer lies over it (those pixels
// would be overwritten as they are).
void layerRows(const Draw& d, const Box* hide, int n, eng::Bitmap& into, const Box& part) {
    const int y0 = part.y0, y1 = part.y1;
    // a layer as wide as the picture, opaque, copied or filled whole where
    // nothing hides it: rows lie end to end in both
    const bool rowsInOne = d.alpha >= 256 && part.x0 == 0 && part.x1 == into.width && d.ox == 0 &&
                           d.e->w == into.width && (d.e->solid || (d.e->flat && !d.e->px && (d.e->colour >> 24) == 255));
    for (int y = y0; y < y1; ++y) {
        if (rowsInOne) {
            int end = y;
            while (end < y1 && !hidden(hide, n, end)) ++end;
            if (end > y) {
                rows(d, into, y, end);
                y = end - 1;
                continue;
            }
        }
        // the row's hidden stretches, in order of their start, the same on
        // every row down to the next where a box begins or ends
        Gap gone[kMaxCovers];
        int m = 0;
        int until = y1;
        for (int k = 0; k < n; ++k) {
            if (y < hide[k].y0) until = std::min(until, hide[k].y0);
            if (y < hide[k].y0 || y >= hide[k].y1) continue;
            until = std::min(until, hide[k].y1);
            Gap g{hide[k].x0, hide[k].x1};
            int at = m++;
            while (at > 0 && gone[at - 1].x0 > g.x0) {
                gone[at] = gone[at - 1];
                --at;
            }
            gone[at] = g;
        }
        // and the stretches between them
        Gap shown[kMaxCovers + 1];
        int count = 0;
        int x = part.x0;
        for (int k = 0; k < m; ++k) {
            if (gone[k].x0 >= part.x1) break;
            if (gone[k].x0 > x) shown[count++] = {x, gone[k].x0};
            x = std::max(x, gone[k].x1);
        }
        if (x < part.x1) shown[count++] = {x, part.x1};
        if (count > 0) {
            for (int at = y; at < until; ++at) row(d, into, at, shown, count);
        }
        y = until - 1;
    }
}

}  // namespace

void Compositor::place(const eng::Bitmap& into) {
    std::size_t kept = 0;
    const Box whole{0, 0, into.width, into.height};
    landed.assign(draws.size(), Box{});
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const Draw raw = draws[i];
        Entry* e = raw.e;
        if (e->w == 0) continue;
        Draw d{e, raw.ox + e->x0, raw.oy + e->y0, raw.alpha, {}};
        landed[i] = Box{0, 0, e->w, e->h}.moved(d.ox, d.oy);
        d.box = landed[i].cut(whole);
        if (d.box.empty()) continue;
        draws[kept++] = d;
        pixels_ += d.box.area();
        if (d.alpha >= 256 && !e->core.empty()) {
            Box c = e->core.moved(d.ox, d.oy).cut(whole);
            if (c.area() >= kMinCover) covers.push_back({kept - 1, c});
        }
    }
    draws.resize(kept);
}

void Compositor::compose(eng::Bitmap& into, Pool& pool) {
    whole_.assign(1, Box{0, 0, into.width, into.height});
    compose(into, pool, whole_);
}

void Compositor::compose(eng::Bitmap& into, Pool& pool, const std::vector<Box>& parts) {
    // the layers over some part, and for each the boxes that hide the most of it
    shown.clear();
    hides.clear();
    hideAt.clear();
    std::size_t firstCover = 0;
    long long laid = 0;  // the pixels laid on inside the parts
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const Box& own = draws[i].box;
        long long inside = 0;
        for (const Box& p : parts) inside += own.cut(p).area();
        if (inside == 0) continue;
        while (firstCover < covers.size() && covers[firstCover].draw <= i) ++firstCover;
        Box best[kMaxCovers];
        int n = 0;
        bool whole = false;  // hidden all over
        for (std::size_t k = firstCover; k < covers.size() && !whole; ++k) {
            Box c = covers[k].box.cut(own);
            whole = c.x0 == own.x0 && c.y0 == own.y0 && c.x1 == own.x1 && c.y1 == own.y1;
            // a narrow stretch hidden saves less than breaking the rows costs
            if (c.x1 - c.x0 < kMinHidden || c.empty()) continue;
            int at = n < kMaxCovers ? n++ : kMaxCovers;
            if (at == kMaxCovers && c.area() <= best[kMaxCovers - 1].area()) continue;
            if (at == kMaxCovers) at = kMaxCovers - 1;
            while (at > 0 && best[at - 1].area() < c.area()) {
                best[at] = best[at - 1];
                --at;
            }
            best[at] = c;
        }
        if (whole) continue;
        laid += inside;
        shown.push_back(static_cast<std::uint32_t>(i));
        hideAt.push_back(static_cast<std::uint32_t>(hides.size()));
        hides.insert(hides.end(), best, best + n);
    }
    hideAt.push_back(static_cast<std::uint32_t>(hides.size()));
    // each part in bands; bands lie apart in the picture: side by side on the workers
    bands.clear();
    for (const Box& p : parts) {
        if (p.empty()) continue;
        const int h = std::max(8, kBandBytes / std::max(1, (p.x1 - p.x0) * 4));
        for (int y = p.y0; y < p.y1; y += h) bands.push_back(Box{p.x0, y, p.x1, std::min(p.y1, y + h)});
    }
    target_ = &into;
    // the threads the pixels laid on pay for share the bands out
    pool.side(bands.size(), [this](std::size_t b, Rasteriser&) { composeBand(b); },
              pool.sharesFor(static_cast<double>(laid), kPixelsPerThread));
    target_ = nullptr;
}

void Compositor::composeBand(std::size_t b) {
    eng::Bitmap& into = *target_;
    const Box& band = bands[b];
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const Draw& d = draws[shown[k]];
        const Box part = d.box.cut(band);
        if (part.empty()) continue;
        layerRows(d, hides.data() + hideAt[k], static_cast<int>(hideAt[k + 1] - hideAt[k]), into, part);
    }
}

}  // namespace platform::draw
