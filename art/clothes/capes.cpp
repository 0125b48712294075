// The capes, over the shoulders and falling down the back.
#include <array>
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

// The left half of a hood drawn up over the head: a band framing the face from
// the crown to the shoulder, `reach` how far out it stands from the hair.
Pts hoodHalf(double reach) {
    return {corner(150, 2 - reach * 0.4), {116, 4 - reach * 0.3}, {86 - reach * 0.4, 24}, {70 - reach, 64}, {66 - reach, 112}, {74 - reach * 0.6, 158},
            {94, 190}, corner(124, 198), {132, 182}, {114, 160}, {96, 138}, {84, 104}, {84, 66}, {96, 36}, {120, 18}, corner(150, 14)};
}

// A cord of `n` tassels or fringe hanging from the hem between two points.
void fringe(Shapes& s, double x0, double y0, double x1, double y1, int n, double len, std::uint32_t col) {
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        s.push_back(trimLine({{x, y - 2}, {x, y + len}}, col, 3));
    }
}

// A strand of feathers along the path, `r` from its middle: soft tufts, each
// overlapping the last, their tips pointing every way.
void feathers(Shapes& s, const Pts& path, double r, std::uint32_t col, std::uint32_t line) {
    int n = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Pt a = path[i - 1], b = path[i];
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (r * 0.8)));
        for (int j = 0; j < steps; ++j, ++n) {
            const double t = static_cast<double>(j) / steps, x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            Pts tuft;
            for (int q = 0; q < 22; ++q) {
                const double ang = q * M_PI / 11 + n * 0.7, d = q % 2 ? r * 0.8 : r;
                tuft.push_back(corner(x + std::cos(ang) * d, y + std::sin(ang) * d));
            }
            s.push_back(blob(tuft, n % 2 ? col : lighter(col, 0.08), line, 1.2));
        }
    }
}

}  // namespace

