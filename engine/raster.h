// A small software renderer of the display tree, so pictures work without any
// display or library (the tests' fakes use it; PNG files are the platform's).
#pragma once

#include <string>

#include "engine/clip.h"
#include "engine/services.h"

namespace eng {

// Makes a w x h bitmap filled with `argb`.
Bitmap makeBitmap(int w, int h, std::uint32_t argb);

// Draws the clip (visible ones only, alpha and tint applied) with `base` mapping
// the clip's parent space to bitmap pixels.
void drawClip(const Clip& clip, Bitmap& into, const Transform& base);

// Fills a rectangle or an ellipse with alpha blending (clipped to the bitmap).
void fillRect(Bitmap& b, const Rect& r, std::uint32_t argb, double alpha = 1.0);
void fillEllipse(Bitmap& b, const Rect& r, std::uint32_t argb, double alpha = 1.0);
void strokeRect(Bitmap& b, const Rect& r, std::uint32_t argb, double alpha = 1.0, double width = 2.0);
// Draws text in a built-in 5x7 pixel font, centred in r.
void drawText(Bitmap& b, const Rect& r, const std::string& text, std::uint32_t argb, double alpha = 1.0);

// The drawing service done in software, with no library: what the tests' fakes
// draw with. It draws the vector shapes plainly (paths filled without smoothing,
// no rounded corners, gradients or outlines of curves, its own 5x7 font); the
// game's pictures come from the platform's vector drawer.
class SoftwareDrawer : public ClipDrawer {
public:
    void draw(const Clip& clip, Bitmap& into) override;
};


}  // namespace eng
