// The tops: a bodice over the torso, a second layer over it, a corset at the waist.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

// A left sleeve from the armhole down the arm to y1, `ease` off the arm, its
// cuff `flare` wider than the arm there.
Pts sleeveTo(double y1, double ease, double flare = 0) {
    // the arm's outer and inner edges, top to bottom
    static const Pts outer = {{98, 198}, {89, 212}, {85, 240}, {82, 272}, {78, 306}, {75, 338}, {72, 368}};
    static const Pts inner = {{112, 206}, {106, 222}, {100, 244}, {96, 274}, {92, 306}, {88, 338}, {84, 370}};
    auto at = [](const Pts& e, double y) {
        for (std::size_t i = 1; i < e.size(); ++i) {
            if (y <= e[i].y || i + 1 == e.size()) {
                const double t = std::clamp((y - e[i - 1].y) / (e[i].y - e[i - 1].y), 0.0, 1.0);
                return e[i - 1].x + (e[i].x - e[i - 1].x) * t;
            }
        }
        return e.back().x;
    };
    Pts p = {{112, 196}, {98, 194 - ease}, {88 - ease, 206}};
    for (double y = 236; y < y1 - 12; y += 34) p.push_back({at(outer, y) - ease - flare * (y - 200) / (y1 - 200), y});
    p.push_back(corner(at(outer, y1) - ease - flare, y1));
    p.push_back(corner(at(inner, y1) + ease + flare * 0.3, y1 + 2));
    for (double y = y1 - 34; y > 226; y -= 34) p.push_back({at(inner, y) + ease, y});
    p.push_back({108, 222});
    return p;
}

}  // namespace

