// The ribbons: a bow laid in its region, a sash round the waist.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// A bow in a box of 100 x 60, laid in the region: a bow, a bow with long tails,
// a double bow, a bow tie of two points, a rosette, a bow with drooping loops
// and a heart hanging from it; dots on some.
Shapes bowShapes(const eng::Rect& r, int k, std::uint32_t col) {
    const int type = k % 6;
    const std::uint32_t line = darker(col, 0.5), shade = darker(col, 0.12), trim = trimOf(col, k);
    Shapes s;
    auto loops = [&](double spread, double lift) {
        s.push_back(blob({corner(50, 30), {20 - spread, 8 + lift}, {4 + spread / 2, 28}, {22 - spread, 50 - lift}}, col, line, 1.4));
        s.push_back(blob({corner(50, 30), {80 + spread, 8 + lift}, {96 - spread / 2, 28}, {78 + spread, 50 - lift}}, col, line, 1.4));
    };
    auto knot = [&] {
        s.push_back(ellipse(42, 22, 16, 16, lighter(col, 0.15), false));
        s.back().line = line, s.back().lineWidth = 1.2f;
    };
    switch (type) {
        case 0: loops(0, 0), knot(); break;
        case 1:  // long tails hanging from the knot
            s.push_back(polygon({{46, 30}, {54, 30}, {34, 78}, corner(22, 72)}, shade, line, 1.3));
            s.push_back(polygon({{46, 30}, {54, 30}, {78, 72}, corner(66, 78)}, shade, line, 1.3));
            loops(-6, 6);
            knot();
            break;
        case 2:  // a double bow: a pair of loops rising, a pair falling
            for (double sx : {-1.0, 1.0}) {
                s.push_back(blob({corner(50, 30), {50 + sx * 26, -6}, {50 + sx * 46, 4}, {50 + sx * 24, 28}}, col, line, 1.4));
                s.push_back(blob({corner(50, 30), {50 + sx * 24, 34}, {50 + sx * 42, 58}, {50 + sx * 18, 62}}, shade, line, 1.4));
            }
            knot();
            break;
        case 3:  // a bow tie: two points meeting at the knot
            s.push_back(polygon({corner(50, 30), corner(8, 10), corner(14, 30), corner(8, 50)}, col, line, 1.4));
            s.push_back(polygon({corner(50, 30), corner(92, 10), corner(86, 30), corner(92, 50)}, col, line, 1.4));
            knot();
            break;
        case 4: {  // a rosette, pleated round its middle
            Pts p;
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8, q = i % 2 ? 22 : 30;
                p.push_back(corner(50 + std::cos(a) * q, 30 + std::sin(a) * q));
            }
            s.push_back(polygon(p, col, line, 1.4));
            s.push_back(ellipse(38, 18, 24, 24, lighter(col, 0.15), false));
            s.back().line = line, s.back().lineWidth = 1.2f;
            break;
        }
        default:  // a bow whose loops droop, a heart hanging from its knot
            for (double sx : {-1.0, 1.0}) {
                s.push_back(blob({corner(50, 26), {50 + sx * 20, 6}, {50 + sx * 44, 18}, {50 + sx * 48, 44}, {50 + sx * 30, 40}}, col, line, 1.4));
                s.push_back(blob({{50 + sx * 24, 18}, {50 + sx * 38, 24}, {50 + sx * 40, 36}, {50 + sx * 30, 32}}, shade));
            }
            s.push_back(strokeThrough({{50, 34}, {50, 44}}, line, 2));
            s.push_back(heart(50, 56, 13, trim, darker(trim, 0.45)));
            knot();
            break;
    }
    if (k % 2 && type != 5) {
        for (auto [x, y] : {std::pair{20.0, 24.0}, std::pair{30.0, 38.0}, std::pair{78.0, 24.0}, std::pair{68.0, 38.0}}) {
            s.push_back(ellipse(x - 3, y - 3, 6, 6, trim, false));
        }
    }
    return mapped(s, boxOnto({0, 0, 100, 60}, r));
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
