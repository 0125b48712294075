// The tops: a bodice over the torso, a short jacket open in front, a corset at the waist.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

// The bodice's cut, one a design: its top (strapless, a halter to the neck, one
// shoulder bare, a deep V, a high neck with capped shoulders, caps apart from it
// on the arms, a sailor's collar, laced open down the front) and its hem (a wide
// peplum, a deep point, cropped short, knotted in front, a band apart from it
// under the bust, cut on a slant, in tiers, tails at the sides); its pattern
// only dresses it.
enum class Neck { Strapless, Halter, OneShoulder, DeepV, High, ColdShoulder, Sailor, Laced };
enum class Hem { Straight, Peplum, Point, Crop, Knot, Midriff, Slant, Tiers, Tails };

struct BodiceCut {
    Neck neck;
    Hem hem;
};

constexpr std::array<BodiceCut, 22> kBodices = {{
    {Neck::Strapless, Hem::Midriff}, {Neck::Halter, Hem::Knot}, {Neck::OneShoulder, Hem::Peplum}, {Neck::DeepV, Hem::Crop},
    {Neck::High, Hem::Point}, {Neck::ColdShoulder, Hem::Peplum}, {Neck::Sailor, Hem::Slant}, {Neck::Laced, Hem::Peplum},
    {Neck::Halter, Hem::Midriff}, {Neck::DeepV, Hem::Tiers}, {Neck::ColdShoulder, Hem::Crop}, {Neck::Laced, Hem::Point},
    {Neck::Strapless, Hem::Slant}, {Neck::Halter, Hem::Tails}, {Neck::DeepV, Hem::Midriff}, {Neck::ColdShoulder, Hem::Knot},
    {Neck::Sailor, Hem::Tails}, {Neck::Laced, Hem::Crop}, {Neck::Halter, Hem::Slant}, {Neck::DeepV, Hem::Slant},
    {Neck::ColdShoulder, Hem::Midriff}, {Neck::Laced, Hem::Knot},
}};

// The left half of a bodice's neckline, from the middle out to the armhole.
Pts neckline(Neck n) {
    switch (n) {
        case Neck::Halter: return {corner(150, 232), corner(142, 178), corner(132, 180), {106, 214}};
        case Neck::DeepV: return {corner(150, 262), corner(132, 192), corner(118, 190), {104, 214}};
        case Neck::Sailor: return {corner(150, 228), corner(134, 190), corner(116, 192), {104, 214}};
        case Neck::High: return {{150, 184}, {138, 183}, {118, 187}, corner(94, 193), {86, 214}, corner(96, 226), {104, 226}};
        case Neck::OneShoulder:  // the strap side; the other side is strapless
            return {corner(150, 214), corner(128, 188), corner(114, 186), {104, 214}};
        default: return {{150, 208}, corner(114, 206), {104, 216}};
    }
}

}  // namespace

