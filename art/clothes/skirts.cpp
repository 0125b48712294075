// The skirts: a skirt from the waist, what is worn over one, and a whole dress.
#include <algorithm>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// The cut of a skirt, one a design: an A-line edged with a ribbon, a pleated
// mini on braces, a bubble gathered at the hem under a sash, shorts, petals
// hanging from the waist, a trumpet flaring into a flounce, a hem cut high at
// one side, a tutu of tulle standing out flat, a narrow skirt with a great bow
// at the hip, a wrap skirt open at the front, a long skirt swept out to one
// side, narrow culottes, handkerchief points, a peplum over a narrow skirt, a
// skirt slung low on ties, shorts with a bib, a short skirt with long ribbons
// at its sides, harem trousers gathered at the ankle, a bubble on crossed
// braces. Down to the hips every cut covers the body with room to spare, so
// what is worn under it stays hidden there; none reaches the forearms above
// where the hands are drawn again over the skirts.
Shapes skirt(const eng::Rect& band, int k, std::uint32_t col) {
    const int cut = k % 19;
    const double y0 = band.y, h = band.h;
    const double waist = torsoHalf(y0) + 3, W = torsoHalf(std::min(y0 + 60, 380.0)) + 6;
    const std::uint32_t line = darker(col, 0.5), fold = withAlpha(darker(col, 0.32), 0xa0), trim = trimOf(col, k), shade = darker(col, 0.1);
    const std::uint32_t tint = layerOf(col, trim, 0.5), trimEdge = darker(trim, 0.4);
    // a point `half` left of the middle, `t` of the way down
    auto at = [&](double half, double t, bool sharp = false) { return Pt{kCx - half, y0 + h * t, sharp}; };
    auto rightAt = [&](double half, double t, bool sharp = false) { return Pt{kCx + half, y0 + h * t, sharp}; };
    // a ribbon along the points given on the left, and their mirror image
    auto ribbon = [&](Pts left, double w) {
        Pts p = left;
        for (auto it = left.rbegin(); it != left.rend(); ++it) {
            if (std::abs(it->x - kCx) > 0.01) p.push_back({2 * kCx - it->x, it->y, it->sharp});
        }
        return trimLine(p, trim, w);
    };
    Pts left = {{150, y0}, at(waist, 0)};
    Pts right;  // the right half, hem to waist, where the cut is not mirrored
    Shapes under, over;
    const Cutting below{under, 1.4}, above{over, 1.4};
    // cuffs and turn-ups with straight edges
    const Cutting cuffs{over, 1.2, [line](const Pts& p, std::uint32_t c, double w) { return polygon(p, c, line, w); }};
    bool folds = true, waistband = true;
    auto braces = [&](bool crossed) {
        for (double sx : {-1.0, 1.0}) {
            const double xb = kCx + sx * (waist - 12), xt = kCx + sx * (crossed ? -(waist - 16) : waist - 14);
            under.push_back(strokeThrough({{xb, y0 + 4}, {xt, y0 - 86}}, line, 9));
            under.push_back(strokeThrough({{xb, y0 + 4}, {xt, y0 - 86}}, shade, 6.5));
        }
    };
    switch (cut) {
        case 0:  // A-line, its hem curving lower in the middle, edged with a ribbon
            left.insert(left.end(), {at(W + 2, 0.14), at(W + 44, 0.94, true), at(W * 0.5, 1.06), at(0, 1.09)});
            over.push_back(ribbon({at(W + 37, 0.86), at(W * 0.5, 0.98), at(0, 1.01)}, 9));
            break;
        case 1: {  // a pleated mini on straight braces, its pleats pressed to points at the hem, a band above them
            braces(false);
            left.insert(left.end(), {at(W + 4, 0.1), at(W + 24, 0.38, true)});
            for (int i = 1; i <= 8; ++i) left.push_back(at((W + 24) * (1 - i / 8.0), i % 2 ? 0.44 : 0.38, true));
            left.back() = at(0, 0.38, true);
            for (int i = 1; i < 8; ++i) {
                const double f = i / 8.0;
                over.push_back(trimLine({{kCx - waist + 2 * waist * f, y0 + 10}, {kCx - W - 24 + 2 * (W + 24) * f, y0 + h * 0.4}}, fold, 1.3));
            }
            over.push_back(ribbon({at(W + 20, 0.3), at(0, 0.3)}, 8));
            folds = false;
            break;
        }
        case 2:  // a bubble, full at the hips and gathered in tight at the hem, a sash tied at its side
            left.insert(left.end(), {at(W + 6, 0.1), at(W + 22, 0.34), at(W + 8, 0.64), at(waist - 12, 0.86, true), at(0, 0.87)});
            over.push_back(polygon({at(waist + 1, 0.0), rightAt(waist + 1, 0.0), rightAt(W + 3, 0.1), at(W + 3, 0.1)}, trim, trimEdge, 1.2));
            bowKnot(over, kCx + W - 10, y0 + h * 0.07, 18, 14, trim, trimEdge);
            waistband = false;
            break;
        case 3:  // shorts, each leg its own, cuffed
            left.insert(left.end(), {at(W + 2, 0.22), at(W + 14, 0.62, true), at(32, 0.6, true), at(0, 0.24, true)});
            cuffs.pair({at(W + 13, 0.55), at(W + 14, 0.62, true), at(32, 0.6, true), at(33, 0.53)}, tint);
            break;
        case 4:  // rounded petals hanging from the waist, the legs seen between them
            waistband = false;
            for (int i = 0; i < 3; ++i) {
                const double x = kCx - W - 10 + (2 * W + 20) * (i + 0.5) / 3;
                below.piece({{x - 9, y0 + 4}, {x + 9, y0 + 4}, {x + 16, y0 + h * 0.4}, {x + 9, y0 + h * 0.8}, {x, y0 + h * 0.92}, {x - 9, y0 + h * 0.8},
                             {x - 16, y0 + h * 0.4}},
                            i % 2 ? lighter(col, 0.15) : col);
            }
            left = {{150, y0 - 4}, at(waist + 2, -0.03), at(W + 6, 0.1, true), at(0, 0.1)};
            folds = false;
            break;
        case 5:  // a trumpet: close down the thighs, flaring into a flounce
            left.insert(left.end(), {at(W - 2, 0.3), at(W - 4, 0.7), at(W + 2, 0.8, true), at(0, 0.8)});
            above.piece(mirrored({{150, y0 + h * 0.78}, at(W - 2, 0.78), at(W + 56, 1.0, true), at(0, 1.02)}), tint);
            over.push_back(ribbon({at(W - 1, 0.79), at(0, 0.8)}, 6));
            break;
        case 6:  // its hem cut high on the left and long on the right
            left.insert(left.end(), {at(W + 4, 0.2), at(W + 10, 0.36, true), at(0, 0.5)});
            right = {rightAt(30, 0.84), rightAt(W + 26, 1.04, true), rightAt(W + 4, 0.25), rightAt(waist, 0)};
            break;
        case 7: {  // a tutu: a basque fitted over the hips, its plate of tulle standing out flat, seen edge on
            const double out = W + 80, side = 0.3;  // the plate's edge and the height of its sides
            // the plate's underside, from its left edge to the middle, curving down to the front, pointed all along
            auto underside = [&](Pts& p, double reach, double low, double depth) {
                for (int i = 1; i <= 8; ++i) {
                    const double half = reach * (1 - i / 8.0), f = 1 - (half / reach) * (half / reach);
                    p.push_back(at(half, side + low * f + (i % 2 ? depth : 0), true));
                }
                p.back() = at(0, side + low + depth * 0.5, true);
            };
            Pts u = {{150, y0 + h * 0.22}, at(W + 2, 0.22), at(out - 6, side + 0.03, true)};
            underside(u, out - 6, 0.16, 0.07);
            below.piece(mirrored(u), tint);
            // the basque close to the hips, the plate's top seen a little from above
            left = {{150, y0}, at(waist, 0), at(W - 1, 0.12), at(W + 2, 0.2), at(out * 0.62, 0.22), at(out, side, true)};
            underside(left, out, 0.12, 0.05);
            over.push_back(polygon({at(waist + 1, -0.01), rightAt(waist + 1, -0.01), rightAt(waist + 4, 0.09), at(waist + 4, 0.09)}, trim, trimEdge, 1.2));
            bowKnot(over, kCx, y0 + h * 0.05, 22, 14, trim, trimEdge);
            folds = false;
            waistband = false;
            break;
        }
        case 8: {  // a narrow skirt with a great bow at the right hip, its tail long
            left.insert(left.end(), {at(W - 1, 0.3), at(W - 5, 0.9, true), at(0, 0.91)});
            const Pt b = rightAt(W - 4, 0.3);
            over.push_back(blob({corner(b.x, b.y), {b.x + 40, b.y - 26}, {b.x + 52, b.y - 2}, {b.x + 36, b.y + 18}}, trim, trimEdge, 1.2));
            over.push_back(blob({corner(b.x, b.y), {b.x - 24, b.y - 22}, {b.x - 30, b.y}, {b.x - 20, b.y + 16}}, trim, trimEdge, 1.2));
            over.push_back(blob({{b.x - 4, b.y + 2}, {b.x + 4, b.y + 2}, {b.x + 34, y0 + h * 0.84}, corner(b.x + 22, y0 + h * 0.9)}, trim, trimEdge, 1.2));
            over.push_back(disc(b.x, b.y, 7, lighter(trim, 0.2), trimEdge));
            waistband = false;
            break;
        }
        case 9:  // a wrap skirt, straight, open from the hem at the front
            left.insert(left.end(), {at(W + 4, 0.3), at(W + 6, 1.0, true), at(-2, 1.0, true)});
            right = {rightAt(4, 0.2, true), rightAt(W, 1.02, true), rightAt(W + 6, 1.0, true), rightAt(W + 4, 0.3), rightAt(waist, 0)};
            over.push_back(trimLine({rightAt(4, 0.2), rightAt(W, 1.0)}, trim, 3));
            break;
        case 10:  // long, swept out to the left in a train, edged with a ribbon
            left.insert(left.end(), {at(W + 2, 0.3), at(W + 20, 0.7), at(W + 90, 1.04, true), at(W + 70, 1.1), at(0, 1.1)});
            right = {rightAt(W + 8, 1.08, true), rightAt(W + 2, 0.3), rightAt(waist, 0)};
            over.push_back(trimLine({at(W + 82, 1.0), at(W + 64, 1.05), at(0, 1.05), rightAt(W + 6, 1.03)}, trim, 9));
            break;
        case 11:  // narrow culottes to the knee, the legs well apart
            left.insert(left.end(), {at(W + 2, 0.2), at(W - 4, 0.6), at(W - 14, 1.1, true), at(20, 1.1, true), at(16, 0.6), at(0, 0.3, true)});
            folds = false;
            break;
        case 12:  // handkerchief points hanging at the sides and in the middle, edged
            left.insert(left.end(), {at(W + 6, 0.2), at(W + 44, 1.02, true), at(W * 0.55, 0.42, true), at(0, 1.08, true)});
            over.push_back(ribbon({at(W + 40, 0.96, true), at(W * 0.55, 0.38, true), at(0, 1.02, true)}, 6));
            break;
        case 13:  // a peplum flaring over a narrow skirt
            left.insert(left.end(), {at(W - 1, 0.26), at(W - 3, 0.94, true), at(0, 0.95)});
            above.piece(mirrored({{150, y0 + 4}, at(waist + 1, 0.02), at(W + 2, 0.12), at(W + 40, 0.26, true), at(W * 0.5, 0.3), at(0, 0.31)}), tint);
            break;
        case 14:  // slung low on ties, dipping in front
            left = {{150, y0 + h * 0.36}, at(W * 0.5, 0.26), at(W + 2, 0.06, true), at(W + 16, 0.5), at(W + 26, 0.96, true), at(0, 1.02)};
            Cutting{under, 1.2}.pair({at(W, 0.07), at(waist - 2, -0.02), at(waist - 8, 0.02), at(W - 4, 0.12)}, trim);
            over.push_back(ribbon({at(W + 1, 0.08), at(W * 0.5, 0.29), at(0, 0.39)}, 7));
            waistband = false;
            folds = false;
            break;
        case 15:  // shorts with a bib up the chest on braces
            left.insert(left.end(), {at(W + 2, 0.22), at(W + 10, 0.5, true), at(22, 0.48, true), at(0, 0.3, true)});
            below.piece(mirrored({{150, y0 - 80}, corner(kCx - 22, y0 - 80), corner(kCx - 24, y0 + 8), {150, y0 + 8}}), col);
            under.push_back(disc(kCx - 16, y0 - 72, 4, trim, trimEdge));
            under.push_back(disc(kCx + 16, y0 - 72, 4, trim, trimEdge));
            break;
        case 16:  // short, with long ribbons hanging at its sides
            left.insert(left.end(), {at(W + 4, 0.12), at(W + 18, 0.38, true), at(0, 0.42)});
            Cutting{under, 1.3}.pair({at(W - 2, 0.1), at(W + 4, 0.12), at(W + 20, 1.1, true), at(W + 8, 1.16, true), at(W, 0.3)}, trim);
            break;
        case 17:  // harem trousers, each leg ballooning out to the knee and gathered into a cuff at the ankle
            left.insert(left.end(), {at(W + 2, 0.2), at(W + 20, 0.5), at(W + 43, 1.0), at(W + 22, 1.44), at(42, 1.72, true), at(14, 1.72, true), at(22, 1.42),
                                     at(26, 1.0), at(14, 0.5), at(0, 0.28, true)});
            cuffs.pair({at(41, 1.62), at(42, 1.72, true), at(14, 1.72, true), at(16, 1.62)}, tint);
            folds = false;
            break;
        default:  // a bubble on braces crossed over the chest
            left.insert(left.end(), {at(W + 4, 0.1), at(W + 22, 0.4), at(W + 8, 0.62, true), at(0, 0.64)});
            braces(true);
            break;
    }
    Pts outline = left;
    if (right.empty()) {
        outline = mirrored(left);
    } else {
        outline.insert(outline.end(), right.begin(), right.end());
    }
    Shapes s = under;
    s.push_back(cloth(outline, col));
    if (folds) {
        for (double t : {0.3, 0.5, 0.7}) s.push_back(trimLine({{kCx - waist + 2 * waist * t, y0 + 16}, {kCx - W + 2 * W * t, y0 + h * 0.45}}, fold, 1.3));
    }
    if (waistband) {
        s.push_back(polygon({{kCx - waist, y0}, {kCx + waist, y0}, {kCx + waist + 1, y0 + 8}, {kCx - waist - 1, y0 + 8}}, darker(col, 0.15), line, 1.2));
    }
    add(s, over);
    return s;
}

