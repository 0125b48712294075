// The sleeves: both arms from the shoulder down to the length of their kind.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// A sleeve of the kind's length, one cut a design: puffed high at the
// shoulder, an angel's drape hanging from it, a bell widening to the cuff, gathered
// into two puffs, a great frill at the cuff.
Shapes sleeve(int kind, int k, std::uint32_t col) {
    const int cut = k % 5;
    static const std::array<double, 3> ends = {0.3, 0.68, 1.0};
    const double tEnd = ends[static_cast<std::size_t>(std::clamp(kind, 1, 3) - 1)];
    // the left arm's line, shoulder to wrist, and the way across it
    const double ax = 102, ay = 200, bx = 78, by = 372;
    const double len = std::hypot(bx - ax, by - ay), nx = (by - ay) / len, ny = -(bx - ax) / len;
    auto width = [&](double t) {
        double w = 14 - 6 * t;
        const double u = t / tEnd;
        switch (cut) {
            case 0: if (t < 0.22) w += 20 * std::sin(M_PI * t / 0.22); break;  // the puff at the shoulder, whatever the length
            case 2: w += 34 * std::pow(u, 3.5); break;
            case 3: w += 22 * std::fabs(std::sin(2 * M_PI * u)) - 5; break;
            default: break;
        }
        return w;
    };
    Pts outer, inner;
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        double t = tEnd * i / steps, cx = ax + (bx - ax) * t, cy = ay + (by - ay) * t, w = width(t);
        outer.push_back({cx - nx * w, cy - ny * w});
        inner.push_back({cx + nx * (w - 3), cy + ny * (w - 3)});
    }
    outer.back().sharp = inner.back().sharp = true;
    Pts left = {{116, 192}};
    left.insert(left.end(), outer.begin(), outer.end());
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) left.push_back(*it);
    left.push_back({112, 214});
    Shapes s;
    const Cutting sew{s, 1.6};
    const std::uint32_t trim = trimOf(col, k);
    const Pt o = outer.back(), in = inner.back();
    if (cut == 1) {
        // the drape hangs from the outer edge below the shoulder, its point low
        const Pt a = outer[3], b = outer.back();
        Cutting{s, 1.4}.pair({a, {a.x - 14, a.y + 26}, {b.x - 24, b.y + 30}, corner(b.x - 2, b.y + 26), b}, lighter(col, 0.1));
    }
    sew.pair(left, col);
    // the cuff, and the frill on the frilled cut
    sew.stripes({{o.x + nx * 1, o.y + ny * 1 - 3}, {in.x, in.y - 3}}, 3, trim);
    if (cut == 4) {
        Pts frill = {{o.x, o.y - 2}};
        for (int j = 0; j <= 6; ++j) {
            const double t = j / 6.0, x = o.x + (in.x - o.x) * t, y = o.y + (in.y - o.y) * t;
            frill.push_back({x - nx * 16 * (1 - t) + (j % 2 ? ny * 10 : 0), y + 16 + (j % 2 ? 8 : 0)});
        }
        frill.push_back({in.x + nx * 10, in.y + 12});
        frill.push_back({in.x, in.y - 2});
        const Cutting frills{s, 1.2, [line = darker(col, 0.4)](const Pts& p, std::uint32_t c, double w) { return blob(p, c, line, w); }};
        frills.pair(frill, trim);
    }
    if (cut == 0 || cut == 3) {
        const double t = cut == 0 ? 0.22 : tEnd * 0.5;  // the seam under the puff, between the two puffs
        const double cx = ax + (bx - ax) * t, cy = ay + (by - ay) * t, w = width(t);
        sew.stripes({{cx - nx * w, cy - ny * w}, {cx + nx * (w - 3), cy + ny * (w - 3)}}, 2, darker(col, 0.3));
    }
    return s;
}

}  // namespace art::parts::clothing
