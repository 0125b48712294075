// What widens or edges a skirt: a trim under its hem, panniers under it.
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// A trim under the skirt's hem, one a design: big lace scallops hanging from a
// narrow band, a ruffle flaring out, long points, a fringe of cords with beads.
Shapes hemTrim(const eng::Rect& r, int k, std::uint32_t col) {
    const int kind = k % 4;
    const double x0 = r.x, x1 = r.right(), y0 = r.y, y1 = r.bottom(), h = y1 - y0;
    const std::uint32_t line = darker(col, 0.45), light = lighter(col, 0.3);
    Shapes s;
    switch (kind) {
        case 0: {  // lace scallops hanging from a narrow band, each with its hole
            const int n = 4;
            const double step = (x1 - x0) / n;
            for (int i = 0; i < n; ++i) {
                const double xa = x0 + i * step, xm = xa + step / 2;
                s.push_back(blob({corner(xa + 1, y0 + 6), corner(xa + step - 1, y0 + 6), {xa + step - 2, y0 + h * 0.6}, {xm, y1 + 6}, {xa + 2, y0 + h * 0.6}}, light, line, 1.4));
                s.push_back(ellipse(xm - 5, y0 + h * 0.45, 10, 10, col, false));
            }
            s.push_back(polygon({corner(x0, y0), corner(x1, y0), corner(x1, y0 + 8), corner(x0, y0 + 8)}, col, line, 1.2));
            break;
        }
        case 1: {  // a ruffle flaring out wider than the skirt
            const int n = 14;
            Pts p = {corner(x0 + 14, y0), corner(x1 - 14, y0)};
            for (int i = n; i >= 0; --i) p.push_back({x0 - 18 + i * (x1 - x0 + 36) / n, i % 2 ? y1 : y1 - 8});
            s.push_back(cloth(p, col));
            for (int i = 1; i < n; i += 2) {
                const double t = static_cast<double>(i) / n;
                s.push_back(trimLine({{x0 + 14 + t * (x1 - x0 - 28), y0 + 4}, {x0 - 18 + t * (x1 - x0 + 36), y1 - 8}}, withAlpha(line, 0x90), 1.2));
            }
            break;
        }
        case 2: {  // long points
            const int n = 5;
            const double step = (x1 - x0) / n;
            Pts p = {corner(x0, y0), corner(x1, y0)};
            for (int i = n; i >= 0; --i) {
                p.push_back(corner(x0 + i * step, y0 + 8));
                if (i > 0) p.push_back(corner(x0 + i * step - step / 2, y1 + 16));
            }
            s.push_back(polygon(p, col, line, 1.4));
            break;
        }
        default:  // a fringe of cords, a bead at the end of each
            for (int i = 0; i < 7; ++i) {
                const double x = x0 + 8 + i * (x1 - x0 - 16) / 6, yb = y1 - (i % 2 ? 16 : 0);
                s.push_back(trimLine({{x, y0 + 6}, {x, yb}}, line, 2.6));
                pearl(s, x, yb, 5, light, line);
            }
            s.push_back(polygon({corner(x0, y0), corner(x1, y0), corner(x1, y0 + 10), corner(x0, y0 + 10)}, col, line, 1.2));
            break;
    }
    s.push_back(trimLine({{x0, y0 + 2}, {x1, y0 + 2}}, darker(col, 0.2), 3));
    return s;
}

