// The pieces every garment is cut from: cloth and its trims, dots, and the small motifs.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// Builds garment pieces and motifs as filled outlines, ellipses and strokes. Some helpers return
// one shape or its points for the caller to place, while others append several to the caller's
// list. Where shapes overlap, the later one is laid over the earlier, so the order of the pushes
// is part of the drawing. Trim and shadow colours are worked out from the cloth's lightness. The
// small motifs take a centre and a size, with y growing downward.
void add(Shapes& to, const Shapes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Runs make once per side, the second time on mirrored points, so a sideways offset added inside
// make would not itself be mirrored.
void both(Shapes& to, const Pts& left, const std::function<eng::Shape(const Pts&)>& make) {
    to.push_back(make(left));
    to.push_back(make(flipped(left)));
}

// A larger ease moves the result left, away from the middle line; dots() subtracts it from kCx to
// get the half width back.
double edge(double y, double ease) { return kCx - torsoHalf(y) - ease; }

eng::Shape cloth(const Pts& p, std::uint32_t colour, double lineWidth) {
    eng::Shape s = blob(p, lighter(colour, 0.08), darker(colour, 0.5), lineWidth);
    s.argb2 = darker(colour, 0.1);
    return s;
}

eng::Shape trimLine(const Pts& p, std::uint32_t colour, double w) { return strokeThrough(p, colour, w); }

std::uint32_t trimOf(std::uint32_t colour) { return lightness(colour) > 0.7 ? darker(colour, 0.35) : lighter(colour, 0.55); }

std::uint32_t trimOf(std::uint32_t colour, int k) {
    static const std::array<std::uint32_t, 8> accents = {0xffe0607a, 0xff5f8fd8, 0xff58b070, 0xffb070d0,
                                                         0xffe8a040, 0xff48b8b8, 0xffd85a8a, 0xff8a70d8};
    // light cloth (the first colour, white, yellow, pink) and dark cloth take
    // the accent of their own, past those too near the cloth to show on it
    const double l = lightness(colour);
    if (l <= 0.65 && l >= 0.25) return trimOf(colour);
    auto channel = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xff); };
    // The search starts at the design's own accent and wraps round, so k = 9 starts at accent 1. k
    // must not be negative, as a negative remainder would index outside the array; clothes()
    // clamps it to 0.
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t a = accents[static_cast<std::size_t>((k + i) % 8)];
        // Plain distance in red, green and blue, alpha ignored. Cloth 0xfff0a0b0 is about 85 from
        // accent 0, which is passed over, and about 151 from accent 1, which is taken.
        if (std::hypot(channel(a, 16) - channel(colour, 16), channel(a, 8) - channel(colour, 8), channel(a, 0) - channel(colour, 0)) >= 100) return a;
    }
    return trimOf(colour);
}

std::uint32_t deepOf(std::uint32_t colour) {
    const double l = lightness(colour);
    if (l > 0.85) return mix(colour, 0xff6c7096, 0.44);  // white: a cool shadow, not grey
    return l > 0.5 ? darker(colour, 0.3) : lighter(colour, 0.32);
}

std::uint32_t layerOf(std::uint32_t colour, std::uint32_t trim, double k) {
    return mix(colour, lightness(colour) > 0.85 ? trim : trimOf(colour), k);
}

void dots(Shapes& s, double y0, double y1, double ease, std::uint32_t colour, double r) {
    int row = 0;
    // Rows keep 10 below y0 and more than 6 above y1: a band from 100 to 140 gets rows at 110 and
    // 126, and one 16 high or less gets none.
    for (double y = y0 + 10; y < y1 - 6; y += 16, ++row) {
        // Measured afresh for each row, so the dots follow the body's outline; odd rows start 8
        // further in, half a step, to stagger them.
        double half = kCx - edge(y, ease) - 6;
        for (double x = kCx - half + (row % 2 ? 8 : 0); x < kCx + half - 2; x += 16) {
            s.push_back(ellipse(x - r, y - r, 2 * r, 2 * r, colour, false));
        }
    }
}

eng::Shape withLine(eng::Shape s, std::uint32_t line, double w) {
    s.line = line;
    s.lineWidth = static_cast<float>(w);
    return s;
}

