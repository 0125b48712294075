#include "platform/stage_canvas.h"

#include <algorithm>
#include <utility>

#include "engine/raster.h"
#include "platform/stage_fit.h"
#include "platform/stage_notice.h"

namespace platform {

StageCanvas::StageCanvas() : StageCanvas(nullptr) {}

StageCanvas::StageCanvas(std::shared_ptr<BitmapCache> cache)
    : bmp_(eng::makeBitmap(kStageWidth, kStageHeight, kBackdrop)), drawer_(std::move(cache)) {}

const eng::Bitmap& StageCanvas::render(const eng::Clip* root, const StageNotice* notice, double scale) {
    if (!(scale > 0)) scale = 1;
    const PixelSize px = stagePixels(scale);
    if (px.w != bmp_.width || px.h != bmp_.height) {
        bmp_.width = px.w;
        bmp_.height = px.h;
        bmp_.pixels.resize(static_cast<std::size_t>(px.w) * static_cast<std::size_t>(px.h));
    }
    scale_ = scale;
    if (root) {
        drawer_.drawOpaqueOn(*root, kBackdrop, bmp_, {scale, scale, 0, 0});
    } else {
        std::fill(bmp_.pixels.begin(), bmp_.pixels.end(), kBackdrop);
    }
    if (notice) notice->paint(bmp_, drawer_, scale);
    return bmp_;
}

}  // namespace platform
