// Where the 640 x 1138 stage lands in a window or a bitmap: as large as fits,
// aspect kept, centred, bars where the shapes differ; and the way back from a
// window point to stage coordinates.
#pragma once

#include "engine/geometry.h"

namespace platform {

inline constexpr int kStageWidth = 640;
inline constexpr int kStageHeight = 1138;
// The smallest window, in its units: the stage at 9/16 of its size, where the
// 14-pixel labels of tabs and tiles are drawn 7.9 pixels high, about the least
// that reads; it still fits a 1366 x 768 screen with a panel and a title bar.
inline constexpr int kMinWindowWidth = 360;
inline constexpr int kMinWindowHeight = 640;

// Where the stage lands in a window of that size: as large as fits, aspect
// kept, centred. Empty for a window without area.
eng::Rect letterbox(int winW, int winH);

// The stage drawn at `scale` pixels to a stage pixel: the bitmap's size, at
// least 1 x 1.
struct PixelSize {
    int w = 0;
    int h = 0;
};
PixelSize stagePixels(double scale);
// Pixels to a stage pixel where the stage fits an area of w x h pixels; 0 for
// an area without pixels. Capped, so a huge screen cannot ask for a bitmap
// beyond reason.
double fitScale(int w, int h);

struct StagePoint {
    double x = 0;
    double y = 0;
};

// The inverse of letterbox(): a window point to stage coordinates. Points in
// the bars map outside 0..640 x 0..1138, as a finger off the stage would; a
// window without area maps everything to (-1, -1), off the stage.
StagePoint mapWindowToStage(int winW, int winH, double x, double y);

}  // namespace platform
