// The ribbons: a bow laid in its region, a sash round the waist.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// A bow at the throat, drawn as worn in the figure's coordinates, its knot at
// the foot of the neck, and laid onto the row's region: a great bow, a bow
// with long tails, a double bow, a striped bow tie, a rosette with its tails,
// and a ribbon choker with a little bow and a heart hanging from it. Each
// has an outline of its own (wide, long, crossed, narrow, round, a band), so
// they are told apart on the figure at the smallest window.
Shapes bowShapes(const eng::Rect& r, int k, std::uint32_t col) {
    constexpr eng::Rect kThroat{124, 176, 52, 34};
    constexpr double kx = kCx, ky = 194;  // the knot
    const int type = k % 6;
    const std::uint32_t line = darker(col, 0.5), shade = darker(col, 0.12), deep = deepOf(col), trim = trimOf(col, k), trimEdge = darker(trim, 0.45);
    const Pt knot{kx, ky};
    Shapes s;
    // a loop each side, its end `dx` out and `dy` down from the knot
    auto loops = [&](double dx, double dy, double h, std::uint32_t fill) {
        bowLoop(s, knot, {kx - dx, ky + dy}, h, fill, line, deep, 1.5);
        bowLoop(s, knot, {kx + dx, ky + dy}, h, fill, line, deep, 1.5);
    };
    auto tails = [&](double dx, double y1, double w0, double w1, std::uint32_t fill) {
        ribbonTail(s, {kx - 3, ky + 2}, {kx - dx, y1}, w0, w1, fill, line, 1.4);
        ribbonTail(s, {kx + 3, ky + 2}, {kx + dx, y1}, w0, w1, fill, line, 1.4);
    };
    auto knotOf = [&](double rx, double ry, std::uint32_t fill, std::uint32_t edge) {
        s.push_back(withLine(ellipse(kx - rx, ky - ry, 2 * rx, 2 * ry, fill, false), edge, 1.4));
    };
    switch (type) {
        case 0:  // a great bow, its loops wide, its tails short
            tails(12, ky + 26, 9, 12, shade);
            loops(42, -4, 15, col);
            knotOf(7, 8, lighter(col, 0.15), line);
            break;
        case 1:  // long tails flaring down the chest, trimmed, from a bow
            tails(26, ky + 66, 10, 16, shade);
            for (const double sx : {-1.0, 1.0}) s.push_back(strokeThrough({{kx + sx * 6, ky + 10}, {kx + sx * 23, ky + 58}}, trim, 2.4));
            loops(28, -6, 11, col);
            knotOf(6, 7, lighter(col, 0.15), line);
            break;
        case 2:  // a double bow: a pair of loops rising, a pair falling
            loops(30, 20, 10, shade);
            loops(36, -16, 12, col);
            knotOf(7, 7, trim, trimEdge);
            break;
        case 3: {  // a bow tie, narrow and pointed, striped across
            for (const double sx : {-1.0, 1.0}) {
                const Pts wing = {corner(kx, ky - 4), corner(kx + sx * 34, ky - 12), {kx + sx * 30, ky}, corner(kx + sx * 34, ky + 12), corner(kx, ky + 4)};
                s.push_back(polygon(wing, col, line, 1.4));
                s.back().argb2 = shade;
                for (const double t : {0.35, 0.6, 0.85}) {
                    const double x = kx + sx * 34 * t, hh = 4 + 8 * t;
                    s.push_back(strokeThrough({{x - sx * 3, ky - hh + 1.5}, {x + sx * 3, ky + hh - 1.5}}, trim, 3));
                }
            }
            s.push_back(polygon({corner(kx - 6, ky - 6), corner(kx + 6, ky - 6), corner(kx + 5, ky + 6), corner(kx - 5, ky + 6)}, trim, trimEdge, 1.3));
            break;
        }
        case 4: {  // a rosette pleated round a button, two tails hanging from it
            tails(14, ky + 50, 11, 14, shade);
            Pts p;
            for (int i = 0; i < 20; ++i) {
                const double a = i * M_PI / 10, q = i % 2 ? 17 : 23;
                p.push_back(corner(kx + std::cos(a) * q, ky + std::sin(a) * q));
            }
            s.push_back(polygon(p, col, line, 1.4));
            s.back().argb2 = shade;
            s.push_back(band(kx, ky, 13, 3, deep));
            s.push_back(disc(kx, ky, 9, trim, trimEdge));
            break;
        }
        default: {  // a ribbon choker, a little bow at its front and a heart hanging from it
            const Pts choker = {{kx - 17, ky - 15}, {kx - 8, ky - 12}, {kx, ky - 11}, {kx + 8, ky - 12}, {kx + 17, ky - 15}};
            s.push_back(strokeThrough(choker, line, 8));
            s.push_back(strokeThrough(choker, col, 5.6));
            s.push_back(strokeThrough({{kx, ky - 8}, {kx, ky + 6}}, line, 2));
            s.push_back(heart(kx, ky + 17, 12, col, line));
            bowLoop(s, {kx, ky - 11}, {kx - 15, ky - 4}, 6, col, line, deep, 1.3);
            bowLoop(s, {kx, ky - 11}, {kx + 15, ky - 4}, 6, col, line, deep, 1.3);
            s.push_back(disc(kx, ky - 11, 4, lighter(col, 0.15), line));
            break;
        }
    }
    return mapped(s, boxOnto(kThroat, r));
}

