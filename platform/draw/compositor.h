// The compositor: a picture made of the layers recorded for it, each a bitmap
// of the cache where it lands. The layers are placed and cut to the picture,
// the opaque boxes of later layers noted as covers that hide what lies under
// them (a layer hidden all over is left out); then the picture is composed
// band by band (a band's pixels stay in the processor's cache while every
// layer over it is laid on), the bands side by side on the pool, with blend
// kernels on premultiplied pixels. A picture
// drawn again only where it changed is composed inside those boxes alone:
// every pixel of them made afresh from the layers, as in a whole picture.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/services.h"
#include "platform/draw/entry.h"

namespace platform::draw {

class Pool;

class Compositor {
public:
    // A layer of the picture being drawn: its bitmap where it lands, clipped to the picture.
    struct Draw {
        Entry* e = nullptr;
        int ox = 0, oy = 0;  // where the bitmap's pixel (0, 0) lands (its origin's, until placed)
        std::uint32_t alpha = 256;
        Box box;
    };

    // Smaller opaque boxes are not worth testing every layer under them against.
    static constexpr long long kMinCover = 2048;
    // What one layer is tested against at most, and the narrowest stretch worth hiding.
    static constexpr int kMaxCovers = 8;
    static constexpr int kMinHidden = 32;
    // The bytes of picture a band holds: well within a core's second-level cache.
    static constexpr int kBandBytes = 128 * 1024;
    // The pixels laid on that pay for a thread of their own. Composing is
    // bound by memory, and a second thread costs more CPU than it saves time
    // where the picture is small: the busiest picture of the stage (3.5
    // million pixels laid on) composes no sooner on eight threads than on
    // four, in half as much CPU time again (bench:
    // BM_RenderFrame/dressed_items_window_with_panel at DRESSUP_THREADS=1, 2,
    // 4, 8), and a tour of every state takes 1.46 times the CPU of one thread
    // at a million pixels a thread, 1.24 times at two. So a picture at the
    // stage's size composes on one thread, one at a phone's pixels on up to seven.
    static constexpr double kPixelsPerThread = 2000000;

    // A picture begins: no layer yet.
    void clear() {
        draws.clear();
        covers.clear();
        landed.clear();
        pixels_ = 0;
    }

    // A layer of the picture, where the clip's origin lands.
    void record(Entry* e, int ox, int oy, double alpha) {
        const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
        if (a > 0) draws.push_back(Draw{e, ox, oy, a, {}});
    }

    // The layers as recorded, each where its clip's origin lands.
    const std::vector<Draw>& layers() const { return draws; }

    // Every layer placed where its bitmap lands and cut to the picture (one
    // that draws nothing there dropped), and what it hides noted.
    void place(const eng::Bitmap& into);
    // Once placed: the pixels of the layers' boxes, hidden ones included.
    long long pixels() const { return pixels_; }

    // Once placed: where the layer recorded i-th lands, whole (empty for one
    // that draws nothing).
    const Box& landedBox(std::size_t i) const { return landed[i]; }

    // Every layer in order, band by band down the picture: a band's pixels stay
    // in the processor's cache while every layer over it is laid on, and the
    // bands are composed side by side.
    void compose(eng::Bitmap& into, Pool& pool);
    // The same inside the boxes given alone (apart, within the picture): the
    // rest of `into` is left as it is.
    void compose(eng::Bitmap& into, Pool& pool, const std::vector<Box>& parts);

private:
    // An opaque box of a later layer hides what lies under it.
    struct Cover {
        std::size_t draw = 0;
        Box box;
    };

    // Band b of the picture being composed: every layer over it, in order.
    void composeBand(std::size_t b);

    // reused by every picture
    std::vector<Draw> draws;
    std::vector<Cover> covers;
    std::vector<Box> landed;            // where each layer recorded lands
    std::vector<std::uint32_t> shown;   // the layers over some part being composed, in order
    std::vector<Box> hides;             // what hides each of them: the boxes of later layers over it
    std::vector<std::uint32_t> hideAt;  // shown layer k's start in hides; one more than them
    std::vector<Box> bands;             // the parts cut into bands, each composed on one thread
    std::vector<Box> whole_;            // the one part of a whole picture
    eng::Bitmap* target_ = nullptr;     // the picture being composed
    long long pixels_ = 0;
};

}  // namespace platform::draw
