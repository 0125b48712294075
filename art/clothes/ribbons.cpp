// The ribbons: a bow laid in its region, a sash round the waist.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// A bow in a box of 100 x 60, laid in the region: a bow, a bow with long tails,
// a double bow, a bow tie of two points, a rosette, a necktie; dots on some.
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
        default:  // a necktie
            s.push_back(blob({{40, 4}, {60, 4}, {56, 16}, {44, 16}}, col, line, 1.4));
            s.push_back(blob({{44, 16}, {56, 16}, {64, 70}, corner(50, 84), {36, 70}}, col, line, 1.4));
            for (double y = 26; y < 68; y += 10) s.push_back(strokeThrough({{42, y}, {58, y - 6}}, trim, 2.2));
            break;
    }
    if (k % 2 && type != 5) {
        for (auto [x, y] : {std::pair{20.0, 24.0}, std::pair{30.0, 38.0}, std::pair{78.0, 24.0}, std::pair{68.0, 38.0}}) {
            s.push_back(ellipse(x - 3, y - 3, 6, 6, trim, false));
        }
    }
    return mapped(s, boxOnto({0, 0, 100, 60}, r));
}

// A sash round the waist, one a design: a thin band with small bows at both
// sides, a wide band with a great bow in front, a band tied at the left hip
// with long tails, a bow behind whose loops show at both sides, a cord with
// tassels hanging in front, a cincher pointed above and below, laced.
Shapes sash(const eng::Rect& r, int k, std::uint32_t col) {
    const int kind = k % 6;
    const double y = r.cy();
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k);
    Shapes s;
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
            both(s, {{148, y + 4}, {142, y + 6}, {130, y + r.h * 1.6}, corner(140, y + r.h * 1.7), {150, y + 8}},
                 [col](const Pts& p) { return cloth(p, darker(col, 0.1), 1.2); });
            bandOf(r.h * 0.7);
            bowKnot(s, kCx, y, 46, 30, col, line);
            break;
        case 2:  // tied at the left hip, its tails long
            bandOf(r.h * 0.4);
            for (double dx : {-8.0, 6.0}) {
                s.push_back(cloth({{kCx - half + 4, y}, {kCx - half + 12, y + 2}, {kCx - half + dx, y + r.h * 2.4}, corner(kCx - half + dx - 12, y + r.h * 2.3)}, darker(col, 0.1), 1.2));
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
        case 4:  // a cord with tassels hanging in front
            s.push_back(strokeThrough({{kCx - half, y}, {kCx, y + 4}, {kCx + half, y}}, line, 6));
            s.push_back(strokeThrough({{kCx - half, y}, {kCx, y + 4}, {kCx + half, y}}, col, 4));
            for (double dx : {-10.0, 10.0}) {
                s.push_back(trimLine({{kCx, y + 4}, {kCx + dx, y + r.h * 1.2}}, line, 2));
                s.push_back(blob({corner(kCx + dx - 3, y + r.h * 1.2), corner(kCx + dx + 3, y + r.h * 1.2), {kCx + dx + 8, y + r.h * 1.9}, {kCx + dx - 8, y + r.h * 1.9}},
                                 trim, darker(trim, 0.4), 1.2));
            }
            break;
        default:  // a cincher pointed above and below in front, a cord laced across it
            s.push_back(blob({corner(kCx - half, y - r.h * 0.25), corner(kCx, y - r.h * 1.1), corner(kCx + half, y - r.h * 0.25), corner(kCx + half, y + r.h * 0.25),
                              corner(kCx, y + r.h * 1.1), corner(kCx - half, y + r.h * 0.25)},
                             col, line, 1.4));
            {
                Pts z;
                for (int i = 0; i <= 8; ++i) z.push_back({kCx - half + 2 * half * i / 8, y + (i % 2 ? 1 : -1) * r.h * 0.32});
                s.push_back(strokeThrough(z, trim, 2.4));
            }
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
