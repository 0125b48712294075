// What the figure holds in its hands: each hand its own things. What stands up
// from the hand (a wand, a parasol) ends in the fist and what hangs from it (a
// bag, a bear) reaches up into it, so the hand, drawn under the item, shows
// round the grip as if closed on it.
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

constexpr std::uint32_t kGoldLine = 0xff7a6020, kLeaf = 0xff5a9a48, kLeafLine = 0xff33622a, kWood = 0xff9a6a40;

// A shade of the item that shows on it in any colour: darker on pale, lighter on dark.
std::uint32_t deepOf(std::uint32_t col) {
    const double l = lightness(col);
    if (l > 0.85) return mix(col, 0xff767a9e, 0.42);
    return l > 0.5 ? darker(col, 0.3) : lighter(col, 0.32);
}

eng::Shape shaded(eng::Shape s, std::uint32_t to) {
    s.argb2 = to;
    return s;
}

// Shapes drawn upright, leaned outward by `degrees` about the fist, so that
// what stands from the hand clears the forearm. Discs keep their size.
void leaned(Shapes& s, std::size_t from, double degrees) {
    const double a = degrees * M_PI / 180, c = std::cos(a), sn = std::sin(a), ox = 20, oy = 84;
    auto turn = [&](double& x, double& y) {
        const double dx = x - ox, dy = y - oy;
        x = ox + dx * c - dy * sn, y = oy + dx * sn + dy * c;
    };
    for (std::size_t i = from; i < s.size(); ++i) {
        eng::Shape& sh = s[i];
        if (sh.path.empty()) {
            double x = sh.r.cx(), y = sh.r.cy();
            turn(x, y);
            sh.r.x = x - sh.r.w / 2, sh.r.y = y - sh.r.h / 2;
            continue;
        }
        sh.path = sh.path.transformed(turn);
        sh.r = eng::pathBounds(sh.path);
    }
}

