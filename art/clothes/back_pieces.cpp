// What is worn on the back: wings, and a bow tied there with its tails. Both
// are drawn as worn, in the figure's coordinates, and lie behind the body and
// the back hair, so each reaches out where they leave room: above the shoulders
// beside the head, past the arms, beside the waist and the legs. What spreads
// behind the torso is the root a piece grows from, kept narrow.
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

// The left wing as it spreads from the back, its mirror the right one.
Shapes wings(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.6), light = lighter(col, 0.45), deep = deepOf(col), accent = trimOf(col, k);
    Shapes s;
    // a wing and its mirror, shaded toward its foot; the panes of shade on them, unlined; their veins
    const Cutting cut{s, 2.4, [line, deep](const Pts& p, std::uint32_t fill, double w) {
        eng::Shape pane = blob(p, fill, line, w);
        pane.argb2 = withAlpha(mix(fill, deep, 0.5), fill >> 24);
        return pane;
    }};
    const Cutting shade{s, 0, [](const Pts& p, std::uint32_t fill, double) { return blob(p, fill); }};
    auto spot = [&](double x, double y, double r, std::uint32_t fill) {
        s.push_back(disc(x, y, r, fill, line));
        s.push_back(disc(300 - x, y, r, fill, line));
    };
    switch (k % 9) {
        case 0: {  // an angel's: broad, rising high over the shoulders, feathered along the foot
            const Pts foot = {corner(-2, 246), {10, 240}, corner(18, 274), {32, 262}, corner(44, 296), {58, 280}, corner(72, 306), {90, 286}, {114, 260}};
            Pts wing = {corner(132, 236), {118, 202}, {98, 166}, {72, 126}, {46, 88}, {24, 60}, corner(6, 44), {-8, 76}, {-14, 130}, {-12, 190}};
            wing.insert(wing.end(), foot.begin(), foot.end());
            cut.pair(wing, lighter(col, 0.1));
            Pts primaries = {{120, 252}, {84, 232}, {44, 214}, {6, 204}};
            primaries.insert(primaries.end(), foot.begin(), foot.end());
            shade.pair(primaries, deep);
            cut.stripes({{126, 244}, {70, 226}, {10, 240}}, 1.6, line);
            cut.stripes({{124, 248}, {60, 256}, {32, 262}}, 1.6, line);
            cut.stripes({{122, 252}, {80, 270}, {58, 280}}, 1.6, line);
            cut.stripes({{118, 230}, {66, 160}, {14, 90}}, 1.6, withAlpha(line, 0x90));
            break;
        }
        case 1:  // a fairy's: a tall pointed pane over the shoulder, a round one below
            cut.pair({corner(136, 226), {124, 196}, {104, 150}, {80, 100}, corner(48, 40), {24, 60}, {6, 110}, {8, 162}, {34, 198}, {80, 216}, {120, 228}},
                     withAlpha(light, 0xe0));
            shade.pair({{120, 216}, {100, 172}, {78, 124}, {56, 78}, {36, 96}, {24, 134}, {32, 176}, {72, 204}}, withAlpha(deep, 0xc8));
            cut.pair({corner(136, 240), {110, 250}, {72, 270}, {38, 302}, {26, 338}, {42, 356}, {72, 342}, {102, 304}, {126, 256}}, withAlpha(col, 0xe8));
            shade.pair({{116, 256}, {82, 276}, {52, 306}, {44, 336}, {70, 330}, {96, 298}}, withAlpha(deep, 0xc8));
            cut.stripes({{132, 230}, {94, 150}, {50, 50}}, 1.8, line);
            cut.stripes({{132, 244}, {76, 296}, {40, 348}}, 1.8, line);
            break;
        case 2:  // a bat's, spread wide, scalloped between its ribs
            cut.pair({corner(132, 222), {116, 194}, {92, 174}, {62, 162}, corner(34, 146), {14, 150}, corner(-14, 162), {-8, 194}, corner(-10, 228), {6, 222},
                      corner(16, 264), {30, 250}, corner(44, 294), {60, 272}, corner(84, 302), {98, 272}, {120, 244}},
                     col);
            shade.pair({{124, 232}, {100, 206}, {70, 190}, {40, 178}, {10, 180}, {-6, 196}, corner(-10, 228), {6, 222}, corner(16, 264), {30, 250},
                        corner(44, 294), {60, 272}, corner(84, 302), {98, 272}, {120, 244}},
                       deep);
            cut.stripes({{128, 224}, {62, 162}, {34, 146}, {-14, 162}}, 3, line);
            for (const Pt& tip : {Pt{-10, 228}, Pt{16, 264}, Pt{44, 294}, Pt{84, 302}}) cut.stripes({{124, 230}, tip}, 2.4, line);
            break;
        case 3:  // a swallowtail butterfly's: broad above, a long tail below, eyespots
            cut.pair({corner(138, 224), {122, 198}, {96, 156}, {62, 112}, corner(22, 88), {0, 110}, {-10, 156}, {4, 196}, {44, 220}, {110, 234}}, col);
            shade.pair({{62, 112}, corner(22, 88), {0, 110}, {-10, 156}, {4, 196}, {44, 220}, {40, 204}, {14, 184}, {8, 152}, {16, 120}, {40, 108}}, deep);
            cut.pair({corner(138, 238), {108, 248}, {74, 262}, {48, 288}, {42, 318}, corner(24, 378), {58, 338}, {84, 316}, {110, 286}, {132, 252}}, light);
            spot(34, 142, 15, accent);
            spot(64, 300, 10, accent);
            spot(62, 188, 8, light);
            break;
        case 4: {  // a dragonfly's: four long and narrow, from a thin root to a broad tip, veined
            const Pts upper = {corner(140, 206), {104, 194}, {64, 174}, {24, 152}, {-4, 140}, {-14, 150}, {-10, 168}, {14, 182}, {56, 196}, {100, 210}, corner(140, 212)};
            const Pts lower = {corner(140, 236), {104, 246}, {64, 256}, {26, 262}, {-4, 270}, {-12, 288}, {2, 298}, {34, 292}, {72, 280}, {108, 258}, corner(140, 240)};
            cut.pair(upper, withAlpha(mix(light, deep, 0.3), 0xe0));
            cut.pair(lower, withAlpha(mix(light, deep, 0.3), 0xe0));
            for (std::size_t i = s.size() - 4; i < s.size(); ++i) s[i].argb2 = 0;  // clear panes, not shaded round
            cut.stripes({{138, 208}, {70, 184}, {-6, 150}}, 2.4, line);
            cut.stripes({{138, 238}, {70, 266}, {-4, 284}}, 2.4, line);
            for (double x : {20.0, 50.0, 80.0}) {
                cut.stripes({{x, 156 + (80 - x) * 0.2}, {x - 6, 186 + (80 - x) * 0.1}}, 1.4, deep);
                cut.stripes({{x, 268 - (80 - x) * 0.1}, {x - 6, 290 - (80 - x) * 0.2}}, 1.4, deep);
            }
            shade.pair({{4, 141}, {-6, 143}, {-4, 150}, {8, 148}}, deep);  // the dark mark near each tip
            shade.pair({{2, 271}, {-6, 274}, {-4, 281}, {6, 279}}, deep);
            break;
        }
        case 5:  // plumes: three long feathers fanning up and out either side
            for (int i = 0; i < 3; ++i) {
                const Pt root{126, 232}, tip = i == 0 ? Pt{34, 34} : i == 1 ? Pt{-12, 126} : Pt{-8, 250};
                const double ux = tip.x - root.x, uy = tip.y - root.y, len = std::hypot(ux, uy), vx = -uy / len * 26, vy = ux / len * 26;
                cut.pair({along(root, ux, uy, vx, vy, 0, 0, true), along(root, ux, uy, vx, vy, 0.45, -0.5), along(root, ux, uy, vx, vy, 0.8, -1),
                          along(root, ux, uy, vx, vy, 1, 0, true), along(root, ux, uy, vx, vy, 0.8, 1), along(root, ux, uy, vx, vy, 0.45, 0.5)},
                         i == 1 ? deep : i == 0 ? col : light);
                cut.stripes({along(root, ux, uy, vx, vy, 0.1, 0), along(root, ux, uy, vx, vy, 0.96, 0)}, 2, i == 1 ? light : line);
            }
            break;
        case 6:  // an imp's: tall, clawed at the top, its edge in points down the side
            cut.pair({corner(132, 222), {118, 196}, {102, 160}, corner(72, 78), {56, 112}, corner(14, 136), {30, 166}, corner(-2, 206), {34, 218}, corner(24, 268),
                      {66, 252}, {110, 244}},
                     col);
            shade.pair({{122, 226}, {96, 180}, {70, 122}, {52, 146}, {36, 168}, {30, 204}, {46, 216}, {44, 246}, {76, 238}, {108, 236}}, deep);
            for (const Pt& tip : {Pt{14, 136}, Pt{-2, 206}, Pt{24, 268}}) cut.stripes({{124, 228}, tip}, 2.4, line);
            break;
        case 7:  // leaves: a great one rising, a smaller one reaching out below
            cut.pair({corner(130, 224), {104, 180}, {60, 132}, corner(2, 84), {16, 150}, {56, 202}, {104, 228}}, col);
            shade.pair({corner(126, 224), {64, 160}, corner(8, 92), {18, 146}, {56, 198}, {102, 224}}, deep);  // the half in shade
            cut.pair({corner(130, 240), {92, 250}, {44, 268}, corner(-6, 322), {40, 322}, {86, 294}, {118, 256}}, col);
            shade.pair({corner(126, 242), {60, 282}, corner(2, 318), {40, 320}, {84, 292}, {116, 256}}, deep);
            cut.stripes({{126, 224}, {64, 160}, {8, 92}}, 3, line);
            cut.stripes({{126, 242}, {60, 282}, {2, 318}}, 3, line);
            for (double t : {0.3, 0.55, 0.8}) {
                const double x = 126 - 118 * t, y = 224 - 132 * t;
                cut.stripes({{x, y}, {x - 8, y + 30}}, 1.8, deep);
                cut.stripes({{x, y}, {x - 26, y - 4}}, 1.8, deep);
            }
            break;
        default:  // a sweetheart's: a heart each side, its point toward the back
            for (double sx : {-1.0, 1.0}) {
                const double x = sx < 0 ? 50 : 250, turn = sx * M_PI / 6;
                s.push_back(heart(x, 184, 60, col, line, turn));
                s.back().lineWidth = 2.4f, s.back().argb2 = deep;
                s.push_back(heart(x - sx * 2, 180, 32, withAlpha(light, 0xc0), 0, turn));
            }
            break;
    }
    return s;
}

