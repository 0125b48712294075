// The drawing service done with Cairo: anti-aliased shapes, curves, gradients
// and text in one font. Each clip frame's art is rasterised once, at the scale
// it is shown (and in its tint), and kept as a bitmap; a picture of the display
// tree is those bitmaps composed, so a steady frame draws no shape at all.
//
// The window, the scenario runner's screenshots and the shared picture all draw
// through this class, so they show the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/geometry.h"
#include "engine/services.h"

namespace platform {

// Where the font lives (Debian's fonts-quicksand); empty when it is missing and
// text falls back to the system's sans-serif.
const std::string& fontFile(bool bold);

class VectorDrawer : public eng::ClipDrawer {
public:
    VectorDrawer();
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
    // Shapes given in stage pixels, mapped by `base`, drawn at once and not kept
    // (an overlay that changes).
    void drawShapes(const std::vector<eng::Shape>& shapes, eng::Bitmap& into, const eng::Transform& base = {});

    // How wide a text is at that pixel size, and the lines a Text shape is broken
    // into at the scale given (for tests of labels that must fit their boxes).
    double textWidth(const std::string& text, double px, bool bold);
    struct TextFit {
        double px = 0;                   // the font size used, in pixels
        std::vector<std::string> lines;  // broken at spaces where one line is too wide
        bool fits = true;                // every line within the width and all lines within the height
    };
    TextFit fitText(const eng::Shape& text, double scaleX = 1, double scaleY = 1);

    std::size_t cachedBitmaps() const;
    std::size_t cachedBytes() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