// In the hand the figure holds out on the picture's right: a star wand, a
// bouquet, a folding fan, a lollipop, a teddy bear.
Shapes inHand(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.55), deep = deepOf(col), accent = trimOf(col, k);
    Shapes s;
    switch (k % 5) {
        case 0: {  // a star wand, a ribbon tied under the star and sparkles round it
            bar(s, 20, 66, 22, -30, 7, kGold, kGoldLine);
            s.push_back(blob({{22, -28}, {10, -14}, {-2, 10}, corner(-14, 2), {0, -20}, {16, -34}}, deep, darker(deep, 0.45), 1.6));
            s.push_back(shaded(polygon(starOf(22, -66, 44, 5, 0.48), col, line, 2.8), deep));
            s.push_back(polygon(starOf(22, -64, 18, 5, 0.48), accent, darker(accent, 0.45), 1.4));
            for (auto [x, y, r] : {std::array{70.0, -98.0, 11.0}, std::array{-28.0, -104.0, 9.0}, std::array{68.0, -34.0, 8.0}}) {
                s.push_back(polygon(starOf(x, y, r, 4, 0.3), kGold, kGoldLine, 1.2));
            }
            leaned(s, 0, 18);
            break;
        }
        case 1:  // a bouquet in a paper cone of a pale shade of its flowers, its tip in the fist, tied with a bow
            s.push_back(shaded(polygon({corner(22, 72), corner(-24, -6), {-8, -14}, {8, -6}, {22, -16}, {38, -6}, {52, -14}, corner(68, -6)},
                                       mix(deep, 0xffffffff, 0.5), darker(deep, 0.45), 2.2),
                               mix(deep, 0xffffffff, 0.15)));
            for (auto [x, y] : {std::pair{-14.0, -14.0}, std::pair{60.0, -16.0}, std::pair{22.0, -66.0}}) {
                s.push_back(blob({corner(22, -10), {x - 8, y}, corner(x, y - 16), {x + 8, y}}, kLeaf, kLeafLine, 1.4));
            }
            for (auto [x, y] : {std::pair{-4.0, -26.0}, std::pair{48.0, -26.0}, std::pair{22.0, -34.0}, std::pair{6.0, -54.0}, std::pair{40.0, -56.0}}) {
                s.push_back(shaded(disc(x, y, 17, col, line), mix(col, deep, 0.5)));
                s.back().lineWidth = 2;
                s.push_back(strokeThrough({{x - 7, y + 2}, {x - 2, y - 7}, {x + 7, y - 3}, {x + 3, y + 6}, {x - 3, y + 3}}, deep, 2.4));
            }
            bowKnot(s, 22, 36, 22, 14, accent, darker(accent, 0.45));
            leaned(s, 0, 18);
            break;
        case 2: {  // a folding fan open over the fist, a tassel below
            const double r0 = 24, r1 = 112, from = -M_PI * 0.92, to = -M_PI * 0.22;
            const int pleats = 8;
            for (int i = 0; i < pleats; ++i) {
                const double a0 = from + (to - from) * i / pleats, a1 = from + (to - from) * (i + 1) / pleats, am = (a0 + a1) / 2;
                s.push_back(polygon({corner(20 + std::cos(a0) * r0, 80 + std::sin(a0) * r0), corner(20 + std::cos(a0) * r1, 80 + std::sin(a0) * r1),
                                     {20 + std::cos(am) * (r1 + 6), 80 + std::sin(am) * (r1 + 6)}, corner(20 + std::cos(a1) * r1, 80 + std::sin(a1) * r1),
                                     corner(20 + std::cos(a1) * r0, 80 + std::sin(a1) * r0)},
                                    i % 2 ? deep : col, line, 1.8));
            }
            Pts rim;
            for (int i = 0; i <= 12; ++i) {
                const double a = from + (to - from) * i / 12;
                rim.push_back({20 + std::cos(a) * (r1 - 12), 80 + std::sin(a) * (r1 - 12)});
            }
            s.push_back(strokeThrough(rim, accent, 5));
            s.push_back(strokeThrough({{22, 104}, {26, 118}}, kGold, 2.4));
            s.push_back(blob({corner(22, 116), corner(30, 116), {36, 150}, {26, 154}, {16, 148}}, accent, darker(accent, 0.45), 1.4));
            leaned(s, 0, 16);
            break;
        }
        case 3: {  // a lollipop, its sweet swirled, a bow under it
            bar(s, 20, 66, 20, -40, 7, 0xfffaf6ee, 0xffa89e90);
            s.push_back(shaded(disc(20, -86, 48, col, line), deep));
            s.back().lineWidth = 2.8f;
            Pts swirl;
            for (int i = 0; i <= 36; ++i) {
                const double t = i / 36.0, a = t * 4 * M_PI;
                swirl.push_back({20 + std::cos(a) * (4 + 36 * t), -86 + std::sin(a) * (4 + 36 * t)});
            }
            s.push_back(strokeThrough(swirl, accent, 9));
            bowKnot(s, 20, -34, 24, 14, accent, darker(accent, 0.45));
            leaned(s, 0, 16);
            break;
        }
        default: {  // a teddy bear hanging from the fist by one raised paw
            const std::uint32_t muzzle = mix(col, 0xffffffff, 0.55);
            s.push_back(shaded(blob({{12, 104}, {28, 102}, {38, 150}, {22, 158}}, col, line, 2), deep));  // the raised arm
            s.push_back(shaded(ellipse(10, 170, 66, 74, col, false), deep));
            s.back().line = line, s.back().lineWidth = 2.2f;
            for (double x : {26.0, 60.0}) s.push_back(disc(x, 242, 14, col, line));
            s.push_back(disc(72, 196, 12, col, line));
            for (double x : {18.0, 66.0}) {
                s.push_back(disc(x, 112, 13, col, line));
                s.push_back(disc(x, 112, 6, deep, 0));
            }
            s.push_back(shaded(disc(42, 138, 32, col, line), mix(col, deep, 0.4)));
            s.back().lineWidth = 2.2f;
            s.push_back(ellipse(30, 142, 24, 18, muzzle, false));
            s.push_back(ellipse(37, 142, 10, 7, 0xff3a2a2a, false));
            for (double x : {30.0, 54.0}) s.push_back(ellipse(x - 3.5, 128, 7, 8, 0xff2a1c1c, false));
            bowKnot(s, 42, 170, 18, 11, accent, darker(accent, 0.45));
            break;
        }
    }
    return s;
}