// What is tied at the back, one a design: a great bow at the waist with long
// tails, a bow below the nape over one at the waist, a bow whose loops rise above
// the shoulders, ribbons fluttering down from a bow at the waist, a bow tied at
// the side with one long tail, a bow whose loops end in rosettes, a bow spread wide
// across the shoulders, a double bow at the waist, and three bows down the
// back, each wider below.
Shapes backBow(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.55), shade = darker(col, 0.14), deep = deepOf(col), light = lighter(col, 0.3), accent = trimOf(col, k);
    Shapes s;
    auto loop = [&](Pt kn, Pt e, double h) { bowLoop(s, kn, e, h, col, line, deep); };
    auto bow = [&](Pt kn, Pt e, double h, double r) {
        loop(kn, e, h);
        loop(kn, {2 * kn.x - e.x, e.y}, h);
        s.push_back(disc(kn.x, kn.y, r, light, line));
        s.back().lineWidth = 2.2f;
    };
    auto tail = [&](Pt a, Pt b, double w0, double w1, std::uint32_t fill) { ribbonTail(s, a, b, w0, w1, fill, line); };
    auto tails = [&](Pt a, Pt b, double w0, double w1, std::uint32_t fill) {
        tail(a, b, w0, w1, fill);
        tail({300 - a.x, a.y}, {300 - b.x, b.y}, w0, w1, fill);
    };
    // a ribbon fluttering down from a to b, `w` wide, waving `waves` times across
    // its line, its end cut in a notch, the ribbon's other side seen where it turns
    auto streamer = [&](Pt a, Pt b, double w, double waves, std::uint32_t fill) {
        const double ux = b.x - a.x, uy = b.y - a.y, len = std::hypot(ux, uy), nx = -uy / len, ny = ux / len;
        constexpr int n = 16;
        Pts one, other;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, off = std::sin(t * waves * 2 * M_PI) * 9 * t, half = w / 2 * (0.7 + 0.3 * t);
            const double x = a.x + ux * t + nx * off, y = a.y + uy * t + ny * off;
            one.push_back({x - nx * half, y - ny * half, i == n});
            other.push_back({x + nx * half, y + ny * half, i == n});
        }
        Pts p = one;
        p.push_back(corner(b.x + nx * std::sin(waves * 2 * M_PI) * 9 - ux / len * w * 0.6, b.y + ny * std::sin(waves * 2 * M_PI) * 9 - uy / len * w * 0.6));
        p.insert(p.end(), other.rbegin(), other.rend());
        s.push_back(blob(p, fill, line, 2));
        s.back().argb2 = mix(fill, deep, 0.35);
    };
    auto streamers = [&](Pt a, Pt b, double w, double waves, std::uint32_t fill) {
        streamer(a, b, w, waves, fill);
        streamer({300 - a.x, a.y}, {300 - b.x, b.y}, w, -waves, fill);
    };
    switch (k % 9) {
        case 0:  // a great bow at the waist, its tails falling beside the legs
            tails({140, 308}, {58, 548}, 24, 40, shade);
            bow({150, 300}, {20, 282}, 46, 16);
            break;
        case 1:  // a bow below the nape, clear of short hair, over a bow at the waist
            bow({150, 306}, {28, 292}, 40, 14);
            bow({150, 214}, {40, 194}, 30, 12);
            break;
        case 2:  // loops rising above the shoulders either side of the head, short tails
            tails({144, 236}, {40, 300}, 16, 26, shade);
            bow({150, 226}, {6, 150}, 40, 14);
            break;
        case 3:  // ribbons fluttering down from a bow at the waist, long and short, beside the legs
            streamers({118, 316}, {40, 470}, 14, 1.5, shade);
            streamers({124, 318}, {70, 560}, 14, 2, col);
            streamers({130, 320}, {92, 510}, 12, 1.5, light);
            bow({150, 300}, {56, 282}, 30, 13);
            break;
        case 4:  // tied at the left side of the waist, one long tail
            tail({100, 312}, {30, 572}, 20, 36, shade);
            tail({104, 312}, {70, 470}, 16, 26, light);
            loop({104, 304}, {10, 252}, 36);
            loop({104, 304}, {16, 352}, 30);
            s.push_back(disc(104, 304, 14, light, line));
            break;
        case 5:  // a bow at the waist whose loops end in ruffled rosettes, its tails falling beside the legs
            tails({140, 314}, {72, 500}, 14, 22, shade);
            for (const double sx : {-1.0, 1.0}) {
                const double cx = 150 + sx * 90, cy = 306;
                loop({150, 306}, {cx, cy}, 14);
                for (int ring = 0; ring < 2; ++ring) {
                    const double r = ring ? 17 : 36, dip = ring ? 3 : 6;
                    Pts p;
                    for (int i = 0; i < 24; ++i) {
                        const double a = i * M_PI / 12, d = i % 2 ? dip : 0;
                        p.push_back({cx + std::cos(a) * (r - d), cy + std::sin(a) * (r - d)});
                    }
                    s.push_back(blob(p, ring ? accent : col, ring ? darker(accent, 0.45) : line, 2));
                    s.back().argb2 = mix(ring ? accent : col, deep, 0.35);
                }
            }
            s.push_back(disc(150, 306, 13, light, line));
            break;
        case 6:  // spread wide across the shoulders, past the arms
            bow({150, 206}, {-12, 188}, 52, 16);
            break;
        case 7:  // a double bow: a pair of loops rising past the arms, a pair falling, short tails
            tails({144, 312}, {96, 420}, 16, 26, shade);
            bow({150, 300}, {40, 372}, 30, 12);
            bow({150, 296}, {18, 226}, 38, 14);
            break;
        default:  // three bows down the back, each wider below
            bow({150, 416}, {12, 400}, 36, 13);
            bow({150, 306}, {30, 292}, 32, 12);
            bow({150, 190}, {64, 172}, 26, 11);
            break;
    }
    return s;
}

}  // namespace art::parts::clothing
