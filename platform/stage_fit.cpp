// Where the stage lands in a window, and back from window pixels to stage points.
#include "platform/stage_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

eng::Rect letterbox(int winW, int winH) {
    if (winW <= 0 || winH <= 0) return {};
    double s = std::min(winW / static_cast<double>(kStageWidth), winH / static_cast<double>(kStageHeight));
    double w = kStageWidth * s, h = kStageHeight * s;
    return {(winW - w) / 2, (winH - h) / 2, w, h};
}

PixelSize stagePixels(double scale) {
    auto side = [scale](int stage) { return std::max(1, static_cast<int>(std::lround(stage * scale))); };
    return {side(kStageWidth), side(kStageHeight)};
}

double fitScale(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    // four times the stage is sharper than any screen needs
    constexpr double kMaxScale = 4;
    return std::min({w / static_cast<double>(kStageWidth), h / static_cast<double>(kStageHeight), kMaxScale});
}

StagePoint mapWindowToStage(int winW, int winH, double x, double y) {
    eng::Rect r = letterbox(winW, winH);
    if (r.empty()) return {-1, -1};
    return {(x - r.x) * kStageWidth / r.w, (y - r.y) * kStageHeight / r.h};
}

}  // namespace platform
