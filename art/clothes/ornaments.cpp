// The small ornaments, each kind its own shapes in a box of 100 x 100: earrings, charms, hairpins, hair clips.
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// Earrings hang from the lobe at the top middle of the box.
Shapes earring(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), metal = 0xffe0b850, metalLine = darker(metal, 0.45);
    Shapes s;
    auto chain = [&](double y0, double y1) { s.push_back(strokeThrough({{50, y0}, {50, y1}}, metal, 2.4)); };
    switch (k % 10) {
        case 0: pearl(s, 50, 28, 22, col, line); break;  // a pearl stud
        case 1:  // a hoop
            s.push_back(band(50, 54, 32, 8, metal));
            s.push_back(band(50, 54, 32, 4, col));
            break;
        case 2:  // a drop on a short chain
            pearl(s, 50, 9, 7, col, line);
            chain(16, 40);
            s.push_back(drop(50, 68, 28, col, line));
            break;
        case 3: s.push_back(polygon(starOf(50, 44, 40, 5), col, line, 1.8)); break;  // a star stud
        case 4:  // four beads down a thread
            for (int i = 0; i < 4; ++i) pearl(s, 50, 12 + i * 25.0, 11 - i * 0.5, col, line);
            break;
        case 5:  // a heart on a hook
            s.push_back(strokeThrough({{56, 4}, {48, 8}, {50, 22}}, metal, 2.4));
            s.push_back(heart(50, 56, 34, col, line));
            break;
        case 6:  // a chandelier of three drops
            pearl(s, 50, 9, 8, col, line);
            s.push_back(strokeThrough({{14, 40}, {32, 24}, {50, 20}, {68, 24}, {86, 40}}, metal, 3));
            for (auto [x, y, r] : {std::array{16.0, 62.0, 18.0}, std::array{50.0, 70.0, 24.0}, std::array{84.0, 62.0, 18.0}}) {
                s.push_back(drop(x, y, r, col, line));
            }
            break;
        case 7:  // a crescent moon on a chain
            chain(2, 24);
            s.push_back(crescent(54, 60, 36, col, line));
            break;
        case 8: {  // a tassel under a cap
            Pts fan = {corner(42, 30), corner(58, 30), {80, 96}, {50, 100}, {20, 96}};
            s.push_back(blob(fan, col, line, 1.4));
            for (double x : {30.0, 40.0, 50.0, 60.0, 70.0}) s.push_back(strokeThrough({{50 + (x - 50) * 0.2, 34}, {x, 94}}, withAlpha(line, 0x90), 1.2));
            s.push_back(disc(50, 22, 12, metal, metalLine));
            break;
        }
        default:  // a little bow, a pearl hanging under it
            bowKnot(s, 50, 22, 44, 20, col, line);
            chain(28, 52);
            pearl(s, 50, 72, 22, col, line);
            break;
    }
    return s;
}

