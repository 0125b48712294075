// What is worn under a skirt: the hem, a slip whose trimmed edge shows below
// the skirt, and the panniers, petticoats that give it volume. Each is drawn
// knowing nothing of the skirt over it, so each fits every skirt: from the
// waist over the hips it keeps to the body, inside the narrowest skirt, then
// widens below the hips and reaches below the longest skirt's hem. The hem
// lies under the panniers; below the shorter ones its edge shows too.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

// Just under the skirts' own waist, and the line where the legs part: down to
// it every skirt covers the body, and what is worn under one keeps within that.
constexpr double kTopY = 320, kHipLine = 400;

// Half the width of the hips and the legs together at height y.
double hipsHalf(double y) {
    static constexpr std::array<double, 6> ys = {394, 420, 466, 500, 522, 556}, hs = {48, 48, 45, 40, 39, 36};
    if (y <= ys[0]) return torsoHalf(y);
    for (std::size_t i = 1; i < ys.size(); ++i) {
        if (y <= ys[i]) return hs[i - 1] + (hs[i] - hs[i - 1]) * (y - ys[i - 1]) / (ys[i] - ys[i - 1]);
    }
    return hs.back();
}

// The left side of a piece worn under the skirt, from its top corner down
// over the hips to the hip line, a little off the body.
Pts hipSide() {
    return {corner(kCx - torsoHalf(kTopY) - 0.5, kTopY), {kCx - torsoHalf(350) - 1.5, 350}, {kCx - 49.5, 376}, corner(kCx - 49.5, kHipLine + 2)};
}

// The same from the middle of its top.
Pts underHips() {
    Pts p = {{kCx, kTopY}};
    for (const Pt& q : hipSide()) p.push_back(q);
    return p;
}

Pt left(double half, double y, bool sharp = false) { return {kCx - half, y, sharp}; }

// The outline's left half continued by `more`, mirrored.
Pts petticoat(const Pts& more) {
    Pts p = underHips();
    p.insert(p.end(), more.begin(), more.end());
    return mirrored(p);
}

// A hem edge from (half, y) at the left to the middle, waving `n` times between y and y + depth.
void wavyEdge(Pts& p, double half, double y, double depth, int n, bool pointed = false) {
    for (int i = 0; i <= 2 * n; ++i) {
        const double x = kCx - half + half * i / n, yy = i % 2 ? y : y + depth;
        if (x > kCx + 0.01) break;
        p.push_back({x, yy, pointed});
    }
}

// A band of cloth across the piece between two of its heights, its sides at the halves given.
eng::Shape bandAcross(double y0, double half0, double y1, double half1, std::uint32_t col, std::uint32_t line, double bulge = 4) {
    return blob({corner(kCx - half0, y0), {kCx, y0 + bulge}, corner(kCx + half0, y0), corner(kCx + half1, y1), {kCx, y1 + bulge},
                 corner(kCx - half1, y1)},
                col, line, 1.4);
}

}  // namespace

