// The shapes of the engine drawn with Cairo: rectangles (rounded or not),
// ellipses, frames, paths and texts, filled flat or with a gradient, outlined,
// in a tint where they take one, at the scale they are shown.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "engine/clip.h"
#include "engine/geometry.h"

namespace platform::draw {

// Whether a colour shows at all (its alpha is not 0).
inline bool visibleColour(std::uint32_t argb) { return (argb >> 24) != 0; }

// The colours a shape is drawn in, its tint applied.
struct Ink {
    std::uint32_t fill, fill2, line;
};

Ink inkOf(const eng::Shape& s, bool hasTint, std::uint32_t tint);

// A context set up as every drawing is: text outlines with slight (vertical
// only) hinting and unhinted metrics, round joins and caps.
void setOptions(cairo_t* cr);

// The pixels a shape may touch at that scale, relative to the clip's origin.
eng::Rect deviceBox(cairo_t* cr, const eng::Shape& s, double sx, double sy, bool hasTint, std::uint32_t tint,
                    double minPx);

// The shape drawn at that scale (in its tint when it takes one), texts never
// smaller than `minPx` pixels; the context's state is restored and its path left empty.
void drawShape(cairo_t* cr, const eng::Shape& s, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx);

}  // namespace platform::draw
