// The legs, and the stockings and shoes worn on them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "art/clothes/clothing.h"

namespace art::parts {

namespace C = clothing;

namespace {

const Pts kLeg = {{104, 378}, {102, 420}, {105, 466}, {110, 500}, {111, 522}, {114, 556}, {118, 588}, {119, 598},
                  {113, 606}, {111, 613}, corner(116, 619), corner(138, 619), {142, 612}, {140, 600}, {139, 592},
                  {141, 556}, {143, 522}, {145, 500}, {147, 460}, {149, 420}, {149, 402}, {128, 398}};

// Half-widths of the left leg at height y: its outer and inner edge.
std::pair<double, double> legEdges(double y) {
    // outer edge points 0..7, inner edge points 14..19 (bottom to top)
    auto lerp = [y](const std::vector<Pt>& side) {
        for (std::size_t i = 1; i < side.size(); ++i) {
            if (y <= side[i].y) {
                double k = (y - side[i - 1].y) / std::max(1e-9, side[i].y - side[i - 1].y);
                return side[i - 1].x + (side[i].x - side[i - 1].x) * k;
            }
        }
        return side.back().x;
    };
    std::vector<Pt> outer(kLeg.begin(), kLeg.begin() + 8);
    std::vector<Pt> inner = {kLeg[20], kLeg[19], kLeg[18], kLeg[17], kLeg[16], kLeg[15], kLeg[14]};
    return {lerp(outer), lerp(inner)};
}

// The left leg's stocking from `top` down, over the foot.
Pts stockingOutline(double top) {
    auto [o, i] = legEdges(top);
    Pts p = {{o - 1.5, top}};
    for (std::size_t k = 0; k < kLeg.size(); ++k) {
        const Pt& q = kLeg[k];
        bool outerSide = k <= 7, foot = k >= 8 && k <= 13, innerSide = k >= 14 && k <= 20;
        if ((outerSide || innerSide) && q.y <= top) continue;
        if (k > 20) continue;
        double dx = outerSide ? -1.5 : (innerSide ? 1.5 : 0);
        p.push_back({q.x + dx, q.y + (foot ? 1 : 0), q.sharp});
    }
    p.push_back({i + 1.5, top});
    return p;
}

// A shoe in a shade of the stocking's colour, so the colour chosen dresses
// the foot too: near black, a deep shade or near white; on a pale stocking,
// in its trim's colour for white, to show on it.
Shapes shoe(int F, std::uint32_t col, std::uint32_t trim) {
    const int type = (F - 2) % 4;
    // dark first, the first design's shoes showing under any stocking
    const int shade = (F + 1) % 3;
    const std::uint32_t white = lightness(col) > 0.7 ? darker(trim, 0.1) : mix(col, 0xfff4eee8, 0.72);
    const std::uint32_t c = shade == 0 ? darker(col, 0.78) : (shade == 1 ? darker(col, 0.45) : white);
    const std::uint32_t line = darker(c, 0.5);
    Shapes s;
    Pts left;
    switch (type) {
        case 0: left = {{112, 602}, {140, 600}, {143, 612}, corner(139, 621), corner(114, 621), {109, 613}}; break;  // flats
        case 1: left = {{112, 600}, {140, 598}, {143, 612}, corner(139, 621), corner(114, 621), {109, 613}}; break;  // with a strap
        case 2: left = {{113, 598}, {140, 596}, {144, 610}, corner(140, 618), corner(120, 620), corner(114, 630), corner(110, 630), {108, 612}}; break;
        default: left = {{115, 566}, {141, 566}, {141, 600}, {144, 612}, corner(140, 622), corner(113, 622), {109, 612}, {113, 598}}; break;  // boots
    }
    C::both(s, left, [c, line](const Pts& p) {
        eng::Shape sh = blob(p, lighter(c, 0.1), line, 1.4);
        sh.argb2 = darker(c, 0.15);
        return sh;
    });
    if (type == 1) C::both(s, {{114, 606}, {128, 598}, {140, 604}}, [line](const Pts& p) { return strokeThrough(p, line, 2.4); });
    if (type == 3) {
        // the boots' tops turned down in a cuff, wider than the leg
        C::both(s, {corner(110, 562), corner(146, 562), corner(144, 577), corner(112, 577)},
                [c, line](const Pts& p) { return blob(p, lighter(c, 0.25), line, 1.2); });
    }
    C::both(s, {{118, 608}, {126, 606}}, [](const Pts& p) { return strokeThrough(p, 0x80ffffff, 2); });
    return s;
}

}  // namespace

Shapes legs() {
    Shapes s;
    for (const Pts& p : {kLeg, flipped(kLeg)}) s.push_back(tintedShape(blob(p, kSkin, kSkin, 1.6), 0, -0.42f));
    return s;
}

// Stockings of the kind's length (over the knee, to the knee, at the ankle):
// each design sets its top a little higher or lower within the kind and its
// cuff (a band, a wide frill, a big bow); the pattern and shoes dress it.
Shapes legwear(int kind, int design, std::uint32_t col) {
    static const std::array<std::array<double, 3>, 3> tops = {{{392, 428, 464}, {470, 500, 530}, {538, 560, 584}}};
    const int k = std::max(0, design - 2), height = k % 3, cuff = (k / 3) % 3, pattern = (k + k / 3) % 3;
    const double top = tops[static_cast<std::size_t>(std::clamp(kind, 1, 3) - 1)][static_cast<std::size_t>(height)];
    Shapes s;
    const Pts left = stockingOutline(top);
    C::both(s, left, [col](const Pts& p) {
        eng::Shape sh = blob(p, lighter(col, 0.06), darker(col, 0.45), 1.4);
        sh.argb2 = darker(col, 0.1);
        return sh;
    });
    const std::uint32_t trim = C::trimOf(col, k);
    for (int side = 0; side < 2; ++side) {
        auto flipX = [side](double x) { return side ? 2 * kCx - x : x; };
        if (pattern == 1) {
            for (double y = top + 12; y < 592; y += 16) {
                auto [o, i] = legEdges(y);
                s.push_back(strokeThrough({{flipX(o), y}, {flipX(i), y}}, withAlpha(trim, 0xc0), 4));
            }
        } else if (pattern == 2) {
            for (double y = top + 10; y < 590; y += 16) {
                auto [o, i] = legEdges(y);
                for (double x = o + 6; x < i - 3; x += 12) s.push_back(ellipse(flipX(x) - 3.5, y - 3.5, 7, 7, trim, false));
            }
        }
        auto [o, i] = legEdges(top + 2);
        if (cuff == 1) {
            Pts frill;
            // a sock's frill stands out wide round the ankle, the less the lower it sits; a stocking's lies closer
            const double out = kind >= 3 ? 17 - 2 * height : 8, rise = kind >= 3 ? 15 : 10;
            for (int j = 0; j <= 8; ++j) frill.push_back(corner(flipX(o - out + (i - o + 2 * out) * j / 8.0), top + (j % 2 ? 8 : -2)));
            frill.push_back({flipX(i + out * 0.65), top - rise});
            frill.push_back({flipX(o - out * 0.65), top - rise});
            s.push_back(blob(frill, lighter(trim, 0.25), darker(trim, 0.35), 1.2));
        } else if (cuff == 2) {
            const double x = flipX((o + i) / 2);
            s.push_back(blob({corner(x, top + 4), {x - 18, top - 10}, {x - 20, top + 14}}, trim, darker(trim, 0.4), 1));
            s.push_back(blob({corner(x, top + 4), {x + 18, top - 10}, {x + 20, top + 14}}, trim, darker(trim, 0.4), 1));
            s.push_back(C::disc(x, top + 4, 4, lighter(trim, 0.2), darker(trim, 0.4)));
        } else {
            s.push_back(strokeThrough({{flipX(o - 1), top + 5}, {flipX(i + 1), top + 5}}, trim, 9));
        }
    }
    C::add(s, shoe(design, col, trim));
    return s;
}

}  // namespace art::parts