// The hem: a slip close to the body from the waist, its edge trimmed at the
// knee or below it, one trim a design: lace scallops under a ribbon, a ruffle
// flaring out wide, long points, a fringe of beads. The edge is what shows
// below a skirt, so it keeps the slip's colour; the trim's is for its bands
// and beads.
Shapes hemTrim(const eng::Rect& r, int k, std::uint32_t col) {
    const int kind = k % 4;
    // the region's foot is the longest edge's, its width the widest edge's
    const double foot = r.bottom(), wide = r.w / 2;
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.3), trim = trimOf(col, k);
    Shapes s;
    const Cutting cut{s, 1.6};
    // the slip down to the top of its edge
    auto slip = [&](double y) {
        cut.piece(petticoat({left(hipsHalf(440) + 3, 440), left(hipsHalf(y) + 4, y + 6, true), {kCx, y + 6}}), col);
    };
    switch (kind) {
        case 0: {  // lace scallops, a hole in each, under a ribbon
            const double top = foot - 62, y1 = foot - 30, half = wide * 0.48;
            slip(top);
            const int n = 6;
            const double step = 2 * half / n;
            for (int i = 0; i < n; ++i) {
                const double xa = kCx - half + i * step, xm = xa + step / 2;
                s.push_back(blob({corner(xa, top + 4), corner(xa + step, top + 4), {xa + step - 1, y1 - 10}, {xm, y1}, {xa + 1, y1 - 10}}, light, line, 1.4));
                s.push_back(ellipse(xm - 3.5, y1 - 15, 7, 7, withAlpha(line, 0xa0), false));
            }
            s.push_back(bandAcross(top - 4, hipsHalf(top) + 5, top + 8, half + 1, trim, darker(trim, 0.4), 2));
            break;
        }
        case 1: {  // a deep ruffle flaring out wide from the knee
            const double top = foot - 72, y1 = foot - 2;
            slip(top);
            Pts p = {corner(kCx - hipsHalf(top) - 4, top), corner(kCx + hipsHalf(top) + 4, top), {kCx + wide * 0.8, y1 - 30}};
            const int n = 12;
            for (int i = n; i >= 0; --i) p.push_back({kCx - wide + i * 2 * wide / n, i % 2 ? y1 : y1 - 9, i == 0 || i == n});
            p.push_back({kCx - wide * 0.8, y1 - 30});
            cut.piece(p, light);
            for (int i = 1; i < n; i += 2) {
                const double t = static_cast<double>(i) / n;
                cut.stripe({{kCx - hipsHalf(top) + t * 2 * hipsHalf(top), top + 4}, {kCx - wide + t * 2 * wide, y1 - 10}}, 1.4, withAlpha(line, 0xa0));
            }
            break;
        }
        case 2: {  // long points, four, deep between
            const double top = foot - 70, half = wide * 0.78;
            slip(top);
            const int n = 4;
            const double step = 2 * half / n;
            Pts p = {corner(kCx - hipsHalf(top) - 4, top), corner(kCx + hipsHalf(top) + 4, top)};
            for (int i = n; i >= 0; --i) {
                p.push_back(corner(kCx - half + i * step, top + 22));
                if (i > 0) p.push_back(corner(kCx - half + i * step - step / 2, foot));
            }
            s.push_back(polygon(p, light, line, 1.6));
            s.push_back(bandAcross(top - 2, hipsHalf(top) + 5, top + 8, half - 2, trim, darker(trim, 0.4), 2));
            break;
        }
        default: {  // a fringe of cords from a band, a bead at the end of each
            const double top = foot - 64, half = wide * 0.84;
            slip(top);
            const int n = 9;
            for (int i = 0; i < n; ++i) {
                const double x = kCx - half + 6 + i * (2 * half - 12) / (n - 1), yb = foot - (i % 2 ? 24 : 8);
                cut.stripe({{x, top + 6}, {x, yb}}, 3.4, line);
                pearl(s, x, yb, 6, trim, darker(trim, 0.45));
            }
            s.push_back(bandAcross(top - 4, hipsHalf(top) + 5, top + 10, half, col, line, 3));
            break;
        }
    }
    return s;
}