Shapes bodice(const eng::Rect& band, int k, std::uint32_t col) {
    const BodiceCut cut = kBodices[static_cast<std::size_t>(k) % kBodices.size()];
    const std::uint32_t trim = trimOf(col, k), line = darker(col, 0.5);
    const double full = band.bottom();
    // the left half from the neckline down the side to the middle of the hem, at hem height y1
    auto half = [&](Neck n, Hem hm, double y1) {
        Pts left = neckline(n == Neck::ColdShoulder ? Neck::Strapless : n);
        for (double y : {246.0, 276.0, 300.0, 330.0}) {
            if (y < y1 - 10 && y > left.back().y + 8) left.push_back({edge(y, 3), y});
        }
        switch (hm) {
            case Hem::Peplum:
                left.push_back({edge(y1 - 26, 4), y1 - 26});
                left.push_back(corner(edge(y1, 36), y1 + 8));
                left.push_back({124, y1 - 2});
                left.push_back({150, y1 + 4});
                break;
            case Hem::Point:
                left.push_back(corner(edge(y1, 4), y1 - 10));
                left.push_back(corner(150, y1 + 40));
                break;
            case Hem::Knot:
                left.push_back(corner(edge(y1, 4), y1));
                left.push_back({130, y1 - 6});
                left.push_back(corner(146, y1 - 22));
                left.push_back({150, y1 - 24});
                break;
            case Hem::Tiers:
                for (double y : {y1 - 44, y1}) {
                    left.push_back(corner(edge(y - 20, 2), y - 20));
                    left.push_back(corner(edge(y, 26), y));
                }
                left.push_back({150, y1 + 4});
                break;
            case Hem::Tails:
                left.push_back(corner(edge(y1 - 20, 4), y1 - 20));
                left.push_back(corner(edge(y1, 14), y1 + 56));
                left.push_back(corner(edge(y1, -10), y1));
                left.push_back({150, y1 + 4});
                break;
            default:
                left.push_back({edge(y1 - 8, 4), y1 - 8});
                left.push_back(corner(edge(y1, 4), y1));
                left.push_back({150, y1 + 4});
                break;
        }
        return left;
    };
    double y1 = full;
    if (cut.hem == Hem::Crop) y1 = 250;
    if (cut.hem == Hem::Midriff) y1 = 244;
    if (cut.hem == Hem::Knot) y1 = 272;
    Pts left = half(cut.neck, cut.hem, y1);
    Pts right;
    if (cut.neck == Neck::OneShoulder || cut.hem == Hem::Slant) {
        right = flipped(half(cut.neck == Neck::OneShoulder ? Neck::Strapless : cut.neck, Hem::Straight, cut.hem == Hem::Slant ? 262 : y1));
        if (cut.hem == Hem::Slant) left = half(cut.neck, Hem::Straight, full + 10);
        std::reverse(right.begin(), right.end());
    }
    Shapes s;
    if (cut.neck == Neck::Sailor) {
        // the collar's square flaps over the shoulders, its tie under the V
        both(s, {corner(150, 232), corner(136, 188), corner(118, 186), corner(90, 196), corner(92, 236), corner(112, 232)},
             [col](const Pts& p) { return cloth(p, darker(col, 0.12), 1.4); });
        both(s, {corner(150, 230), {140, 236}, {132, 272}, corner(140, 274), {150, 238}}, [trim](const Pts& p) { return cloth(p, trim, 1.2); });
    }
    if (cut.neck == Neck::ColdShoulder) {
        both(s, {{106, 196}, {92, 200}, {84, 220}, {88, 238}, corner(100, 236), {104, 214}}, [col](const Pts& p) { return cloth(p, lighter(col, 0.08), 1.4); });
    }
    Pts outline = right.empty() ? mirrored(left) : left;
    if (!right.empty()) {
        // the two halves meet down the middle line
        if (std::fabs(outline.back().x - 150) < 1e-9) outline.pop_back();
        for (const Pt& p : right) {
            if (std::fabs(p.x - 150) < 1e-9 && (&p == &right.back())) continue;
            outline.push_back(p);
        }
    }
    if (cut.neck == Neck::Laced) {
        // two panels apart down the front, laced across the gap
        Pts half1 = left;
        for (Pt& p : half1) {
            if (std::fabs(p.x - 150) < 1e-9) p.x = 141;
        }
        both(s, half1, [col](const Pts& p) { return cloth(p, col); });
        for (double y = left.front().y + 8; y < y1 - 6; y += 14) {
            s.push_back(trimLine({{141, y}, {159, y + 10}}, trim, 1.8));
            s.push_back(trimLine({{159, y}, {141, y + 10}}, trim, 1.8));
        }
    } else {
        s.push_back(cloth(outline, col));
    }
    if (cut.hem == Hem::Midriff) {
        // a band under the bust, apart from the bodice
        const double b0 = 262, b1 = std::min(full, 300.0);
        s.push_back(cloth(mirrored({{150, b0}, corner(edge(b0, 3), b0), corner(edge(b1, 3), b1), {150, b1}}), darker(col, 0.06), 1.4));
    }
    if (cut.hem == Hem::Knot) {
        both(s, {{148, y1 - 20}, {142, y1 - 12}, {130, y1 + 30}, corner(138, y1 + 34), {150, y1 - 10}}, [col](const Pts& p) { return cloth(p, darker(col, 0.1), 1.2); });
        s.push_back(disc(150, y1 - 16, 8, lighter(col, 0.1), line));
    }
    // the pattern: dots, stripes or buttons, and the top's edge in the trim; all
    // of it above the hem where the hem is shortest
    const double yTop = left[0].y;
    double yEnd = y1;
    if (cut.hem == Hem::Slant) yEnd = 262;
    if (cut.hem == Hem::Knot) yEnd = y1 - 26;
    if (cut.hem == Hem::Tiers) yEnd = y1 - 64;
    const int pattern = cut.neck == Neck::Laced ? -1 : k % 3;
    if (pattern == 1) {
        for (double y = std::max(yTop, 212.0) + 14; y < yEnd - 10; y += 20) s.push_back(ellipse(146, y, 8, 8, trim, false));
    } else if (pattern == 2) {
        for (double y = std::max(yTop, 212.0) + 14; y < yEnd - 8; y += 16) {
            const double hw = kCx - edge(y, 2);
            s.push_back(trimLine({{kCx - hw, y}, {kCx + hw, y}}, withAlpha(trim, 0xb0), 3));
        }
    } else if (pattern == 0) {
        dots(s, std::max(yTop, 210.0), yEnd, 0, withAlpha(trim, 0xc0), 2.2);
    }
    s.push_back(trimLine({left[1], left[0], flipped({left[1]})[0]}, trim, 2.2));
    return s;
}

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