eng::Shape disc(double x, double y, double r, std::uint32_t fill, std::uint32_t line) {
    return withLine(ellipse(x - r, y - r, 2 * r, 2 * r, fill, false), line);
}

void pearl(Shapes& s, double x, double y, double r, std::uint32_t col, std::uint32_t line) {
    s.push_back(disc(x, y, r, col, line));
    // Tints the disc just pushed, so this has to come before the shine is added.
    s.back().argb2 = darker(col, 0.2);
    s.push_back(ellipse(x - r * 0.55, y - r * 0.6, r * 0.6, r * 0.45, 0xd0ffffff, false));
}

eng::Shape band(double x, double y, double r, double w, std::uint32_t col) {
    // The fill of 0 is fully transparent, leaving just the outline to show as the ring.
    eng::Shape s = ellipse(x - r, y - r, 2 * r, 2 * r, 0, false);
    s.line = col;
    s.lineWidth = static_cast<float>(w);
    return s;
}

Pts starOf(double x, double y, double r, int points, double inner) {
    Pts p;
    for (int i = 0; i < 2 * points; ++i) {
        // Even corners are tips at r, odd ones notches at r * inner. Five points give ten corners
        // 36 degrees apart, and the quarter turn back puts the first tip at the top.
        const double a = i * M_PI / points - M_PI / 2, q = i % 2 ? r * inner : r;
        p.push_back(corner(x + std::cos(a) * q, y + std::sin(a) * q));
    }
    return p;
}

eng::Shape heart(double x, double y, double r, std::uint32_t col, std::uint32_t line, double turn) {
    Pts p = {corner(0, -0.45), {0.5, -1}, {1, -0.45}, {0.7, 0.25}, corner(0, 1), {-0.7, 0.25}, {-1, -0.45}, {-0.5, -1}};
    const double c = std::cos(turn), sn = std::sin(turn);
    // Turns, scales, then moves each unit point, keeping its sharp flag. The whole new point is
    // built before q is overwritten, so y still uses the old x. A turn of pi / 2 brings the lower
    // tip to (x - r, y).
    for (Pt& q : p) q = {x + (q.x * c - q.y * sn) * r, y + (q.x * sn + q.y * c) * r, q.sharp};
    return blob(p, col, line, 1.6);
}

eng::Shape drop(double x, double y, double r, std::uint32_t col, std::uint32_t line) {
    return blob({corner(x, y - r), {x + r * 0.55, y - r * 0.05}, {x + r * 0.6, y + r * 0.5}, {x, y + r}, {x - r * 0.6, y + r * 0.5},
                 {x - r * 0.55, y - r * 0.05}},
                col, line, 1.6);
}

eng::Shape crescent(double x, double y, double r, std::uint32_t col, std::uint32_t line) {
    return blob({corner(x + r * 0.3, y - r), {x - r * 0.6, y - r * 0.7}, {x - r, y}, {x - r * 0.6, y + r * 0.7}, corner(x + r * 0.3, y + r),
                 {x - r * 0.2, y + r * 0.45}, {x - r * 0.38, y}, {x - r * 0.2, y - r * 0.45}},
                col, line, 1.6);
}

void flower(Shapes& s, double x, double y, double r, int petals, std::uint32_t col, std::uint32_t line) {
    // Petal centres sit at r - pr, so the rims reach exactly r. With r = 10, five petals have
    // radius 4.4 at 5.6 out, and six have 3.6 at 6.4, still overlapping their neighbours.
    const double pr = r * (petals > 5 ? 0.36 : 0.44);
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * M_PI / petals - M_PI / 2;
        s.push_back(disc(x + std::cos(a) * (r - pr), y + std::sin(a) * (r - pr), pr, col, line));
    }
    s.push_back(disc(x, y, r * 0.3, 0xfffff0a0, darker(0xfffff0a0, 0.4)));
}

