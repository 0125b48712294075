// The drawing service done with Cairo: anti-aliased shapes, curves, gradients
// and text in one font. Each clip frame's art is rasterised once, at the scale
// it is shown (and in its tint), and kept as a bitmap in a cache; a picture of
// the display tree is those bitmaps composed, so a steady frame draws no shape
// at all.
//
// The window, the scenario runner's screenshots and the shared picture all draw
// through this class, so they show the same pixels; drawers that share one
// cache share its bitmaps and its budget. Its parts are in platform/draw/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/damage.h"
#include "engine/geometry.h"
#include "engine/services.h"

namespace platform {

namespace draw {
struct Cache;
}

// Where the font lives (Debian's fonts-quicksand); empty when it is missing and
// text falls back to the system's sans-serif.
const std::string& fontFile(bool bold);

// The bitmaps kept for drawing: a clip frame's art rasterised at one scale and
// tint, found by the drawing's identity (never by reading its shapes). The
// bytes held are bounded by a budget, a few frames' worth of the largest frame
// drawn through the cache (so it follows the size of the screen) up to a fixed
// figure; past it the least recently used go first, but never one the picture
// being drawn uses. Each bitmap lies in a block of memory of its own; a block
// let go is kept for the next bitmap of its size within a small reserve, and
// the rest goes back to the system. Use from one thread: the drawers that
// share a cache draw on it in turn.
class BitmapCache {
public:
    // The budget holds this many frames of the largest frame drawn: about three
    // screens of the stage, whose bitmaps add up to three or four frames each.
    static constexpr std::size_t kFramesOfBudget = 10;
    // ... and never more than this: the largest picture the wardrobe draws at a
    // phone's 1280 x 2276 pixels (a scenery tile's unlock dialog over its
    // window) draws from 45 MiB of bitmaps, which this holds whole. A larger
    // budget saves almost no rasterising there (a tour of every state lets go
    // of 10,192 bitmaps at 48 MiB, 9,936 at 111) and costs its bytes in memory.
    static constexpr std::size_t kMostBudget = std::size_t{48} << 20;

    BitmapCache();
    // Drawn on at most that many threads (0: as DRESSUP_THREADS or the cores
    // this process may use say; 1: on the calling thread alone).
    explicit BitmapCache(unsigned threads);
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    std::size_t count() const;  // bitmaps held
    // The bytes of the bitmaps' blocks, as counted on every add and eviction.
    std::size_t bytes() const;
    // The same, summed bitmap by bitmap.
    std::size_t heldBytes() const;
    std::size_t budget() const;
    // A budget of that many bytes in place of the one that follows the frames
    // drawn (0: follow them again).
    void setBudget(std::size_t bytes);
    std::size_t evictions() const;  // bitmaps let go since the cache was made
    // The bytes of the bitmaps the last picture drew from (its working set).
    std::size_t lastPictureBytes() const;
    // What the last picture laid on: its layers, and the pixels of their boxes
    // within the picture (what it shows, not how long it took).
    std::size_t lastPictureLayers() const;
    long long lastPicturePixels() const;
    // The most threads a picture is drawn on, the calling one included, and
    // the worker threads running now (they start when a picture first needs them).
    unsigned threads() const;
    unsigned workersRunning() const;
    // The bitmaps' blocks: how many were mapped from the system and how many
    // were free blocks used again, and the free bytes kept for reuse now.
    struct Blocks {
        std::size_t mapped = 0, reused = 0, freeBytes = 0;
    };
    Blocks blocks() const;

private:
    // The drawer draws its pictures through the inside (platform/draw/bitmap_cache.h).
    friend class VectorDrawer;
    std::unique_ptr<draw::Cache> impl_;
};

class VectorDrawer : public eng::ClipDrawer {
public:
    // With a cache of its own, or one shared with other drawers.
    VectorDrawer();
    explicit VectorDrawer(std::shared_ptr<BitmapCache> cache);
    ~VectorDrawer() override;
    VectorDrawer(const VectorDrawer&) = delete;
    VectorDrawer& operator=(const VectorDrawer&) = delete;

    // The clip at its own origin and natural size, over whatever `into` holds.
    void draw(const eng::Clip& clip, eng::Bitmap& into) override;
    // The same over a bitmap that is opaque everywhere (a frame of the stage),
    // with `base` mapping the clip's parent space (the stage) to bitmap pixels:
    // a window draws the stage at its own pixel size so, and its scale is the
    // stage pixel of the minimum text size.
    void drawOpaque(const eng::Clip& clip, eng::Bitmap& into, const eng::Transform& base = {});
    // The same over the opaque colour `ground` wherever the clip leaves it to show
    // (what `into` held before does not count).
    void drawOpaqueOn(const eng::Clip& clip, std::uint32_t ground, eng::Bitmap& into, const eng::Transform& base = {});
    // Shapes given in stage pixels, mapped by `base`, drawn at once and not kept
    // (an overlay that changes).
    void drawShapes(const std::vector<eng::Shape>& shapes, eng::Bitmap& into, const eng::Transform& base = {});
    // The pixels drawShapes() may touch with those shapes.
    eng::PixelBox shapesBox(const std::vector<eng::Shape>& shapes, const eng::Transform& base = {});

    // drawOpaqueOn() in two steps, for a picture drawn again only where it
    // changed. First every layer of the tree under `clip` (none when null) is
    // found and the bitmaps lacking made, over `ground`, for a picture of the
    // size of `into`; with `damage`, where each clip drawn lands (its layers
    // and its children's) is handed to it. Then the picture is composed inside
    // the boxes given alone (cut to the picture, apart from one another),
    // leaving the rest of `into` as it is. Nothing else may draw through the
    // cache between the two.
    void layOut(const eng::Clip* clip, std::uint32_t ground, const eng::Bitmap& into, const eng::Transform& base,
                eng::Damage* damage);
    void composeIn(eng::Bitmap& into, const std::vector<eng::PixelBox>& parts);
    // Whether a clip drawn so in the picture laid out with damage before the
    // last one and so in the last draws the very same layers at the very same
    // pixels (the same drawings at the same scales and tints, as faded, in the
    // same order): then nothing of it changed on the screen.
    bool sameLayers(const eng::Drawn& was, const eng::Drawn& now) const;

    // How wide a text is at that pixel size, and the lines a Text shape is broken
    // into at the scale given (for tests of labels that must fit their boxes).
    double textWidth(const std::string& text, double px, bool bold);
    struct TextFit {
        double px = 0;                   // the font size used, in pixels
        std::vector<std::string> lines;  // broken at spaces where one line is too wide
        std::vector<double> widths;      // how wide each line is, in pixels
        bool fits = true;                // every line within the width and all lines within the height
    };
    TextFit fitText(const eng::Shape& text, double scaleX = 1, double scaleY = 1);

    const std::shared_ptr<BitmapCache>& cache() const;
    std::size_t cachedBitmaps() const;
    std::size_t cachedBytes() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
