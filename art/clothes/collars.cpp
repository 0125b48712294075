// The collars, round the neck.
#include <array>
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

// Round the neck at (150, 186), the cuts the designs wear in turn: a pointed
// shirt collar, a neckerchief knotted at the side, long points, a jabot, a fan
// standing up behind the neck, a shawl collar, a choker with a drop, a great
// bow, a cowl, wing tips with a bow tie, a necktie, a pleated bib, a ribbon
// knotted with its ends spreading, a pendant, a boa, pearls, petals, a ruffle
// on one side, a choker tied at the side, a coat's lapels.
constexpr std::array<int, 20> kCollars = {2, 13, 5, 7, 14, 9, 10, 15, 17, 18, 11, 19, 20, 21, 22, 23, 24, 25, 26, 27};

}  // namespace

Shapes collar(int k, std::uint32_t col) {
    const int type = kCollars[static_cast<std::size_t>(k) % kCollars.size()];
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k);
    Shapes s;
    switch (type) {
        case 2:  // a pointed shirt collar
            both(s, {corner(149, 200), {138, 186}, corner(120, 190), corner(128, 218)}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            break;
        case 5:  // long points reaching down the chest
            both(s, {corner(149, 196), {140, 184}, corner(114, 186), corner(132, 250)}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            both(s, {{138, 190}, {120, 190}, {132, 240}}, [trim](const Pts& p) { return trimLine(p, trim, 1.6); });
            break;
        case 7:  // a jabot: frills falling down the front from a narrow band
            for (int i = 2; i >= 0; --i) {
                const double y = 192 + i * 18.0, w = 12 + i * 5.0;
                Pts p = {corner(146, y), corner(154, y)};
                for (int j = 6; j >= 0; --j) p.push_back({150 - w + 2 * w * j / 6.0, y + 22 + (j % 2 ? 5 : 0)});
                s.push_back(cloth(p, i % 2 ? lighter(col, 0.12) : col, 1.3));
            }
            s.push_back(cloth({corner(134, 180), {150, 184}, corner(166, 180), corner(166, 190), {150, 194}, corner(134, 190)}, col, 1.3));
            break;
        case 10:  // a choker with a drop hanging from it
            s.push_back(cloth({corner(130, 180), {150, 186}, corner(170, 180), corner(170, 188), {150, 194}, corner(130, 188)}, col, 1.3));
            s.push_back(drop(150, 214, 18, trim, darker(trim, 0.4)));
            break;
        case 11:  // a necktie under a narrow band
            s.push_back(cloth({corner(132, 178), {150, 182}, corner(168, 178), corner(168, 186), {150, 190}, corner(132, 186)}, col, 1.3));
            s.push_back(blob({{143, 188}, {157, 188}, {154, 198}, {146, 198}}, trim, darker(trim, 0.4), 1.2));
            s.push_back(blob({{146, 198}, {154, 198}, {160, 260}, corner(150, 272), {140, 260}}, trim, darker(trim, 0.4), 1.2));
            break;
        case 13:  // a neckerchief, its point down the chest, knotted at the left
            s.push_back(cloth({corner(112, 188), {150, 184}, corner(188, 188), corner(150, 250)}, col, 1.4));
            s.push_back(blob({corner(116, 194), {104, 222}, corner(96, 226)}, col, line, 1.2));
            s.push_back(blob({corner(118, 196), {112, 226}, corner(104, 232)}, col, line, 1.2));
            s.push_back(disc(116, 192, 7, lighter(col, 0.1), line));
            break;
        case 14: {  // a fan standing up behind the neck
            Pts p = {corner(128, 186)};
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI * (1.05 + 0.9 * i / 8.0);
                p.push_back(corner(150 + std::cos(a) * (i % 2 ? 40 : 48), 186 + std::sin(a) * (i % 2 ? 30 : 38)));
            }
            p.push_back(corner(172, 186));
            s.push_back(cloth(p, lighter(col, 0.1), 1.3));
            s.push_back(cloth({corner(132, 180), {150, 184}, corner(168, 180), corner(168, 190), {150, 194}, corner(132, 190)}, col, 1.3));
            break;
        }
        case 15:  // a great bow at the throat
            bowKnot(s, 150, 192, 40, 26, col, line);
            both(s, {{148, 194}, {144, 196}, {134, 226}, corner(142, 230), {150, 198}}, [col](const Pts& p) { return cloth(p, darker(col, 0.1), 1.2); });
            break;
        case 17:  // a cowl falling in loose folds
            for (int i = 2; i >= 0; --i) {
                const double y = 186 + i * 16.0, w = 24 + i * 8.0;
                s.push_back(cloth({corner(150 - w, y - 4), {150 - w * 0.6, y + 18}, {150, y + 24}, {150 + w * 0.6, y + 18}, corner(150 + w, y - 4), {150, y + 10}},
                                  i % 2 ? lighter(col, 0.1) : col, 1.3));
            }
            break;
        case 18:  // wing tips and a bow tie
            both(s, {corner(148, 190), corner(138, 180), corner(132, 192)}, [col](const Pts& p) { return cloth(p, col, 1.3); });
            s.push_back(polygon({corner(150, 196), corner(128, 184), corner(128, 208)}, trim, darker(trim, 0.4), 1.2));
            s.push_back(polygon({corner(150, 196), corner(172, 184), corner(172, 208)}, trim, darker(trim, 0.4), 1.2));
            s.push_back(disc(150, 196, 4, lighter(trim, 0.2), darker(trim, 0.4)));
            break;
        case 19:  // a pleated bib, square down the chest
            s.push_back(cloth({corner(130, 184), {150, 188}, corner(170, 184), corner(172, 244), corner(128, 244)}, col, 1.4));
            for (double x : {138.0, 146.0, 154.0, 162.0}) s.push_back(trimLine({{x, 192}, {x, 240}}, withAlpha(line, 0x90), 1.2));
            break;
        case 20:  // a long ribbon knotted at the throat, its ends spreading
            s.push_back(cloth({corner(132, 180), {150, 184}, corner(168, 180), corner(168, 188), {150, 192}, corner(132, 188)}, col, 1.3));
            both(s, {{148, 192}, {142, 194}, {118, 256}, corner(128, 262), {150, 198}}, [trim](const Pts& p) { return cloth(p, trim, 1.2); });
            s.push_back(disc(150, 192, 6, lighter(trim, 0.2), darker(trim, 0.4)));
            break;
        case 21:  // a round pendant on a fine chain
            s.push_back(strokeThrough({{126, 182}, {138, 206}, {150, 214}, {162, 206}, {174, 182}}, 0xffe0b850, 2.2));
            s.push_back(disc(150, 230, 14, col, line));
            s.push_back(disc(150, 230, 7, trim, darker(trim, 0.4)));
            break;
        case 22:  // a boa round the neck, its ends hanging down both sides
            both(s, {{150, 182}, {128, 184}, {112, 196}, {108, 250}, corner(120, 262), {126, 204}, {150, 194}}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            break;
        case 23:  // a string of big pearls
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI * (0.1 + 0.8 * i / 8.0);
                pearl(s, 150 - std::cos(a) * 32, 184 + std::sin(a) * 34, 6, col, line);
            }
            break;
        case 24:  // petals round the neck
            for (int i = 0; i <= 6; ++i) {
                const double a = M_PI * (0.08 + 0.84 * i / 6.0), x = 150 - std::cos(a) * 30, y = 186 + std::sin(a) * 22;
                s.push_back(cloth({{150 - std::cos(a) * 14, 186 + std::sin(a) * 8}, {x - std::sin(a) * 8, y}, {150 - std::cos(a) * 48, 186 + std::sin(a) * 40},
                                   {x + std::sin(a) * 8, y}},
                                  i % 2 ? lighter(col, 0.12) : col, 1.2));
            }
            break;
        case 25:  // a ruffle on one side only, down to the shoulder
            s.push_back(blob({{150, 184}, {132, 184}, corner(104, 190), {96, 204}, corner(100, 214), {108, 208}, corner(114, 220), {122, 206}, corner(132, 214),
                              {140, 198}, {150, 194}},
                             lighter(col, 0.1), line, 1.3));
            s.push_back(cloth({corner(150, 182), {168, 182}, corner(172, 190), {150, 194}}, col, 1.2));
            break;
        case 26:  // a ribbon choker tied in a bow at the side
            s.push_back(cloth({corner(130, 180), {150, 184}, corner(170, 180), corner(170, 190), {150, 194}, corner(130, 190)}, col, 1.3));
            bowKnot(s, 172, 186, 22, 16, trim, darker(trim, 0.4));
            s.push_back(blob({{172, 188}, {176, 190}, {188, 222}, corner(180, 226)}, trim, darker(trim, 0.4), 1.1));
            break;
        case 27:  // a coat's lapels, notched
            both(s, {corner(146, 186), corner(124, 182), corner(110, 190), corner(118, 198), corner(112, 206), corner(140, 244)}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            break;
        default:  // a shawl collar over the shoulders, its two ends pointing down in front
            both(s, {{150, 182}, {124, 182}, {98, 190}, {84, 206}, {96, 214}, {122, 212}, corner(144, 258), corner(150, 254), corner(146, 200)},
                 [col](const Pts& p) { return cloth(p, col); });
            both(s, {{90, 206}, {120, 206}, {142, 250}}, [trim](const Pts& p) { return trimLine(p, trim, 1.8); });
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