// Design k of the tops, each its own cut: a bandeau knotted in front, a halter,
// a top on one shoulder, a peasant top laced open, a blouse worn off the
// shoulders, a peplum top, a sailor's top, a shirt knotted at the side, a
// babydoll, a long camisole, a top bare at the shoulders, a short turtleneck
// sweater, a hoodie, a handkerchief top, a tube top with sleeves apart, straps
// crossed over a bra top, a batwing top, a wrap top, a top short in front and
// long behind, a top with one long sleeve, a button-down shirt and a top cut
// away at the midriff. Each is cut to its own length, whatever its region.
Shapes bodice(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k), knot = darker(trim, 0.4), shade = darker(col, 0.22);
    Shapes s;
    const Cutting cut{s, 1.8};
    // the left half of a top from its neckline (from the middle out to the
    // shoulder or the armhole) down the side, `ease` off the body, to its hem at y1,
    // the hem from the side in to the middle
    auto top = [&](const Pts& neck, double y1, double ease, const Pts& hem) {
        Pts p = neck;
        for (double y = 236; y < y1 - 10; y += 30) {
            if (y > p.back().y + 8) p.push_back({edge(y, ease), y});
        }
        p.push_back(corner(edge(y1, ease), y1));
        p.insert(p.end(), hem.begin(), hem.end());
        return p;
    };
    const Pts round = {{150, 196}, {138, 188}, {120, 189}, {104, 196}, {97, 212}};
    const Pts strapless = {{150, 226}, {134, 220}, corner(edge(222, 3), 222)};
    switch (k % 22) {
        case 0:  // a bandeau cut short, knotted in the middle, its ends hanging long
            cut.piece(mirrored(top(strapless, 262, 3, {{130, 264}, {150, 266}})), col);
            cut.stripe(mirrored({{edge(224, 2), 224}, {134, 222}, {150, 228}}), 5, trim);
            cut.stripe(mirrored({{edge(260, 2), 260}, {150, 264}}), 5, trim);
            cut.pair({{148, 250}, {142, 254}, {134, 300}, corner(128, 336), corner(144, 334), {150, 258}}, darker(col, 0.06));
            cut.stripes({{136, 300}, {130, 332}}, 3, trim);
            s.push_back(disc(150, 246, 10, lighter(col, 0.06), line));
            break;
        case 1:  // a halter tied at the neck, its hem to a point
            cut.piece(mirrored(top({{150, 236}, {142, 186}, corner(132, 190), {106, 220}}, 300, 3, {corner(150, 330)})), col);
            cut.stripe(mirrored({{150, 234}, {142, 188}}), 4, trim);
            cut.stripe(mirrored({{edge(298, 2), 298}, {150, 326}}), 5, trim);
            bowKnot(s, 150, 182, 20, 12, trim, knot);
            break;
        case 2:  // on one shoulder, a ruffle down its strap, its hem cut on a slant
            cut.piece({{150, 240}, {132, 210}, {120, 190}, {104, 196}, {97, 212}, {edge(262, 3), 262}, corner(edge(350, 3), 350), {150, 320},
                   corner(300 - edge(290, 3), 290), {300 - edge(240, 3), 240}, corner(300 - edge(226, 3), 226), {176, 222}},
                  col);
            Cutting{s, 1.6}.piece({{118, 188}, {100, 190}, {86, 204}, corner(80, 222), {94, 218}, corner(96, 232), {108, 222}, corner(112, 236),
                                   {122, 216}, {134, 212}},
                                  lighter(col, 0.08));
            cut.stripe({{edge(348, 2), 348}, {150, 318}, {300 - edge(288, 2), 288}}, 5, trim);
            break;
        case 3:  // a peasant top laced across a wide opening down its front, puffed sleeves
            cut.pair({{112, 196}, {98, 190}, {82, 200}, {76, 222}, corner(86, 240), {102, 236}, {108, 218}}, lighter(col, 0.06));
            cut.stripes({{80, 230}, {88, 238}, {102, 234}}, 4, trim);
            cut.pair(top({corner(136, 200), {130, 190}, {118, 189}, {104, 196}, {97, 212}}, 304, 3, {corner(136, 306)}), col);
            for (double y = 208; y + 10 <= 300; y += 26) {
                cut.stripe({{136, y}, {164, y + 14}}, 2.2, trim);
                cut.stripe({{164, y}, {136, y + 14}}, 2.2, trim);
            }
            cut.stripes({{136, 200}, {136, 304}}, 3, trim);
            cut.stripes({{edge(302, 2), 302}, {136, 304}}, 4, trim);
            break;
        case 4:  // a blouse cut short and worn off the shoulders, a deep ruffle round the arms
            cut.piece(mirrored(top({{150, 236}, {130, 232}, corner(edge(226, 3), 226)}, 274, 3, {{150, 276}})), col);
            cut.stripe(mirrored({{edge(272, 2), 272}, {150, 274}}), 5, trim);
            for (int t = 1; t >= 0; --t) {
                Pts p = {{150, 228 + t * 10.0}, {126, 222 + t * 10.0}, {100, 210 + t * 6.0}, corner(76, 214 + t * 8.0)};
                for (int i = 0; i <= 8; ++i) {
                    const double x = 76 + i * 74 / 8.0, y = 246 + t * 14.0 + i * 0.8;
                    p.push_back(i % 2 ? Pt{x, y + 8} : corner(x, y));
                }
                cut.piece(mirrored(p), t ? darker(col, 0.04) : lighter(col, 0.05));
            }
            cut.stripe(mirrored({{80, 216}, {100, 212}, {126, 224}, {150, 230}}), 4, trim);
            break;
        case 5:  // a peplum top, a square neck, flaring from its waist
            cut.piece(mirrored({{150, 216}, corner(126, 216), corner(122, 192), {104, 198}, {99, 212}, {edge(250, 3), 250}, {edge(300, 2), 300},
                            corner(edge(300, 40), 342), {122, 334}, {150, 340}}),
                  col);
            cut.stripe(mirrored({{150, 216}, {126, 216}, {122, 194}}), 4, trim);
            cut.stripe(mirrored({{edge(302, 1), 302}, {150, 306}}), 5, trim);
            cut.stripe(mirrored({{edge(300, 38), 338}, {122, 330}, {150, 336}}), 4, trim);
            break;
        case 6:  // a sailor's top cut short, no sleeves, its square collar wide and its tie
            cut.piece(mirrored(top({{150, 196}, {138, 188}, {120, 189}, corner(108, 196), {106, 214}}, 272, 3, {{150, 274}})), col);
            cut.pair({corner(150, 252), {142, 226}, {136, 200}, corner(138, 186), {118, 188}, {100, 192}, corner(84, 200), corner(88, 236), {118, 240},
                  corner(138, 250)},
                 lighter(col, 0.05));
            cut.stripes({{146, 244}, {137, 220}, {132, 198}}, 3, trim);
            cut.stripes({{90, 230}, {118, 234}, {138, 246}}, 3, trim);
            cut.pair({{150, 250}, {144, 254}, {136, 290}, corner(128, 330), corner(146, 328), {150, 258}}, trim);
            s.push_back(disc(150, 252, 7, trim, knot));
            cut.stripe(mirrored({{edge(268, 2), 268}, {150, 270}}), 6, trim);
            break;
        case 7:  // a shirt knotted at the left under the bust, collared, capped sleeves
            cut.pair({{112, 196}, {98, 192}, {86, 204}, {84, 222}, corner(94, 230), {106, 220}}, darker(col, 0.04));
            cut.piece(mirrored(top({{150, 230}, {142, 194}, {132, 188}, {120, 189}, {104, 196}, {97, 212}}, 262, 3, {corner(136, 266), {150, 262}})), col);
            cut.pair({corner(149, 200), {140, 186}, corner(122, 190), corner(132, 218)}, lighter(col, 0.06));
            s.push_back(blob({{112, 262}, {104, 266}, {86, 306}, corner(80, 320), corner(96, 320), {112, 272}}, darker(col, 0.06), line, 1.6));
            s.push_back(blob({{116, 262}, {122, 268}, {124, 304}, corner(120, 324), corner(108, 318), {112, 272}}, col, line, 1.6));
            s.push_back(disc(114, 262, 9, lighter(col, 0.06), line));
            cut.stripe({{edge(260, 2), 260}, {150, 262}, {300 - edge(260, 2), 260}}, 4, trim);
            break;
        case 8:  // a babydoll: a band under the bust, flaring wide to the hips
            cut.stripes({{124, 190}, {126, 216}}, 4, trim);
            cut.piece(mirrored({{150, 218}, {136, 214}, corner(edge(222, 3), 222), {edge(240, 3), 240}, {edge(260, 16), 262}, corner(edge(300, 56), 344),
                            {120, 340}, {150, 346}}),
                  col);
            cut.piece(mirrored({{150, 240}, corner(edge(240, 3), 240), corner(edge(256, 3), 256), {150, 258}}), trim);
            cut.stripe(mirrored({{edge(300, 54), 340}, {120, 336}, {150, 342}}), 4, trim);
            break;
        case 9:  // a long camisole on thin straps, close to the body, slit at the sides to the thighs
            cut.stripes({{124, 190}, {126, 216}}, 4, trim);
            cut.piece(mirrored(top({{150, 226}, {136, 214}, corner(edge(222, 2), 222)}, 350, 1, {corner(edge(352, -12), 358), corner(122, 432), {150, 434}})), col);
            cut.stripe(mirrored({{edge(220, 1), 220}, {136, 216}, {150, 228}}), 4, trim);
            cut.stripe(mirrored({{123, 426}, {150, 428}}), 6, trim);
            break;
        case 10:  // bare at the shoulders, to the hips: straps, and bell sleeves apart on the arms
            cut.pair({{94, 226}, {86, 232}, {80, 262}, {76, 300}, {64, 340}, corner(54, 372), corner(92, 376), {92, 330}, {96, 290}, {100, 262}, {102, 232}},
                 darker(col, 0.04));
            cut.stripes({{56, 368}, {92, 372}}, 5, trim);
            cut.stripes({{86, 236}, {100, 238}}, 4, trim);
            cut.stripes({{122, 190}, {118, 216}}, 5, col);
            cut.piece(mirrored(top({{150, 222}, {132, 214}, corner(edge(220, 3), 218)}, 340, 4, {{150, 342}})), col);
            cut.stripe(mirrored({{edge(218, 1), 218}, {132, 216}, {150, 224}}), 4, trim);
            cut.stripe(mirrored({{edge(336, 3), 336}, {150, 338}}), 5, trim);
            break;
        case 11:  // a turtleneck sweater cut short, long sleeves, ribbed
            cut.pair(sleeveTo(370, 5), darker(col, 0.04));
            cut.stripes({{68, 364}, {90, 368}}, 7, shade);
            cut.piece(mirrored(top({{150, 168}, corner(136, 168), {134, 186}, {118, 189}, {104, 196}, {97, 212}}, 264, 6, {{150, 266}})), col);
            cut.stripe(mirrored({{edge(258, 5), 258}, {150, 260}}), 7, shade);
            for (double y : {174.0, 182.0}) cut.stripe({{136, y}, {164, y}}, 2.4, shade);
            cut.stripe(mirrored({{edge(232, 4) + 4, 232}, {150, 236}}), 4, trim);
            break;
        case 12: {  // a hoodie to the hips, its hood up with a drawstring, a pocket in front
            cut.pair(sleeveTo(244, 5), darker(col, 0.04));
            cut.piece(mirrored(top(round, 336, 5, {{150, 338}})), col);
            const Pts hood = {corner(150, 0), {116, 2}, {86, 22}, {72, 62}, {68, 110}, {76, 156}, {96, 186}, corner(126, 196), {132, 180}, {114, 158},
                              {96, 136}, {84, 102}, {84, 64}, {96, 34}, {120, 16}, corner(150, 12)};
            cut.pair(hood, darker(col, 0.04));
            cut.stripes({{128, 186}, {112, 160}, {94, 138}, {82, 104}, {82, 66}, {94, 34}, {120, 16}, {150, 12}}, 4, shade);
            cut.stripes({{138, 200}, {136, 236}}, 3, trim);
            cut.piece({corner(124, 290), corner(176, 290), corner(186, 326), corner(114, 326)}, darker(col, 0.06));
            cut.stripe(mirrored({{edge(332, 4), 332}, {150, 334}}), 6, trim);
            break;
        }
        case 13: {  // a handkerchief top draped in a cowl at the neck, its hem short in front and falling in points at the sides
            const Pts hem = {corner(edge(362, 12), 378), {edge(348, 2) + 10, 350}, {124, 330}, {150, 326}};
            cut.piece(mirrored(top({{150, 206}, {136, 200}, corner(122, 189), {104, 196}, {97, 212}}, 340, 5, hem)), col);
            for (const double d : {0.0, 12.0}) cut.stripe({{126, 200 + d * 0.6}, {150, 218 + d}, {174, 200 + d * 0.6}}, 2.2, shade);
            Pts border = hem;
            for (auto it = hem.rbegin() + 1; it != hem.rend(); ++it) border.push_back({2 * kCx - it->x, it->y, it->sharp});
            cut.stripe(border, 4, trim);
            cut.stripes({{edge(344, 6), 340}, {edge(356, 10) + 4, 366}}, 2, shade);
            break;
        }
        case 14:  // a tube top, and long sleeves worn apart from it from the elbows
            cut.pair({{88, 280}, {82, 284}, {78, 310}, {74, 340}, corner(70, 368), corner(88, 372), {92, 330}, {96, 300}, {98, 284}}, darker(col, 0.04));
            cut.stripes({{80, 286}, {98, 288}}, 5, trim);
            cut.stripes({{70, 362}, {88, 366}}, 6, trim);
            cut.piece(mirrored(top(strapless, 296, 3, {{150, 298}})), col);
            for (double y : {236.0, 252.0, 268.0, 284.0}) cut.stripe(mirrored({{edge(y, 2) + 2, y}, {150, y + 2}}), 2.4, shade);
            cut.stripe(mirrored({{edge(224, 2), 224}, {134, 222}, {150, 228}}), 5, trim);
            break;
        case 15:  // a little bra top, its straps crossed over the chest to the neck
            for (int side = 0; side < 2; ++side) {
                const double sx = side ? -1 : 1;
                s.push_back(blob({{150 + sx * 30, 226}, {150 + sx * 22, 222}, {150 - sx * 8, 190}, corner(150 - sx * 14, 182), corner(150 - sx * 20, 188),
                                  {150 + sx * 12, 226}},
                                 trim, knot, 1.4));
            }
            cut.piece(mirrored(top({{150, 236}, {136, 222}, corner(edge(224, 3), 224)}, 262, 3, {{150, 266}})), col);
            cut.stripe(mirrored({{edge(260, 2), 260}, {150, 264}}), 5, trim);
            s.push_back(disc(150, 238, 6, trim, knot));
            break;
        case 16:  // a batwing top: its sleeves cut wide from the waist, narrowing to the wrists
            cut.piece(mirrored({{150, 194}, {138, 188}, {120, 189}, {100, 196}, {80, 220}, {66, 270}, {62, 330}, corner(66, 370), corner(88, 372),
                            {96, 340}, {edge(300, 2) - 2, 300}, corner(edge(306, 2), 312), {150, 316}}),
                  col);
            cut.stripes({{66, 364}, {88, 366}}, 7, trim);
            cut.stripe(mirrored({{edge(306, 1), 310}, {150, 314}}), 6, trim);
            cut.stripes({{86, 232}, {100, 290}}, 3, shade);
            break;
        case 17:  // a wrap top crossed to the right, tied at the waist, its ties hanging
            cut.piece(mirrored(top(round, 304, 3, {{150, 306}})), darker(col, 0.06));
            cut.piece({{140, 188}, {120, 189}, {104, 196}, {97, 212}, {edge(262, 3), 262}, corner(edge(304, 3), 304), corner(188, 304), {170, 262},
                   {154, 226}, corner(140, 192)},
                  col);
            cut.stripe({{140, 192}, {154, 226}, {170, 262}, {186, 302}}, 5, trim);
            s.push_back(blob({{186, 300}, {194, 306}, {202, 360}, corner(208, 396), corner(196, 396), {190, 340}}, trim, knot, 1.4));
            s.push_back(blob({{184, 300}, {176, 306}, {170, 350}, corner(168, 388), corner(180, 386), {182, 340}}, trim, knot, 1.4));
            s.push_back(disc(186, 300, 7, trim, knot));
            break;
        case 18:  // short in front and long behind, the back falling at the sides to the thighs
            cut.pair({{edge(262, 3), 262}, {edge(300, 6), 300}, {edge(340, 10), 340}, corner(edge(400, 10), 420), corner(edge(400, -12), 424), {edge(340, -8), 330}},
                 darker(col, 0.08));
            cut.stripes({{edge(400, 9), 416}, {edge(400, -11), 420}}, 6, trim);
            cut.piece(mirrored(top({{150, 226}, {136, 212}, corner(124, 192), {108, 214}}, 296, 3, {{132, 304}, {150, 306}})), col);
            cut.stripe(mirrored({{150, 226}, {136, 212}, {124, 194}}), 4, trim);
            cut.stripe(mirrored({{edge(294, 2), 294}, {132, 302}, {150, 304}}), 5, trim);
            break;
        case 19:  // one long sleeve on the right, the left shoulder bare, a bow at the bare side
            cut.piece(flipped(sleeveTo(370, 4)), darker(col, 0.04));
            cut.stripe({{212, 364}, {232, 368}}, 7, trim);
            cut.piece({{150, 226}, {134, 220}, corner(edge(222, 3), 222), {edge(262, 3), 262}, corner(edge(304, 3), 304), corner(300 - edge(304, 3), 304),
                   {300 - edge(262, 3), 262}, {203, 212}, {196, 196}, {180, 189}, {164, 192}},
                  col);
            cut.stripe({{edge(224, 2), 224}, {134, 222}, {150, 228}, {164, 194}}, 5, trim);
            bowKnot(s, 114, 226, 22, 14, trim, knot);
            cut.stripe({{edge(302, 2), 302}, {300 - edge(302, 2), 302}}, 5, trim);
            break;
        case 20:  // a button-down shirt, its collar and long sleeves, its tails curved long
            cut.pair(sleeveTo(370, 4), darker(col, 0.04));
            cut.stripes({{68, 364}, {90, 368}}, 7, trim);
            cut.piece(mirrored(top({{150, 200}, {140, 188}, {120, 189}, {104, 196}, {97, 212}}, 336, 4, {{edge(360, 4), 356}, {130, 376}, {150, 380}})), col);
            cut.pair({corner(149, 202), {140, 186}, corner(120, 190), corner(132, 220)}, lighter(col, 0.06));
            for (double y = 226; y < 370; y += 24) s.push_back(disc(150, y, 3.5, trim, knot));
            break;
        default:  // a top cut away at the midriff: a bra top and a band apart below it, joined by a ring
            cut.piece(mirrored(top({{150, 226}, {132, 210}, corner(edge(214, 3), 212)}, 250, 3, {{130, 254}, {150, 248}})), col);
            cut.stripes({{122, 190}, {124, 212}}, 5, col);
            cut.piece(mirrored({{150, 276}, corner(edge(276, 3), 276), corner(edge(306, 3), 306), {150, 308}}), col);
            cut.stripe(mirrored({{edge(304, 2), 304}, {150, 306}}), 5, trim);
            cut.stripe({{150, 248}, {150, 276}}, 5, trim);
            s.push_back(withLine(ellipse(143, 255, 14, 14, 0, false), kGold, 3));
            cut.stripe(mirrored({{edge(214, 1), 214}, {132, 212}, {150, 228}}), 4, trim);
            break;
    }
    return s;
}