// Charms: a little figure hanging from a ring at the top middle of the box.
Shapes charm(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4), metal = 0xffe0b850;
    Shapes s = {band(50, 8, 6, 3, metal)};
    switch (k % 18) {
        case 0:  // a small clover on a long curling stem
            s.push_back(strokeThrough({{44, 44}, {52, 70}, {76, 84}, {84, 98}}, 0xff5a8a40, 5));
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2 + M_PI / 4;
                s.push_back(heart(42 + std::cos(a) * 12, 40 + std::sin(a) * 12, 13, col, line, a + M_PI / 2));
            }
            break;
        case 1:  // a key
            s.push_back(band(50, 30, 14, 8, col));
            bar(s, 50, 44, 50, 96, 9, col, line);
            s.push_back(polygon({{50, 78}, {70, 78}, {70, 86}, {62, 86}, {62, 94}, {50, 94}}, col, line, 1.4));
            break;
        case 2:  // a bell
            s.push_back(blob({{50, 18}, {66, 28}, {70, 62}, corner(86, 82), corner(14, 82), {30, 62}, {34, 28}}, col, line, 1.6));
            s.push_back(disc(50, 88, 8, light, line));
            break;
        case 3:  // cherries
            s.push_back(strokeThrough({{50, 14}, {34, 56}}, 0xff5a8a40, 3));
            s.push_back(strokeThrough({{50, 14}, {68, 60}}, 0xff5a8a40, 3));
            pearl(s, 30, 70, 20, col, line);
            pearl(s, 70, 74, 20, col, line);
            break;
        case 4:  // a crown
            s.push_back(polygon({corner(10, 88), corner(10, 34), corner(30, 58), corner(50, 22), corner(70, 58), corner(90, 34), corner(90, 88)}, col, line, 1.6));
            for (double x : {10.0, 50.0, 90.0}) s.push_back(disc(x, x == 50 ? 20 : 32, 6, light, line));
            break;
        case 5:  // a rabbit's head
            for (double x : {36.0, 64.0}) {
                s.push_back(blob({{x - 9, 56}, {x - 12, 30}, {x, 10}, {x + 12, 30}, {x + 9, 56}}, col, line, 1.4));
                s.push_back(blob({{x - 4, 50}, {x - 5, 30}, {x, 20}, {x + 5, 30}, {x + 4, 50}}, 0xffffc8d8, 0));
            }
            s.push_back(disc(50, 72, 26, col, line));
            for (double x : {40.0, 60.0}) s.push_back(disc(x, 70, 3.5, 0xff302020, 0));
            break;
        case 6:  // a note
            s.push_back(disc(34, 78, 16, col, line));
            bar(s, 48, 78, 48, 18, 6, col, line);
            s.push_back(blob({corner(48, 16), {70, 26}, {80, 46}, {70, 40}, corner(50, 34)}, col, line, 1.4));
            break;
        case 7:  // a cloud, two drops of rain under it
            for (auto [x, y, r] : {std::array{28.0, 50.0, 18.0}, std::array{50.0, 36.0, 24.0}, std::array{74.0, 48.0, 20.0}}) s.push_back(disc(x, y, r, col, line));
            s.push_back(rect(28, 50, 46, 18, col, false));
            s.push_back(strokeThrough({{12, 58}, {20, 68}, {80, 68}, {92, 56}}, line, 1.6));
            s.push_back(drop(34, 86, 12, light, line));
            s.push_back(drop(64, 90, 10, light, line));
            break;
        case 8:  // a long narrow leaf, hanging slantwise
            s.push_back(blob({corner(46, 14), {66, 34}, {70, 64}, corner(84, 98), {48, 74}, {36, 40}}, col, line, 1.6));
            s.push_back(strokeThrough({{46, 18}, {56, 56}, {82, 96}}, withAlpha(line, 0xa0), 1.6));
            break;
        case 9:  // a mushroom
            s.push_back(blob({corner(6, 56), {18, 22}, {50, 12}, {82, 22}, corner(94, 56)}, col, line, 1.6));
            s.push_back(blob({corner(36, 56), corner(64, 56), {66, 90}, {50, 96}, {34, 90}}, 0xfff8efe0, 0xff9a8070, 1.4));
            for (auto [x, y] : {std::pair{30.0, 34.0}, std::pair{56.0, 24.0}, std::pair{72.0, 42.0}}) s.push_back(disc(x, y, 6, 0xfffffaf4, 0));
            break;
        case 10:  // a cat's face
            s.push_back(polygon({corner(14, 24), corner(38, 44), corner(20, 58)}, col, line, 1.4));
            s.push_back(polygon({corner(86, 24), corner(62, 44), corner(80, 58)}, col, line, 1.4));
            s.push_back(disc(50, 62, 34, col, line));
            for (double x : {38.0, 62.0}) s.push_back(disc(x, 58, 4, 0xff302020, 0));
            break;
        case 11:  // a fish
            s.push_back(blob({{8, 58}, {34, 34}, {66, 40}, corner(80, 58), {66, 76}, {34, 82}}, col, line, 1.6));
            s.push_back(polygon({corner(76, 58), corner(98, 38), corner(96, 80)}, col, line, 1.4));
            s.push_back(disc(26, 54, 4, 0xff302020, 0));
            break;
        case 12:  // a lightning bolt
            s.push_back(polygon({corner(60, 16), corner(28, 62), corner(48, 62), corner(36, 98), corner(74, 46), corner(54, 46), corner(66, 16)}, col, line, 1.6));
            break;
        case 13:  // a strawberry under its leaves
            s.push_back(blob({{50, 40}, {70, 38}, {76, 52}, {64, 80}, corner(50, 98), {36, 80}, {24, 52}, {30, 38}}, col, line, 1.6));
            s.push_back(polygon(starOf(50, 32, 40, 7, 0.3), 0xff6aa050, 0xff3a6a30, 1.2));
            for (auto [x, y] : {std::pair{40.0, 48.0}, std::pair{60.0, 50.0}, std::pair{50.0, 66.0}, std::pair{36.0, 62.0}, std::pair{64.0, 64.0}}) {
                s.push_back(ellipse(x - 1.5, y - 2, 3, 4, 0xfffff0a0, false));
            }
            break;
        case 14:  // a wrapped sweet
            s.push_back(polygon({corner(4, 34), corner(30, 56), corner(4, 78)}, light, line, 1.4));
            s.push_back(polygon({corner(96, 34), corner(70, 56), corner(96, 78)}, light, line, 1.4));
            s.push_back(disc(50, 56, 24, col, line));
            break;
        case 15:  // the moon and a star
            s.push_back(crescent(44, 58, 38, col, line));
            s.push_back(polygon(starOf(78, 36, 16, 5), light, line, 1.2));
            break;
        case 16:  // a daisy, its petals long and thin
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4, c = std::cos(a), sn = std::sin(a);
                s.push_back(blob({{50 + c * 8 - sn * 4, 58 + sn * 8 + c * 4}, {50 + c * 42, 58 + sn * 42}, {50 + c * 8 + sn * 4, 58 + sn * 8 - c * 4}}, col, line, 1.2));
            }
            s.push_back(disc(50, 58, 10, 0xfffff0a0, darker(0xfffff0a0, 0.4)));
            break;
        default:  // a gem cut long, pointed at both ends
            s.push_back(polygon({corner(50, 14), corner(82, 50), corner(50, 98), corner(18, 50)}, col, line, 1.6));
            s.push_back(polygon({corner(50, 26), corner(66, 50), corner(50, 84), corner(34, 50)}, light, withAlpha(line, 0x90), 1.0));
            s.push_back(trimLine({{18, 50}, {82, 50}}, withAlpha(line, 0x90), 1.2));
            break;
    }
    return s;
}