// Panniers under the skirt, one shape a design: a bell petticoat with a ruffled
// hem, pads on the hips, a cone, a cage of hoops, hoops at the sides, two flounces
// stacked, a petticoat hitched up in front, a lantern, rings at the
// hips, a flounce at the hem, a cage of ribs, tulle standing out in points, two
// deep scallops, bloomers, a hoop hung on tapes, a kite, a cone-shaped cage, a
// box frame, a wheel at the hips, a pad on one hip.
Shapes panniers(const eng::Rect& r, int k, std::uint32_t col) {
    const int shape = k % 20;
    const double top = 38, half = r.w / 2, y0 = r.y, h = r.h;
    const std::uint32_t line = darker(col, 0.45), light = lighter(col, 0.25), edgeCol = trimOf(col, k);
    auto at = [&](double w, double t, bool sharp = false) { return Pt{kCx - w, y0 + h * t, sharp}; };
    Shapes s;
    auto fill = [&](const Pts& p, std::uint32_t c, double w = 1.8) { s.push_back(blob(p, c, line, w)); };
    auto sym = [&](const Pts& left, std::uint32_t c) { fill(mirrored(left), c); };
    auto hoop = [&](double t, double w, double th = 6) {
        eng::Shape e = ellipse(kCx - w, y0 + h * t - 7, 2 * w, 14, 0, false);
        e.line = line, e.lineWidth = static_cast<float>(th + 2.4);
        s.push_back(e);
        e.line = col, e.lineWidth = static_cast<float>(th);
        s.push_back(e);
    };
    auto tape = [&](const Pt& a, const Pt& b) { bar(s, a.x, a.y, b.x, b.y, 5, light, line); };
    auto waistband = [&] { s.push_back(polygon({at(top + 2, -0.02), at(-top - 2, -0.02), at(-top - 2, 0.06), at(top + 2, 0.06)}, col, line, 1.4)); };
    auto ruffleHem = [&](Pts& p, double w, double t, int n) {
        p.push_back(at(w, t, true));
        for (int j = 1; j <= n; ++j) p.push_back(at(w * (1 - j / static_cast<double>(n)), j % 2 ? t + 0.05 : t));
        p.back() = at(0, t + 0.03);
    };
    switch (shape) {
        case 0: {  // a bell petticoat, its hem ruffled
            Pts p = {{150, y0}, at(top, 0), at(top + 10, 0.3), at(half - 8, 0.8)};
            ruffleHem(p, half, 0.96, 6);
            sym(p, col);
            break;
        }
        case 1:  // pads on the hips, joined by a band
            waistband();
            for (double sx : {-1.0, 1.0}) {
                Pts p = {{kCx + sx * (top - 10), y0}, {kCx + sx * (half + 8), y0 + h * 0.04}, {kCx + sx * (half + 12), y0 + h * 0.2},
                         {kCx + sx * (half - 2), y0 + h * 0.32}, {kCx + sx * (top + 2), y0 + h * 0.24}};
                fill(p, col);
            }
            break;
        case 2:  // a cone, its hem ruffled
        {
            Pts p = {{150, y0}, at(14, 0), at(half * 0.6, 0.5)};
            ruffleHem(p, half + 4, 1.0, 6);
            sym(p, col);
            break;
        }
        case 3:  // a cage of three hoops on tapes
            for (double sx : {-1.0, 1.0}) tape({kCx + sx * top, y0}, {kCx + sx * (half - 2), y0 + h * 0.95});
            tape({kCx, y0}, {kCx, y0 + h * 0.95});
            hoop(0.3, top + 12);
            hoop(0.62, half * 0.8);
            hoop(0.95, half);
            waistband();
            break;
        case 4:  // hoops at the sides, tall, the front clear
            waistband();
            for (double sx : {-1.0, 1.0}) {
                fill({{kCx + sx * (top - 8), y0}, {kCx + sx * (half + 2), y0 + h * 0.1}, {kCx + sx * (half + 8), y0 + h * 0.6}, corner(kCx + sx * (half + 2), y0 + h),
                      corner(kCx + sx * 26, y0 + h), {kCx + sx * 22, y0 + h * 0.3}},
                     sx < 0 ? col : light);
            }
            break;
        case 5:  // two flounces stacked, each flaring out from under the one above
            for (int i = 1; i >= 0; --i) {
                const double ta = i / 2.0, tb = ta + 0.52;
                Pts p = {{150, y0 + h * ta}, at(top - 20, ta), at(half - 2, tb - 0.06)};
                ruffleHem(p, half + 4, tb, 5);
                sym(p, i % 2 ? light : col);
            }
            break;
        case 6:  // hitched up high in front, long at the sides
            sym({{150, y0 + h * 0.45}, at(half * 0.45, 0.62), at(half * 0.75, 1.0, true), at(half, 0.98, true), at(half - 8, 0.3), at(top, 0), at(0, 0)}, col);
            break;
        case 7:  // a lantern, swelling twice
            sym({{150, y0}, at(top - 10, 0), at(half + 6, 0.24), at(top - 22, 0.5, true), at(half + 6, 0.76), at(top - 10, 1.0, true), at(0, 1.0)}, col);
            break;
        case 8:  // two rings round the hips
            waistband();
            for (double sx : {-1.0, 1.0}) {
                eng::Shape e = ellipse(kCx + sx * (half * 0.55) - half * 0.45, y0 + 6, half * 0.9, h * 0.5, 0, false);
                e.line = line, e.lineWidth = 9;
                s.push_back(e);
                e.line = col, e.lineWidth = 6.5f;
                s.push_back(e);
            }
            break;
        case 9: {  // close at the hips, a flounce at the hem
            Pts p = {{150, y0}, at(top - 8, 0), at(top - 10, 0.7), at(top - 4, 0.78, true)};
            ruffleHem(p, half + 16, 1.0, 6);
            sym(p, col);
            break;
        }
        case 10:  // a cage of ribs from a band to a hoop
            for (int i = 0; i < 5; ++i) {
                const double f = (i - 2) / 2.0;
                tape({kCx + f * (top - 6), y0}, {kCx + f * (half - 4), y0 + h * 0.95});
            }
            hoop(0.95, half, 7);
            waistband();
            break;
        case 11: {  // tulle standing out in points all round
            Pts p;
            for (int i = 0; i < 18; ++i) {
                const double a = M_PI * i / 9.0, rr = i % 2 ? 0.62 : 1.0;
                p.push_back(corner(kCx + std::cos(a) * half * rr, y0 + h * 0.55 + std::sin(a) * h * 0.48 * rr));
            }
            fill(p, light, 1.4);
            waistband();
            break;
        }
        case 12:  // two deep scallops a side
            sym({{150, y0}, at(half - 4, 0), at(half, 0.4, true), at(half * 0.75, 1.0), at(half * 0.5, 0.45, true), at(half * 0.25, 1.0), at(0, 0.45, true)}, col);
            break;
        case 13:  // bloomers, each leg gathered in a frill
            sym({{150, y0}, at(top + 6, 0), at(half, 0.4), at(half - 6, 0.86, true), at(18, 0.86, true), at(0, 0.36, true)}, col);
            for (double sx : {-1.0, 1.0}) s.push_back(trimLine({{kCx + sx * (half - 6), y0 + h * 0.84}, {kCx + sx * 18, y0 + h * 0.84}}, edgeCol, 4));
            break;
        case 14:  // one hoop hung on tapes at the hem
            for (double sx : {-1.0, 1.0}) tape({kCx + sx * (top - 4), y0}, {kCx + sx * (half - 6), y0 + h * 0.92});
            hoop(0.92, half, 8);
            waistband();
            break;
        case 15:  // a kite, widest at the knee and pointed below
            sym({{150, y0}, at(top - 6, 0), at(half + 6, 0.6, true), at(0, 1.1, true)}, col);
            break;
        case 16:  // a cone-shaped cage of two hoops
            for (double sx : {-1.0, 1.0}) tape({kCx + sx * 16, y0}, {kCx + sx * (half - 2), y0 + h * 0.95});
            hoop(0.4, half * 0.5);
            hoop(0.95, half);
            waistband();
            break;
        case 17:  // a box frame, its cross bar at the hips
            for (double sx : {-1.0, 1.0}) tape({kCx + sx * half, y0 + h * 0.1}, {kCx + sx * half, y0 + h * 0.9});
            tape({kCx - half, y0 + h * 0.1}, {kCx + half, y0 + h * 0.1});
            tape({kCx - half, y0 + h * 0.5}, {kCx + half, y0 + h * 0.5});
            tape({kCx - half, y0 + h * 0.9}, {kCx + half, y0 + h * 0.9});
            waistband();
            break;
        case 18:  // a wheel standing out flat at the hips, a narrow petticoat under it
            sym({{150, y0}, at(top, 0), at(top + 10, 0.18), at(half + 14, 0.2), at(half + 16, 0.42, true), at(top + 6, 0.46, true), at(top + 4, 1.0, true), at(0, 1.0)}, col);
            break;
        default:  // a pad standing out on the left hip over a narrow petticoat
            fill({{150, y0}, at(top, 0), at(half + 14, 0.1), at(half + 16, 0.36), at(top, 0.44, true), at(top - 2, 1.0, true), at(-top + 2, 1.0, true), at(-top, 0)},
                 col);
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