// Design k of the second layer, each its own garment: a bolero, a long
// cardigan, a blazer, a waistcoat, a shrug, a sailor's jacket, a riding jacket
// with tails, a kimono jacket, a pinafore apron, a peplum jacket, a mandarin
// tunic, a cardigan tied at the throat, a hussar's jacket, a long vest, a hooded
// bolero, a jacket with great puffed sleeves, a cropped jacket with one sleeve,
// braces on a laced belt, a wrap cardigan and a bolero with trumpet sleeves.
// Their trims, linings and buttons show in bold shades of the cloth or in an
// accent, so a pale one keeps its cut in its tile.
Shapes jacket(int k, std::uint32_t col) {
    const std::uint32_t trim = trimOf(col, k), knot = darker(trim, 0.4), shade = darker(col, 0.22);
    Shapes s;
    const Cutting cut{s, 1.8};
    auto buttons = [&](double x, double y0, double y1, double step, double r = 4.5) {
        for (double y = y0; y <= y1; y += step) s.push_back(disc(x, y, r, trim, knot));
    };
    // the left front from the shoulder down the side to the hem at y1, in to x1 there and up its front edge `front`
    auto front = [&](double y1, double ease, double x1, const Pts& frontEdge) {
        Pts p = {{140, 186}, {120, 189}, {104, 196}, {96, 210}};
        for (double y = 236; y < y1 - 10; y += 30) p.push_back({edge(y, ease), y});
        p.push_back(corner(edge(y1, ease), y1));
        p.push_back(corner(x1, y1 + 2));
        p.insert(p.end(), frontEdge.begin(), frontEdge.end());
        return p;
    };
    switch (k % 20) {
        case 0:  // a bolero above the bust, collared and fastened at the throat, its fronts curved away, puffed sleeves
            cut.pair(sleeveTo(236, 6, 10), lighter(col, 0.06));
            cut.pair({{140, 186}, {120, 189}, {104, 196}, {96, 212}, corner(98, 238), {114, 242}, {126, 232}, {132, 214}, corner(144, 200)}, col);
            cut.stripes({{100, 236}, {114, 240}, {126, 230}, {132, 212}, {143, 201}}, 4, trim);
            cut.stripes({{80, 230}, {94, 238}}, 4, trim);
            cut.pair({corner(149, 194), {140, 184}, {124, 186}, {116, 196}, {124, 206}, corner(146, 204)}, lighter(col, 0.08));
            s.push_back(disc(150, 198, 5, trim, knot));
            break;
        case 1:  // a long cardigan hanging open to the thighs, its sleeves to the wrists, pockets
            cut.pair(sleeveTo(370, 4), darker(col, 0.04));
            cut.stripes({{68, 364}, {90, 368}}, 7, shade);
            cut.pair(front(420, 8, 124, {{126, 330}, {130, 250}, corner(138, 190)}), col);
            cut.stripes({{138, 192}, {130, 250}, {126, 330}, {123, 418}}, 5, shade);
            cut.pair({corner(102, 356), corner(122, 356), corner(121, 386), corner(103, 386)}, darker(col, 0.08));
            cut.stripes({{104, 358}, {120, 358}}, 4, trim);
            break;
        case 2:  // a long blazer, notched lapels, one button, cut away below it, sleeves to the forearm
            cut.pair(sleeveTo(320, 4), darker(col, 0.04));
            cut.stripes({{74, 316}, {94, 318}}, 6, shade);
            cut.pair(front(384, 8, 112, {{132, 330}, corner(148, 290), {140, 250}, corner(132, 194)}), col);
            cut.pair({corner(134, 188), corner(120, 190), corner(114, 206), corner(122, 212), corner(118, 222), corner(146, 286), corner(140, 250)}, shade);
            s.push_back(disc(150, 292, 5, trim, knot));
            cut.stripes({{106, 340}, {124, 338}}, 4, trim);
            break;
        case 3:  // a waistcoat cut narrow at the shoulders, buttoned to a collar, two points below the waist
            cut.piece(mirrored({{150, 188}, {138, 186}, corner(124, 190), {118, 214}, {110, 238}, {edge(270, 4), 270}, corner(edge(306, 4), 308), corner(126, 350),
                            corner(150, 330)}),
                  col);
            cut.pair({corner(148, 196), corner(138, 184), corner(126, 192), corner(140, 216)}, lighter(col, 0.06));
            buttons(150, 228, 306, 13, 3.5);
            cut.stripes({{126, 194}, {118, 214}, {110, 238}, {edge(270, 2), 270}}, 4, trim);
            cut.stripes({{110, 284}, {126, 282}}, 4, shade);
            break;
        case 4:  // a shrug: sleeves to the elbows joined by a band across the shoulders
            cut.pair(sleeveTo(300, 5), col);
            cut.pair({{150, 190}, {132, 190}, {112, 194}, {98, 200}, corner(98, 222), {114, 214}, {134, 206}, {150, 204}}, col);
            cut.stripes({{76, 296}, {98, 298}}, 7, trim);
            cut.stripes({{100, 218}, {114, 211}, {134, 203}, {150, 201}}, 4, trim);
            break;
        case 5:  // a sailor's jacket cut short, its square collar and a scarf knotted long below it
            cut.pair(sleeveTo(250, 5, 4), darker(col, 0.04));
            cut.stripes({{80, 246}, {100, 248}}, 5, trim);
            cut.pair(front(262, 6, 142, {{144, 258}, corner(150, 252), corner(140, 192)}), col);
            cut.pair({corner(150, 252), {142, 226}, {136, 200}, corner(138, 186), {118, 188}, {104, 194}, corner(96, 204), corner(100, 236), {120, 240},
                  corner(138, 250)},
                 lighter(col, 0.05));
            cut.stripes({{146, 244}, {137, 220}, {132, 198}}, 3, trim);
            cut.stripes({{102, 230}, {120, 234}, {138, 246}}, 3, trim);
            cut.pair({{150, 250}, {144, 254}, {136, 300}, corner(130, 336), corner(146, 332), {150, 258}}, trim);
            s.push_back(disc(150, 252, 8, trim, knot));
            break;
        case 6:  // a riding jacket cut away at the waist, long tails behind, puffed sleeves
            cut.pair({{edge(276, 4), 276}, {edge(296, 6), 296}, {98, 340}, {94, 400}, corner(96, 446), corner(112, 440), {112, 380}, {116, 320},
                  {edge(290, -6), 290}},
                 darker(col, 0.08));
            cut.pair(sleeveTo(232, 6, 8), lighter(col, 0.05));
            cut.pair(front(296, 5, 118, {{134, 282}, corner(146, 244), corner(140, 192)}), col);
            cut.stripes({{140, 194}, {146, 242}, {134, 280}, {118, 296}}, 4, trim);
            buttons(138, 222, 250, 14, 3.5);
            buttons(162, 222, 250, 14, 3.5);
            break;
        case 7:  // a kimono jacket, its long sleeves hanging to the knees, a sash at the waist
            cut.pair({{112, 194}, {96, 194}, {82, 206}, {70, 228}, corner(58, 250), {58, 420}, corner(64, 462), corner(96, 462), {98, 400}, {98, 290}, {108, 240}},
                 darker(col, 0.04));
            cut.stripes({{60, 456}, {96, 458}}, 6, trim);
            cut.pair(front(350, 6, 128, {{130, 300}, {134, 240}, corner(140, 190)}), col);
            cut.stripes({{141, 188}, {134, 240}, {130, 300}, {128, 348}}, 7, trim);
            cut.piece(mirrored({{150, 292}, corner(edge(292, 8), 290), corner(edge(318, 8), 318), {150, 320}}), trim);
            s.push_back(disc(150, 306, 8, lighter(trim, 0.2), knot));
            break;
        case 8:  // a pinafore apron: a bib on ruffled straps, its skirt to the thighs
            cut.pair({{126, 196}, {114, 190}, {100, 196}, {94, 212}, corner(102, 222), {112, 214}, {124, 214}}, lighter(col, 0.06));
            cut.pair({corner(130, 192), corner(122, 194), corner(124, 300), corner(136, 300), corner(134, 224)}, col);
            cut.piece({corner(126, 224), corner(174, 224), corner(176, 300), corner(124, 300)}, col);
            cut.piece(mirrored({{150, 296}, corner(118, 296), {108, 360}, corner(100, 420), {124, 430}, {150, 432}}), col);
            cut.stripe({{102, 414}, {124, 424}, {150, 426}, {176, 424}, {198, 414}}, 7, trim);
            cut.piece({corner(edge(292, 4), 290), corner(300 - edge(292, 4), 290), corner(300 - edge(312, 4), 312), corner(edge(312, 4), 312)}, darker(col, 0.06));
            cut.stripe({{128, 230}, {172, 230}}, 4, trim);
            s.push_back(disc(150, 256, 7, trim, knot));
            break;
        case 9:  // a peplum jacket buttoned shut, flaring wide at the waist, capped sleeves
            cut.pair({{112, 194}, {98, 192}, {86, 204}, {84, 222}, corner(94, 230), {106, 220}}, darker(col, 0.04));
            cut.piece(mirrored({{150, 186}, {138, 186}, {120, 189}, {104, 196}, {97, 212}, {edge(250, 4), 250}, {edge(300, 3), 300}, corner(edge(306, 44), 344),
                            {120, 334}, {150, 340}}),
                  col);
            cut.stripe(mirrored({{edge(302, 3), 302}, {150, 306}}), 5, trim);
            cut.stripe(mirrored({{edge(306, 42), 340}, {120, 330}, {150, 336}}), 5, trim);
            buttons(150, 214, 290, 18);
            cut.stripe({{140, 188}, {150, 196}, {160, 188}}, 4, trim);
            break;
        case 10:  // a mandarin tunic to the thighs: a stand collar, closed across to the right, wide sleeves, slits at the sides
            cut.pair(sleeveTo(290, 5, 16), darker(col, 0.04));
            cut.piece(mirrored({{150, 178}, {138, 178}, {136, 188}, {120, 189}, {104, 196}, {96, 212}, {edge(262, 6), 262}, {edge(310, 6), 310},
                            corner(edge(330, 6), 330), corner(edge(330, -14), 350), corner(edge(380, -12), 424), {150, 428}}),
                  col);
            cut.piece({corner(136, 176), corner(164, 176), corner(165, 190), corner(135, 190)}, lighter(col, 0.05));
            cut.stripe({{138, 194}, {150, 206}, {176, 214}, {182, 420}}, 4, trim);
            for (double y : {222.0, 262.0, 302.0}) bar(s, 172, y, 192, y, 3, kGold, darker(kGold, 0.4));
            cut.stripes({{62, 286}, {98, 290}}, 5, trim);
            break;
        case 11:  // a cardigan tied with a bow at the throat, its fronts falling apart below, long sleeves
            cut.pair(sleeveTo(368, 4), col);
            cut.stripes({{68, 362}, {88, 366}}, 7, trim);
            cut.pair(front(310, 6, 110, {{116, 290}, {132, 240}, corner(146, 200), corner(140, 190)}), col);
            cut.stripes({{edge(306, 5), 306}, {110, 308}}, 6, trim);
            cut.stripes({{146, 202}, {132, 240}, {116, 290}, {111, 306}}, 4, trim);
            bowKnot(s, 150, 198, 24, 14, trim, knot);
            break;
        case 12:  // a hussar's jacket: frogged across, epaulettes, sleeves to the wrists
            cut.pair(sleeveTo(368, 3), darker(col, 0.04));
            cut.stripes({{68, 362}, {88, 366}}, 6, kGold);
            cut.piece(mirrored({{150, 186}, {138, 186}, {120, 189}, {104, 196}, {97, 212}, {edge(262, 5), 262}, corner(edge(324, 5), 324), {150, 330}}), col);
            cut.pair({corner(126, 188), corner(100, 192), corner(92, 208), corner(112, 210)}, kGold);
            for (double y : {220.0, 240.0, 260.0, 280.0, 300.0}) bar(s, 126, y, 174, y, 3, kGold, darker(kGold, 0.4));
            break;
        case 13:  // a long vest open to the knees, no sleeves
            cut.pair({{140, 186}, {122, 189}, {108, 196}, corner(104, 214), {108, 232}, {edge(270, 6), 270}, {edge(350, 8), 350}, {98, 420},
                  corner(96, 480), corner(124, 482), {126, 400}, {128, 300}, {132, 240}, corner(140, 190)},
                 col);
            cut.stripes({{140, 190}, {132, 240}, {128, 300}, {126, 400}, {124, 480}}, 5, trim);
            cut.stripes({{98, 474}, {124, 476}}, 6, trim);
            break;
        case 14: {  // a hooded bolero, the hood up with cat's ears
            cut.pair(sleeveTo(244, 5), darker(col, 0.04));
            cut.pair({{140, 186}, {120, 189}, {104, 196}, {96, 212}, corner(100, 246), corner(136, 250), {134, 220}, corner(140, 192)}, col);
            const Pts hood = {corner(150, -2), {116, 0}, {86, 20}, {72, 60}, {68, 110}, {76, 156}, {96, 186}, corner(126, 196), {132, 180}, {114, 158},
                              {96, 136}, {84, 102}, {84, 64}, {96, 34}, {120, 16}, corner(150, 12)};
            cut.pair({corner(96, 20), corner(88, -20), corner(120, 2)}, col);
            cut.pair({corner(98, 14), corner(93, -8), corner(112, 4)}, trim);
            cut.pair(hood, col);
            cut.stripes({{128, 186}, {112, 160}, {94, 138}, {82, 104}, {82, 66}, {94, 34}, {120, 16}, {150, 12}}, 5, trim);
            cut.stripes({{102, 244}, {136, 248}}, 5, trim);
            break;
        }
        case 15:  // great puffed sleeves narrowing to the wrist, a short jacket fitted to a point
            cut.pair({{116, 194}, {96, 180}, {66, 192}, {56, 226}, {64, 262}, {78, 296}, {74, 340}, corner(68, 370), corner(88, 374), {92, 320},
                  {100, 262}, {108, 226}},
                 lighter(col, 0.05));
            cut.stripes({{70, 364}, {88, 368}}, 6, trim);
            cut.stripes({{62, 246}, {80, 262}, {98, 258}}, 4, shade);
            cut.piece(mirrored({{150, 186}, {138, 186}, {120, 189}, {104, 196}, {97, 212}, {edge(240, 4), 240}, corner(edge(262, 4), 262), corner(150, 284)}), col);
            cut.stripe(mirrored({{edge(260, 3), 260}, {150, 280}}), 4, trim);
            buttons(150, 214, 262, 16, 3.5);
            break;
        case 16:  // a cropped jacket over the left shoulder only, one long sleeve, closed at the right side
            cut.piece(sleeveTo(368, 4), darker(col, 0.04));
            cut.stripe({{68, 362}, {88, 366}}, 7, trim);
            cut.piece({{150, 196}, {136, 187}, {120, 189}, {104, 196}, {96, 212}, {edge(240, 6), 240}, corner(edge(276, 6), 276), corner(300 - edge(276, 6), 276),
                   {300 - edge(240, 6), 240}, corner(300 - edge(222, 4), 222), {176, 214}},
                  col);
            cut.stripe({{138, 188}, {150, 196}, {176, 214}, {300 - edge(222, 2), 222}}, 5, trim);
            cut.stripe({{edge(272, 4), 272}, {300 - edge(272, 4), 272}}, 5, trim);
            for (double y : {236.0, 254.0}) s.push_back(disc(190, y, 4, trim, knot));
            break;
        case 17:  // braces on a wide belt laced at the high waist
            cut.pair({corner(126, 186), corner(136, 188), corner(140, 262), corner(130, 262)}, col);
            cut.piece(mirrored({{150, 258}, corner(edge(258, 4), 258), {edge(284, 4), 284}, corner(edge(312, 4), 312), {150, 316}}), col);
            for (double y : {266.0, 282.0, 298.0}) cut.stripe({{142, y}, {158, y + 10}}, 3, trim), cut.stripe({{158, y}, {142, y + 10}}, 3, trim);
            cut.stripe(mirrored({{edge(262, 2), 262}, {150, 262}}), 4, trim);
            cut.stripe(mirrored({{edge(310, 2), 310}, {150, 312}}), 4, trim);
            for (double x : {133.0, 167.0}) s.push_back(disc(x, 256, 5, kGold, darker(kGold, 0.4)));
            break;
        case 18:  // a wrap cardigan crossed to the right, tied at the side, its ties hanging
            cut.pair(sleeveTo(300, 4), darker(col, 0.04));
            cut.piece({{140, 186}, {120, 189}, {104, 196}, {96, 212}, {edge(262, 6), 262}, corner(edge(316, 6), 316), corner(190, 318), {168, 272},
                   {150, 238}, corner(140, 192)},
                  darker(col, 0.06));
            cut.piece({{160, 186}, {180, 189}, {196, 196}, {204, 212}, {300 - edge(262, 6), 262}, corner(300 - edge(316, 6), 316), corner(112, 318),
                   {128, 270}, {146, 226}, corner(160, 192)},
                  col);
            cut.stripe({{160, 192}, {146, 226}, {128, 270}, {112, 316}}, 5, trim);
            s.push_back(blob({{186, 300}, {194, 304}, {200, 360}, corner(196, 410), corner(186, 404), {188, 340}}, trim, knot, 1.4));
            s.push_back(blob({{188, 300}, {198, 300}, {222, 350}, corner(230, 396), corner(220, 398), {204, 336}}, trim, knot, 1.4));
            s.push_back(disc(190, 300, 6, trim, knot));
            cut.stripes({{74, 296}, {96, 298}}, 6, trim);
            break;
        default:  // a bolero cut short, its sleeves flaring wide from the elbow to the wrist
            cut.pair({{112, 196}, {98, 194}, {86, 208}, {80, 240}, {78, 290}, {66, 330}, corner(46, 376), corner(96, 380), {94, 330}, {96, 290}, {102, 246},
                  {108, 224}},
                 darker(col, 0.04));
            cut.stripes({{48, 372}, {94, 376}}, 6, trim);
            cut.stripes({{79, 292}, {96, 292}}, 4, trim);
            cut.pair({{140, 186}, {120, 189}, {104, 196}, {96, 212}, corner(100, 246), corner(138, 250), {136, 220}, corner(140, 192)}, col);
            cut.stripes({{102, 244}, {137, 248}}, 5, trim);
            break;
    }
    return s;
}