// A sash, one a design: a thin band with small bows at both sides, a wide
// band with a great bow in front, a band tied at the left hip with long tails,
// a bow behind whose loops show at both sides, a thin band with a great rose at
// the right hip, a sash worn across from the left shoulder to the right hip.
Shapes sash(const eng::Rect& r, int k, std::uint32_t col) {
    const int kind = k % 6;
    const double y = r.cy();
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k);
    Shapes s;
    const Cutting cut{s, 1.2};
    auto bandOf = [&](double h) {
        const double half = torsoHalf(y) + 4;
        s.push_back(blob({corner(kCx - half, y - h / 2), corner(kCx + half, y - h / 2), corner(kCx + half, y + h / 2), corner(kCx - half, y + h / 2)}, col, line, 1.4));
        s.back().argb2 = darker(col, 0.12);
    };
    const double half = torsoHalf(y) + 4;
    switch (kind) {
        case 0:  // thin, a small bow at each side
            bandOf(std::max(10.0, r.h * 0.3));
            for (double sx : {-1.0, 1.0}) bowKnot(s, kCx + sx * (half - 4), y, 16, 12, col, line);
            break;
        case 1:  // wide, a great bow in front, its tails falling
            cut.pair({{148, y + 4}, {142, y + 6}, {130, y + r.h * 1.6}, corner(140, y + r.h * 1.7), {150, y + 8}}, darker(col, 0.1));
            bandOf(r.h * 0.7);
            bowKnot(s, kCx, y, 46, 30, col, line);
            break;
        case 2:  // tied at the left hip, its tails long
            bandOf(r.h * 0.4);
            for (double dx : {-8.0, 6.0}) {
                cut.piece({{kCx - half + 4, y}, {kCx - half + 12, y + 2}, {kCx - half + dx, y + r.h * 2.4}, corner(kCx - half + dx - 12, y + r.h * 2.3)}, darker(col, 0.1));
            }
            bowKnot(s, kCx - half + 6, y, 24, 18, col, line);
            break;
        case 3:  // a great bow behind, its loops standing out at both sides
            for (double sx : {-1.0, 1.0}) {
                s.push_back(blob({corner(kCx + sx * half, y), {kCx + sx * (half + 20), y - r.h * 1.1}, {kCx + sx * (half + 40), y - r.h * 0.6},
                                  {kCx + sx * (half + 34), y + r.h * 0.7}},
                                 col, line, 1.4));
            }
            bandOf(r.h * 0.45);
            break;
        case 4: {  // a thin band, a great rose pinned at the right hip, its leaves and ribbon ends
            bandOf(std::max(10.0, r.h * 0.3));
            const double fx = kCx + half - 6;
            for (double dx : {-8.0, 6.0}) {
                cut.piece({{fx - 2, y + 4}, {fx + 4, y + 6}, {fx + dx + 6, y + r.h * 1.5}, corner(fx + dx - 4, y + r.h * 1.45)}, darker(col, 0.1));
            }
            for (double a : {-2.4, 0.5}) {
                s.push_back(blob({corner(fx, y), {fx + std::cos(a - 0.4) * 18, y + std::sin(a - 0.4) * 18}, corner(fx + std::cos(a) * 30, y + std::sin(a) * 30),
                                  {fx + std::cos(a + 0.4) * 18, y + std::sin(a + 0.4) * 18}},
                                 0xff5a9a48, 0xff33622a, 1.2));
            }
            s.push_back(disc(fx, y, 18, trim, darker(trim, 0.45)));
            s.push_back(strokeThrough({{fx - 9, y + 3}, {fx - 4, y - 9}, {fx + 8, y - 6}, {fx + 7, y + 7}, {fx - 3, y + 6}, {fx - 2, y - 2}, {fx + 3, y}}, darker(trim, 0.3), 2));
            break;
        }
        default: {  // worn across the body, from the left shoulder to the right hip, a rosette there
            const double ax = 120, ay = 190, bx = kCx + half - 14, by = y + 8, len = std::hypot(bx - ax, by - ay), nx = -(by - ay) / len * 13,
                         ny = (bx - ax) / len * 13;
            s.push_back(blob({corner(ax - nx - 6, ay - ny - 6), corner(ax + nx + 6, ay + ny - 6), corner(bx + nx, by + ny), corner(bx - nx, by - ny)}, col, line, 1.4));
            s.back().argb2 = darker(col, 0.12);
            cut.stripe({{ax - nx * 0.6, ay - ny * 0.6}, {bx - nx * 0.6, by - ny * 0.6}}, 1.6, trim);
            cut.stripe({{ax + nx * 0.6, ay + ny * 0.6}, {bx + nx * 0.6, by + ny * 0.6}}, 1.6, trim);
            for (double dx : {-7.0, 7.0}) {
                s.push_back(polygon({corner(bx + dx - 5, by + 6), corner(bx + dx + 5, by + 6), corner(bx + dx * 1.6 + 5, by + 40), corner(bx + dx * 1.3, by + 33),
                                     corner(bx + dx * 1.6 - 5, by + 40)},
                                    darker(col, 0.1), line, 1.2));
            }
            Pts p;
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8, q = i % 2 ? 13 : 18;
                p.push_back(corner(bx + std::cos(a) * q, by + std::sin(a) * q));
            }
            s.push_back(polygon(p, col, line, 1.4));
            s.push_back(disc(bx, by, 8, trim, darker(trim, 0.45)));
            break;
        }
    }
    return s;
}

}  // namespace art::parts::clothing