// Design k of the second layer, each its own garment: a bolero, a long
// cardigan, a blazer, a waistcoat, a shrug, a sailor's jacket, a riding jacket
// with tails, a kimono jacket, a pinafore, a peplum jacket, a mandarin jacket,
// a cropped cardigan, a hussar's jacket, a long vest, a hooded bolero, a jacket
// with great puffed sleeves, a jacket with fur at its collar and cuffs, a
// little vest tied with a bow, a wrap cardigan tied at the side and a spencer.
// Their trims, linings and buttons show in bold shades of the cloth or in an
// accent, so a pale one keeps its cut in its tile.
Shapes jacket(const eng::Rect& band, int k, std::uint32_t col) {
    (void)band;
    const std::uint32_t trim = trimOf(col, k), knot = darker(trim, 0.4), shade = darker(col, 0.22), gold = 0xffe8c050;
    Shapes s;
    auto piece = [&](const Pts& p, std::uint32_t c) { s.push_back(cloth(p, c, 1.8)); };
    auto pair = [&](const Pts& left, std::uint32_t c) { both(s, left, [c](const Pts& p) { return cloth(p, c, 1.8); }); };
    auto stripe = [&](const Pts& p, double w, std::uint32_t c) { s.push_back(trimLine(p, c, w)); };
    auto stripes = [&](const Pts& left, double w, std::uint32_t c) {
        stripe(left, w, c);
        stripe(flipped(left), w, c);
    };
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
            pair(sleeveTo(236, 6, 10), lighter(col, 0.06));
            pair({{140, 186}, {120, 189}, {104, 196}, {96, 212}, corner(98, 238), {114, 242}, {126, 232}, {132, 214}, corner(144, 200)}, col);
            stripes({{100, 236}, {114, 240}, {126, 230}, {132, 212}, {143, 201}}, 4, trim);
            stripes({{80, 230}, {94, 238}}, 4, trim);
            pair({corner(149, 194), {140, 184}, {124, 186}, {116, 196}, {124, 206}, corner(146, 204)}, lighter(col, 0.08));
            s.push_back(disc(150, 198, 5, trim, knot));
            break;
        case 1:  // a long cardigan hanging open to the thighs, its sleeves to the wrists, pockets
            pair(sleeveTo(370, 4), darker(col, 0.04));
            stripes({{68, 364}, {90, 368}}, 7, shade);
            pair(front(420, 8, 124, {{126, 330}, {130, 250}, corner(138, 190)}), col);
            stripes({{138, 192}, {130, 250}, {126, 330}, {123, 418}}, 5, shade);
            pair({corner(102, 356), corner(122, 356), corner(121, 386), corner(103, 386)}, darker(col, 0.08));
            stripes({{104, 358}, {120, 358}}, 4, trim);
            break;
        case 2:  // a blazer to the hips, notched lapels, one button, cut away below it, sleeves to the forearm
            pair(sleeveTo(336, 4), darker(col, 0.04));
            stripes({{72, 332}, {92, 334}}, 6, shade);
            pair(front(350, 7, 116, {{134, 318}, corner(148, 290), {140, 250}, corner(132, 194)}), col);
            pair({corner(134, 188), corner(120, 190), corner(114, 206), corner(122, 212), corner(118, 222), corner(146, 286), corner(140, 250)}, shade);
            s.push_back(disc(150, 292, 5, trim, knot));
            stripes({{106, 318}, {124, 316}}, 4, trim);
            break;
        case 3:  // a waistcoat cut narrow at the shoulders, buttoned to a collar, two points below the waist
            piece(mirrored({{150, 188}, {138, 186}, corner(124, 190), {118, 214}, {110, 238}, {edge(270, 4), 270}, corner(edge(306, 4), 308), corner(128, 334),
                            corner(150, 322)}),
                  col);
            pair({corner(148, 196), corner(138, 184), corner(126, 192), corner(140, 216)}, lighter(col, 0.06));
            buttons(150, 228, 306, 13, 3.5);
            stripes({{126, 194}, {118, 214}, {110, 238}, {edge(270, 2), 270}}, 4, trim);
            stripes({{110, 284}, {126, 282}}, 4, shade);
            break;
        case 4:  // a shrug: sleeves to the elbows joined by a band across the shoulders
            pair(sleeveTo(300, 5), col);
            pair({{150, 190}, {132, 190}, {112, 194}, {98, 200}, corner(98, 222), {114, 214}, {134, 206}, {150, 204}}, col);
            stripes({{76, 296}, {98, 298}}, 7, trim);
            stripes({{100, 218}, {114, 211}, {134, 203}, {150, 201}}, 4, trim);
            break;
        case 5:  // a sailor's jacket cut short, its square collar and a scarf knotted long below it
            pair(sleeveTo(250, 5, 4), darker(col, 0.04));
            stripes({{80, 246}, {100, 248}}, 5, trim);
            pair(front(262, 6, 142, {{144, 258}, corner(150, 252), corner(140, 192)}), col);
            pair({corner(150, 252), {142, 226}, {136, 200}, corner(138, 186), {118, 188}, {104, 194}, corner(96, 204), corner(100, 236), {120, 240},
                  corner(138, 250)},
                 lighter(col, 0.05));
            stripes({{146, 244}, {137, 220}, {132, 198}}, 3, trim);
            stripes({{102, 230}, {120, 234}, {138, 246}}, 3, trim);
            pair({{150, 250}, {144, 254}, {136, 300}, corner(130, 336), corner(146, 332), {150, 258}}, trim);
            s.push_back(disc(150, 252, 8, trim, knot));
            break;
        case 6:  // a riding jacket cut away at the waist, long tails behind, puffed sleeves
            pair({{edge(276, 4), 276}, {edge(296, 6), 296}, {98, 340}, {94, 400}, corner(96, 446), corner(112, 440), {112, 380}, {116, 320},
                  {edge(290, -6), 290}},
                 darker(col, 0.08));
            pair(sleeveTo(232, 6, 8), lighter(col, 0.05));
            pair(front(296, 5, 118, {{134, 282}, corner(146, 244), corner(140, 192)}), col);
            stripes({{140, 194}, {146, 242}, {134, 280}, {118, 296}}, 4, trim);
            buttons(138, 222, 250, 14, 3.5);
            buttons(162, 222, 250, 14, 3.5);
            break;
        case 7:  // a kimono jacket, its long sleeves hanging to the knees, a sash at the waist
            pair({{112, 194}, {96, 194}, {82, 206}, {70, 228}, corner(58, 250), {58, 420}, corner(64, 462), corner(96, 462), {98, 400}, {98, 290}, {108, 240}},
                 darker(col, 0.04));
            stripes({{60, 456}, {96, 458}}, 6, trim);
            pair(front(350, 6, 128, {{130, 300}, {134, 240}, corner(140, 190)}), col);
            stripes({{141, 188}, {134, 240}, {130, 300}, {128, 348}}, 7, trim);
            piece(mirrored({{150, 292}, corner(edge(292, 8), 290), corner(edge(318, 8), 318), {150, 320}}), trim);
            s.push_back(disc(150, 306, 8, lighter(trim, 0.2), knot));
            break;
        case 8:  // a pinafore apron: a bib on ruffled straps, its skirt to the thighs
            pair({{126, 196}, {114, 190}, {100, 196}, {94, 212}, corner(102, 222), {112, 214}, {124, 214}}, lighter(col, 0.06));
            pair({corner(130, 192), corner(122, 194), corner(124, 300), corner(136, 300), corner(134, 224)}, col);
            piece({corner(126, 224), corner(174, 224), corner(176, 300), corner(124, 300)}, col);
            piece(mirrored({{150, 296}, corner(118, 296), {108, 360}, corner(100, 420), {124, 430}, {150, 432}}), col);
            stripe({{102, 414}, {124, 424}, {150, 426}, {176, 424}, {198, 414}}, 7, trim);
            piece({corner(edge(292, 4), 290), corner(300 - edge(292, 4), 290), corner(300 - edge(312, 4), 312), corner(edge(312, 4), 312)}, darker(col, 0.06));
            stripe({{128, 230}, {172, 230}}, 4, trim);
            s.push_back(disc(150, 256, 7, trim, knot));
            break;
        case 9:  // a peplum jacket buttoned shut, flaring wide at the waist, capped sleeves
            pair({{112, 194}, {98, 192}, {86, 204}, {84, 222}, corner(94, 230), {106, 220}}, darker(col, 0.04));
            piece(mirrored({{150, 186}, {138, 186}, {120, 189}, {104, 196}, {97, 212}, {edge(250, 4), 250}, {edge(300, 3), 300}, corner(edge(306, 44), 344),
                            {120, 334}, {150, 340}}),
                  col);
            stripe(mirrored({{edge(302, 3), 302}, {150, 306}}), 5, trim);
            stripe(mirrored({{edge(306, 42), 340}, {120, 330}, {150, 336}}), 5, trim);
            buttons(150, 214, 290, 18);
            stripe({{140, 188}, {150, 196}, {160, 188}}, 4, trim);
            break;
        case 10:  // a mandarin tunic to the thighs: a stand collar, closed across to the right, wide sleeves, slits at the sides
            pair(sleeveTo(290, 5, 16), darker(col, 0.04));
            piece(mirrored({{150, 178}, {138, 178}, {136, 188}, {120, 189}, {104, 196}, {96, 212}, {edge(262, 6), 262}, {edge(310, 6), 310},
                            corner(edge(330, 6), 330), corner(edge(330, -14), 350), corner(edge(380, -12), 424), {150, 428}}),
                  col);
            piece({corner(136, 176), corner(164, 176), corner(165, 190), corner(135, 190)}, lighter(col, 0.05));
            stripe({{138, 194}, {150, 206}, {176, 214}, {182, 420}}, 4, trim);
            for (double y : {222.0, 262.0, 302.0}) bar(s, 172, y, 192, y, 3, gold, darker(gold, 0.4));
            stripes({{62, 286}, {98, 290}}, 5, trim);
            break;
        case 11:  // a cardigan tied with a bow at the throat, its fronts falling apart below, long sleeves
            pair(sleeveTo(368, 4), col);
            stripes({{68, 362}, {88, 366}}, 7, trim);
            pair(front(310, 6, 110, {{116, 290}, {132, 240}, corner(146, 200), corner(140, 190)}), col);
            stripes({{edge(306, 5), 306}, {110, 308}}, 6, trim);
            stripes({{146, 202}, {132, 240}, {116, 290}, {111, 306}}, 4, trim);
            bowKnot(s, 150, 198, 24, 14, trim, knot);
            break;
        case 12:  // a hussar's jacket: frogged across, epaulettes, sleeves to the wrists
            pair(sleeveTo(368, 3), darker(col, 0.04));
            stripes({{68, 362}, {88, 366}}, 6, gold);
            piece(mirrored({{150, 186}, {138, 186}, {120, 189}, {104, 196}, {97, 212}, {edge(262, 5), 262}, corner(edge(324, 5), 324), {150, 330}}), col);
            pair({corner(126, 188), corner(100, 192), corner(92, 208), corner(112, 210)}, gold);
            for (double y : {220.0, 240.0, 260.0, 280.0, 300.0}) bar(s, 126, y, 174, y, 3, gold, darker(gold, 0.4));
            break;
        case 13:  // a long vest open to the knees, no sleeves
            pair({{140, 186}, {122, 189}, {108, 196}, corner(104, 214), {108, 232}, {edge(270, 6), 270}, {edge(350, 8), 350}, {98, 420},
                  corner(96, 480), corner(124, 482), {126, 400}, {128, 300}, {132, 240}, corner(140, 190)},
                 col);
            stripes({{140, 190}, {132, 240}, {128, 300}, {126, 400}, {124, 480}}, 5, trim);
            stripes({{98, 474}, {124, 476}}, 6, trim);
            break;
        case 14: {  // a hooded bolero, the hood up with cat's ears
            pair(sleeveTo(244, 5), darker(col, 0.04));
            pair({{140, 186}, {120, 189}, {104, 196}, {96, 212}, corner(100, 246), corner(136, 250), {134, 220}, corner(140, 192)}, col);
            const Pts hood = {corner(150, -2), {116, 0}, {86, 20}, {72, 60}, {68, 110}, {76, 156}, {96, 186}, corner(126, 196), {132, 180}, {114, 158},
                              {96, 136}, {84, 102}, {84, 64}, {96, 34}, {120, 16}, corner(150, 12)};
            pair({corner(96, 20), corner(88, -20), corner(120, 2)}, col);
            pair({corner(98, 14), corner(93, -8), corner(112, 4)}, trim);
            pair(hood, col);
            stripes({{128, 186}, {112, 160}, {94, 138}, {82, 104}, {82, 66}, {94, 34}, {120, 16}, {150, 12}}, 5, trim);
            stripes({{102, 244}, {136, 248}}, 5, trim);
            break;
        }
        case 15:  // great puffed sleeves narrowing to the wrist, a short jacket fitted to a point
            pair({{116, 194}, {96, 180}, {66, 192}, {56, 226}, {64, 262}, {78, 296}, {74, 340}, corner(68, 370), corner(88, 374), {92, 320},
                  {100, 262}, {108, 226}},
                 lighter(col, 0.05));
            stripes({{70, 364}, {88, 368}}, 6, trim);
            stripes({{62, 246}, {80, 262}, {98, 258}}, 4, shade);
            piece(mirrored({{150, 186}, {138, 186}, {120, 189}, {104, 196}, {97, 212}, {edge(240, 4), 240}, corner(edge(262, 4), 262), corner(150, 284)}), col);
            stripe(mirrored({{edge(260, 3), 260}, {150, 280}}), 4, trim);
            buttons(150, 214, 262, 16, 3.5);
            break;
        case 16:  // a cropped jacket over the left shoulder only, one long sleeve, closed at the right side
            s.push_back(cloth(sleeveTo(368, 4), darker(col, 0.04), 1.8));
            stripe({{68, 362}, {88, 366}}, 7, trim);
            piece({{150, 196}, {136, 187}, {120, 189}, {104, 196}, {96, 212}, {edge(240, 6), 240}, corner(edge(276, 6), 276), corner(300 - edge(276, 6), 276),
                   {300 - edge(240, 6), 240}, corner(300 - edge(222, 4), 222), {176, 214}},
                  col);
            stripe({{138, 188}, {150, 196}, {176, 214}, {300 - edge(222, 2), 222}}, 5, trim);
            stripe({{edge(272, 4), 272}, {300 - edge(272, 4), 272}}, 5, trim);
            for (double y : {236.0, 254.0}) s.push_back(disc(190, y, 4, trim, knot));
            break;
        case 17:  // braces on a wide belt laced at the high waist
            pair({corner(126, 186), corner(136, 188), corner(140, 262), corner(130, 262)}, col);
            piece(mirrored({{150, 258}, corner(edge(258, 4), 258), {edge(284, 4), 284}, corner(edge(312, 4), 312), {150, 316}}), col);
            for (double y : {266.0, 282.0, 298.0}) stripe({{142, y}, {158, y + 10}}, 3, trim), stripe({{158, y}, {142, y + 10}}, 3, trim);
            stripe(mirrored({{edge(262, 2), 262}, {150, 262}}), 4, trim);
            stripe(mirrored({{edge(310, 2), 310}, {150, 312}}), 4, trim);
            for (double x : {133.0, 167.0}) s.push_back(disc(x, 256, 5, gold, darker(gold, 0.4)));
            break;
        case 18:  // a wrap cardigan crossed to the right, tied at the side, its ties hanging
            pair(sleeveTo(300, 4), darker(col, 0.04));
            piece({{140, 186}, {120, 189}, {104, 196}, {96, 212}, {edge(262, 6), 262}, corner(edge(316, 6), 316), corner(190, 318), {168, 272},
                   {150, 238}, corner(140, 192)},
                  darker(col, 0.06));
            piece({{160, 186}, {180, 189}, {196, 196}, {204, 212}, {300 - edge(262, 6), 262}, corner(300 - edge(316, 6), 316), corner(112, 318),
                   {128, 270}, {146, 226}, corner(160, 192)},
                  col);
            stripe({{160, 192}, {146, 226}, {128, 270}, {112, 316}}, 5, trim);
            s.push_back(blob({{186, 300}, {194, 304}, {200, 360}, corner(196, 410), corner(186, 404), {188, 340}}, trim, knot, 1.4));
            s.push_back(blob({{188, 300}, {198, 300}, {222, 350}, corner(230, 396), corner(220, 398), {204, 336}}, trim, knot, 1.4));
            s.push_back(disc(190, 300, 6, trim, knot));
            stripes({{74, 296}, {96, 298}}, 6, trim);
            break;
        default:  // a bolero cut short, its sleeves flaring wide from the elbow to the wrist
            pair({{112, 196}, {98, 194}, {86, 208}, {80, 240}, {78, 290}, {66, 330}, corner(46, 376), corner(96, 380), {94, 330}, {96, 290}, {102, 246},
                  {108, 224}},
                 darker(col, 0.04));
            stripes({{48, 372}, {94, 376}}, 6, trim);
            stripes({{79, 292}, {96, 292}}, 4, trim);
            pair({{140, 186}, {120, 189}, {104, 196}, {96, 212}, corner(100, 246), corner(138, 250), {136, 220}, corner(140, 192)}, col);
            stripes({{102, 244}, {137, 248}}, 5, trim);
            break;
    }
    return s;
}