// Panniers, one petticoat a design, each of its own width, length and cut: a
// short bell with a ruffled hem, three straight tiers to the ankle, a hoop
// dome, a cascade of ruffles down one side, bloomers, a trumpet flaring below
// the knee, tulle in long points, a hobble slip to the ankle, side hoops open
// in front, a hem cut on the slant, a hem arched high in front, deep scallops,
// a crinoline cage round a slip, pantaloons, a slip flounced in points at the
// ankle, a short full layer over a long narrow one, an hourglass of two
// flounces, handkerchief points, a train to one side, halves parted below the
// thigh. Each sets off its cloth with a trim or a second layer (layerOf()), so
// a pale one reads on a pale tile. They keep to the figure's own hips whatever
// the region: a row's region only frames them.
Shapes panniers(const eng::Rect&, int k, std::uint32_t col) {
    const int shape = k % 20;
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k), tint = layerOf(col, trim, 0.55);
    const std::uint32_t trimLineCol = darker(trim, 0.4);
    Shapes s;
    const Cutting cut{s, 1.6};
    // a flounce from `halfA` at ya flaring to `halfB` over its waved hem at yb
    auto frillBand = [&](double ya, double halfA, double yb, double halfB, int n, std::uint32_t c) {
        Pts p = {corner(kCx - halfA, ya)};
        p.push_back(left(halfB, yb - 8, true));
        wavyEdge(p, halfB, yb - 8, 8, n);
        cut.piece(mirrored(p), c);
    };
    // a ruffle falling from `halfA` at ya and belling out to `halfB` over its waved hem at yb, its folds drawn
    auto ruffle = [&](double ya, double halfA, double yb, double halfB, int n, std::uint32_t c) {
        Pts p = {corner(kCx - halfA, ya), left(halfA + (halfB - halfA) * 0.7, ya + (yb - ya) * 0.55), left(halfB, yb - 8, true)};
        wavyEdge(p, halfB, yb - 8, 8, n);
        cut.piece(mirrored(p), c);
        for (int i = 1; i < 2 * n; i += 2) {
            const double t = static_cast<double>(i) / (2 * n);
            cut.stripe({{kCx - halfA + 2 * halfA * t, ya + 4}, {kCx - halfB + 2 * halfB * t, yb - 6}}, 1.4, withAlpha(darker(c, 0.35), 0xb0));
        }
    };
    // a tier with straight sides, its hem waved
    auto tier = [&](double ya, double yb, double half, int n, std::uint32_t c) {
        Pts p = {{kCx, ya}, corner(kCx - half + 6, ya), left(half, ya + 8), left(half, yb - 8, true)};
        wavyEdge(p, half, yb - 8, 8, n);
        cut.piece(mirrored(p), c);
    };
    // one side of the petticoat down from the hips, the other up to them: for the uneven cuts
    auto uneven = [&](const Pts& down) {
        Pts p = underHips();
        p.insert(p.end(), down.begin(), down.end());
        Pts rightHip = flipped(underHips());
        std::reverse(rightHip.begin(), rightHip.end());
        p.insert(p.end(), rightHip.begin(), rightHip.end() - 1);
        return p;
    };
    // the left half of a piece parted in front below `part`, `more` its side and hem
    // from the hips down and back up to the parting; the right half its mirror
    auto halves = [&](double part, const Pts& more, std::uint32_t c) {
        Pts p = {corner(kCx, kTopY)};
        for (const Pt& q : hipSide()) p.push_back(q);
        p.insert(p.end(), more.begin(), more.end());
        p.push_back(corner(kCx - 1, part));
        cut.pair(p, c);
    };
    // a frill across a leg's cuff, from the inner edge `in` to the outer `out`
    auto cuff = [&](double in, double out, double y, std::uint32_t c) {
        for (const double sx : {-1.0, 1.0}) {
            Pts f = {corner(kCx + sx * (out - 4), y - 14), corner(kCx + sx * (in + 2), y - 14)};
            for (int i = 0; i <= 6; ++i) f.push_back({kCx + sx * (in + (out + 4 - in) * i / 6.0), i % 2 ? y : y - 7});
            Cutting{s, 1.4}.piece(f, c);
        }
    };
    switch (shape) {
        case 0:  // a short bell, its hem a deep ruffle
            cut.piece(petticoat({left(70, 420), left(100, 444), left(120, 470, true), {kCx, 470}}), col);
            frillBand(462, 116, 496, 134, 9, tint);
            break;
        case 1: {  // three tiers the same width, straight down to the ankle from the hips
            tier(528, 592, 100, 8, col);
            tier(468, 534, 100, 8, tint);
            Pts p = {left(84, 414), left(100, 430), left(100, 466, true)};
            wavyEdge(p, 100, 466, 8, 8);
            cut.piece(petticoat(p), col);
            break;
        }
        case 2: {  // a hoop dome: a ball standing out from the hips, banded round by three hoops on it, a frill peeping below
            frillBand(496, 46, 530, 62, 5, tint);
            Pts p = {left(112, 414), left(136, 440), left(134, 464), left(108, 490), left(50, 504, true)};
            wavyEdge(p, 50, 504, 10, 4);
            cut.piece(petticoat(p), col);
            // the dome's half-width at a height, as its outline above gives it
            auto halfAt = [](double y) { return y < 440 ? 112 + 24 * (y - 414) / 26 : y < 464 ? 136 - 2 * (y - 440) / 24 : 134 - 24 * (y - 464) / 28; };
            for (const double y : {426.0, 450.0, 476.0}) {
                // the front of a hoop seen a little from above, its ends on the dome's sides
                const double h = halfAt(y) - 2.5;
                cut.stripe({{kCx - h, y - 5}, {kCx - h * 0.55, y + 3}, {kCx, y + 6}, {kCx + h * 0.55, y + 3}, {kCx + h, y - 5}}, 7, trimLineCol);
                cut.stripe({{kCx - h, y - 5}, {kCx - h * 0.55, y + 3}, {kCx, y + 6}, {kCx + h * 0.55, y + 3}, {kCx + h, y - 5}}, 4.6, tint);
            }
            break;
        }
        case 3: {  // straight at the left, a cascade of ruffles down the right side
            Pts down = {left(52, 440), left(54, 556, true), left(-10, 562), left(-70, 560, true)};
            for (int i = 0; i <= 6; ++i) {
                const double y = 556 - i * 22.0, out = 68 + 34 * (1 - i / 6.0);
                down.push_back(left(-out - (i % 2 ? 0 : 10), y, i % 2 == 0));
            }
            down.push_back(left(-54, 410));
            cut.piece(uneven(down), col);
            for (int i = 0; i < 6; ++i) {
                const double y = 546 - i * 22.0;
                cut.stripe({left(-20, y + 10), left(-64 - 30 * (1 - i / 6.0), y)}, 6, tint);
            }
            break;
        }
        case 4:  // bloomers, each leg puffed and gathered into a frill, well apart
            halves(402, {left(96, 440), left(92, 464), left(74, 486, true), left(40, 486, true), left(30, 450), left(18, 414)}, col);
            cuff(40, 74, 508, tint);
            for (const double sx : {-1.0, 1.0}) {
                bar(s, kCx + sx * 72, 488, kCx + sx * 40, 488, 5, trim, trimLineCol);
                bowKnot(s, kCx + sx * 72, 488, 14, 10, trim, trimLineCol);
            }
            break;
        case 5:  // a trumpet: close down to the knee, flaring wide below it
            cut.piece(petticoat({left(48, 450), left(40, 516), left(42, 534), left(46, 540, true), {kCx, 540}}), col);
            frillBand(534, 42, 598, 140, 10, tint);
            break;
        case 6: {  // tulle cut in long points, two layers
            Pts under = {{kCx, 430}, left(60, 430), left(104, 562, true)};
            wavyEdge(under, 104, 462, 100, 3, true);
            cut.piece(mirrored(under), tint);
            Pts top = {left(72, 470, true)};
            wavyEdge(top, 72, 436, 34, 3, true);
            cut.piece(petticoat(top), col);
            break;
        }
        case 7:  // a hobble slip narrowing to the ankle, a lace frill flaring at its foot
            cut.piece(petticoat({left(50, 470), left(38, 560, true), {kCx, 560}}), col);
            for (int i = 1; i < 4; ++i) {
                const double t = i / 4.0;
                cut.stripe({{kCx - 46 + 92 * t, 410}, {kCx - 36 + 72 * t, 552}}, 1.6, withAlpha(line, 0x90));
            }
            frillBand(554, 38, 596, 66, 6, tint);
            s.push_back(bandAcross(548, 40, 560, 38, trim, trimLineCol, 2));
            break;
        case 8:  // side hoops at the hips, hung from the waistband, open in front
            for (const double sx : {-1.0, 1.0}) {
                Pts p = {corner(kCx - 16, kTopY + 6)};
                for (const Pt& q : hipSide()) p.push_back(q);
                p.insert(p.end(), {{kCx - 92, 470}, left(106, 544, true), left(60, 532), left(30, 538, true), {kCx - 26, 430}, corner(kCx - 16, 350)});
                cut.piece(sx < 0 ? p : flipped(p), col);
                cut.stripe({{kCx + sx * 30, 534}, {kCx + sx * 60, 528}, {kCx + sx * 104, 540}}, 9, tint);
            }
            s.push_back(bandAcross(kTopY, torsoHalf(kTopY) + 0.5, kTopY + 10, torsoHalf(kTopY + 10) + 0.5, trim, trimLineCol, 1));
            break;
        case 9:  // its hem cut on the slant, short at the left, long at the right, a bow at the short side
            cut.piece(uneven({left(58, 440), left(60, 452, true), left(20, 490), left(-60, 556), left(-104, 584, true), left(-80, 470)}), col);
            cut.stripe({left(58, 448), left(20, 486), left(-60, 550), left(-102, 578)}, 9, tint);
            bowKnot(s, kCx - 48, 440, 22, 16, trim, trimLineCol);
            break;
        case 10:  // its hem arched high in front, long at the sides, edged with a frill
            cut.piece(petticoat({left(80, 470), left(98, 570, true), left(60, 520), left(30, 460), {kCx, 446}}), col);
            cut.stripe({left(98, 566), left(60, 516), left(30, 457), {kCx, 443}, left(-30, 457), left(-60, 516), left(-98, 566)}, 10, tint);
            break;
        case 11: {  // deep scallops, a dot in each
            const int n = 2;
            Pts q = underHips();
            q.insert(q.end(), {left(84, 446), left(104, 470, true)});
            for (int i = 1; i <= n; ++i) {
                q.push_back(left(104 - 104.0 * (2 * i - 1) / (2 * n), 548));
                q.push_back(left(104 - 104.0 * i / n, 462, true));
            }
            q.back() = {kCx, 462};
            cut.piece(mirrored(q), col);
            for (int i = 0; i < 2 * n; ++i) s.push_back(disc(kCx - 104 + 208.0 * (i + 0.5) / (2 * n), 508, 10, trim, trimLineCol));
            break;
        }
        case 12: {  // a crinoline cage in a shade of its slip: ribs from the waistband curving out in a dome over three hoops
            cut.piece(petticoat({left(50, 470), left(48, 590, true), {kCx, 590}}), col);
            const std::uint32_t cage = deepOf(col), cageLine = darker(cage, 0.45);
            constexpr std::array<std::pair<double, double>, 4> rib = {{{kHipLine + 4, 42}, {450, 90}, {518, 116}, {586, 124}}};
            for (int i = 0; i < 5; ++i) {
                const double f = (i - 2) / 2.0;
                bar(s, kCx + f * 26, 326, kCx + f * rib[0].second, rib[0].first, 5, cage, cageLine);
                for (std::size_t j = 1; j < rib.size(); ++j) {
                    bar(s, kCx + f * rib[j - 1].second, rib[j - 1].first, kCx + f * rib[j].second, rib[j].first, 5, cage, cageLine);
                }
            }
            for (std::size_t j = 1; j < rib.size(); ++j) {
                const auto [y, h] = rib[j];
                s.push_back(bandAcross(y - 4, h - 2, y + 4, h, cage, cageLine, 8));
            }
            s.push_back(bandAcross(kTopY, torsoHalf(kTopY) + 0.5, kTopY + 10, torsoHalf(kTopY + 10) + 0.5, trim, trimLineCol, 1));
            break;
        }
        case 13:  // pantaloons to the ankle, narrow, frilled at the foot
            halves(404, {left(52, 450), left(48, 574, true), left(18, 574, true), left(8, 440)}, col);
            cuff(18, 52, 596, tint);
            cuff(14, 50, 520, tint);
            break;
        case 14: {  // a long narrow slip, a deep flounce cut in points at the ankle
            cut.piece(petticoat({left(50, 440), left(46, 516, true), {kCx, 516}}), col);
            Pts p = {{kCx, 510}, corner(kCx - 74, 510), left(80, 518), left(86, 560, true)};
            wavyEdge(p, 86, 560, 40, 5, true);
            cut.piece(mirrored(p), tint);
            s.push_back(bandAcross(506, 46, 516, 48, trim, trimLineCol, 2));
            break;
        }
        case 15: {  // a short full layer over a long narrow one
            cut.piece(mirrored({{kCx, 440}, left(50, 440), left(52, 596, true), {kCx, 596}}), tint);
            Pts p = {left(96, 436), left(112, 456, true)};
            wavyEdge(p, 112, 456, 8, 6);
            cut.piece(petticoat(p), col);
            break;
        }
        case 16:  // an hourglass: a deep ruffle from the hips to the knee, the slip close below it, a flounce at the ankle
            cut.piece(petticoat({left(48, 474), left(40, 546, true), {kCx, 546}}), col);
            ruffle(540, 40, 598, 108, 8, tint);
            ruffle(402, 50, 504, 130, 8, tint);
            cut.stripe({left(41, 526), {kCx, 529}, left(-41, 526)}, 6, trim);
            bowKnot(s, kCx, 526, 18, 12, trim, trimLineCol);
            break;
        case 17:  // handkerchief points, one at each side and one in front
            cut.piece(petticoat({left(72, 446), left(112, 580, true), left(56, 474, true), {kCx, 584, true}}), col);
            cut.stripe({left(110, 575), left(56, 470), {kCx, 578}, left(-56, 470), left(-110, 575)}, 8, tint);
            break;
        case 18:  // a train swept out to the left, a frill along it
            cut.piece(uneven({left(70, 446), left(134, 600, true), left(60, 556), left(-40, 486), left(-58, 474, true), left(-54, 440)}), col);
            cut.stripe({left(130, 596), left(60, 550), left(-40, 480), left(-56, 469)}, 9, tint);
            break;
        default:  // two halves parted in front from the thigh, a bow where they part
            halves(446, {left(70, 450), left(108, 556, true), left(50, 548), left(4, 452)}, col);
            for (const double sx : {-1.0, 1.0}) cut.stripe({left(sx * 108, 552), left(sx * 50, 544), {kCx - sx * 4, 454}}, 8, tint);
            bowKnot(s, kCx, 446, 22, 14, trim, trimLineCol);
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
