// Curves for the placeholder art: outlines drawn smoothly through points (a
// point may be a sharp corner), mirrored halves of the figure's symmetric
// parts, strokes, and shapes moved from one box into another.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/clip.h"

namespace art {

struct Pt {
    double x = 0, y = 0;
    bool sharp = false;  // a corner: the outline turns there instead of rounding it
};
using Pts = std::vector<Pt>;

inline Pt corner(double x, double y) { return {x, y, true}; }

// A left half outline, from the top of the middle line down to its bottom,
// completed by its mirror image about x = cx.
Pts mirrored(const Pts& leftHalf, double cx = 150);
// The points mirrored about x = cx, in the same order.
Pts flipped(const Pts& pts, double cx = 150);
// The corners of a five-pointed star, its tips `outer` and its notches `inner` from the middle.
Pts starPoints(double cx, double cy, double outer, double inner);
// The points moved and scaled: x -> ox + x * kx, y -> oy + y * ky.
Pts moved(const Pts& pts, double ox, double oy, double kx = 1, double ky = 1);

// A closed outline through the points, rounded between the sharp ones; its fill
// and outline (no outline where `line` is see-through). Its box covers every
// point the curve can reach.
eng::Shape blob(const Pts& pts, std::uint32_t fill, std::uint32_t line = 0, double lineWidth = 0);
// The same with straight edges.
eng::Shape polygon(const Pts& pts, std::uint32_t fill, std::uint32_t line = 0, double lineWidth = 0);
// An open line through the points, rounded the same way.
eng::Shape strokeThrough(const Pts& pts, std::uint32_t line, double width);

// Shapes moved and scaled by t (points, boxes, outline widths and text sizes).
std::vector<eng::Shape> mapped(const std::vector<eng::Shape>& in, const eng::Transform& t);
// The transform taking the box `from` onto `to`, each way scaled on its own.
eng::Transform boxOnto(const eng::Rect& from, const eng::Rect& to);

// Colours
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double k);  // k = 0: a, 1: b; alpha of a
std::uint32_t darker(std::uint32_t argb, double k = 0.35);
std::uint32_t lighter(std::uint32_t argb, double k = 0.35);
std::uint32_t withAlpha(std::uint32_t argb, std::uint32_t alpha);
// How light a colour looks, 0..1.
double lightness(std::uint32_t argb);

// Tinted shapes given the tint for good (a picture of a part away from the character).
std::vector<eng::Shape> baked(std::vector<eng::Shape> in, std::uint32_t tint);

}  // namespace art
