// The collars, round the neck: below the chin, over the base of the neck and the shoulders.
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

// A ring of pleats or ruffles about (x, y): `n` points alternating between the
// outer radii and the inner ones, from angle a0 to a1 (radians, 0 to the right,
// downward positive), closed back along the inner edge.
Pts ruffle(double x, double y, double rx, double ry, double inRx, double inRy, double a0, double a1, int n, double wave) {
    Pts p;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n, k = i % 2 ? 1 - wave : 1;
        p.push_back({x + std::cos(a) * rx * k, y + std::sin(a) * ry * k, i % 2 == 0});
    }
    for (int i = n; i >= 0; --i) {
        const double a = a0 + (a1 - a0) * i / n;
        p.push_back({x + std::cos(a) * inRx, y + std::sin(a) * inRy});
    }
    return p;
}

}  // namespace

// Design k of the collars, each its own kind: a Peter Pan collar, a sailor's, a
// ruff, a lace jabot, a bow at the throat, a choker with a cameo, a shirt collar
// and tie, a lace bertha, pearls, a pleated bib, a neckerchief, fur, petals,
// lapels, a ribbon choker, a wing collar and bow tie, a pierrot's ruffles, a
// cowl, a choker with a bell and a wide flat collar. All lie below the chin
// (y 166): the highest sit on the neck from y 170.
Shapes collar(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k), knot = darker(trim, 0.4), shade = darker(col, 0.25);
    Shapes s;
    const Cutting cut{s, 1.6};
    switch (k % 20) {
        case 0:  // Peter Pan: two round flat lobes meeting at the throat
            cut.pair({corner(149, 192), {140, 185}, {122, 185}, {104, 190}, {97, 202}, {102, 214}, {116, 219}, {132, 214}, corner(147, 197)}, col);
            cut.stripes({{140, 188}, {122, 188}, {106, 192}, {100, 202}, {104, 212}, {116, 216}, {131, 211}, {145, 197}}, 3, trim);
            s.push_back(disc(150, 198, 5, trim, knot));
            break;
        case 1:  // a sailor's collar: square flaps on the shoulders, a V in front, a knotted scarf
            cut.pair({corner(150, 254), {140, 226}, {134, 200}, corner(136, 185), {118, 188}, {102, 194}, corner(90, 202), corner(94, 234), {118, 238},
                  corner(136, 250)},
                 col);
            cut.stripes({{146, 244}, {136, 220}, {130, 198}}, 3, trim);
            cut.stripes({{96, 228}, {118, 232}, {136, 244}}, 3, trim);
            cut.pair({{150, 248}, {142, 252}, {132, 282}, corner(142, 286), {150, 256}}, trim);
            s.push_back(disc(150, 250, 7, trim, knot));
            break;
        case 2:  // a ruff of stiff pleats standing out all round the neck
            // deep all round, its pleats' edge deeply waved: a wheel, not a flat band
            cut.piece(ruffle(150, 194, 54, 30, 15, 14, M_PI, 2 * M_PI + 1e-9, 28, 0.22), darker(col, 0.04));
            cut.piece(ruffle(150, 194, 54, 30, 15, 2, 0, M_PI, 28, 0.22), col);
            for (int i = 0; i < 12; ++i) {
                const double a = i * M_PI / 6 + 0.26;
                cut.stripe({{150 + std::cos(a) * 22, 194 + std::sin(a) * 10}, {150 + std::cos(a) * 46, 194 + std::sin(a) * 25}}, 2.4, shade);
            }
            break;
        case 3:  // a lace jabot falling in frills from a band at the throat
            for (int i = 3; i >= 0; --i) {
                const double y = 190 + i * 20.0, w = 12 + i * 5.0;
                Pts p = {corner(146, y), corner(154, y)};
                for (int j = 6; j >= 0; --j) p.push_back({150 - w + 2 * w * j / 6.0, y + 24 + (j % 2 ? 6 : 0), j % 2 == 0});
                cut.piece(p, i % 2 ? lighter(col, 0.1) : col);
                cut.stripe({{150 - w + 3, y + 22}, {150, y + 26}, {150 + w - 3, y + 22}}, 3, trim);
            }
            cut.piece({corner(134, 176), {150, 180}, corner(166, 176), corner(166, 188), {150, 192}, corner(134, 188)}, col);
            s.push_back(disc(150, 186, 5, trim, knot));
            break;
        case 4:  // a soft bow tied at the throat, its tails long
            cut.pair({{148, 198}, {142, 200}, {124, 268}, corner(138, 274), {150, 204}}, darker(col, 0.08));
            bowKnot(s, 150, 194, 40, 24, col, line);
            cut.stripes({{146, 202}, {134, 268}}, 3, trim);
            s.push_back(disc(150, 194, 7, trim, knot));
            break;
        case 5:  // a lace choker and a cameo, a frill of lace spreading below it
            cut.piece(ruffle(150, 186, 42, 32, 14, 4, 0.05, M_PI - 0.05, 10, 0.3), lighter(col, 0.06));
            cut.piece({corner(136, 172), {150, 175}, corner(164, 172), corner(165, 184), {150, 187}, corner(135, 184)}, col);
            cut.stripe({{136, 178}, {150, 181}, {164, 178}}, 3, trim);
            for (int i = 1; i < 6; ++i) {
                const double a = M_PI * i / 6;
                cut.stripe({{150 + std::cos(a) * 16, 188 + std::sin(a) * 6}, {150 + std::cos(a) * 32, 188 + std::sin(a) * 22}}, 2, shade);
            }
            s.push_back(withLine(ellipse(141, 184, 18, 22, kGold, false), darker(kGold, 0.4), 1.4));
            s.push_back(withLine(ellipse(144, 187, 12, 16, trim, false), knot, 1.2));
            break;
        case 6: {  // a pointed shirt collar and a long tie in a shade of it, striped in the trim
            const std::uint32_t tie = deepOf(col), tieLine = darker(tie, 0.45);
            cut.pair({corner(149, 196), {140, 184}, corner(116, 188), corner(128, 220)}, col);
            s.push_back(blob({corner(143, 196), corner(157, 196), {155, 208}, {145, 208}}, tie, tieLine, 1.4));
            s.push_back(blob({corner(145, 208), corner(155, 208), corner(162, 276), corner(150, 290), corner(138, 276)}, tie, tieLine, 1.4));
            cut.stripe({{146, 230}, {154, 240}}, 3, trim);
            cut.stripe({{144, 254}, {156, 264}}, 3, trim);
            break;
        }
        case 7: {  // a bertha: a deep lace collar round the shoulders below a low neckline, scalloped
            Pts p = {{150, 214}, {126, 208}, {104, 198}, corner(88, 194)};
            for (int i = 0; i <= 8; ++i) {
                const double t = i / 8.0, a = M_PI * (1 - t), x = 150 + std::cos(a) * 62, y = 206 + std::sin(a) * 36;
                p.push_back(i % 2 ? Pt{x, y + 8} : corner(x, y));
            }
            p.push_back(corner(212, 194));
            p.push_back({196, 198});
            p.push_back({174, 208});
            cut.piece(p, col);
            for (int i = 1; i < 8; i += 2) {
                const double a = M_PI * (1 - i / 8.0);
                s.push_back(disc(150 + std::cos(a) * 50, 206 + std::sin(a) * 26, 4.5, trim, knot));
            }
            cut.stripe({{90, 198}, {104, 202}, {126, 212}, {150, 218}, {174, 212}, {196, 202}, {210, 198}}, 3.5, trim);
            break;
        }
        case 8:  // pearls: a strand close round the neck and a long rope knotted on the chest
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI * (0.04 + 0.92 * i / 8);
                pearl(s, 150 - std::cos(a) * 20, 180 + std::sin(a) * 12, 5, col, line);
            }
            for (int i = 0; i <= 18; ++i) {
                const double a = M_PI * (0.02 + 0.96 * i / 18);
                pearl(s, 150 - std::cos(a) * 44, 184 + std::sin(a) * 76, 5.5, col, line);
            }
            s.push_back(disc(150, 262, 8, trim, knot));
            s.push_back(drop(150, 282, 10, trim, knot));
            break;
        case 9:  // a yoke of lace cut as a heart round the neck, a bow in its notch
            cut.pair({corner(150, 206), {142, 196}, {136, 187}, {122, 185}, {106, 192}, {98, 208}, {104, 228}, {124, 250}, corner(150, 276)}, col);
            cut.stripes({{138, 190}, {122, 188}, {108, 195}, {101, 208}, {107, 226}, {126, 247}, {148, 270}}, 3.5, trim);
            for (double y : {220.0, 240.0}) s.push_back(disc(150, y, 4, trim, knot));
            bowKnot(s, 150, 206, 16, 10, trim, knot);
            break;
        case 10:  // a neckerchief, its point down the chest, knotted at the left
            cut.piece({corner(110, 188), {150, 184}, corner(190, 188), {172, 210}, corner(150, 248)}, col);
            cut.stripe({{118, 194}, {150, 240}, {182, 194}}, 3, trim);
            s.push_back(blob({corner(114, 194), {100, 226}, corner(90, 232), {106, 200}}, col, line, 1.4));
            s.push_back(blob({corner(116, 196), {114, 230}, corner(104, 240), {108, 204}}, darker(col, 0.06), line, 1.4));
            s.push_back(disc(114, 192, 8, trim, knot));
            break;
        case 11:  // a ribbon collar tied in a great bow at the right, its tails falling
            cut.piece({corner(134, 176), {150, 180}, corner(166, 176), corner(168, 188), {150, 192}, corner(132, 188)}, col);
            s.push_back(blob({{168, 186}, {172, 190}, {184, 236}, corner(176, 250), corner(166, 232)}, col, line, 1.4));
            s.push_back(blob({{170, 186}, {178, 188}, {204, 224}, corner(202, 240), corner(190, 226)}, darker(col, 0.06), line, 1.4));
            bowKnot(s, 170, 184, 30, 20, col, line);
            cut.stripes({{136, 182}, {150, 186}, {164, 182}}, 3, trim);
            s.push_back(disc(170, 184, 6, trim, knot));
            break;
        case 12:  // petals round the neck, pointing down and out
            for (int i = 0; i < 7; ++i) {
                const double a = M_PI * (0.1 + 0.8 * i / 6.0), cx = 150 - std::cos(a) * 14, cy = 186 + std::sin(a) * 6;
                const double tx = 150 - std::cos(a) * 58, ty = 188 + std::sin(a) * 52;
                const double nx = -std::sin(a) * 10, ny = std::cos(a) * 6;
                cut.piece({{cx - nx * 0.3, cy - ny * 0.3}, {(cx + tx) / 2 - nx, (cy + ty) / 2 - ny}, corner(tx, ty), {(cx + tx) / 2 + nx, (cy + ty) / 2 + ny},
                       {cx + nx * 0.3, cy + ny * 0.3}},
                      i % 2 ? lighter(col, 0.08) : col);
                cut.stripe({{cx, cy}, {(cx + 2 * tx) / 3, (cy + 2 * ty) / 3}}, 2.4, trim);
            }
            break;
        case 13:  // a coat's notched lapels falling to a V
            cut.pair({corner(146, 186), corner(124, 182), corner(108, 190), corner(116, 200), corner(108, 210), {126, 240}, corner(146, 266), corner(150, 262),
                  {136, 232}, corner(138, 198)},
                 col);
            cut.stripes({{124, 186}, {112, 192}, {118, 200}, {112, 210}, {128, 238}, {144, 260}}, 3, trim);
            s.push_back(disc(150, 270, 5, trim, knot));
            break;
        case 14:  // a ribbon choker tied in front, its ends falling: all of it the collar's colour
            cut.piece({corner(136, 172), {150, 175}, corner(164, 172), corner(165, 182), {150, 185}, corner(135, 182)}, col);
            bowKnot(s, 150, 182, 30, 18, col, line);
            s.push_back(blob({{148, 184}, {144, 186}, {126, 236}, corner(118, 252), corner(134, 246), {150, 190}}, col, line, 1.4));
            s.push_back(blob({{152, 184}, {156, 186}, {178, 232}, corner(188, 246), corner(170, 248), {150, 190}}, col, line, 1.4));
            break;
        case 15:  // a stand collar, a ruffle down each side of the buttoned front
            cut.pair({{146, 188}, {138, 190}, {132, 220}, {130, 260}, corner(136, 274), {138, 240}, {142, 210}, corner(146, 196)}, lighter(col, 0.06));
            cut.stripes({{142, 196}, {136, 230}, {134, 268}}, 2.6, trim);
            cut.piece({corner(134, 172), {150, 175}, corner(166, 172), corner(167, 190), {150, 193}, corner(133, 190)}, col);
            cut.stripe({{134, 180}, {150, 183}, {166, 180}}, 3, trim);
            for (double y : {206.0, 226.0, 246.0, 266.0}) s.push_back(disc(150, y, 3.5, trim, knot));
            break;
        case 16:  // a pierrot's collar: two ruffles round the neck, pompoms down the front
            cut.piece(ruffle(150, 192, 50, 26, 16, 8, 0, M_PI, 16, 0.18), darker(col, 0.05));
            cut.piece(ruffle(150, 188, 36, 16, 16, 6, 0, M_PI, 12, 0.2), col);
            for (double y : {222.0, 244.0, 266.0}) s.push_back(disc(150, y, 7, trim, knot));
            break;
        case 17:  // a fichu round the shoulders, its ends crossed on the chest and tucked
            cut.pair({{150, 182}, {128, 184}, corner(106, 192), {118, 212}, {140, 234}, {156, 252}, corner(172, 280), corner(186, 274), {166, 244}, {146, 222},
                  {130, 204}, {150, 196}},
                 col);
            cut.stripes({{110, 194}, {124, 210}, {144, 230}, {162, 252}, {178, 276}}, 3, trim);
            s.push_back(disc(150, 238, 6, trim, knot));
            break;
        case 18:  // a choker in the collar's colour tied in a bow, a gold bell hanging from the bow
            cut.piece({corner(135, 171), {150, 174}, corner(165, 171), corner(166, 183), {150, 186}, corner(134, 183)}, col);
            cut.stripe({{150, 186}, {150, 204}}, 5, line);
            s.push_back(disc(150, 214, 12, kGold, darker(kGold, 0.4)));
            cut.stripe({{139, 214}, {161, 214}}, 3, darker(kGold, 0.3));
            s.push_back(disc(150, 220, 3.5, darker(kGold, 0.5), darker(kGold, 0.6)));
            bowKnot(s, 150, 184, 26, 15, col, line);
            break;
        default: {  // a feather boa round the neck, its fluffy ends hanging down in front
            const Pts path = {{150, 188}, {130, 188}, {116, 198}, {110, 222}, {110, 250}, {116, 280}};
            Pts half;
            for (std::size_t i = 0; i < path.size(); ++i) half.push_back({path[i].x - 12 - (i % 2 ? 0 : 4), path[i].y - (i == 0 ? 8 : 0), i % 2 == 0});
            half.push_back(corner(116, 294));
            for (std::size_t i = path.size(); i-- > 1;) half.push_back({path[i].x + 11 + (i % 2 ? 3 : 0), path[i].y + (i < 2 ? 8 : 0), i % 2 == 1});
            half.push_back({150, 198});
            cut.pair(half, col);
            for (double y : {206.0, 232.0, 258.0}) cut.stripes({{104, y}, {116, y + 8}, {124, y + 2}}, 2.4, shade);
            cut.stripes({{108, 284}, {116, 292}, {124, 284}}, 4, trim);
            break;
        }
    }
    return s;
}

}  // namespace art::parts::clothing