namespace {

// The corset's cut, one a design: its top edge (straight, a sweetheart's two
// curves, rising to a point, dipping in the middle, scalloped), its lower edge
// (straight, a point, two points, arched, a frill flaring under it, tabs) and
// its build (a short cincher, laced open down the front, garters hanging from
// it, pinched hard at the waist).
enum class CorsetTop { Straight, Sweetheart, Point, Dip, Scallops };
enum class CorsetHem { Straight, Point, TwoPoints, Arch, Frill, Tabs };
enum class CorsetBuild { Cincher, LacedOpen, Garters, Pinched };

struct CorsetCut {
    CorsetTop top;
    CorsetHem hem;
    CorsetBuild build;
};

constexpr std::array<CorsetCut, 15> kCorsets = {{
    {CorsetTop::Point, CorsetHem::Point, CorsetBuild::Pinched}, {CorsetTop::Sweetheart, CorsetHem::Arch, CorsetBuild::LacedOpen},
    {CorsetTop::Straight, CorsetHem::Frill, CorsetBuild::Cincher}, {CorsetTop::Dip, CorsetHem::TwoPoints, CorsetBuild::Garters},
    {CorsetTop::Scallops, CorsetHem::Point, CorsetBuild::LacedOpen}, {CorsetTop::Sweetheart, CorsetHem::Tabs, CorsetBuild::Pinched},
    {CorsetTop::Point, CorsetHem::Tabs, CorsetBuild::Cincher}, {CorsetTop::Straight, CorsetHem::Arch, CorsetBuild::Cincher},
    {CorsetTop::Dip, CorsetHem::Frill, CorsetBuild::Garters}, {CorsetTop::Sweetheart, CorsetHem::Arch, CorsetBuild::Garters},
    {CorsetTop::Dip, CorsetHem::Point, CorsetBuild::Cincher}, {CorsetTop::Point, CorsetHem::Frill, CorsetBuild::Pinched},
    {CorsetTop::Dip, CorsetHem::Tabs, CorsetBuild::LacedOpen}, {CorsetTop::Straight, CorsetHem::Arch, CorsetBuild::Pinched},
    {CorsetTop::Point, CorsetHem::Tabs, CorsetBuild::Garters},
}};

}  // namespace

