// The stage's pixels: a bitmap redrawn from the display tree by the vector
// drawer, whose cache of rasterised art it keeps from frame to frame. At scale 1
// it is the stage's own 640 x 1138 (screenshots, headless runs); a window asks
// for its own scale, and the drawer rasterises the art at that size. The
// window's pictures are drawn again only where something changed: the boxes
// of the runtime's damage and of the notice, merged into a few apart.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/damage.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "platform/vector_drawer.h"

namespace platform {

class StageNotice;

class StageCanvas {
public:
    static constexpr std::uint32_t kBackdrop = 0xffffffff;  // under everything, as on the device
    // Boxes drawn again in one picture, at most: past that the closest merge.
    static constexpr std::size_t kMaxParts = 16;

    StageCanvas();
    // Drawn through that cache, shared with the run's other drawers (null: one of its own).
    explicit StageCanvas(std::shared_ptr<BitmapCache> cache);
    // Clears to the backdrop and draws the tree under `root` (nothing when
    // null) at `scale` pixels to a stage pixel, then the notice over it while
    // one is shown. The bitmap is the stage's size at that scale.
    const eng::Bitmap& render(const eng::Clip* root, const StageNotice* notice = nullptr, double scale = 1);

    // The window's picture of the runtime's stage: the bitmap drawn again
    // where the stage changed since the last update (the runtime's damage,
    // which this alone consumes) and where the notice came, changed or went;
    // whole at the first update, at a scale other than the last one's and
    // after render(). Returns the boxes drawn again, apart from one another
    // and within the bitmap; none when nothing changed.
    const std::vector<eng::PixelBox>& update(eng::Runtime& rt, const StageNotice* notice, double scale);
    // Whether the last update that drew anything drew the whole picture.
    bool drewWhole() const { return drewWhole_; }

    const eng::Bitmap& bitmap() const { return bmp_; }
    double scale() const { return scale_; }
    VectorDrawer& drawer() { return drawer_; }

    // The disjoint boxes that cover every box given (cut to `within`), at most
    // kMaxParts: overlapping ones merged, and those whose union wastes little.
    static void merge(const std::vector<eng::PixelBox>& boxes, const eng::PixelBox& within, std::vector<eng::PixelBox>& out);

private:
    // The bitmap at the stage's size at that scale; true when it changed size.
    bool fit(double scale);
    // Adds a box to apart ones, merging what it overlaps.
    static void add(eng::PixelBox b, std::vector<eng::PixelBox>& out);

    eng::Bitmap bmp_;
    double scale_ = 1;
    VectorDrawer drawer_;
    // the window's pictures
    bool whole_ = true;  // the bitmap holds no picture that update() can build on
    bool drewWhole_ = false;
    double updated_ = 0;  // the scale of the last update
    std::vector<eng::PixelBox> raw_, parts_;
    struct Noted {
        const eng::Clip* clip;
        eng::Drawn was;
    };
    std::vector<Noted> was_;  // the noted clips, and where the last picture drew them
    // the notice as last drawn by update(): its lines and where it lies
    std::vector<std::string> noticeLines_;
    eng::PixelBox noticeBox_;
};

}  // namespace platform