// Hairpins: a bar slanting up to the left, and what tops it (out of the fringe
// where the bar slides under it).
Shapes hairpin(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4), metal = 0xffd8c070, metalLine = darker(metal, 0.45);
    Shapes s;
    const double tx = 70, ty = 30;  // the top of the bar
    auto pinBar = [&](double x0, double y0, double x1, double y1) { bar(s, x0, y0, x1, y1, 7, metal, metalLine); };
    switch (k % 11) {
        case 0: pinBar(10, 92, tx, ty), pearl(s, tx, ty, 20, col, line); break;
        case 1:  // a large flower on a short bar, a leaf either side
            pinBar(34, 78, tx, ty);
            s.push_back(blob({corner(tx - 6, ty + 10), {tx - 34, ty + 20}, corner(tx - 44, ty + 8), {tx - 24, ty + 2}}, light, line, 1.4));
            s.push_back(blob({corner(tx + 8, ty + 8), {tx + 20, ty + 34}, corner(tx + 10, ty + 44), {tx + 4, ty + 24}}, light, line, 1.4));
            flower(s, tx, ty, 32, 5, col, line);
            break;
        case 2: pinBar(10, 92, tx, ty), s.push_back(polygon(starOf(tx, ty, 28, 5), col, line, 1.6)); break;
        case 3: pinBar(10, 92, tx, ty), bowKnot(s, tx, ty, 30, 22, col, line); break;
        case 4: pinBar(10, 92, tx, ty), s.push_back(heart(tx, ty, 26, col, line)); break;
        case 5:  // pearls all along the bar
            pinBar(8, 94, 88, 14);
            for (int i = 0; i < 4; ++i) pearl(s, 20 + i * 20.0, 82 - i * 20.0, 11, col, line);
            break;
        case 6:  // two bars crossed, enamelled, a stud of metal where they cross
            bar(s, 10, 90, 90, 10, 8, col, line);
            bar(s, 10, 10, 90, 90, 8, col, line);
            s.push_back(disc(50, 50, 10, metal, metalLine));
            break;
        case 7:  // two bars side by side, a bead on each
            pinBar(6, 80, 62, 24);
            pinBar(30, 96, 86, 40);
            pearl(s, 62, 24, 16, col, line);
            pearl(s, 86, 40, 16, col, line);
            break;
        case 8:  // a butterfly on a short bar, its wings wide and its feelers up
            pinBar(40, 74, tx, ty + 4);
            for (double sx : {-1.0, 1.0}) {
                s.push_back(blob({corner(tx, ty), {tx + sx * 18, ty - 34}, {tx + sx * 42, ty - 26}, {tx + sx * 30, ty}}, col, line, 1.4));
                s.push_back(blob({corner(tx, ty + 2), {tx + sx * 32, ty + 8}, {tx + sx * 22, ty + 30}}, light, line, 1.4));
                s.push_back(strokeThrough({{tx, ty - 4}, {tx + sx * 8, ty - 30}}, line, 2));
            }
            break;
        case 9:  // two leaves
            pinBar(10, 92, tx, ty);
            s.push_back(blob({corner(tx, ty), {tx - 26, ty - 12}, corner(tx - 40, ty - 26), {tx - 12, ty - 26}}, col, line, 1.4));
            s.push_back(blob({corner(tx, ty), {tx + 12, ty + 20}, corner(tx + 26, ty + 30), {tx + 24, ty + 6}}, col, line, 1.4));
            break;
        default: pinBar(10, 92, tx, ty), s.push_back(crescent(tx, ty, 26, col, line)); break;
    }
    return mapped(s, {-1, 1, 100, 0});
}