// Design k of the capes, each its own cut: a round capelet, a hooded cloak, a
// capelet of petals, a cloak with a standing collar, a poncho, a cape with a
// great bow, a drape over one shoulder, a capelet with a train to the floor, a
// stole, a cape spreading to the wrists, a little hood, a feather boa, a cloak
// to the floor, a mantle cut in deep points with tassels, a hussar's half
// cape, a wide cape collar over a narrower long cloak, a shawl crossed in
// front, a ruffle off the shoulders, a shawl over both shoulders and a scarf
// cape thrown over a shoulder. Drawn over the figure, each is one piece from
// the shoulders or the neck: nothing that would hang behind the body is
// drawn apart from it. Their linings and bands are shades or trims of the
// cloth, so a pale cape still shows its cut.
Shapes cape(const eng::Rect& r, int k, std::uint32_t col) {
    (void)r;
    const std::uint32_t line = darker(col, 0.5), inside = darker(col, 0.3), trim = trimOf(col, k), knot = darker(trim, 0.4);
    Shapes s;
    const Cutting cut{s, 1.8};
    switch (k % 20) {
        case 0:  // a round capelet to the elbows, shut, a bow at the throat
            cut.piece(mirrored({{150, 185}, {134, 185}, {114, 189}, {96, 197}, {82, 212}, {72, 236}, corner(68, 262), {94, 272}, {122, 278}, {150, 280}}), col);
            cut.stripe({{70, 258}, {94, 268}, {122, 274}, {150, 276}, {178, 274}, {206, 268}, {230, 258}}, 7, trim);
            bowKnot(s, 150, 196, 30, 20, trim, knot);
            break;
        case 1:  // a long cloak, its hood up, open down the front and lined
            cut.pair({corner(146, 190), {122, 190}, {98, 200}, {80, 236}, {68, 320}, {58, 410}, corner(52, 474), {86, 482}, corner(122, 478), {126, 380},
                  {130, 290}, {136, 230}, corner(146, 204)},
                 col);
            cut.pair({corner(146, 204), {136, 230}, {130, 290}, {126, 380}, corner(122, 478), corner(110, 477), {114, 380}, {118, 290}, {126, 226}, corner(140, 200)},
                 inside);
            cut.pair(hoodHalf(8), col);
            cut.stripes({{128, 186}, {112, 160}, {94, 138}, {82, 104}, {82, 66}, {94, 34}, {120, 16}, {150, 12}}, 5, inside);
            s.push_back(disc(150, 202, 7, kGold, darker(kGold, 0.4)));
            break;
        case 2: {  // petals over the shoulders, parted wide from the throat
            Pts left = {corner(148, 188), {132, 186}, {112, 190}, {94, 198}, {80, 214}, corner(70, 236)};
            for (int i = 0; i < 3; ++i) {
                const double xa = 70 + i * 18.0, xb = xa + 18, ya = 236 + i * 2.0;
                left.push_back({(xa + xb) / 2, ya + 34});
                left.push_back(corner(xb, ya + (i == 2 ? -6 : 2)));
            }
            left.push_back({130, 214});
            left.push_back(corner(144, 196));
            cut.pair(left, col);
            for (int i = 0; i < 3; ++i) {
                const double xa = 70 + i * 18.0, xb = xa + 18, ya = 236 + i * 2.0;
                cut.stripes({{xa + 4, ya + 14}, {(xa + xb) / 2, ya + 26}, {xb - 4, ya + 14}}, 4, trim);
            }
            s.push_back(disc(150, 192, 6, trim, knot));
            break;
        }
        case 3:  // a cloak to the hips, a round collar standing up behind the head
            cut.pair({corner(146, 192), {122, 190}, {100, 198}, {82, 226}, {70, 290}, corner(58, 384), {88, 392}, corner(124, 388), {128, 300}, {134, 236},
                  corner(146, 206)},
                 col);
            cut.pair({corner(146, 206), {134, 236}, {128, 300}, corner(124, 388), corner(112, 387), {116, 300}, {124, 234}, corner(140, 202)}, inside);
            cut.pair({corner(146, 194), {120, 186}, {94, 172}, {76, 144}, {72, 116}, {84, 106}, {104, 130}, {124, 158}, corner(140, 180)}, lighter(col, 0.06));
            cut.stripes({{140, 186}, {118, 172}, {96, 152}, {82, 124}}, 4, trim);
            break;
        case 4:  // a poncho pulled over the head, its point in front, striped
            cut.piece(mirrored({{150, 184}, {136, 185}, {118, 192}, {90, 218}, corner(52, 262), {104, 316}, corner(150, 362)}), col);
            for (double d : {0.0, 18.0}) cut.stripes({{60, 260 - d * 0.7}, {104, 306 - d}, {150, 352 - d}}, 6, d > 0 ? inside : trim);
            fringe(s, 58, 266, 146, 364, 8, 8, trim);
            fringe(s, 154, 364, 242, 266, 8, 8, trim);
            break;
        case 5:  // to the elbows, a great bow of its own cloth at the throat, its tails long
            cut.pair({corner(147, 192), {126, 188}, {104, 194}, {86, 212}, {76, 240}, corner(74, 268), {96, 274}, corner(128, 266), {140, 230}, corner(146, 206)},
                 col);
            cut.pair({{146, 206}, {140, 210}, {130, 300}, corner(122, 380), corner(138, 370), {150, 212}}, darker(col, 0.1));
            bowKnot(s, 150, 204, 42, 26, col, line);
            break;
        case 6:  // over the left shoulder and arm, fastened on the right shoulder, its edge across the chest
            cut.piece({corner(178, 194), {160, 188}, {134, 186}, {108, 192}, {88, 208}, {76, 250}, {66, 330}, corner(58, 420), {88, 430}, corner(118, 426),
                   {128, 340}, {148, 262}},
                  col);
            cut.piece({corner(178, 194), {148, 262}, {128, 340}, corner(118, 426), corner(106, 426), {118, 338}, {138, 260}, corner(170, 198)}, inside);
            cut.stripe({{60, 416}, {88, 426}, {116, 422}}, 6, trim);
            s.push_back(disc(178, 196, 9, kGold, darker(kGold, 0.4)));
            break;
        case 7:  // a capelet shut to the chest, its train falling behind to the floor: seen beyond the arm and hand, and below them
            cut.pair({{88, 206}, {78, 240}, {58, 320}, {42, 440}, corner(16, 600), {60, 604}, corner(100, 600), {100, 470}, {84, 424}, corner(58, 412), {60, 380},
                      {68, 330}, {74, 290}, {82, 250}},
                     darker(col, 0.05));
            cut.stripes({{20, 594}, {60, 598}, {98, 594}}, 8, trim);
            cut.piece(mirrored({{150, 185}, {132, 185}, {112, 190}, {94, 198}, {82, 214}, corner(76, 246), {110, 256}, {150, 260}}), col);
            cut.stripe({{78, 242}, {110, 252}, {150, 256}, {190, 252}, {222, 242}}, 6, trim);
            s.push_back(disc(150, 196, 6, trim, knot));
            break;
        case 8:  // a stole round the shoulders, its ends crossed and hanging in front
            cut.pair({corner(146, 188), {124, 186}, {100, 194}, {82, 212}, {76, 246}, corner(90, 262), {104, 236}, {124, 226}, {140, 232}, corner(150, 246)}, col);
            cut.piece({{150, 236}, {166, 232}, {152, 300}, corner(146, 366), corner(124, 360), {136, 296}}, darker(col, 0.06));
            cut.piece({{150, 236}, {134, 232}, {148, 300}, corner(154, 366), corner(176, 360), {164, 296}}, col);
            fringe(s, 126, 362, 144, 368, 3, 12, trim);
            fringe(s, 156, 368, 174, 362, 3, 12, trim);
            cut.stripes({{80, 240}, {90, 256}}, 6, trim);
            break;
        case 9:  // spread wide from the throat to the wrists, parted from the neck, the hands clear below it
            cut.pair({corner(146, 190), {124, 188}, {100, 196}, {80, 226}, {62, 300}, corner(46, 390), {64, 372}, {90, 338}, {110, 288}, {128, 234},
                  corner(142, 198)},
                 col);
            cut.stripes({{48, 388}, {64, 370}, {90, 336}, {110, 286}, {128, 232}}, 6, trim);
            break;
        case 10:  // a little hood and a capelet, tied at the throat
            cut.piece(mirrored({{150, 188}, {130, 188}, {108, 194}, {90, 210}, {80, 234}, corner(78, 252), {110, 260}, {150, 262}}), col);
            cut.pair(hoodHalf(14), col);
            cut.stripes({{128, 186}, {112, 160}, {94, 138}, {82, 104}, {82, 66}, {94, 34}, {120, 16}, {150, 12}}, 6, trim);
            Cutting{s, 1.2}.pair({{148, 200}, {144, 202}, {136, 236}, corner(144, 238), {150, 204}}, trim);
            s.push_back(disc(150, 200, 6, trim, knot));
            break;
        case 11: {  // a feather boa round the neck, its ends hanging in front, one long and one short
            const std::uint32_t edge = darker(col, 0.3);
            feathers(s, {{118, 424}, {122, 340}, {124, 260}, {118, 214}, {124, 194}, {150, 190}, {176, 194}, {184, 214}, {182, 250}, {188, 290}}, 13, col, edge);
            break;
        }
        case 12:  // a cloak to the floor fastened down to the waist, its fronts swept wide apart below
            cut.pair({corner(150, 188), {126, 188}, {102, 196}, {84, 230}, {70, 330}, {52, 470}, corner(34, 590), {62, 598}, corner(88, 596), {104, 470},
                  {130, 350}, corner(150, 306)},
                 col);
            cut.pair({{150, 310}, {130, 350}, {104, 470}, corner(88, 596), corner(78, 596), {94, 470}, {122, 346}}, inside);
            for (double y : {222.0, 252.0, 282.0}) bar(s, 138, y, 162, y, 4, kGold, darker(kGold, 0.4));
            cut.stripes({{38, 584}, {62, 592}, {86, 590}}, 7, trim);
            break;
        case 13: {  // a mantle falling longest over the arms, its hem cut in deep points, a tassel at each
            Pts left = {{150, 185}, {132, 185}, {112, 190}, {94, 198}, {78, 214}, {64, 256}, corner(54, 356)};
            const std::array<Pt, 5> tips = {{{54, 356}, {76, 352}, {102, 328}, {127, 306}, {150, 298}}};
            for (std::size_t i = 1; i < tips.size(); ++i) {
                left.push_back(corner((tips[i - 1].x + tips[i].x) / 2, (tips[i - 1].y + tips[i].y) / 2 - 36));
                left.push_back(corner(tips[i].x, tips[i].y));
            }
            left.pop_back();
            left.push_back({150, 308, true});
            cut.piece(mirrored(left), col);
            cut.stripes({{60, 300}, {82, 306}, {106, 288}, {130, 270}, {150, 264}}, 5, trim);
            for (const Pt& t : tips) {
                for (const double x : {t.x, 2 * kCx - t.x}) {
                    if (x > kCx && t.x == kCx) continue;
                    cut.stripe({{x, t.y - 2}, {x, t.y + 8}}, 2.4, knot);
                    s.push_back(drop(x, t.y + 14, 7, trim, knot));
                }
            }
            s.push_back(disc(150, 194, 6, kGold, darker(kGold, 0.4)));
            break;
        }
        case 14: {  // a hussar's short cape slung from the right shoulder, fur at its hem, its cord across
            Shapes h;
            const Cutting half{h, 1.8};
            half.piece({{150, 192}, {128, 188}, {104, 194}, {86, 208}, {76, 240}, {68, 290}, corner(62, 326), {96, 334}, corner(132, 328), {130, 260},
                        {140, 214}},
                       col);
            half.stripe({{64, 324}, {96, 332}, {130, 326}}, 10, 0xfff6efe6);
            half.stripe({{128, 196}, {150, 210}, {176, 212}, {200, 198}}, 4, kGold);
            for (double y : {232.0, 254.0, 276.0, 298.0}) bar(h, 110, y, 128, y, 3, kGold, darker(kGold, 0.4));
            add(s, mapped(h, {-1, 1, 2 * kCx, 0}));
            break;
        }
        case 15:  // a wide cape collar standing out over the elbows, a narrower long cloak open below it
            cut.pair({corner(146, 220), {118, 226}, {96, 240}, {86, 320}, {82, 420}, corner(80, 476), {106, 482}, corner(128, 478), {132, 380}, {138, 290},
                  corner(146, 262)},
                 darker(col, 0.04));
            cut.pair({corner(146, 262), {138, 290}, {132, 380}, corner(128, 478), corner(116, 477), {122, 380}, {128, 290}, corner(138, 262)}, inside);
            cut.piece(mirrored({{150, 186}, {130, 186}, {106, 191}, {84, 204}, {66, 228}, {54, 258}, corner(48, 290), {98, 298}, {150, 300}}), col);
            cut.stripe({{50, 286}, {98, 294}, {150, 296}, {202, 294}, {250, 286}}, 6, trim);
            s.push_back(disc(150, 196, 6, trim, knot));
            break;
        case 16:  // a shawl over the shoulders, its fronts crossed and knotted
            cut.pair({{150, 190}, {126, 186}, {102, 194}, {84, 212}, {76, 248}, corner(82, 290), {110, 276}, {136, 250}, corner(150, 262)}, col);
            cut.piece({{150, 256}, {164, 262}, {158, 300}, corner(150, 312), {142, 300}, {136, 262}}, darker(col, 0.06));
            s.push_back(disc(150, 258, 8, lighter(col, 0.06), line));
            cut.stripes({{80, 286}, {110, 272}, {136, 248}}, 6, trim);
            break;
        case 17: {  // a ruffle worn off the shoulders, low across the chest
            for (int i = 1; i >= 0; --i) {
                const double d = i * 20.0;
                Pts p = {{150, 250 + d}, {126, 244 + d}, {104, 226 + d * 0.6}, {90, 206 + d * 0.4}};
                for (int j = 0; j <= 6; ++j) {
                    const double t = j / 6.0, x = 68 - d * 0.3 + t * (150 - 68 + d * 0.3), y = 246 + d + t * 30;
                    p.push_back(j % 2 ? Pt{x, y + 12} : corner(x, y));
                }
                cut.piece(mirrored(p), i ? lighter(col, 0.06) : col);
            }
            cut.stripes({{92, 208}, {106, 228}, {126, 246}, {150, 252}}, 5, trim);
            break;
        }
        case 18: {  // a shawl over both shoulders, its ends falling in front to points, woven in bands, fringed
            const Pts half = {corner(137, 182), {118, 186}, {100, 192}, {88, 204}, {85, 222}, {92, 260}, {96, 330}, corner(97, 376), corner(126, 424), {125, 330},
                              {125, 260}, {129, 222}, {136, 204}, corner(141, 196)};
            cut.pair(half, col);
            for (const double y : {344.0, 358.0}) cut.stripes({{96, y}, {111, y + 2}, {125, y + 4}}, 5, trim);
            cut.stripes({{90, 210}, {104, 198}, {122, 190}}, 3, inside);
            fringe(s, 98, 378, 125, 424, 5, 12, trim);
            fringe(s, 175, 424, 202, 378, 5, 12, trim);
            break;
        }
        default:  // a scarf cape wound at the neck, one end thrown back, the other long in front
            cut.piece({{150, 180}, {126, 182}, {106, 190}, {88, 206}, {78, 236}, corner(82, 252), {104, 236}, {128, 220}, {150, 216}, {172, 220}, {196, 236},
                   corner(218, 252), {222, 236}, {212, 206}, {194, 190}, {174, 182}},
                 col);
            cut.stripe({{84, 248}, {104, 234}, {128, 218}, {150, 214}, {172, 218}, {196, 234}, {216, 248}}, 5, trim);
            cut.piece({{160, 204}, {178, 212}, {184, 300}, {188, 400}, corner(190, 452), corner(160, 452), {160, 400}, {158, 300}, {150, 218}}, darker(col, 0.06));
            fringe(s, 162, 452, 188, 452, 4, 12, trim);
            cut.stripe({{161, 440}, {189, 440}}, 6, trim);
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
