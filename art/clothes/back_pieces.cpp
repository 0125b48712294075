// What is worn on the back: wings, and a bow tied there with its tails.
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// Wings spread either side of the back, in a box of 200 x 100 (its middle at x = 100).
Shapes wings(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.45);
    Shapes s;
    auto pair = [&](const Pts& left, std::uint32_t fill, double w = 1.6) {
        s.push_back(blob(left, fill, line, w));
        s.push_back(blob(flipped(left, 100), fill, line, w));
    };
    auto vein = [&](const Pts& left) {
        s.push_back(strokeThrough(left, withAlpha(line, 0x80), 1.3));
        s.push_back(strokeThrough(flipped(left, 100), withAlpha(line, 0x80), 1.3));
    };
    switch (k % 9) {
        case 0:  // an angel's, feathered at the tips
            pair({{96, 40}, {70, 18}, {40, 6}, {10, 12}, corner(2, 28), {16, 36}, corner(6, 52), {22, 56}, corner(14, 72), {34, 74},
                  corner(40, 92), {62, 82}, {88, 60}},
                 lighter(col, 0.1));
            for (double y : {30.0, 50.0, 66.0}) vein({{90, 46}, {50, y}, {20, y + 2}});
            break;
        case 1:  // a fairy's, see-through: tall and pointed above, small below
            pair({{98, 46}, {84, 8}, corner(60, -30), {44, 6}, {62, 44}}, withAlpha(light, 0xb0));
            pair({{98, 54}, {80, 58}, {70, 78}, {84, 86}, {96, 70}}, withAlpha(col, 0xb0));
            vein({{96, 48}, {64, -14}});
            vein({{96, 56}, {78, 76}});
            break;
        case 2:  // a bat's, scalloped between their ribs
            pair({{96, 36}, {70, 8}, corner(36, 2), corner(2, 20), {14, 40}, corner(16, 56), {34, 58}, corner(44, 76), {62, 64}, corner(76, 84), {92, 54}}, col);
            for (auto [x, y] : {std::pair{2.0, 20.0}, std::pair{16.0, 56.0}, std::pair{44.0, 76.0}, std::pair{76.0, 84.0}}) vein({{94, 40}, {x, y}});
            break;
        case 3:  // a swallowtail butterfly's: broad above, long tails below
            pair({{98, 46}, {80, 2}, corner(30, -8), {8, 20}, {24, 44}, {70, 52}}, col);
            pair({{98, 52}, {72, 58}, {58, 76}, corner(40, 104), {66, 84}, {90, 80}}, light);
            s.push_back(disc(50, 24, 8, light, line));
            s.push_back(disc(150, 24, 8, light, line));
            break;
        case 4:  // a dragonfly's: four long, narrow
            pair({{98, 44}, {50, 22}, {6, 18}, {2, 28}, {50, 40}}, withAlpha(light, 0xc0), 1.3);
            pair({{98, 52}, {54, 56}, {10, 66}, {12, 76}, {56, 66}}, withAlpha(light, 0xc0), 1.3);
            break;
        case 5:  // plumes: three long feathers fanning up either side
            for (double a : {0.35, 0.75, 1.15}) {
                const double ex = 100 - std::cos(a) * 96, ey = 56 - std::sin(a) * 54;
                pair({corner(96, 58), {(96 + ex) / 2 - 8, (58 + ey) / 2 - 12}, corner(ex, ey), {(96 + ex) / 2 + 6, (58 + ey) / 2 + 12}}, a > 1 ? light : col, 1.3);
            }
            break;
        case 6:  // little imp's wings, high and small
            pair({{98, 50}, corner(80, 20), corner(56, 0), corner(60, 22), corner(40, 20), corner(54, 40), corner(44, 52), {80, 60}}, col);
            break;
        case 7:  // two leaves rising
            pair({corner(96, 60), {70, 30}, corner(34, 2), {50, 48}, {80, 70}}, col);
            vein({{94, 58}, {60, 32}, {38, 8}});
            break;
        default:  // a swallow's, swept down and back
            pair({{96, 34}, {60, 24}, {20, 40}, corner(0, 98), {34, 66}, {70, 56}, {94, 50}}, col);
            vein({{92, 40}, {40, 48}, {10, 88}});
            break;
    }
    return s;
}