// In the other hand: a handbag, a parasol held up, a balloon on a string tied
// round the wrist, a basket of flowers, books bound by a strap, a hand mirror.
Shapes inOtherHand(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.55), deep = deepOf(col), light = lighter(col, 0.45), accent = trimOf(col, k);
    Shapes s;
    auto handle = [&](double x0, double x1, double y, std::uint32_t c, double w) {
        const Pts p = {{x0, y + 2}, {x0 + (20 - x0) * 0.3, y - 30}, {20, 100}, {x1 - (x1 - 20) * 0.3, y - 30}, {x1, y + 2}};
        s.push_back(strokeThrough(p, darker(c, 0.5), w + 2.6));
        s.push_back(strokeThrough(p, c, w));
    };
    switch (k % 6) {
        case 0:  // a handbag, hanging from its handle
            handle(0, 42, 150, col, 5);
            s.push_back(shaded(blob({corner(-14, 150), corner(58, 150), {64, 190}, corner(62, 216), corner(-18, 216), {-20, 190}}, col, line, 2.6), deep));
            s.push_back(polygon({corner(-14, 150), corner(58, 150), {54, 176}, corner(22, 192), {-10, 176}}, deep, line, 2));
            s.push_back(disc(22, 190, 8, kGold, kGoldLine));
            break;
        case 1: {  // a parasol held up high beside the head, striped in two shades, scalloped along its edge
            const double ax = 68, ay = -352, rim = -276;
            bar(s, 22, 66, ax, ay + 14, 5, kWood, darker(kWood, 0.45));
            const int panels = 5;
            for (int i = 0; i < panels; ++i) {
                const double x0 = 136.0 * i / panels, x1 = 136.0 * (i + 1) / panels;
                s.push_back(blob({corner(ax, ay), {x0 + (ax - x0) * 0.15, ay + (rim - ay) * 0.5 - (i == 0 ? 12 : 0)}, corner(x0, rim), {(x0 + x1) / 2, rim - 10},
                                  corner(x1, rim), {x1 + (ax - x1) * 0.15, ay + (rim - ay) * 0.5 - (i == panels - 1 ? 12 : 0)}},
                                 i % 2 ? deep : col, line, 2.2));
            }
            s.push_back(disc(ax, ay - 4, 6, kGold, kGoldLine));
            break;
        }
        case 2:  // a balloon, its string tied round the wrist
            s.push_back(band(20, 58, 12, 2.4, 0xff707070));
            s.back().r.h *= 0.45, s.back().r.y += 6;
            s.push_back(strokeThrough({{30, 58}, {44, 10}, {32, -60}, {54, -130}, {64, -172}}, 0xff707070, 2.4));
            s.push_back(polygon({corner(56, -164), corner(72, -164), corner(64, -176)}, col, line, 1.6));
            s.push_back(shaded(blob({{64, -278}, {110, -244}, {104, -200}, corner(64, -174), {24, -200}, {18, -244}}, col, line, 2.6), deep));
            s.push_back(ellipse(34, -256, 16, 26, 0xc8ffffff, false));
            break;
        case 3:  // a basket of flowers, hanging from its handle
            handle(-16, 56, 146, kWood, 6);
            for (auto [x, y, c] : {std::array<double, 3>{-8, 136, 0}, std::array<double, 3>{20, 128, 1}, std::array<double, 3>{48, 136, 0}}) {
                s.push_back(blob({corner(20, 150), {x - 12, y + 6}, corner(x - 4, y - 14), {x + 10, y}}, kLeaf, kLeafLine, 1.2));
                flower(s, x, y, 15, 5, c > 0 ? col : accent, darker(c > 0 ? col : accent, 0.5));
            }
            s.push_back(shaded(blob({corner(-30, 148), corner(70, 148), {62, 190}, {46, 212}, {-6, 212}, {-22, 190}}, col, line, 2.6), deep));
            for (double y : {166.0, 184.0, 200.0}) s.push_back(strokeThrough({{-24 + (y - 148) * 0.2, y}, {64 - (y - 148) * 0.2, y}}, deep, 2.4));
            s.push_back(strokeThrough({{-30, 150}, {70, 150}}, line, 7));
            s.push_back(strokeThrough({{-30, 150}, {70, 150}}, light, 4));
            break;
        case 4:  // two books in two shades bound by a strap, hanging from its loop
            s.push_back(strokeThrough({{12, 152}, {12, 120}, {20, 102}, {28, 120}, {28, 152}}, 0xff5a3820, 8.6));
            s.push_back(strokeThrough({{12, 152}, {12, 120}, {20, 102}, {28, 120}, {28, 152}}, 0xff8a5a3a, 6));
            for (auto [y, h, c] : {std::array<double, 3>{150, 28, 0}, std::array<double, 3>{178, 30, 1}}) {
                const std::uint32_t cover = c > 0 ? deep : col, edge = darker(cover, 0.55);
                s.push_back(rect(-22 + c * 6, y, 86 - c * 8, h, cover, false));
                s.back().line = edge, s.back().lineWidth = 2.4f, s.back().radius = 4;
                s.push_back(rect(-16 + c * 6, y + h * 0.55, 74 - c * 8, h * 0.3, 0xfffaf6ea, false));
                s.back().line = withAlpha(edge, 0x90), s.back().lineWidth = 1;
            }
            s.push_back(rect(14, 146, 12, 66, 0xff8a5a3a, false));
            s.back().line = 0xff5a3820, s.back().lineWidth = 1.6f;
            s.push_back(rect(12, 172, 16, 12, kGold, false));
            s.back().line = kGoldLine, s.back().lineWidth = 1.4f;
            break;
        default:  // a hand mirror, its frame in the colour, a bow at its top
            bar(s, 20, 66, 20, -18, 10, col, line);
            s.push_back(shaded(disc(20, -70, 50, col, line), deep));
            s.back().lineWidth = 2.6f;
            s.push_back(disc(20, -70, 37, 0xffcfe6f4, darker(col, 0.35)));
            s.push_back(strokeThrough({{0, -80}, {12, -98}}, 0xf0ffffff, 5));
            s.push_back(strokeThrough({{6, -62}, {26, -92}}, 0xc0ffffff, 3));
            bowKnot(s, 20, -122, 22, 13, accent, darker(accent, 0.45));
            leaned(s, 0, 16);
            break;
    }
    return s;
}

}  // namespace

Shapes heldItem(int k, std::uint32_t col, bool otherHand) { return otherHand ? inOtherHand(k, col) : inHand(k, col); }

}  // namespace art::parts::clothing
