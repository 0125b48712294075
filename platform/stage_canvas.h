// The stage's pixels: a bitmap redrawn from the display tree by the vector
// drawer, whose cache of rasterised art it keeps from frame to frame. At scale 1
// it is the stage's own 640 x 1138 (screenshots, headless runs); a window asks
// for its own scale, and the drawer rasterises the art at that size.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/clip.h"
#include "engine/services.h"
#include "platform/vector_drawer.h"

namespace platform {

class StageNotice;

class StageCanvas {
public:
    static constexpr std::uint32_t kBackdrop = 0xffffffff;  // under everything, as on the device
    StageCanvas();
    // Drawn through that cache, shared with the run's other drawers (null: one of its own).
    explicit StageCanvas(std::shared_ptr<BitmapCache> cache);
    // Clears to the backdrop and draws the tree under `root` (nothing when
    // null) at `scale` pixels to a stage pixel, then the notice over it while
    // one is shown. The bitmap is the stage's size at that scale.
    const eng::Bitmap& render(const eng::Clip* root, const StageNotice* notice = nullptr, double scale = 1);
    const eng::Bitmap& bitmap() const { return bmp_; }
    double scale() const { return scale_; }
    VectorDrawer& drawer() { return drawer_; }

private:
    eng::Bitmap bmp_;
    double scale_ = 1;
    VectorDrawer drawer_;
};

}  // namespace platform
