// What the figure holds in its hand.
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// In a box of 100 x 160, the hand at (20, 90).
Shapes heldItem(int k, std::uint32_t col) {
    const int kind = k % 6, variant = (k / 6) % 3;
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4), stick = 0xff8a6040;
    Shapes s;
    switch (kind) {
        case 0: {  // a wand with a star
            s.push_back(strokeThrough({{24, 150}, {50, 40}}, lighter(col, 0.5), 5));
            s.push_back(polygon(starPoints(52, 34, 28, 12), col, line, 1.6));
            break;
        }
        case 1:  // flowers
            s.push_back(polygon({{10, 70}, {50, 70}, {34, 150}, {26, 150}}, 0xff6aa060, 0xff3a6a34, 1.4));
            for (auto [x, y] : {std::pair{18.0, 50.0}, std::pair{42.0, 46.0}, std::pair{30.0, 30.0}, std::pair{10.0, 32.0}, std::pair{50.0, 24.0}}) {
                s.push_back(ellipse(x - 12, y - 12, 24, 24, col, false));
                s.back().line = line, s.back().lineWidth = 1.2f;
                s.push_back(ellipse(x - 4, y - 4, 8, 8, 0xfffff0a0, false));
            }
            break;
        case 2:  // a bag
            s.push_back(strokeThrough({{14, 96}, {20, 70}, {40, 66}, {48, 96}}, darker(col, 0.3), 4));
            s.push_back(blob({corner(4, 96), corner(60, 96), {66, 130}, corner(58, 150), corner(6, 150), {-2, 130}}, col, line, 1.6));
            s.push_back(ellipse(26, 110, 10, 10, 0xffe8c050, false));
            break;
        case 3:  // a parasol
            s.push_back(strokeThrough({{22, 150}, {24, 60}}, stick, 3));
            s.push_back(blob({corner(-20, 70), {0, 20}, {24, 6}, {48, 20}, corner(68, 70), {46, 62}, {24, 70}, {2, 62}}, col, line, 1.6));
            s.push_back(strokeThrough({{24, 8}, {24, 68}}, withAlpha(line, 0x90), 1.2));
            break;
        case 4:  // a balloon
            s.push_back(strokeThrough({{20, 94}, {30, 70}, {24, 50}, {34, 30}}, 0xff808080, 1.2));
            s.push_back(blob({{34, -30}, {62, -10}, {58, 20}, corner(36, 32), {14, 18}, {8, -10}}, col, line, 1.6));
            s.push_back(ellipse(22, -16, 10, 14, 0xb0ffffff, false));
            break;
        default:  // a plush bear
            s.push_back(ellipse(0, 90, 50, 56, col, false));
            s.back().line = line, s.back().lineWidth = 1.6f;
            s.push_back(ellipse(4, 50, 42, 42, col, false));
            s.back().line = line, s.back().lineWidth = 1.6f;
            for (double x : {2.0, 36.0}) {
                s.push_back(ellipse(x, 44, 14, 14, col, false));
                s.back().line = line, s.back().lineWidth = 1.4f;
            }
            s.push_back(ellipse(17, 70, 12, 10, light, false));
            s.push_back(ellipse(14, 62, 5, 5, 0xff302020, false));
            s.push_back(ellipse(30, 62, 5, 5, 0xff302020, false));
            break;
    }
    if (variant == 1) s.push_back(blob({corner(20, 92), {8, 84}, {6, 96}}, light, line, 1));
    if (variant == 2) s.push_back(ellipse(30, 112, 10, 10, 0xffffffff, false));
    return s;
}

}  // namespace art::parts::clothing