// What is worn over a skirt, one cut a design: an apron with its ties, two
// bands crossed, swags at the sides, panels open down the front, three
// ruffles stacked, a drape across one side, a band cut in points, a bow on
// each hip, a layer short in front and long behind, a ruffle under a great
// bow, tassels on a belt, a scarf knotted at the hip with coins along its
// edges, a long sash tied at the hip, a wide flared layer, tails spreading
// behind. Each covers the hips from side to side or hangs at them: none is a
// lone strip down the middle.
Shapes overskirt(const eng::Rect& band, int k, std::uint32_t col) {
    const int style = k % 15;
    const double y0 = band.y, h = band.h;
    const double waist = torsoHalf(y0) + 3, W = torsoHalf(std::min(y0 + 40, 370.0)) + 13;
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.25), shade = darker(col, 0.14), trim = trimOf(col, k);
    const std::uint32_t tint = layerOf(col, trim, 0.5), trimEdge = darker(trim, 0.4);
    auto at = [&](double half, double t, bool sharp = false) { return Pt{kCx - half, y0 + h * t, sharp}; };
    auto rightAt = [&](double half, double t, bool sharp = false) { return Pt{kCx + half, y0 + h * t, sharp}; };
    Shapes s;
    const Cutting cut{s, 1.4};
    // a hem waving `n` times from `half` left of the middle, `t` of the way down, to the middle, `depth` deep
    auto wave = [&](Pts& p, double half, double t, double depth, int n) {
        for (int i = 1; i <= 2 * n; ++i) p.push_back(at(half * (1 - i / (2.0 * n)), t + (i % 2 ? depth : 0)));
    };
    auto belt = [&](std::uint32_t c = 0) {
        s.push_back(polygon({{kCx - waist - 2, y0 - 2}, {kCx + waist + 2, y0 - 2}, {kCx + waist + 3, y0 + 8}, {kCx - waist - 3, y0 + 8}}, c ? c : darker(col, 0.15),
                            c ? trimEdge : line, 1.2));
    };
    switch (style) {
        case 0: {  // a short apron, its hem ruffled, a pocket on it, its long ties hanging at both sides
            cut.pair({at(waist - 2, 0.0), at(waist + 6, 0.0), at(W + 8, 0.96, true), at(W + 1, 0.9, true), at(W - 4, 0.98, true), at(waist - 4, 0.08)}, shade);
            Pts p = {{150, y0}, at(30, 0), at(32, 0.6, true)};
            for (int i = 1; i <= 4; ++i) p.push_back(at(32 * (1 - i / 4.0), i % 2 ? 0.72 : 0.62));
            cut.piece(mirrored(p), light);
            cut.piece({at(16, 0.22), at(-4, 0.22), at(-3, 0.42), at(6, 0.46), at(15, 0.42)}, col);
            belt();
            break;
        }
        case 1:  // two bands crossing in front, each from one hip down to the other side
            for (double sx : {-1.0, 1.0}) {
                cut.piece({corner(kCx + sx * (W - 26), y0), corner(kCx + sx * (W + 8), y0), corner(kCx - sx * (W - 14), y0 + h * 1.05),
                           corner(kCx - sx * (W + 18), y0 + h), {kCx - sx * (W - 2), y0 + h * 0.7}},
                          sx < 0 ? col : shade);
            }
            break;
        case 2:  // swags draped at the sides, the front clear
            cut.pair({at(waist, 0), at(W, 0.14), at(W + 18, 0.5), at(W + 4, 0.8, true), at(W - 14, 0.5), at(16, 0.04)}, col);
            belt(trim);
            for (const double sx : {-1.0, 1.0}) flower(s, kCx + sx * (W - 12), y0 + h * 0.12, 12, 5, trim, trimEdge);
            break;
        case 3:  // two long panels, open down the front
            cut.pair({at(waist, 0), at(W + 4, 0.3), at(W + 10, 1.1, true), at(16, 1.1, true), at(14, 0.02)}, col);
            belt();
            break;
        case 4:  // three ruffles stacked, each narrower than the one above, the middle one paler
            for (int i = 0; i < 3; ++i) {
                const double ta = i * 0.3, tb = ta + 0.36, wd = W + 18 - i * 20;
                Pts p = {{150, y0 + h * ta}, at(i == 0 ? waist + 2 : wd + 6, ta), at(wd, tb, true)};
                for (int j = 1; j <= 5; ++j) p.push_back(at(wd * (1 - j / 5.0), j % 2 ? tb + 0.06 : tb));
                cut.piece(mirrored(p), i % 2 ? light : col);
            }
            belt();
            break;
        case 5:  // a drape from the right of the waist across the left hip, hanging long on the left
            cut.piece({rightAt(waist, 0), rightAt(waist + 4, 0.2), at(10, 0.56), at(W * 0.6, 1.1), corner(kCx - W - 14, y0 + h * 1.02), at(W + 6, 0.3), at(waist, 0)}, col);
            belt();
            break;
        case 6: {  // a band cut into deep points all round
            Pts p = {{150, y0}, at(W - 2, 0), at(W + 4, 0.2, true)};
            for (int i = 1; i <= 6; ++i) p.push_back(at((W + 4) * (1 - i / 6.0), i % 2 ? 0.7 : 0.2, true));
            cut.piece(mirrored(p), light);
            belt();
            break;
        }
        case 7:  // a bow on each hip, its tails short
            for (double sx : {-1.0, 1.0}) {
                const double x = kCx + sx * (W + 4);
                cut.piece({{x - 3, y0 + h * 0.38}, {x + 3, y0 + h * 0.38}, {x + sx * 10, y0 + h * 0.86}, corner(x + sx * 2, y0 + h * 0.9)}, shade);
                bowKnot(s, x, y0 + h * 0.38, 26, 20, col, line);
            }
            belt();
            break;
        case 8: {  // cut short in front and falling long at the sides and behind, lined, its hem edged
            const Pts hem = {at(W + 18, 1.06, true), at(W - 8, 1.0), at(W - 22, 0.66), at(W * 0.45, 0.4), at(0, 0.34)};
            Pts p = {{150, y0}, at(waist, 0), at(W + 6, 0.26)};
            p.insert(p.end(), hem.begin(), hem.end());
            cut.piece(mirrored(p), col);
            cut.pair({at(W + 17, 1.04, true), at(W - 8, 0.98), at(W - 21, 0.66), at(W - 12, 0.62), at(W + 2, 0.8)}, darker(col, 0.16));
            Pts edge = hem;
            for (auto it = hem.rbegin() + 1; it != hem.rend(); ++it) edge.push_back({2 * kCx - it->x, it->y});
            cut.stripe(edge, 4, trim);
            belt(tint);
            break;
        }
        case 9: {  // a short ruffle from the waist, a great bow tied over its front, its tails falling
            Pts p = {{150, y0}, at(waist, 0), at(W + 6, 0.22), at(W + 22, 0.5, true)};
            wave(p, W + 22, 0.5, 0.08, 6);
            cut.piece(mirrored(p), light);
            belt();
            for (const double sx : {-1.0, 1.0}) ribbonTail(s, {kCx + sx * 3, y0 + 14}, {kCx + sx * 20, y0 + h * 0.9}, 12, 18, shade, line, 1.4);
            bowLoop(s, {kCx, y0 + 12}, {kCx - W + 4, y0 + 2}, 16, col, line, darker(col, 0.3), 1.6);
            bowLoop(s, {kCx, y0 + 12}, {kCx + W - 4, y0 + 2}, 16, col, line, darker(col, 0.3), 1.6);
            s.push_back(disc(kCx, y0 + 12, 9, trim, trimEdge));
            break;
        }
        case 10:  // tassels hanging on cords from a belt, long and short
            for (int i = 0; i < 4; ++i) {
                const double x = kCx - W + 4 + (2 * W - 8) * i / 3.0, yc = y0 + h * (i % 3 ? 0.62 : 0.2);
                s.push_back(trimLine({{x, y0 + 6}, {x, yc}}, line, 2.4));
                s.push_back(blob({corner(x - 3, yc), corner(x + 3, yc), {x + 10, yc + 32}, {x, yc + 36}, {x - 10, yc + 32}}, col, line, 1.2));
            }
            belt();
            break;
        case 11: {  // a scarf tied round the hips, knotted at the right hip, its point over the left thigh, coins along its edges
            const Pt tip = at(W * 0.45, 0.98, true), knot = rightAt(W - 4, 0.16);
            cut.piece({at(waist + 2, -0.02), {knot.x - 6, y0 - 2}, knot, rightAt(W * 0.5, 0.44), tip, at(W + 6, 0.4), at(W + 2, 0.12)}, col);
            for (int i = 0; i <= 6; ++i) {
                const double t = i / 6.0;
                const Pt a{kCx - W - 5 + (tip.x - kCx + W + 5) * t, y0 + h * (0.4 + 0.58 * t)};
                const Pt b{tip.x + (knot.x - 8 - tip.x) * t, tip.y + (y0 + h * 0.22 - tip.y) * t};
                s.push_back(disc(a.x, a.y + 5, 4, kGold, darker(kGold, 0.4)));
                if (i > 0 && i < 6) s.push_back(disc(b.x, b.y + 5, 4, kGold, darker(kGold, 0.4)));
            }
            for (const double dx : {-6.0, 10.0}) ribbonTail(s, knot, {knot.x + dx, knot.y + h * 0.5}, 8, 12, darker(col, 0.08), line, 1.4);
            s.push_back(disc(knot.x, knot.y, 7, lighter(col, 0.1), line));
            break;
        }
        case 12: {  // a sash tied at the left hip, its ends falling long
            const Pt b = at(W - 14, 0.24);
            s.push_back(polygon({{kCx - waist - 2, y0 - 4}, {kCx + waist + 2, y0 - 4}, {kCx + waist + 3, y0 + 12}, {kCx - waist - 3, y0 + 12}}, trim, trimEdge, 1.2));
            cut.piece({{b.x - 2, b.y}, {b.x + 8, b.y + 4}, {b.x - 4, y0 + h * 1.15}, corner(b.x - 18, y0 + h * 1.1)}, shade);
            cut.piece({{b.x - 2, b.y}, {b.x + 2, b.y + 6}, {b.x - 30, y0 + h * 0.9}, corner(b.x - 40, y0 + h * 0.84)}, shade);
            bowKnot(s, b.x, b.y, 20, 18, col, line);
            break;
        }
        case 13:  // a wide layer flaring to the knee
            cut.piece(mirrored({{150, y0}, at(waist, 0), at(W + 8, 0.3), at(W + 40, 0.96, true), at(0, 1.0)}), col);
            s.push_back(trimLine({at(W + 34, 0.88), at(0, 0.92), rightAt(W + 34, 0.88)}, trim, 8));
            belt();
            break;
        default:  // two tails spreading behind, a bow where they meet
            cut.pair({at(20, 0.02), at(30, 0.05), at(W + 30, 1.0, true), at(W + 6, 0.84, true), at(W - 14, 1.12, true), at(8, 0.06)}, darker(col, 0.06));
            belt();
            bowKnot(s, kCx, y0 + 6, 26, 16, trim, darker(trim, 0.4));
            break;
    }
    return s;
}

// A whole dress: a skirt down the band below the waist, and a bodice.
Shapes dress(const eng::Rect& band, int k, std::uint32_t col) {
    Shapes s = skirt({band.x, std::max(band.y, 300.0), band.w, std::max(40.0, band.bottom() - std::max(band.y, 300.0))}, k, col);
    add(s, bodice(k + 1, col));
    return s;
}

}  // namespace art::parts::clothing