// What is tied at the back, in a box of 100 x 200 (its middle at x = 50), one a
// design: a great bow with long tails, two bows one over the other, a ribbon
// falling in a zigzag, streamers, a bow trailing one tail, a pleated rosette,
// wide loops, tails crossing, three pairs of loops widening downward.
Shapes backBow(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), shade = darker(col, 0.12), light = lighter(col, 0.3);
    Shapes s;
    auto tails = [&](double spread, double end, bool forked) {
        for (double sx : {-1.0, 1.0}) {
            Pts p = {{50 + sx * 4, 50}, {50 + sx * 12, 52}, {50 + sx * (spread + 10), end - (forked ? 16 : 0)}};
            if (forked) p.push_back(corner(50 + sx * (spread + 2), end - 30));
            p.push_back(corner(50 + sx * (spread - 8), end));
            s.push_back(blob(p, shade, line, 1.4));
        }
    };
    // the loops and knot tied `y` below the top of the back
    auto loops = [&](double reach, double h, bool pointed, double y = 44) {
        for (double sx : {-1.0, 1.0}) {
            s.push_back(blob({corner(50, y), {50 + sx * reach * 0.5, y - h}, pointed ? corner(50 + sx * reach, y - h * 0.6) : Pt{50 + sx * reach, y - 4},
                              {50 + sx * reach * 0.7, y + h * 0.6}},
                             col, line, 1.6));
        }
    };
    auto knot = [&](double r, double y = 46) { s.push_back(disc(50, y, r, light, line)); };
    switch (k % 9) {
        case 0: tails(26, 196, false), loops(48, 34, false), knot(10); break;  // long tails to the hem of the back
        case 1:  // two bows, one over the other, no tails
            loops(44, 26, false, 114), knot(9, 116);
            loops(40, 24, false), knot(8);
            break;
        case 2: {  // a ribbon falling in a zigzag cascade
            Pts z = {{50, 48}};
            for (int i = 1; i <= 5; ++i) z.push_back(corner(i % 2 ? 16 : 84, 48 + i * 30.0));
            s.push_back(strokeThrough(z, line, 19));
            s.push_back(strokeThrough(z, shade, 16));
            loops(30, 20, false), knot(8);
            break;
        }
        case 3:  // streamers: many thin ribbons
            for (double x : {10.0, 32.0, 68.0, 90.0}) {
                const double end = x < 20 || x > 80 ? 150 : 196;
                s.push_back(blob({{50 - 3, 46}, {50 + 3, 46}, {x + 4, end}, corner(x - 4, end)}, x < 50 ? col : shade, line, 1.3));
            }
            knot(14);
            break;
        case 4:  // a bow with one long tail trailing out to the right
            s.push_back(blob({{52, 50}, {60, 52}, {96, 150}, corner(92, 196), {78, 140}, {46, 56}}, shade, line, 1.4));
            loops(40, 28, false), knot(10);
            break;
        case 5: {  // a pleated rosette
            Pts p;
            for (int i = 0; i < 20; ++i) {
                const double a = i * M_PI / 10, r = i % 2 ? 30 : 40;
                p.push_back(corner(50 + std::cos(a) * r, 46 + std::sin(a) * r));
            }
            tails(18, 150, true);
            s.push_back(polygon(p, col, line, 1.6));
            knot(14);
            break;
        }
        case 6: loops(50, 44, false), knot(12); break;  // wide loops, no tails
        case 7:  // tails crossing below the knot
            for (double sx : {-1.0, 1.0}) s.push_back(blob({{50 - sx * 6, 50}, {50 + sx * 4, 52}, {50 + sx * 44, 170}, corner(50 + sx * 34, 178)}, shade, line, 1.4));
            loops(40, 28, false);
            knot(9);
            break;
        default:  // three pairs of loops, each wider below
            for (int i = 2; i >= 0; --i) {
                const double y = 40 + i * 44.0, reach = 22 + i * 14.0;
                for (double sx : {-1.0, 1.0}) {
                    s.push_back(blob({corner(50, y), {50 + sx * reach * 0.5, y - 20}, {50 + sx * reach, y - 6}, {50 + sx * reach * 0.7, y + 14}}, i % 2 ? light : col, line, 1.4));
                }
                s.push_back(disc(50, y, 6, light, line));
            }
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