// Hair clips and barrettes, lying across the box.
Shapes hairClip(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4);
    Shapes s;
    switch (k % 10) {
        case 0: bowKnot(s, 50, 50, 48, 34, col, line); break;  // a bow
        case 1: {  // a claw clip: a narrow arch and its long teeth
            Pts p = {corner(6, 40), {20, 12}, {50, 4}, {80, 12}, corner(94, 40)};
            for (int i = 9; i >= 0; --i) {
                const double x = 8 + i * 84 / 9.0;
                p.push_back(corner(x, i % 2 ? 98 : 40));
            }
            s.push_back(blob(p, col, line, 1.6));
            break;
        }
        case 2:  // a slide: a slanting bar, a bead at each end
            bar(s, 14, 84, 86, 16, 9, col, line);
            pearl(s, 14, 84, 10, light, line);
            pearl(s, 86, 16, 10, light, line);
            break;
        case 3: flower(s, 50, 50, 46, 8, col, line); break;  // a big flower
        case 4:  // a ribbon with its tails
            s.push_back(polygon({{44, 46}, {56, 46}, {34, 98}, corner(20, 92)}, darker(col, 0.12), line, 1.3));
            s.push_back(polygon({{44, 46}, {56, 46}, {80, 92}, corner(66, 98)}, darker(col, 0.12), line, 1.3));
            bowKnot(s, 50, 40, 40, 26, col, line);
            break;
        case 5:  // a little crown
            s.push_back(polygon({corner(4, 80), corner(12, 30), corner(30, 56), corner(50, 14), corner(70, 56), corner(88, 30), corner(96, 80)}, col, line, 1.6));
            s.push_back(disc(50, 64, 8, light, line));
            break;
        case 6: {  // a ruffled band round a knot of hair, the hair showing through it
            Pts p;
            for (int i = 0; i <= 24; ++i) {
                const double a = i * M_PI / 12, r = i % 2 ? 32 : 38;
                p.push_back({50 + std::cos(a) * r, 50 + std::sin(a) * r});
            }
            s.push_back(strokeThrough(p, line, 20));
            s.push_back(strokeThrough(p, col, 17));
            break;
        }
        case 7:  // three pearls apart on a bar
            bar(s, 4, 50, 96, 50, 6, 0xffd8c070, darker(0xffd8c070, 0.45));
            for (double x : {14.0, 50.0, 86.0}) pearl(s, x, 50, 13, col, line);
            break;
        case 8:  // hearts on a bar
            bar(s, 6, 66, 94, 66, 10, 0xffd8c070, darker(0xffd8c070, 0.45));
            s.push_back(heart(34, 46, 24, col, line));
            s.push_back(heart(68, 50, 18, light, line));
            break;
        default:  // stars scattered on a band
            bar(s, 4, 60, 96, 40, 12, col, line);
            for (auto [x, y, r] : {std::array{18.0, 40.0, 18.0}, std::array{50.0, 32.0, 24.0}, std::array{84.0, 24.0, 16.0}}) {
                s.push_back(polygon(starOf(x, y, r, 5), light, line, 1.4));
            }
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