void bowKnot(Shapes& s, double x, double y, double spread, double h, std::uint32_t col, std::uint32_t line) {
    s.push_back(blob({corner(x, y), {x - spread * 0.6, y - h}, {x - spread, y - h * 0.3}, {x - spread * 0.8, y + h * 0.7}}, col, line, 1.6));
    s.push_back(blob({corner(x, y), {x + spread * 0.6, y - h}, {x + spread, y - h * 0.3}, {x + spread * 0.8, y + h * 0.7}}, col, line, 1.6));
    // Pushed last to cover the point where both loops meet.
    s.push_back(disc(x, y, h * 0.32, lighter(col, 0.15), line));
}

Pt along(const Pt& o, double ux, double uy, double vx, double vy, double a, double b, bool sharp) {
    return {o.x + ux * a + vx * b, o.y + uy * a + vy * b, sharp};
}

void bowLoop(Shapes& s, Pt knot, Pt end, double h, std::uint32_t fill, std::uint32_t line, std::uint32_t inside, double lineWidth) {
    const double ux = end.x - knot.x, uy = end.y - knot.y, len = std::hypot(ux, uy);
    // The across vector has length h, while (ux, uy) keeps its full length, so a = 1 is the end
    // and b = 1 is h to the side. From (0, 0) to (100, 0) with h = 20 it starts as (0, 20) and is
    // flipped to (0, -20). Knot and end must differ, since len divides.
    double vx = -uy / len * h, vy = ux / len * h;
    if (vy > 0) vx = -vx, vy = -vy;  // b > 0 lifts the loop's upper side, on either side
    auto p = [&](double a, double b, bool sharp = false) { return along(knot, ux, uy, vx, vy, a, b, sharp); };
    s.push_back(blob({p(0, 0.12, true), p(0.3, 0.5), p(0.7, 1.0), p(0.98, 0.8), p(1.06, 0.1), p(0.94, -0.62), p(0.55, -0.56), p(0, -0.12, true)}, fill, line,
                     lineWidth));
    s.back().argb2 = mix(fill, inside, 0.45);
    // Scales the inner lines with the outline: the default 2.2 gives 1, and 4.4 doubles them.
    const double thin = lineWidth / 2.2;
    s.push_back(blob({p(0.62, 0.4), p(0.84, 0.66), p(0.96, 0.34), p(0.92, -0.16), p(0.74, -0.04)}, inside, withAlpha(line, 0xa0), 1.4 * thin));
    s.push_back(strokeThrough({p(0.06, 0), p(0.4, 0.08), p(0.66, 0.16)}, withAlpha(line, 0xb0), 1.6 * thin));
}

void ribbonTail(Shapes& s, Pt a, Pt b, double w0, double w1, std::uint32_t fill, std::uint32_t line, double lineWidth) {
    // (nx, ny) is the unit normal, so widths are laid off half to each side; a and b must be
    // apart. From (0, 0) to (0, 100) with w1 = 20, the end corners lie at x = -10 and 10, and the
    // notch is cut back to (0, 90).
    const double ux = b.x - a.x, uy = b.y - a.y, len = std::hypot(ux, uy), nx = -uy / len, ny = ux / len;
    s.push_back(blob({corner(a.x - nx * w0 / 2, a.y - ny * w0 / 2), corner(a.x + nx * w0 / 2, a.y + ny * w0 / 2),
                      {(a.x + b.x) / 2 + nx * (w0 + w1) / 4 + nx * 4, (a.y + b.y) / 2 + ny * (w0 + w1) / 4},
                      corner(b.x + nx * w1 / 2, b.y + ny * w1 / 2), corner(b.x - ux / len * w1 * 0.5, b.y - uy / len * w1 * 0.5),
                      corner(b.x - nx * w1 / 2, b.y - ny * w1 / 2), {(a.x + b.x) / 2 - nx * (w0 + w1) / 4, (a.y + b.y) / 2 - ny * (w0 + w1) / 4}},
                     fill, line, lineWidth));
}

void bar(Shapes& s, double x0, double y0, double x1, double y1, double w, std::uint32_t col, std::uint32_t line) {
    // The outline is a wider stroke laid underneath, showing 1.2 on either side of the bar.
    s.push_back(strokeThrough({{x0, y0}, {x1, y1}}, line, w + 2.4));
    s.push_back(strokeThrough({{x0, y0}, {x1, y1}}, col, w));
}

}  // namespace art::parts::clothing