// Design k of the corsets, each its own cut: an underbust corset pointed at the
// busk, an overbust on straps, a waist cincher tied with a bow, one laced open
// down the front, a peplum corset, one on garters, a stomacher to a long point,
// a halter corset, a bustier with puffs off the shoulders, a basque in tabs, one
// edged in a standing ruffle, a belt with ribbons crossed up over the chest, a
// one-shouldered corset, an hourglass pinched hard and a corset over a short
// frilled skirt. The boning, lacing and edges are drawn in bold shades of the
// cloth or an accent, so a pale corset keeps its cut in its tile.
Shapes corset(int k, std::uint32_t col) {
    const std::uint32_t trim = trimOf(col, k), knot = darker(trim, 0.4), shade = darker(col, 0.25);
    Shapes s;
    const Cutting cut{s, 1.8};
    // the left half of a corset's body from its top at the side (y0) down the
    // side, pinched at the waist, to y1 at the side; `top` is its top edge from the
    // middle out, `hem` its lower edge from the side in to the middle
    auto body = [&](double y0, double y1, double pinch, const Pts& top, const Pts& hem) {
        Pts p = top;
        p.push_back({edge(y0, 2), y0});
        const double ym = std::clamp(302.0, y0 + 10, y1 - 10);
        p.push_back({edge(ym, pinch), ym});
        p.push_back(corner(edge(y1, 2), y1));
        p.insert(p.end(), hem.begin(), hem.end());
        return p;
    };
    // lacing across a gap from x0 to x1 down from y0 to y1
    auto lacing = [&](double x0, double x1, double y0, double y1) {
        for (double y = y0; y + 10 <= y1; y += 13) {
            cut.stripe({{x0, y}, {x1, y + 10}}, 2.6, trim);
            cut.stripe({{x1, y}, {x0, y + 10}}, 2.6, trim);
        }
    };
    auto boning = [&](double y0, double y1) {
        for (double x : {126.0, 174.0}) cut.stripe({{x, y0}, {x, y1}}, 2.6, shade);
    };
    switch (k % 15) {
        case 0:  // an underbust corset, its busk pointed at both ends
            cut.piece(mirrored(body(258, 330, 0, {corner(150, 226), {132, 250}}, {corner(128, 336), corner(150, 366)})), col);
            boning(262, 328);
            lacing(144, 156, 240, 350);
            cut.stripe(mirrored({{edge(258, 1), 258}, {132, 250}, {150, 228}}), 4, trim);
            cut.stripe(mirrored({{edge(330, 1), 330}, {128, 336}, {150, 362}}), 4, trim);
            break;
        case 1:  // a sweetheart corset over a chemise's full sleeves, gathered at the wrists
            cut.pair({{112, 200}, {96, 198}, {84, 214}, {76, 250}, {70, 300}, {66, 340}, corner(68, 362), corner(88, 366), {94, 340}, {98, 290},
                  {102, 246}, {108, 224}},
                 lighter(col, 0.1));
            cut.stripes({{68, 356}, {90, 360}}, 6, trim);
            cut.pair({{150, 214}, {132, 204}, {114, 202}, {104, 210}, {108, 228}, {150, 234}}, lighter(col, 0.1));
            cut.piece(mirrored(body(232, 320, 2, {corner(150, 240), {140, 228}, {124, 230}}, {{150, 324}})), col);
            cut.stripe(mirrored({{edge(232, 1), 232}, {124, 231}, {140, 229}, {150, 240}}), 4, trim);
            boning(244, 316);
            lacing(144, 156, 246, 316);
            break;
        case 2:  // a waist cincher tied in front with a great bow of its own cloth, the most of what shows
            cut.piece(mirrored(body(282, 322, 0, {corner(150, 286)}, {{150, 326}})), col);
            cut.stripe(mirrored({{edge(284, 1), 284}, {150, 288}}), 4, trim);
            cut.stripe(mirrored({{edge(320, 1), 320}, {150, 324}}), 4, trim);
            cut.pair({{148, 304}, {142, 308}, {130, 350}, corner(140, 354), {150, 310}}, col);
            bowKnot(s, 150, 302, 44, 26, col, darker(col, 0.5));
            break;
        case 3:  // laced open down the front over a wide gap
            cut.pair(body(232, 326, 2, {corner(132, 232)}, {corner(132, 330)}), col);
            for (double y = 240; y + 10 <= 324; y += 20) {
                cut.stripe({{132, y}, {168, y + 12}}, 2.4, trim);
                cut.stripe({{168, y}, {132, y + 12}}, 2.4, trim);
            }
            cut.stripes({{edge(232, 1), 232}, {132, 232}, {132, 330}}, 4, trim);
            boning(244, 320);
            break;
        case 4:  // an underbust corset, a peplum flaring from its waist
            cut.pair({{edge(300, 0), 300}, corner(edge(310, 34), 346), {120, 338}, corner(150, 344), {150, 304}}, lighter(col, 0.06));
            cut.stripe(mirrored({{edge(310, 32), 342}, {120, 334}, {150, 340}}), 4, trim);
            cut.piece(mirrored(body(250, 306, 0, {{150, 244}, {132, 250}}, {{150, 308}})), col);
            cut.stripe(mirrored({{edge(250, 1), 250}, {132, 252}, {150, 246}}), 4, trim);
            lacing(144, 156, 252, 304);
            break;
        case 5:  // a corset on garters hanging down the thighs
            for (double x : {118.0, 136.0, 164.0, 182.0}) {
                bar(s, x, 320, x + (x < 150 ? -4 : 4), 404, 6, trim, knot);
                s.push_back(disc(x + (x < 150 ? -4 : 4), 404, 6, kGold, darker(kGold, 0.4)));
            }
            cut.piece(mirrored(body(236, 324, 2, {{150, 240}, {136, 232}}, {{150, 328}})), col);
            cut.stripe(mirrored({{edge(236, 1), 236}, {136, 233}, {150, 241}}), 4, trim);
            boning(246, 320);
            lacing(144, 156, 244, 320);
            break;
        case 6:  // a stomacher falling to a long point over the skirt
            cut.piece(mirrored(body(228, 320, 2, {{150, 232}, {136, 226}}, {corner(128, 330), corner(150, 392)})), col);
            cut.stripe(mirrored({{edge(320, 1), 320}, {128, 330}, {150, 388}}), 5, trim);
            cut.stripe(mirrored({{edge(228, 1), 228}, {136, 227}, {150, 233}}), 4, trim);
            for (double y = 246; y < 370; y += 18) s.push_back(disc(150, y, 5 - (y - 246) / 60, trim, knot));
            break;
        case 7:  // a halter corset plunging to a deep V between its straps, tied at the neck
            cut.piece(mirrored({corner(150, 282), {140, 250}, {136, 214}, corner(144, 186), corner(132, 190), {124, 214}, {edge(238, 2), 240},
                            {edge(302, 2), 302}, corner(edge(324, 2), 324), {150, 328}}),
                  col);
            cut.stripe(mirrored({{150, 280}, {140, 250}, {136, 214}, {144, 188}}), 4, trim);
            bowKnot(s, 150, 186, 18, 12, trim, knot);
            boning(262, 320);
            lacing(144, 156, 290, 322);
            break;
        case 8:  // a bustier, puffs worn off the shoulders on the upper arms
            cut.pair({{110, 224}, {96, 208}, {80, 214}, {76, 238}, corner(86, 252), {104, 246}}, lighter(col, 0.06));
            cut.stripes({{78, 240}, {86, 250}, {102, 246}}, 4, trim);
            cut.piece(mirrored(body(232, 316, 2, {{150, 244}, {134, 232}, {118, 234}}, {{150, 320}})), col);
            cut.stripe(mirrored({{edge(232, 1), 232}, {118, 234}, {134, 233}, {150, 245}}), 4, trim);
            boning(248, 312);
            break;
        case 9:  // an overbust corset under a little lace shrug, its sleeves to the elbows
            cut.pair(sleeveTo(300, 4, 6), lighter(col, 0.08));
            cut.stripes({{72, 296}, {98, 298}}, 5, trim);
            cut.pair({{150, 190}, {132, 190}, {112, 194}, {98, 200}, corner(98, 222), {114, 214}, {134, 206}, {150, 204}}, lighter(col, 0.08));
            cut.stripes({{100, 218}, {114, 211}, {134, 203}, {150, 201}}, 3, shade);
            cut.piece(mirrored(body(236, 320, 2, {{150, 236}}, {corner(134, 322), corner(150, 330)})), col);
            cut.stripe(mirrored({{edge(236, 1), 236}, {150, 236}}), 4, trim);
            boning(246, 316);
            lacing(144, 156, 244, 318);
            break;
        case 10:  // a riding corset, coat tails hanging behind at the hips
            cut.pair({{edge(300, 2), 300}, {edge(330, 6), 330}, {96, 380}, corner(94, 430), corner(118, 426), {118, 380}, {edge(320, -8), 320}}, darker(col, 0.08));
            cut.stripes({{96, 424}, {118, 420}}, 5, trim);
            cut.piece(mirrored(body(234, 322, 2, {{150, 240}, {134, 232}}, {corner(136, 326), corner(150, 336)})), col);
            cut.stripe(mirrored({{edge(234, 1), 234}, {134, 233}, {150, 241}}), 4, trim);
            for (double y = 250; y < 320; y += 16) s.push_back(disc(142, y, 3.5, kGold, darker(kGold, 0.4))), s.push_back(disc(158, y, 3.5, kGold, darker(kGold, 0.4)));
            boning(246, 318);
            break;
        case 11:  // a belt at the waist, its ribbons crossed up over the chest to the shoulders
            for (int side = 0; side < 2; ++side) {
                const double sx = side ? -1 : 1;
                s.push_back(blob({{150 + sx * 30, 282}, {150 + sx * 20, 278}, {150 - sx * 24, 198}, corner(150 - sx * 32, 190), corner(150 - sx * 38, 196),
                                  {150 + sx * 8, 278}},
                                 trim, knot, 1.4));
            }
            cut.piece(mirrored(body(276, 326, 0, {corner(150, 280)}, {{150, 330}})), col);
            cut.stripe(mirrored({{edge(278, 1), 278}, {150, 282}}), 4, trim);
            cut.stripe(mirrored({{edge(324, 1), 324}, {150, 328}}), 4, trim);
            lacing(144, 156, 286, 322);
            break;
        case 12:  // one-shouldered, its top cut on a slant from the left shoulder
            cut.piece({{110, 196}, {124, 190}, {134, 196}, {150, 226}, {176, 246}, {300 - edge(250, 2), 250}, {300 - edge(302, 2), 302},
                   corner(300 - edge(324, 2), 324), {150, 328}, corner(edge(324, 2), 324), {edge(302, 2), 302}, {edge(250, 2), 250}, {106, 220}},
                  col);
            cut.stripe({{110, 198}, {124, 192}, {136, 200}, {150, 226}, {176, 246}, {300 - edge(250, 1), 250}}, 5, trim);
            boning(246, 320);
            for (double y : {250.0, 274.0, 298.0}) s.push_back(disc(150, y, 4.5, trim, knot));
            break;
        case 13:  // an hourglass pinched hard at the waist, flaring above and below
            cut.piece(mirrored(body(230, 346, -18, {{150, 232}, {124, 226}}, {corner(edge(346, 2) + 4, 352), {150, 354}})), col);
            cut.stripe(mirrored({{edge(230, 1), 230}, {124, 227}, {150, 233}}), 4, trim);
            cut.stripe(mirrored({{edge(346, 1), 346}, {edge(346, 2) + 4, 350}, {150, 352}}), 4, trim);
            cut.stripe(mirrored({{edge(302, -18), 302}, {150, 302}}), 5, trim);
            lacing(144, 156, 240, 344);
            break;
        default: {  // a corset, a sash in a shade of it knotted at its left hip, the ends hanging long
            const std::uint32_t sash = deepOf(col), sashLine = darker(sash, 0.45);
            cut.piece(mirrored(body(236, 320, 2, {{150, 240}, {132, 236}}, {{150, 324}})), col);
            cut.stripe(mirrored({{edge(236, 1), 236}, {132, 237}, {150, 241}}), 4, trim);
            cut.piece({corner(edge(296, 4), 292), {150, 298}, corner(300 - edge(296, 4), 292), corner(300 - edge(314, 4), 314), {150, 318},
                   corner(edge(314, 4), 314)},
                  sash);
            s.push_back(blob({{116, 304}, {110, 310}, {100, 360}, corner(94, 404), corner(108, 400), {116, 340}}, sash, sashLine, 1.4));
            s.push_back(blob({{118, 304}, {124, 312}, {126, 360}, corner(124, 396), corner(136, 392), {132, 330}}, darker(sash, 0.08), sashLine, 1.4));
            s.push_back(disc(116, 304, 8, lighter(sash, 0.15), sashLine));
            lacing(144, 156, 248, 288);
            boning(246, 288);
            break;
        }
    }
    return s;
}

}  // namespace art::parts::clothing