Shapes corset(const eng::Rect& band, int k, std::uint32_t col) {
    const CorsetCut cut = kCorsets[static_cast<std::size_t>(k) % kCorsets.size()];
    double y0 = band.y, y1 = band.bottom();
    if (cut.build == CorsetBuild::Cincher) y0 = band.y + band.h * 0.4;
    const double ym = (y0 + y1) / 2, pinch = cut.build == CorsetBuild::Pinched ? -10 : 2;
    Pts left;
    switch (cut.top) {
        case CorsetTop::Sweetheart: left = {corner(150, y0 + 14), {134, y0 - 10}, {edge(y0, 3) + 1, y0 + 2}}; break;
        case CorsetTop::Point: left = {corner(150, y0 - 26), corner(edge(y0, 3), y0 + 6)}; break;
        case CorsetTop::Dip: left = {corner(150, y0 + 26), corner(edge(y0, 3), y0 - 8)}; break;
        case CorsetTop::Scallops:
            left = {{150, y0 + 6}, {138, y0 - 6}, corner(126, y0 + 6), {114, y0 - 6}, corner(edge(y0, 3), y0 + 4)};
            break;
        default: left = {{150, y0}, corner(edge(y0, 3), y0)}; break;
    }
    left.push_back({edge(ym, pinch), ym});
    switch (cut.hem) {
        case CorsetHem::Point:
            left.push_back(corner(edge(y1, 3), y1 - 8));
            left.push_back(corner(150, y1 + 22));
            break;
        case CorsetHem::TwoPoints:
            left.push_back(corner(edge(y1, 3), y1 - 8));
            left.push_back(corner(128, y1 + 20));
            left.push_back(corner(150, y1 - 6));
            break;
        case CorsetHem::Arch:
            left.push_back(corner(edge(y1, 3), y1 + 4));
            left.push_back({130, y1 - 12});
            left.push_back({150, y1 - 16});
            break;
        case CorsetHem::Tabs:
            left.push_back(corner(edge(y1, 3), y1));
            for (int i = 0; i < 3; ++i) {
                const double xa = edge(y1, 3) + i * (150 - edge(y1, 3)) / 3, xb = xa + (150 - edge(y1, 3)) / 3;
                left.push_back(corner(xa + 2, y1 + 18));
                left.push_back(corner(xb - 2, y1 + 18));
                left.push_back(corner(xb, y1));
            }
            left.back() = {150, y1, true};
            break;
        default:
            left.push_back(corner(edge(y1, 3), y1));
            left.push_back({150, y1});
            break;
    }
    Shapes s;
    const std::uint32_t trim = k % 2 ? 0xfffaf4f0 : trimOf(col, k), line = darker(col, 0.5);
    if (cut.hem == CorsetHem::Frill) {
        Pts frill = {{150, y1 - 4}, {edge(y1, 3), y1 - 6}};
        for (int i = 0; i <= 6; ++i) frill.push_back({edge(y1, 3) - 22 + i * (150 - edge(y1, 3) + 22) / 6.0, y1 + 30 + (i % 2 ? 0 : 6)});
        s.push_back(cloth(mirrored(frill), lighter(col, 0.12), 1.3));
    }
    if (cut.build == CorsetBuild::Garters) {
        for (double x : {118.0, 182.0}) {
            bar(s, x, y1 - 4, x, y1 + 64, 4, darker(col, 0.1), line);
            s.push_back(disc(x, y1 + 64, 4, trim, line));
        }
    }
    if (cut.build == CorsetBuild::LacedOpen) {
        Pts half1 = left;
        for (Pt& p : half1) {
            if (std::fabs(p.x - 150) < 1e-9) p.x = 140;
        }
        both(s, half1, [col](const Pts& p) { return cloth(p, col); });
        for (double y = y0 + 8; y < y1 - 6; y += 12) {
            s.push_back(trimLine({{140, y}, {160, y + 9}}, trim, 1.6));
            s.push_back(trimLine({{160, y}, {140, y + 9}}, trim, 1.6));
        }
    } else {
        s.push_back(cloth(mirrored(left), col));
        // the lacing down the front
        for (double y = y0 + 10; y < y1 - 8; y += 12) {
            s.push_back(trimLine({{144, y}, {156, y + 9}}, trim, 1.6));
            s.push_back(trimLine({{156, y}, {144, y + 9}}, trim, 1.6));
        }
    }
    // boning, and the top's edge in the trim
    for (double x : {124.0, 176.0}) s.push_back(trimLine({{x, std::max(y0, 240.0) + 8}, {x, y1 - 6}}, withAlpha(darker(col, 0.3), 0x90), 1.4));
    s.push_back(trimLine({left[0], left[1], flipped({left[1]})[0]}, trim, 2.4));
    return s;
}

}  // namespace art::parts::clothing
