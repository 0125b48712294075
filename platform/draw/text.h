// Text in the game's one font: the font loaded once for the process, and a
// text laid out in a box (its size made to fit the width, never below the
// smallest text size, then broken at spaces) and measured.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/geometry.h"

namespace platform::draw {

// The file the font was loaded from; empty when it is missing and text falls
// back to the system's sans-serif.
const std::string& fontFile(bool bold);

struct Lines {
    double px = 0;
    std::vector<std::string> lines;
    std::vector<double> widths;
    double ascent = 0, descent = 0, lineH = 0;
    bool fits = true;
};

// Sets the context's font: the game's font, bold or not, at that pixel size.
void useFont(cairo_t* cr, bool bold, double px);
// How far a text in the context's font advances.
double widthOf(cairo_t* cr, const std::string& s);
// One line in the context's font and source, starting at x on the baseline y:
// each glyph exactly where its unhinted advances put it, so the spacing is the
// one widthOf() measures at any size; the baseline on a whole device pixel, so
// hinted stems and bars stay crisp.
void writeLine(cairo_t* cr, const std::string& s, double x, double y);

// The size, lines and metrics of a text in a box of w x h pixels: the size asked
// for (or one from the box), made smaller to fit the width but never below
// `minPx`, then broken at spaces where it is still too wide.
Lines layOut(cairo_t* cr, const std::string& text, double w, double h, double px, bool bold, double minPx);

// The box of a Text shape once laid out, in device pixels of the CTM-free space.
struct PlacedText {
    Lines lines;
    eng::Rect box;  // the device rect of the shape
};

// The pixels the laid-out lines' glyphs cover, with a margin, for that alignment.
eng::Rect textInk(const PlacedText& t, eng::TextAlign align);

// A Text shape laid out at the scale shown, in pixels relative to the clip's
// origin, never smaller than `minPx` pixels.
PlacedText place(cairo_t* cr, const eng::Shape& s, double sx, double sy, double minPx);

}  // namespace platform::draw
