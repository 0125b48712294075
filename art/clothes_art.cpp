// Clothes, legwear and what the figure carries, drawn on the figure's body: each
// piece follows the outline of the part it covers, within the band of the body
// its region gives, and its cut follows the design number.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "art/parts.h"

namespace art::parts {

namespace {

using wardrobe::Look;
using wardrobe::Shape;

void add(Shapes& to, const Shapes& more) { to.insert(to.end(), more.begin(), more.end()); }

void both(Shapes& to, const Pts& left, const std::function<eng::Shape(const Pts&)>& make) {
    to.push_back(make(left));
    to.push_back(make(flipped(left)));
}

// The left edge of the body at height y, `ease` wider.
double edge(double y, double ease) { return kCx - torsoHalf(y) - ease; }

// A piece of cloth: the colour a little lighter at the top, a darker outline.
eng::Shape cloth(const Pts& p, std::uint32_t colour, double lineWidth = 1.6) {
    eng::Shape s = blob(p, lighter(colour, 0.08), darker(colour, 0.5), lineWidth);
    s.argb2 = darker(colour, 0.1);
    return s;
}

eng::Shape trimLine(const Pts& p, std::uint32_t colour, double w = 2) { return strokeThrough(p, colour, w); }

// A trim colour that shows on the cloth.
std::uint32_t trimOf(std::uint32_t colour) { return lightness(colour) > 0.7 ? darker(colour, 0.35) : lighter(colour, 0.55); }

// The trim of design k: on pale or dark cloth a colour of the design's own, so
// designs stay apart in white; on coloured cloth a shade of the cloth.
std::uint32_t trimOf(std::uint32_t colour, int k) {
    static const std::array<std::uint32_t, 8> accents = {0xffe0607a, 0xff5f8fd8, 0xff58b070, 0xffb070d0,
                                                         0xffe8a040, 0xff48b8b8, 0xffd85a8a, 0xff8a70d8};
    const double l = lightness(colour);
    if (l > 0.8 || l < 0.25) return accents[static_cast<std::size_t>(k % 8)];
    return trimOf(colour);
}

// Dots spread over the band between y0 and y1 inside the body's edge.
void dots(Shapes& s, double y0, double y1, double ease, std::uint32_t colour, double r = 2.6) {
    int row = 0;
    for (double y = y0 + 10; y < y1 - 6; y += 16, ++row) {
        double half = kCx - edge(y, ease) - 6;
        for (double x = kCx - half + (row % 2 ? 8 : 0); x < kCx + half - 2; x += 16) {
            s.push_back(ellipse(x - r, y - r, 2 * r, 2 * r, colour, false));
        }
    }
}

// ---- small motifs, each centred on (x, y) and about r from its middle

eng::Shape withLine(eng::Shape s, std::uint32_t line, double w = 1.6) {
    s.line = line;
    s.lineWidth = static_cast<float>(w);
    return s;
}

eng::Shape disc(double x, double y, double r, std::uint32_t fill, std::uint32_t line) {
    return withLine(ellipse(x - r, y - r, 2 * r, 2 * r, fill, false), line);
}

// A pearl or bead: a disc with its shine.
void pearl(Shapes& s, double x, double y, double r, std::uint32_t col, std::uint32_t line) {
    s.push_back(disc(x, y, r, col, line));
    s.back().argb2 = darker(col, 0.2);
    s.push_back(ellipse(x - r * 0.55, y - r * 0.6, r * 0.6, r * 0.45, 0xd0ffffff, false));
}

// A ring, its band `w` wide.
eng::Shape band(double x, double y, double r, double w, std::uint32_t col) {
    eng::Shape s = ellipse(x - r, y - r, 2 * r, 2 * r, 0, false);
    s.line = col;
    s.lineWidth = static_cast<float>(w);
    return s;
}

Pts starOf(double x, double y, double r, int points, double inner = 0.45) {
    Pts p;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = i * M_PI / points - M_PI / 2, q = i % 2 ? r * inner : r;
        p.push_back(corner(x + std::cos(a) * q, y + std::sin(a) * q));
    }
    return p;
}

// A heart, its point down, or turned by `turn` (radians) about its middle.
eng::Shape heart(double x, double y, double r, std::uint32_t col, std::uint32_t line, double turn = 0) {
    Pts p = {corner(0, -0.45), {0.5, -1}, {1, -0.45}, {0.7, 0.25}, corner(0, 1), {-0.7, 0.25}, {-1, -0.45}, {-0.5, -1}};
    const double c = std::cos(turn), sn = std::sin(turn);
    for (Pt& q : p) q = {x + (q.x * c - q.y * sn) * r, y + (q.x * sn + q.y * c) * r, q.sharp};
    return blob(p, col, line, 1.6);
}

// A drop hanging from its point at the top.
eng::Shape drop(double x, double y, double r, std::uint32_t col, std::uint32_t line) {
    return blob({corner(x, y - r), {x + r * 0.55, y - r * 0.05}, {x + r * 0.6, y + r * 0.5}, {x, y + r}, {x - r * 0.6, y + r * 0.5},
                 {x - r * 0.55, y - r * 0.05}},
                col, line, 1.6);
}

eng::Shape crescent(double x, double y, double r, std::uint32_t col, std::uint32_t line) {
    return blob({corner(x + r * 0.3, y - r), {x - r * 0.6, y - r * 0.7}, {x - r, y}, {x - r * 0.6, y + r * 0.7}, corner(x + r * 0.3, y + r),
                 {x - r * 0.2, y + r * 0.45}, {x - r * 0.38, y}, {x - r * 0.2, y - r * 0.45}},
                col, line, 1.6);
}

void flower(Shapes& s, double x, double y, double r, int petals, std::uint32_t col, std::uint32_t line) {
    const double pr = r * (petals > 5 ? 0.36 : 0.44);
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * M_PI / petals - M_PI / 2;
        s.push_back(disc(x + std::cos(a) * (r - pr), y + std::sin(a) * (r - pr), pr, col, line));
    }
    s.push_back(disc(x, y, r * 0.3, 0xfffff0a0, darker(0xfffff0a0, 0.4)));
}

// A bow: two loops either side of a knot, `spread` how far they reach.
void bowKnot(Shapes& s, double x, double y, double spread, double h, std::uint32_t col, std::uint32_t line) {
    s.push_back(blob({corner(x, y), {x - spread * 0.6, y - h}, {x - spread, y - h * 0.3}, {x - spread * 0.8, y + h * 0.7}}, col, line, 1.6));
    s.push_back(blob({corner(x, y), {x + spread * 0.6, y - h}, {x + spread, y - h * 0.3}, {x + spread * 0.8, y + h * 0.7}}, col, line, 1.6));
    s.push_back(disc(x, y, h * 0.32, lighter(col, 0.15), line));
}

// A bar from one point to another, `w` thick, rounded at its ends, outlined.
void bar(Shapes& s, double x0, double y0, double x1, double y1, double w, std::uint32_t col, std::uint32_t line) {
    s.push_back(strokeThrough({{x0, y0}, {x1, y1}}, line, w + 2.4));
    s.push_back(strokeThrough({{x0, y0}, {x1, y1}}, col, w));
}

// ---- tops: a bodice over the torso, a short jacket open in front, a corset at the waist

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

// The jacket's cut, one a design: how it opens (wide on lapels, a little,
// buttoned shut, cut away below one button, wrapped across to one side), what
// its shoulders wear (nothing, puffs, a collar standing up, epaulettes, a fur
// collar, short sleeves, a capelet) and how long it is (a bolero, to the waist,
// tails at the sides, a peplum, points in front).
enum class Opening { Wide, Narrow, Buttoned, Cutaway, Wrapped };
enum class Shoulders { Plain, Puffs, StandingCollar, Epaulettes, Fur, ShortSleeves, Capelet };
enum class Length { Bolero, Waist, Tails, Peplum, Points };

struct JacketCut {
    Opening open;
    Shoulders shoulders;
    Length length;
};

constexpr std::array<JacketCut, 20> kJackets = {{
    {Opening::Cutaway, Shoulders::Plain, Length::Bolero}, {Opening::Narrow, Shoulders::ShortSleeves, Length::Waist},
    {Opening::Wide, Shoulders::Plain, Length::Points}, {Opening::Buttoned, Shoulders::StandingCollar, Length::Bolero},
    {Opening::Narrow, Shoulders::StandingCollar, Length::Tails}, {Opening::Wrapped, Shoulders::Fur, Length::Tails},
    {Opening::Wide, Shoulders::Epaulettes, Length::Bolero}, {Opening::Cutaway, Shoulders::Puffs, Length::Points},
    {Opening::Narrow, Shoulders::Fur, Length::Peplum}, {Opening::Buttoned, Shoulders::Capelet, Length::Bolero},
    {Opening::Wide, Shoulders::StandingCollar, Length::Peplum}, {Opening::Narrow, Shoulders::Epaulettes, Length::Points},
    {Opening::Wrapped, Shoulders::ShortSleeves, Length::Bolero}, {Opening::Cutaway, Shoulders::Epaulettes, Length::Tails},
    {Opening::Wide, Shoulders::Epaulettes, Length::Points}, {Opening::Buttoned, Shoulders::ShortSleeves, Length::Points},
    {Opening::Narrow, Shoulders::StandingCollar, Length::Waist}, {Opening::Cutaway, Shoulders::StandingCollar, Length::Peplum},
    {Opening::Wrapped, Shoulders::ShortSleeves, Length::Tails}, {Opening::Wide, Shoulders::Epaulettes, Length::Peplum},
}};

Shapes jacket(const eng::Rect& band, int k, std::uint32_t col) {
    const JacketCut cut = kJackets[static_cast<std::size_t>(k) % kJackets.size()];
    const std::uint32_t trim = trimOf(col, k), line = darker(col, 0.5);
    const double full = band.bottom();
    double y1 = full;
    if (cut.length == Length::Bolero) y1 = 232;
    if (cut.length == Length::Tails || cut.length == Length::Peplum) y1 = full - 8;
    // how far the fronts stand apart at the hem, and where they part
    double gap = 2, part = 200;
    switch (cut.open) {
        case Opening::Wide: gap = 30; break;
        case Opening::Narrow: gap = 14; break;
        case Opening::Cutaway: gap = 2, part = 236; break;
        default: break;
    }
    auto front = [&](double g, bool wrapped) {
        Pts left = {{138, 186}, {114, 190}, {98, 200}, {94, 218}};
        for (double y : {240.0, 262.0}) {
            if (y < y1 - 8) left.push_back({edge(y, 6), y});
        }
        left.push_back(corner(edge(y1, 6), y1));
        if (cut.open == Opening::Cutaway) {
            left.push_back(corner(104, y1 + 2));
            left.push_back({134, y1 - 14});
            left.push_back(corner(150 - g, part));
        } else if (cut.length == Length::Points) {
            left.push_back(corner(150 - g, y1 + 26));
            left.push_back({150 - g, 232});
        } else {
            left.push_back(corner(wrapped ? 172 : 150 - g, y1 + 4));
            left.push_back({wrapped ? 172 : 150 - g, 232});
        }
        left.push_back(corner(wrapped ? 160 : 142 - g / 2, 200));
        if (cut.shoulders == Shoulders::StandingCollar) {
            left.push_back(corner(138, 166));
            left.push_back(corner(126, 174));
        }
        return left;
    };
    Shapes s;
    // what hangs below or behind: tails, a peplum
    if (cut.length == Length::Tails) {
        both(s, {{edge(y1 - 20, 6), y1 - 20}, {edge(y1, 10), y1}, corner(edge(y1, 16), y1 + 70), corner(edge(y1, -8), y1 + 60), {edge(y1, -10), y1}},
             [col](const Pts& p) { return cloth(p, darker(col, 0.12), 1.4); });
    }
    if (cut.length == Length::Peplum) {
        both(s, {{edge(y1, 6), y1 - 6}, corner(edge(y1, 30), y1 + 26), {124, y1 + 18}, corner(150 - gap, y1 + 22), {150 - gap, y1 - 4}},
             [col](const Pts& p) { return cloth(p, lighter(col, 0.08), 1.4); });
    }
    if (cut.shoulders == Shoulders::ShortSleeves) {
        both(s, {{112, 192}, {98, 194}, {86, 210}, {76, 252}, corner(96, 258), {104, 222}}, [col](const Pts& p) { return cloth(p, darker(col, 0.05), 1.4); });
    }
    if (cut.shoulders == Shoulders::Puffs) {
        both(s, {{118, 194}, {98, 186}, {80, 202}, {84, 232}, {108, 230}}, [col](const Pts& p) { return cloth(p, lighter(col, 0.08), 1.4); });
    }
    Pts left = front(gap, false);
    if (cut.open == Opening::Wrapped) {
        // the right front under, the left crossing over it
        s.push_back(cloth(flipped(front(2, false)), darker(col, 0.08)));
        s.push_back(cloth(front(2, true), col));
    } else {
        both(s, left, [col](const Pts& p) { return cloth(p, col); });
    }
    switch (cut.shoulders) {
        case Shoulders::Epaulettes:
            both(s, {corner(122, 186), corner(96, 190), corner(86, 202), corner(112, 204)}, [trim](const Pts& p) { return cloth(p, trim, 1.2); });
            for (double x : {88.0, 94.0, 100.0, 106.0}) {
                s.push_back(trimLine({{x, 203}, {x - 1, 214}}, trim, 2.2));
                s.push_back(trimLine({{300 - x, 203}, {301 - x, 214}}, trim, 2.2));
            }
            break;
        case Shoulders::Fur: {
            Pts p;
            for (int i = 0; i <= 16; ++i) {
                const double a = M_PI * i / 16.0, r = i % 2 ? 40 : 48;
                p.push_back({150 - std::cos(a) * r * 1.2, 186 + std::sin(a) * r * 0.5});
            }
            p.push_back({186, 176});
            p.push_back({114, 176});
            s.push_back(blob(p, 0xfffaf6f0, 0xffc8bcb0, 1.4));
            break;
        }
        case Shoulders::Capelet:
            s.push_back(cloth(mirrored({{150, 184}, {128, 184}, {104, 192}, {84, 210}, {76, 236}, corner(96, 248), {124, 244}, corner(150, 250)}),
                              lighter(col, 0.1), 1.4));
            break;
        default: break;
    }
    // lapels on the open fronts, buttons on the shut ones
    if (cut.open == Opening::Wide) {
        both(s, {corner(138, 188), corner(150 - gap, 232), corner(124, 214)}, [col](const Pts& p) { return blob(p, darker(col, 0.18), darker(col, 0.5), 1.2); });
    } else if (cut.open == Opening::Narrow) {
        both(s, {{138, 188}, {150 - gap, y1 - 2}}, [trim](const Pts& p) { return trimLine(p, trim, 3); });
    } else if (cut.open == Opening::Cutaway) {
        s.push_back(disc(150, part - 6, 4.5, trim, line));
    } else {
        for (double y = 238; y < y1 - 6; y += 16) s.push_back(ellipse(cut.open == Opening::Wrapped ? 162 : 144, y, 7, 7, trim, false));
    }
    return s;
}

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

// ---- skirts, the hem, panniers

// The cut of a skirt, one a design: an A-line, a short skirt with a sash
// falling long in front, a bubble gathered at the hem, shorts, petals hanging
// from the waist, a trumpet, a hem cut high at one side, a tutu standing out
// flat, a narrow skirt with a great bow at the hip, a wrap skirt open at the
// front, a long skirt swept out to one side, narrow culottes, handkerchief
// points, a peplum over a narrow skirt, a skirt slung low on ties, shorts with a
// bib, a short skirt with long ribbons at its sides, a wrap tied at the hip
// with its ties flying, a bubble on crossed braces.
Shapes skirt(const eng::Rect& band, int k, std::uint32_t col) {
    const int cut = k % 19;
    const double y0 = band.y, h = band.h;
    const double waist = torsoHalf(y0) + 3, W = torsoHalf(std::min(y0 + 40, 370.0)) + 5;
    const std::uint32_t line = darker(col, 0.5), fold = withAlpha(darker(col, 0.32), 0xa0), trim = trimOf(col, k), shade = darker(col, 0.1);
    // a point `half` left of the middle, `t` of the way down
    auto at = [&](double half, double t, bool sharp = false) { return Pt{kCx - half, y0 + h * t, sharp}; };
    auto rightAt = [&](double half, double t, bool sharp = false) { return Pt{kCx + half, y0 + h * t, sharp}; };
    Pts left = {{150, y0}, at(waist, 0)};
    Pts right;  // the right half, hem to waist, where the cut is not mirrored
    Shapes under, over;
    bool folds = true, waistband = true;
    auto braces = [&](bool crossed) {
        for (double sx : {-1.0, 1.0}) {
            const double xb = kCx + sx * (waist - 12), xt = kCx + sx * (crossed ? -(waist - 16) : waist - 14);
            under.push_back(strokeThrough({{xb, y0 + 4}, {xt, y0 - 86}}, line, 9));
            under.push_back(strokeThrough({{xb, y0 + 4}, {xt, y0 - 86}}, shade, 6.5));
        }
    };
    switch (cut) {
        case 0:  // A-line, its hem curving lower in the middle
            left.insert(left.end(), {at(W + 2, 0.2), at(W + 32, 0.94, true), at(W * 0.5, 1.04), at(0, 1.06)});
            break;
        case 1:  // short, a sash falling long down the front
            left.insert(left.end(), {at(W + 4, 0.12), at(W + 16, 0.36, true), at(0, 0.4)});
            over.push_back(cloth(mirrored({{150, y0 + 2}, at(12, 0.02), at(13, 1.06, true), at(0, 1.14, true)}), trim, 1.3));
            over.push_back(disc(kCx, y0 + 6, 8, lighter(trim, 0.2), darker(trim, 0.4)));
            break;
        case 2:  // a bubble, full at the hips and gathered in at the hem
            left.insert(left.end(), {at(W + 14, 0.1), at(W + 26, 0.4), at(W + 8, 0.76), at(waist - 12, 0.99, true), at(0, 1.0)});
            break;
        case 3:  // shorts, each leg its own
            left.insert(left.end(), {at(W + 2, 0.22), at(W + 14, 0.62, true), at(32, 0.6, true), at(0, 0.24, true)});
            break;
        case 4:  // rounded petals hanging from the waist, the legs seen between them
            waistband = false;
            for (int i = 0; i < 3; ++i) {
                const double x = kCx - W - 10 + (2 * W + 20) * (i + 0.5) / 3;
                under.push_back(cloth({{x - 9, y0 + 4}, {x + 9, y0 + 4}, {x + 16, y0 + h * 0.4}, {x + 9, y0 + h * 0.8}, {x, y0 + h * 0.92}, {x - 9, y0 + h * 0.8},
                                       {x - 16, y0 + h * 0.4}},
                                      i % 2 ? lighter(col, 0.15) : col, 1.4));
            }
            left = {{150, y0 - 4}, at(waist + 2, -0.03), at(W + 6, 0.1, true), at(0, 0.1)};
            folds = false;
            break;
        case 5:  // a trumpet: close down the thighs, flaring wide at the hem
            left.insert(left.end(), {at(W - 4, 0.3), at(W - 8, 0.7), at(W + 2, 0.82), at(W + 56, 1.0, true), at(0, 1.02)});
            break;
        case 6:  // its hem cut high on the left and long on the right
            left.insert(left.end(), {at(W + 4, 0.2), at(W + 10, 0.36, true), at(0, 0.5)});
            right = {rightAt(30, 0.84), rightAt(W + 26, 1.04, true), rightAt(W + 4, 0.25), rightAt(waist, 0)};
            break;
        case 7: {  // a tutu standing out flat from the hips, its edge in points
            const double out = W + 64;
            left.insert(left.end(), {at(waist + 2, 0.2, true), at(out - 6, 0.22, true), at(out, 0.3, true)});
            for (int i = 1; i <= 6; ++i) left.push_back(at(out * (1 - i / 6.0), i % 2 ? 0.52 : 0.36, true));
            folds = false;
            break;
        }
        case 8: {  // a narrow skirt with a great bow at the right hip, its tail long
            left.insert(left.end(), {at(W - 2, 0.3), at(W - 6, 0.9, true), at(0, 0.91)});
            const Pt b = rightAt(W - 4, 0.14);
            const std::uint32_t t2 = darker(trim, 0.4);
            over.push_back(blob({corner(b.x, b.y), {b.x + 40, b.y - 26}, {b.x + 52, b.y - 2}, {b.x + 36, b.y + 18}}, trim, t2, 1.2));
            over.push_back(blob({corner(b.x, b.y), {b.x - 24, b.y - 22}, {b.x - 30, b.y}, {b.x - 20, b.y + 16}}, trim, t2, 1.2));
            over.push_back(blob({{b.x - 4, b.y + 2}, {b.x + 4, b.y + 2}, {b.x + 34, y0 + h * 0.84}, corner(b.x + 22, y0 + h * 0.9)}, trim, t2, 1.2));
            over.push_back(disc(b.x, b.y, 7, lighter(trim, 0.2), t2));
            waistband = false;
            break;
        }
        case 9:  // a wrap skirt, straight, open from the hem at the front
            left.insert(left.end(), {at(W + 4, 0.3), at(W + 6, 1.0, true), at(-2, 1.0, true)});
            right = {rightAt(4, 0.2, true), rightAt(W, 1.02, true), rightAt(W + 6, 1.0, true), rightAt(W + 4, 0.3), rightAt(waist, 0)};
            over.push_back(trimLine({rightAt(4, 0.2), rightAt(W, 1.0)}, trim, 3));
            break;
        case 10:  // long, swept out to the left in a train
            left.insert(left.end(), {at(W + 2, 0.3), at(W + 20, 0.7), at(W + 90, 1.04, true), at(W + 70, 1.1), at(0, 1.1)});
            right = {rightAt(W + 8, 1.08, true), rightAt(W + 2, 0.3), rightAt(waist, 0)};
            break;
        case 11:  // narrow culottes to the knee, the legs well apart
            left.insert(left.end(), {at(W + 2, 0.2), at(W - 4, 0.6), at(W - 10, 1.1, true), at(20, 1.1, true), at(16, 0.6), at(0, 0.3, true)});
            folds = false;
            break;
        case 12:  // handkerchief points hanging at the sides and in the middle
            left.insert(left.end(), {at(W + 6, 0.2), at(W + 44, 1.02, true), at(W * 0.55, 0.42, true), at(0, 1.08, true)});
            break;
        case 13:  // a peplum flaring over a narrow skirt
            left.insert(left.end(), {at(W + 10, 0.08), at(W + 40, 0.22, true), at(W - 8, 0.24, true), at(W - 10, 0.94, true), at(0, 0.95)});
            over.push_back(trimLine({at(W - 8, 0.25), at(0, 0.27), rightAt(W - 8, 0.25)}, fold, 2));
            break;
        case 14:  // slung low on ties, dipping in front
            left = {{150, y0 + h * 0.36}, at(W * 0.5, 0.26), at(W + 2, 0.06, true), at(W + 16, 0.5), at(W + 26, 0.96, true), at(0, 1.02)};
            both(under, {at(W, 0.07), at(waist - 2, -0.02), at(waist - 8, 0.02), at(W - 4, 0.12)}, [trim](const Pts& p) { return cloth(p, trim, 1.2); });
            waistband = false;
            folds = false;
            break;
        case 15:  // shorts with a bib up the chest on braces
            left.insert(left.end(), {at(W + 2, 0.22), at(W + 10, 0.5, true), at(22, 0.48, true), at(0, 0.3, true)});
            under.push_back(cloth(mirrored({{150, y0 - 80}, corner(kCx - 22, y0 - 80), corner(kCx - 24, y0 + 8), {150, y0 + 8}}), col, 1.4));
            under.push_back(disc(kCx - 16, y0 - 72, 4, trim, darker(trim, 0.4)));
            under.push_back(disc(kCx + 16, y0 - 72, 4, trim, darker(trim, 0.4)));
            break;
        case 16:  // short, with long ribbons hanging at its sides
            left.insert(left.end(), {at(W + 4, 0.12), at(W + 18, 0.38, true), at(0, 0.42)});
            both(under, {at(W + 4, 0.05), at(W + 12, 0.06), at(W + 20, 1.1, true), at(W + 8, 1.16, true), at(W, 0.3)},
                 [trim](const Pts& p) { return cloth(p, trim, 1.3); });
            break;
        case 17:  // a wrap tied at the left hip, its ties flying out
            left.insert(left.end(), {at(W + 2, 0.2), at(W + 8, 0.8, true), at(0, 0.82)});
            for (double dy : {0.0, 0.3}) {
                over.push_back(cloth({at(W - 2, 0.1), at(W + 6, 0.06 + dy * 0.2), at(W + 70, 0.5 + dy), corner(kCx - W - 58, y0 + h * (0.62 + dy)),
                                      at(W + 2, 0.22)},
                                     trim, 1.2));
            }
            over.push_back(disc(kCx - W, y0 + h * 0.14, 7, lighter(trim, 0.2), darker(trim, 0.4)));
            break;
        default:  // a bubble on braces crossed over the chest
            left.insert(left.end(), {at(W + 10, 0.1), at(W + 22, 0.4), at(W + 8, 0.62, true), at(0, 0.64)});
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

// What is worn over a skirt, one cut a design: an apron with its ties, a
// ruffled peplum, swags at the sides, panels open down the front, three
// ruffles stacked, a drape across one side, pointed tabs hanging from a belt,
// puffs at the hips, petals, a great bow with its tails, tassels on a belt,
// scallops over a narrow skirt, a long sash tied at the hip, a wide flared
// layer, tails spreading behind.
Shapes overskirt(const eng::Rect& band, int k, std::uint32_t col) {
    const int cut = k % 15;
    const double y0 = band.y, h = band.h;
    const double waist = torsoHalf(y0) + 3, W = torsoHalf(std::min(y0 + 40, 370.0)) + 13;
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.25), trim = trimOf(col, k);
    auto at = [&](double half, double t, bool sharp = false) { return Pt{kCx - half, y0 + h * t, sharp}; };
    auto rightAt = [&](double half, double t, bool sharp = false) { return Pt{kCx + half, y0 + h * t, sharp}; };
    Shapes s;
    auto piece = [&](const Pts& p, std::uint32_t c = 0) { s.push_back(cloth(p, c ? c : col, 1.4)); };
    auto pair = [&](const Pts& p, std::uint32_t c = 0) { both(s, p, [&](const Pts& q) { return cloth(q, c ? c : col, 1.4); }); };
    auto belt = [&] { s.push_back(polygon({{kCx - waist - 2, y0 - 2}, {kCx + waist + 2, y0 - 2}, {kCx + waist + 3, y0 + 8}, {kCx - waist - 3, y0 + 8}}, darker(col, 0.15), line, 1.2)); };
    switch (cut) {
        case 0: {  // an apron, its hem ruffled, its ties hanging at both sides
            pair({at(waist - 2, 0.02), at(W + 12, 0.04), at(W + 14, 0.5, true), at(W + 6, 0.48, true), at(W + 4, 0.12)}, darker(col, 0.08));
            Pts p = {{150, y0}, at(30, 0), at(32, 0.78, true)};
            for (int i = 1; i <= 4; ++i) p.push_back(at(32 * (1 - i / 4.0), i % 2 ? 0.9 : 0.8));
            piece(mirrored(p), light);
            belt();
            break;
        }
        case 1:  // two bands crossing in front, each from one hip down to the other side
            for (double sx : {-1.0, 1.0}) {
                piece({corner(kCx + sx * (W - 26), y0), corner(kCx + sx * (W + 8), y0), corner(kCx - sx * (W - 14), y0 + h * 1.05),
                       corner(kCx - sx * (W + 18), y0 + h), {kCx - sx * (W - 2), y0 + h * 0.7}},
                      sx < 0 ? col : light);
            }
            break;
        case 2:  // swags draped at the sides, the front clear
            pair({at(waist, 0), at(W + 10, 0.1), at(W + 18, 0.5), at(W + 4, 0.8, true), at(W - 14, 0.5), at(16, 0.04)});
            belt();
            break;
        case 3:  // two long panels, open down the front
            pair({at(waist, 0), at(W + 4, 0.3), at(W + 10, 1.1, true), at(16, 1.1, true), at(14, 0.02)});
            belt();
            break;
        case 4:  // three ruffles stacked, each narrower than the one above
            for (int i = 0; i < 3; ++i) {
                const double ta = i * 0.3, tb = ta + 0.36, wd = W + 24 - i * 22;
                Pts p = {{150, y0 + h * ta}, at(wd + 6, ta), at(wd, tb, true)};
                for (int j = 1; j <= 5; ++j) p.push_back(at(wd * (1 - j / 5.0), j % 2 ? tb + 0.06 : tb));
                piece(mirrored(p), i % 2 ? light : col);
            }
            belt();
            break;
        case 5:  // a drape from the right of the waist across the left hip, hanging long on the left
            piece({rightAt(waist, 0), rightAt(waist + 4, 0.2), at(10, 0.56), at(W * 0.6, 1.1), corner(kCx - W - 14, y0 + h * 1.02), at(W + 6, 0.3), at(waist, 0)});
            belt();
            break;
        case 6: {  // a band cut into deep points all round
            Pts p = {{150, y0}, at(W + 4, 0), at(W + 4, 0.2, true)};
            for (int i = 1; i <= 6; ++i) p.push_back(at((W + 4) * (1 - i / 6.0), i % 2 ? 0.7 : 0.2, true));
            piece(mirrored(p), light);
            belt();
            break;
        }
        case 7:  // a bow on each hip, its tails short
            for (double sx : {-1.0, 1.0}) {
                const double x = kCx + sx * (W + 4);
                piece({{x - 3, y0 + 8}, {x + 3, y0 + 8}, {x + sx * 10, y0 + h * 0.6}, corner(x + sx * 2, y0 + h * 0.64)}, darker(col, 0.1));
                bowKnot(s, x, y0 + 8, 26, 20, col, line);
            }
            belt();
            break;
        case 8:  // a narrow tabard hanging to a point, the belt over it
            piece(mirrored({{150, y0 - 2}, at(20, 0), at(20, 1.0, true), at(0, 1.2, true)}), light);
            s.push_back(polygon({{kCx - W - 6, y0 - 4}, {kCx + W + 6, y0 - 4}, {kCx + W + 8, y0 + 14}, {kCx - W - 8, y0 + 14}}, col, line, 1.2));
            break;
        case 9: {  // a great bow at the front of the waist, its tails falling
            pair({corner(146, y0 + 10), corner(136, y0 + 12), at(30, 0.95, true), at(18, 1.05, true), at(10, 0.96, true)}, darker(col, 0.1));
            bowKnot(s, kCx, y0 + 8, W + 20, 30, col, line);
            break;
        }
        case 10:  // tassels hanging on cords from a belt, long and short
            for (int i = 0; i < 4; ++i) {
                const double x = kCx - W + 4 + (2 * W - 8) * i / 3.0, yc = y0 + h * (i % 3 ? 0.62 : 0.2);
                s.push_back(trimLine({{x, y0 + 6}, {x, yc}}, line, 2.4));
                s.push_back(blob({corner(x - 3, yc), corner(x + 3, yc), {x + 10, yc + 32}, {x, yc + 36}, {x - 10, yc + 32}}, trim, darker(trim, 0.4), 1.2));
            }
            belt();
            break;
        case 11:  // a point hanging in front, gathered from the whole waist
            piece(mirrored({{150, y0}, at(W + 10, 0), at(W + 6, 0.1, true), at(0, 1.0, true)}));
            belt();
            break;
        case 12: {  // a sash tied at the left hip, its ends falling long
            const Pt b = at(W - 4, 0.08);
            s.push_back(polygon({{kCx - waist - 2, y0 - 4}, {kCx + waist + 2, y0 - 4}, {kCx + waist + 3, y0 + 12}, {kCx - waist - 3, y0 + 12}}, col, line, 1.2));
            piece({{b.x - 2, b.y}, {b.x + 8, b.y + 4}, {b.x - 4, y0 + h * 1.15}, corner(b.x - 18, y0 + h * 1.1)}, darker(col, 0.1));
            piece({{b.x - 2, b.y}, {b.x + 2, b.y + 6}, {b.x - 30, y0 + h * 0.9}, corner(b.x - 40, y0 + h * 0.84)}, darker(col, 0.1));
            bowKnot(s, b.x, b.y, 26, 18, col, line);
            break;
        }
        case 13:  // a wide layer flaring to the knee
            piece(mirrored({{150, y0}, at(waist, 0), at(W + 8, 0.3), at(W + 40, 0.96, true), at(0, 1.0)}));
            belt();
            break;
        default:  // two tails spreading behind, a bow where they meet
            pair({at(20, 0.02), at(30, 0.05), at(W + 30, 1.0, true), at(W + 6, 0.84, true), at(W - 14, 1.12, true), at(8, 0.06)}, darker(col, 0.06));
            belt();
            bowKnot(s, kCx, y0 + 6, 26, 16, trim, darker(trim, 0.4));
            break;
    }
    return s;
}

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

// ---- sleeves: both arms from the shoulder down to the length of their kind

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
    const std::uint32_t trim = trimOf(col, k);
    const Pt o = outer.back(), in = inner.back();
    if (cut == 1) {
        // the drape hangs from the outer edge below the shoulder, its point low
        const Pt a = outer[3], b = outer.back();
        both(s, {a, {a.x - 14, a.y + 26}, {b.x - 24, b.y + 30}, corner(b.x - 2, b.y + 26), b}, [col](const Pts& p) { return cloth(p, lighter(col, 0.1), 1.4); });
    }
    both(s, left, [col](const Pts& p) { return cloth(p, col); });
    // the cuff, and the frill on the frilled cut
    both(s, {{o.x + nx * 1, o.y + ny * 1 - 3}, {in.x, in.y - 3}}, [trim](const Pts& p) { return trimLine(p, trim, 3); });
    if (cut == 4) {
        Pts frill = {{o.x, o.y - 2}};
        for (int j = 0; j <= 6; ++j) {
            const double t = j / 6.0, x = o.x + (in.x - o.x) * t, y = o.y + (in.y - o.y) * t;
            frill.push_back({x - nx * 16 * (1 - t) + (j % 2 ? ny * 10 : 0), y + 16 + (j % 2 ? 8 : 0)});
        }
        frill.push_back({in.x + nx * 10, in.y + 12});
        frill.push_back({in.x, in.y - 2});
        both(s, frill, [trim, col](const Pts& p) { return blob(p, trim, darker(col, 0.4), 1.2); });
    }
    if (cut == 0 || cut == 3) {
        const double t = cut == 0 ? 0.22 : tEnd * 0.5;  // the seam under the puff, between the two puffs
        const double cx = ax + (bx - ax) * t, cy = ay + (by - ay) * t, w = width(t);
        both(s, {{cx - nx * w, cy - ny * w}, {cx + nx * (w - 3), cy + ny * (w - 3)}}, [col](const Pts& p) { return trimLine(p, darker(col, 0.3), 2); });
    }
    return s;
}

// ---- collars and capes, round the neck and over the shoulders

// Round the neck at (150, 186), the cuts the designs wear in turn: a pointed
// shirt collar, a neckerchief knotted at the side, long points, a jabot, a fan
// standing up behind the neck, a shawl collar, a choker with a drop, a great
// bow, a cowl, wing tips with a bow tie, a necktie, a pleated bib, a ribbon
// knotted with its ends spreading, a pendant, a boa, pearls, petals, a ruffle
// on one side, a choker tied at the side, a coat's lapels.
constexpr std::array<int, 20> kCollars = {2, 13, 5, 7, 14, 9, 10, 15, 17, 18, 11, 19, 20, 21, 22, 23, 24, 25, 26, 27};

Shapes collar(int k, std::uint32_t col) {
    const int type = kCollars[static_cast<std::size_t>(k) % kCollars.size()];
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k);
    Shapes s;
    switch (type) {
        case 2:  // a pointed shirt collar
            both(s, {corner(149, 200), {138, 186}, corner(120, 190), corner(128, 218)}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            break;
        case 5:  // long points reaching down the chest
            both(s, {corner(149, 196), {140, 184}, corner(114, 186), corner(132, 250)}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            both(s, {{138, 190}, {120, 190}, {132, 240}}, [trim](const Pts& p) { return trimLine(p, trim, 1.6); });
            break;
        case 7:  // a jabot: frills falling down the front from a narrow band
            for (int i = 2; i >= 0; --i) {
                const double y = 192 + i * 18.0, w = 12 + i * 5.0;
                Pts p = {corner(146, y), corner(154, y)};
                for (int j = 6; j >= 0; --j) p.push_back({150 - w + 2 * w * j / 6.0, y + 22 + (j % 2 ? 5 : 0)});
                s.push_back(cloth(p, i % 2 ? lighter(col, 0.12) : col, 1.3));
            }
            s.push_back(cloth({corner(134, 180), {150, 184}, corner(166, 180), corner(166, 190), {150, 194}, corner(134, 190)}, col, 1.3));
            break;
        case 10:  // a choker with a drop hanging from it
            s.push_back(cloth({corner(130, 180), {150, 186}, corner(170, 180), corner(170, 188), {150, 194}, corner(130, 188)}, col, 1.3));
            s.push_back(drop(150, 214, 18, trim, darker(trim, 0.4)));
            break;
        case 11:  // a necktie under a narrow band
            s.push_back(cloth({corner(132, 178), {150, 182}, corner(168, 178), corner(168, 186), {150, 190}, corner(132, 186)}, col, 1.3));
            s.push_back(blob({{143, 188}, {157, 188}, {154, 198}, {146, 198}}, trim, darker(trim, 0.4), 1.2));
            s.push_back(blob({{146, 198}, {154, 198}, {160, 260}, corner(150, 272), {140, 260}}, trim, darker(trim, 0.4), 1.2));
            break;
        case 13:  // a neckerchief, its point down the chest, knotted at the left
            s.push_back(cloth({corner(112, 188), {150, 184}, corner(188, 188), corner(150, 250)}, col, 1.4));
            s.push_back(blob({corner(116, 194), {104, 222}, corner(96, 226)}, col, line, 1.2));
            s.push_back(blob({corner(118, 196), {112, 226}, corner(104, 232)}, col, line, 1.2));
            s.push_back(disc(116, 192, 7, lighter(col, 0.1), line));
            break;
        case 14: {  // a fan standing up behind the neck
            Pts p = {corner(128, 186)};
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI * (1.05 + 0.9 * i / 8.0);
                p.push_back(corner(150 + std::cos(a) * (i % 2 ? 40 : 48), 186 + std::sin(a) * (i % 2 ? 30 : 38)));
            }
            p.push_back(corner(172, 186));
            s.push_back(cloth(p, lighter(col, 0.1), 1.3));
            s.push_back(cloth({corner(132, 180), {150, 184}, corner(168, 180), corner(168, 190), {150, 194}, corner(132, 190)}, col, 1.3));
            break;
        }
        case 15:  // a great bow at the throat
            bowKnot(s, 150, 192, 40, 26, col, line);
            both(s, {{148, 194}, {144, 196}, {134, 226}, corner(142, 230), {150, 198}}, [col](const Pts& p) { return cloth(p, darker(col, 0.1), 1.2); });
            break;
        case 17:  // a cowl falling in loose folds
            for (int i = 2; i >= 0; --i) {
                const double y = 186 + i * 16.0, w = 24 + i * 8.0;
                s.push_back(cloth({corner(150 - w, y - 4), {150 - w * 0.6, y + 18}, {150, y + 24}, {150 + w * 0.6, y + 18}, corner(150 + w, y - 4), {150, y + 10}},
                                  i % 2 ? lighter(col, 0.1) : col, 1.3));
            }
            break;
        case 18:  // wing tips and a bow tie
            both(s, {corner(148, 190), corner(138, 180), corner(132, 192)}, [col](const Pts& p) { return cloth(p, col, 1.3); });
            s.push_back(polygon({corner(150, 196), corner(128, 184), corner(128, 208)}, trim, darker(trim, 0.4), 1.2));
            s.push_back(polygon({corner(150, 196), corner(172, 184), corner(172, 208)}, trim, darker(trim, 0.4), 1.2));
            s.push_back(disc(150, 196, 4, lighter(trim, 0.2), darker(trim, 0.4)));
            break;
        case 19:  // a pleated bib, square down the chest
            s.push_back(cloth({corner(130, 184), {150, 188}, corner(170, 184), corner(172, 244), corner(128, 244)}, col, 1.4));
            for (double x : {138.0, 146.0, 154.0, 162.0}) s.push_back(trimLine({{x, 192}, {x, 240}}, withAlpha(line, 0x90), 1.2));
            break;
        case 20:  // a long ribbon knotted at the throat, its ends spreading
            s.push_back(cloth({corner(132, 180), {150, 184}, corner(168, 180), corner(168, 188), {150, 192}, corner(132, 188)}, col, 1.3));
            both(s, {{148, 192}, {142, 194}, {118, 256}, corner(128, 262), {150, 198}}, [trim](const Pts& p) { return cloth(p, trim, 1.2); });
            s.push_back(disc(150, 192, 6, lighter(trim, 0.2), darker(trim, 0.4)));
            break;
        case 21:  // a round pendant on a fine chain
            s.push_back(strokeThrough({{126, 182}, {138, 206}, {150, 214}, {162, 206}, {174, 182}}, 0xffe0b850, 2.2));
            s.push_back(disc(150, 230, 14, col, line));
            s.push_back(disc(150, 230, 7, trim, darker(trim, 0.4)));
            break;
        case 22:  // a boa round the neck, its ends hanging down both sides
            both(s, {{150, 182}, {128, 184}, {112, 196}, {108, 250}, corner(120, 262), {126, 204}, {150, 194}}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            break;
        case 23:  // a string of big pearls
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI * (0.1 + 0.8 * i / 8.0);
                pearl(s, 150 - std::cos(a) * 32, 184 + std::sin(a) * 34, 6, col, line);
            }
            break;
        case 24:  // petals round the neck
            for (int i = 0; i <= 6; ++i) {
                const double a = M_PI * (0.08 + 0.84 * i / 6.0), x = 150 - std::cos(a) * 30, y = 186 + std::sin(a) * 22;
                s.push_back(cloth({{150 - std::cos(a) * 14, 186 + std::sin(a) * 8}, {x - std::sin(a) * 8, y}, {150 - std::cos(a) * 48, 186 + std::sin(a) * 40},
                                   {x + std::sin(a) * 8, y}},
                                  i % 2 ? lighter(col, 0.12) : col, 1.2));
            }
            break;
        case 25:  // a ruffle on one side only, down to the shoulder
            s.push_back(blob({{150, 184}, {132, 184}, corner(104, 190), {96, 204}, corner(100, 214), {108, 208}, corner(114, 220), {122, 206}, corner(132, 214),
                              {140, 198}, {150, 194}},
                             lighter(col, 0.1), line, 1.3));
            s.push_back(cloth({corner(150, 182), {168, 182}, corner(172, 190), {150, 194}}, col, 1.2));
            break;
        case 26:  // a ribbon choker tied in a bow at the side
            s.push_back(cloth({corner(130, 180), {150, 184}, corner(170, 180), corner(170, 190), {150, 194}, corner(130, 190)}, col, 1.3));
            bowKnot(s, 172, 186, 22, 16, trim, darker(trim, 0.4));
            s.push_back(blob({{172, 188}, {176, 190}, {188, 222}, corner(180, 226)}, trim, darker(trim, 0.4), 1.1));
            break;
        case 27:  // a coat's lapels, notched
            both(s, {corner(146, 186), corner(124, 182), corner(110, 190), corner(118, 198), corner(112, 206), corner(140, 244)}, [col](const Pts& p) { return cloth(p, col, 1.4); });
            break;
        default:  // a shawl collar over the shoulders, its two ends pointing down in front
            both(s, {{150, 182}, {124, 182}, {98, 190}, {84, 206}, {96, 214}, {122, 212}, corner(144, 258), corner(150, 254), corner(146, 200)},
                 [col](const Pts& p) { return cloth(p, col); });
            both(s, {{90, 206}, {120, 206}, {142, 250}}, [trim](const Pts& p) { return trimLine(p, trim, 1.8); });
            break;
    }
    return s;
}

// The cape's cut, one a design: its shape (a capelet cut in points, long
// panels open in front, a poncho, a wide cloak, two tiers, scalloped, thrown over
// one shoulder, a bat's scallops along the arms, a shawl tied in front), how
// far it falls and what it wears at the neck (nothing, a collar standing up, a
// bow, fur).
enum class CapeShape { Points, Panels, Poncho, Cloak, Tiers, Scallops, OneShoulder, Bat, Shawl };
enum class CapeLength { Short, Mid, Long };
enum class CapeNeck { Plain, Collar, Bow, Fur };

struct CapeCut {
    CapeShape shape;
    CapeLength length;
    CapeNeck neck;
};

constexpr std::array<CapeCut, 20> kCapes = {{
    {CapeShape::Points, CapeLength::Short, CapeNeck::Plain}, {CapeShape::Panels, CapeLength::Mid, CapeNeck::Collar},
    {CapeShape::Poncho, CapeLength::Mid, CapeNeck::Plain}, {CapeShape::Cloak, CapeLength::Long, CapeNeck::Fur},
    {CapeShape::Tiers, CapeLength::Short, CapeNeck::Bow}, {CapeShape::Scallops, CapeLength::Short, CapeNeck::Collar},
    {CapeShape::OneShoulder, CapeLength::Long, CapeNeck::Plain}, {CapeShape::Bat, CapeLength::Mid, CapeNeck::Collar},
    {CapeShape::Shawl, CapeLength::Short, CapeNeck::Fur}, {CapeShape::Panels, CapeLength::Long, CapeNeck::Bow},
    {CapeShape::Poncho, CapeLength::Short, CapeNeck::Collar}, {CapeShape::Cloak, CapeLength::Short, CapeNeck::Collar},
    {CapeShape::Tiers, CapeLength::Long, CapeNeck::Fur}, {CapeShape::OneShoulder, CapeLength::Short, CapeNeck::Bow},
    {CapeShape::Bat, CapeLength::Long, CapeNeck::Plain}, {CapeShape::Shawl, CapeLength::Mid, CapeNeck::Collar},
    {CapeShape::Panels, CapeLength::Short, CapeNeck::Fur}, {CapeShape::Cloak, CapeLength::Mid, CapeNeck::Collar},
    {CapeShape::OneShoulder, CapeLength::Mid, CapeNeck::Bow}, {CapeShape::Shawl, CapeLength::Long, CapeNeck::Fur},
}};

Shapes cape(const eng::Rect& r, int k, std::uint32_t col) {
    const CapeCut cut = kCapes[static_cast<std::size_t>(k) % kCapes.size()];
    static const std::array<double, 3> ends = {250, 310, 390};
    const double y = std::min(r.bottom(), ends[static_cast<std::size_t>(cut.length)]);
    const std::uint32_t line = darker(col, 0.5), inside = darker(col, 0.35), trim = trimOf(col, k);
    Shapes s;
    auto piece = [&](const Pts& p, std::uint32_t c) { s.push_back(cloth(p, c)); };
    auto pair = [&](const Pts& left, std::uint32_t c) { both(s, left, [c](const Pts& p) { return cloth(p, c); }); };
    if (cut.neck == CapeNeck::Collar) {
        pair({corner(146, 196), {124, 190}, {100, 180}, corner(96, 156), {116, 162}, {136, 176}, corner(148, 184)}, darker(col, 0.12));
    }
    // a half open down the front, its hem at yh
    auto capelet = [&](double yh, double flare, bool pointed, bool scalloped) {
        Pts left = {{146, 188}, {126, 186}, {104, 194}, {86 - flare * 0.5, 214}, {78 - flare, 240}};
        if (pointed) {
            left.push_back(corner(66 - flare, yh - 10));
            for (int i = 1; i <= 4; ++i) left.push_back(corner(66 - flare + i * (140 - 66 + flare) / 4.5, i % 2 ? yh + 28 : yh - 10));
        } else if (scalloped) {
            left.push_back(corner(72 - flare, yh - 6));
            for (int i = 1; i <= 3; ++i) {
                const double xa = 72 - flare + (i - 1) * (140 - 72 + flare) / 3, xb = 72 - flare + i * (140 - 72 + flare) / 3;
                left.push_back({(xa + xb) / 2, yh + 22});
                left.push_back(corner(xb, yh - 6));
            }
        } else {
            left.push_back({76 - flare, yh - 10});
            left.push_back({92 - flare, yh + 4});
            left.push_back({118, yh + 6});
        }
        left.push_back(corner(140, yh - 4));
        left.push_back(corner(146, 206));
        return left;
    };
    switch (cut.shape) {
        case CapeShape::Points: pair(capelet(y, 8, true, false), col); break;
        case CapeShape::Scallops: pair(capelet(y, 4, false, true), col); break;
        case CapeShape::Tiers:
            pair(capelet(y, 0, false, false), col);
            pair(capelet(200 + (y - 200) * 0.5, 20, false, false), lighter(col, 0.1));
            break;
        case CapeShape::Panels:  // panels hanging over the arms, the front open
            pair({{144, 188}, {124, 186}, {102, 194}, {84, 214}, {70, 280}, {60, y - 40}, corner(58, y), {84, y + 6}, corner(112, y - 4), {110, 300},
                  {116, 240}, corner(140, 204)},
                 col);
            both(s, {{112, y - 6}, {110, 300}, {116, 240}}, [inside](const Pts& p) { return trimLine(p, inside, 3); });
            break;
        case CapeShape::Poncho:  // closed, its point falling in front
            piece(mirrored({{150, 186}, {126, 186}, {100, 196}, {78, 222}, corner(56, 250 + (y - 250) * 0.3), {100, y - 40}, corner(150, y)}), col);
            s.push_back(trimLine(mirrored({{150, y - 8}, {102, y - 46}, {62, 250 + (y - 250) * 0.3}}), withAlpha(inside, 0xa0), 2.2));
            break;
        case CapeShape::Cloak:  // wide from the shoulders, open all down the front
            pair({{144, 188}, {122, 186}, {98, 196}, {74, 224}, {46, 300}, corner(30, y + 10), {90, y + 20}, corner(128, y + 14), {128, 300}, corner(140, 206)}, col);
            break;
        case CapeShape::OneShoulder:  // thrown over the left shoulder, falling long on that side
            piece({{150, 190}, {124, 186}, {100, 194}, {80, 216}, {64, 290}, corner(60, y + 10), {96, y + 16}, corner(128, y - 6), {146, 260}, {176, 222},
                   corner(196, 206), {172, 196}},
                  col);
            break;
        case CapeShape::Bat:  // scallops hanging along the arms
        {
            Pts left = {{146, 188}, {126, 186}, {104, 194}, {84, 210}, corner(52, 240)};
            for (int i = 0; i < 3; ++i) {
                const double x0 = 52 + i * 28.0, ya = 240 + i * 8.0;
                left.push_back({x0 + 8, ya + 34 + (y - 250) * 0.4});
                left.push_back(corner(x0 + 28, ya + 8));
            }
            left.push_back(corner(146, 210));
            pair(left, col);
            break;
        }
        default:  // a shawl over the shoulders, its ends tied in front and hanging
            pair({{150, 190}, {124, 186}, {100, 194}, {82, 214}, {74, 250}, corner(96, 262), {132, 234}, corner(148, 228)}, col);
            pair({corner(148, 228), {140, 236}, {132, y}, corner(144, y + 6), {150, 240}}, darker(col, 0.08));
            s.push_back(disc(150, 230, 8, lighter(col, 0.1), line));
            break;
    }
    switch (cut.neck) {
        case CapeNeck::Bow:
            bowKnot(s, 150, 196, 30, 20, trim, darker(trim, 0.4));
            both(s, {{148, 198}, {144, 200}, {132, 236}, corner(140, 240), {150, 202}}, [trim](const Pts& p) { return cloth(p, trim, 1.2); });
            break;
        case CapeNeck::Fur: {
            Pts p;
            for (int i = 0; i <= 16; ++i) {
                const double a = M_PI * i / 16.0, rr = i % 2 ? 38 : 46;
                p.push_back({150 - std::cos(a) * rr * 1.25, 186 + std::sin(a) * rr * 0.5});
            }
            p.push_back({188, 176});
            p.push_back({112, 176});
            s.push_back(blob(p, 0xfffaf6f0, 0xffc8bcb0, 1.4));
            break;
        }
        default: {
            const std::uint32_t gold = 0xffe8c050;
            if (k % 2) {
                s.push_back(ellipse(142, 196, 16, 16, gold, false));
                s.back().line = darker(gold, 0.4), s.back().lineWidth = 1.2f;
            } else {
                s.push_back(trimLine({{138, 200}, {150, 206}, {162, 200}}, line, 2.2));
            }
            break;
        }
    }
    return s;
}

// ---- ribbons: a bow where the region is about square, a sash with its bow where it is wide

// A bow in a box of 100 x 60, laid in the region: a bow, a bow with long tails,
// a double bow, a bow tie of two points, a rosette, a necktie; dots on some.
Shapes bowShapes(const eng::Rect& r, int k, std::uint32_t col) {
    const int type = k % 6;
    const std::uint32_t line = darker(col, 0.5), shade = darker(col, 0.12), trim = trimOf(col, k);
    Shapes s;
    auto loops = [&](double spread, double lift) {
        s.push_back(blob({corner(50, 30), {20 - spread, 8 + lift}, {4 + spread / 2, 28}, {22 - spread, 50 - lift}}, col, line, 1.4));
        s.push_back(blob({corner(50, 30), {80 + spread, 8 + lift}, {96 - spread / 2, 28}, {78 + spread, 50 - lift}}, col, line, 1.4));
    };
    auto knot = [&] {
        s.push_back(ellipse(42, 22, 16, 16, lighter(col, 0.15), false));
        s.back().line = line, s.back().lineWidth = 1.2f;
    };
    switch (type) {
        case 0: loops(0, 0), knot(); break;
        case 1:  // long tails hanging from the knot
            s.push_back(polygon({{46, 30}, {54, 30}, {34, 78}, corner(22, 72)}, shade, line, 1.3));
            s.push_back(polygon({{46, 30}, {54, 30}, {78, 72}, corner(66, 78)}, shade, line, 1.3));
            loops(-6, 6);
            knot();
            break;
        case 2:  // a double bow: a pair of loops rising, a pair falling
            for (double sx : {-1.0, 1.0}) {
                s.push_back(blob({corner(50, 30), {50 + sx * 26, -6}, {50 + sx * 46, 4}, {50 + sx * 24, 28}}, col, line, 1.4));
                s.push_back(blob({corner(50, 30), {50 + sx * 24, 34}, {50 + sx * 42, 58}, {50 + sx * 18, 62}}, shade, line, 1.4));
            }
            knot();
            break;
        case 3:  // a bow tie: two points meeting at the knot
            s.push_back(polygon({corner(50, 30), corner(8, 10), corner(14, 30), corner(8, 50)}, col, line, 1.4));
            s.push_back(polygon({corner(50, 30), corner(92, 10), corner(86, 30), corner(92, 50)}, col, line, 1.4));
            knot();
            break;
        case 4: {  // a rosette, pleated round its middle
            Pts p;
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8, q = i % 2 ? 22 : 30;
                p.push_back(corner(50 + std::cos(a) * q, 30 + std::sin(a) * q));
            }
            s.push_back(polygon(p, col, line, 1.4));
            s.push_back(ellipse(38, 18, 24, 24, lighter(col, 0.15), false));
            s.back().line = line, s.back().lineWidth = 1.2f;
            break;
        }
        default:  // a necktie
            s.push_back(blob({{40, 4}, {60, 4}, {56, 16}, {44, 16}}, col, line, 1.4));
            s.push_back(blob({{44, 16}, {56, 16}, {64, 70}, corner(50, 84), {36, 70}}, col, line, 1.4));
            for (double y = 26; y < 68; y += 10) s.push_back(strokeThrough({{42, y}, {58, y - 6}}, trim, 2.2));
            break;
    }
    if (k % 2 && type != 5) {
        for (auto [x, y] : {std::pair{20.0, 24.0}, std::pair{30.0, 38.0}, std::pair{78.0, 24.0}, std::pair{68.0, 38.0}}) {
            s.push_back(ellipse(x - 3, y - 3, 6, 6, trim, false));
        }
    }
    return mapped(s, boxOnto({0, 0, 100, 60}, r));
}

// A sash round the waist, one a design: a thin band with small bows at both
// sides, a wide band with a great bow in front, a band tied at the left hip
// with long tails, a bow behind whose loops show at both sides, a cord with
// tassels hanging in front, a cincher pointed above and below, laced.
Shapes sash(const eng::Rect& r, int k, std::uint32_t col) {
    const int kind = k % 6;
    const double y = r.cy();
    const std::uint32_t line = darker(col, 0.5), trim = trimOf(col, k);
    Shapes s;
    auto bandOf = [&](double h) {
        const double half = torsoHalf(y) + 4;
        s.push_back(blob({corner(kCx - half, y - h / 2), corner(kCx + half, y - h / 2), corner(kCx + half, y + h / 2), corner(kCx - half, y + h / 2)}, col, line, 1.4));
        s.back().argb2 = darker(col, 0.12);
    };
    const double half = torsoHalf(y) + 4;
    switch (kind) {
        case 0:  // thin, a small bow at each side
            bandOf(std::max(10.0, r.h * 0.3));
            for (double sx : {-1.0, 1.0}) bowKnot(s, kCx + sx * (half - 4), y, 16, 12, col, line);
            break;
        case 1:  // wide, a great bow in front, its tails falling
            both(s, {{148, y + 4}, {142, y + 6}, {130, y + r.h * 1.6}, corner(140, y + r.h * 1.7), {150, y + 8}},
                 [col](const Pts& p) { return cloth(p, darker(col, 0.1), 1.2); });
            bandOf(r.h * 0.7);
            bowKnot(s, kCx, y, 46, 30, col, line);
            break;
        case 2:  // tied at the left hip, its tails long
            bandOf(r.h * 0.4);
            for (double dx : {-8.0, 6.0}) {
                s.push_back(cloth({{kCx - half + 4, y}, {kCx - half + 12, y + 2}, {kCx - half + dx, y + r.h * 2.4}, corner(kCx - half + dx - 12, y + r.h * 2.3)}, darker(col, 0.1), 1.2));
            }
            bowKnot(s, kCx - half + 6, y, 24, 18, col, line);
            break;
        case 3:  // a great bow behind, its loops standing out at both sides
            for (double sx : {-1.0, 1.0}) {
                s.push_back(blob({corner(kCx + sx * half, y), {kCx + sx * (half + 20), y - r.h * 1.1}, {kCx + sx * (half + 40), y - r.h * 0.6},
                                  {kCx + sx * (half + 34), y + r.h * 0.7}},
                                 col, line, 1.4));
            }
            bandOf(r.h * 0.45);
            break;
        case 4:  // a cord with tassels hanging in front
            s.push_back(strokeThrough({{kCx - half, y}, {kCx, y + 4}, {kCx + half, y}}, line, 6));
            s.push_back(strokeThrough({{kCx - half, y}, {kCx, y + 4}, {kCx + half, y}}, col, 4));
            for (double dx : {-10.0, 10.0}) {
                s.push_back(trimLine({{kCx, y + 4}, {kCx + dx, y + r.h * 1.2}}, line, 2));
                s.push_back(blob({corner(kCx + dx - 3, y + r.h * 1.2), corner(kCx + dx + 3, y + r.h * 1.2), {kCx + dx + 8, y + r.h * 1.9}, {kCx + dx - 8, y + r.h * 1.9}},
                                 trim, darker(trim, 0.4), 1.2));
            }
            break;
        default:  // a cincher pointed above and below in front, a cord laced across it
            s.push_back(blob({corner(kCx - half, y - r.h * 0.25), corner(kCx, y - r.h * 1.1), corner(kCx + half, y - r.h * 0.25), corner(kCx + half, y + r.h * 0.25),
                              corner(kCx, y + r.h * 1.1), corner(kCx - half, y + r.h * 0.25)},
                             col, line, 1.4));
            {
                Pts z;
                for (int i = 0; i <= 8; ++i) z.push_back({kCx - half + 2 * half * i / 8, y + (i % 2 ? 1 : -1) * r.h * 0.32});
                s.push_back(strokeThrough(z, trim, 2.4));
            }
            break;
    }
    return s;
}

// ---- small ornaments, drawn in a box of 100 x 100; each kind has shapes of its own

// Earrings hang from the lobe at the top middle of the box.
Shapes earring(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), metal = 0xffe0b850, metalLine = darker(metal, 0.45);
    Shapes s;
    auto chain = [&](double y0, double y1) { s.push_back(strokeThrough({{50, y0}, {50, y1}}, metal, 2.4)); };
    switch (k % 10) {
        case 0: pearl(s, 50, 28, 22, col, line); break;  // a pearl stud
        case 1:  // a hoop
            s.push_back(band(50, 54, 32, 8, metal));
            s.push_back(band(50, 54, 32, 4, col));
            break;
        case 2:  // a drop on a short chain
            pearl(s, 50, 9, 7, col, line);
            chain(16, 40);
            s.push_back(drop(50, 68, 28, col, line));
            break;
        case 3: s.push_back(polygon(starOf(50, 44, 40, 5), col, line, 1.8)); break;  // a star stud
        case 4:  // four beads down a thread
            for (int i = 0; i < 4; ++i) pearl(s, 50, 12 + i * 25.0, 11 - i * 0.5, col, line);
            break;
        case 5:  // a heart on a hook
            s.push_back(strokeThrough({{56, 4}, {48, 8}, {50, 22}}, metal, 2.4));
            s.push_back(heart(50, 56, 34, col, line));
            break;
        case 6:  // a chandelier of three drops
            pearl(s, 50, 9, 8, col, line);
            s.push_back(strokeThrough({{14, 40}, {32, 24}, {50, 20}, {68, 24}, {86, 40}}, metal, 3));
            for (auto [x, y, r] : {std::array{16.0, 62.0, 18.0}, std::array{50.0, 70.0, 24.0}, std::array{84.0, 62.0, 18.0}}) {
                s.push_back(drop(x, y, r, col, line));
            }
            break;
        case 7:  // a crescent moon on a chain
            chain(2, 24);
            s.push_back(crescent(54, 60, 36, col, line));
            break;
        case 8: {  // a tassel under a cap
            Pts fan = {corner(42, 30), corner(58, 30), {80, 96}, {50, 100}, {20, 96}};
            s.push_back(blob(fan, col, line, 1.4));
            for (double x : {30.0, 40.0, 50.0, 60.0, 70.0}) s.push_back(strokeThrough({{50 + (x - 50) * 0.2, 34}, {x, 94}}, withAlpha(line, 0x90), 1.2));
            s.push_back(disc(50, 22, 12, metal, metalLine));
            break;
        }
        default:  // two hoops, one in the other
            s.push_back(band(50, 56, 38, 6, col));
            s.push_back(band(50, 66, 22, 6, metal));
            break;
    }
    return s;
}

// Charms: a little figure hanging from a ring at the top middle of the box.
Shapes charm(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4), metal = 0xffe0b850;
    Shapes s = {band(50, 8, 6, 3, metal)};
    switch (k % 18) {
        case 0:  // a small clover on a long curling stem
            s.push_back(strokeThrough({{44, 44}, {52, 70}, {76, 84}, {84, 98}}, 0xff5a8a40, 5));
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2 + M_PI / 4;
                s.push_back(heart(42 + std::cos(a) * 12, 40 + std::sin(a) * 12, 13, col, line, a + M_PI / 2));
            }
            break;
        case 1:  // a key
            s.push_back(band(50, 30, 14, 8, col));
            bar(s, 50, 44, 50, 96, 9, col, line);
            s.push_back(polygon({{50, 78}, {70, 78}, {70, 86}, {62, 86}, {62, 94}, {50, 94}}, col, line, 1.4));
            break;
        case 2:  // a bell
            s.push_back(blob({{50, 18}, {66, 28}, {70, 62}, corner(86, 82), corner(14, 82), {30, 62}, {34, 28}}, col, line, 1.6));
            s.push_back(disc(50, 88, 8, light, line));
            break;
        case 3:  // cherries
            s.push_back(strokeThrough({{50, 14}, {34, 56}}, 0xff5a8a40, 3));
            s.push_back(strokeThrough({{50, 14}, {68, 60}}, 0xff5a8a40, 3));
            pearl(s, 30, 70, 20, col, line);
            pearl(s, 70, 74, 20, col, line);
            break;
        case 4:  // a crown
            s.push_back(polygon({corner(10, 88), corner(10, 34), corner(30, 58), corner(50, 22), corner(70, 58), corner(90, 34), corner(90, 88)}, col, line, 1.6));
            for (double x : {10.0, 50.0, 90.0}) s.push_back(disc(x, x == 50 ? 20 : 32, 6, light, line));
            break;
        case 5:  // a rabbit's head
            for (double x : {36.0, 64.0}) {
                s.push_back(blob({{x - 9, 56}, {x - 12, 30}, {x, 10}, {x + 12, 30}, {x + 9, 56}}, col, line, 1.4));
                s.push_back(blob({{x - 4, 50}, {x - 5, 30}, {x, 20}, {x + 5, 30}, {x + 4, 50}}, 0xffffc8d8, 0));
            }
            s.push_back(disc(50, 72, 26, col, line));
            for (double x : {40.0, 60.0}) s.push_back(disc(x, 70, 3.5, 0xff302020, 0));
            break;
        case 6:  // a note
            s.push_back(disc(34, 78, 16, col, line));
            bar(s, 48, 78, 48, 18, 6, col, line);
            s.push_back(blob({corner(48, 16), {70, 26}, {80, 46}, {70, 40}, corner(50, 34)}, col, line, 1.4));
            break;
        case 7:  // a cloud
            for (auto [x, y, r] : {std::array{28.0, 64.0, 18.0}, std::array{50.0, 50.0, 24.0}, std::array{74.0, 62.0, 20.0}}) s.push_back(disc(x, y, r, col, line));
            s.push_back(rect(28, 64, 46, 18, col, false));
            s.push_back(strokeThrough({{12, 72}, {20, 82}, {80, 82}, {92, 70}}, line, 1.6));
            break;
        case 8:  // a long narrow leaf, hanging slantwise
            s.push_back(blob({corner(46, 14), {66, 34}, {70, 64}, corner(84, 98), {48, 74}, {36, 40}}, col, line, 1.6));
            s.push_back(strokeThrough({{46, 18}, {56, 56}, {82, 96}}, withAlpha(line, 0xa0), 1.6));
            break;
        case 9:  // a mushroom
            s.push_back(blob({corner(6, 56), {18, 22}, {50, 12}, {82, 22}, corner(94, 56)}, col, line, 1.6));
            s.push_back(blob({corner(36, 56), corner(64, 56), {66, 90}, {50, 96}, {34, 90}}, 0xfff8efe0, 0xff9a8070, 1.4));
            for (auto [x, y] : {std::pair{30.0, 34.0}, std::pair{56.0, 24.0}, std::pair{72.0, 42.0}}) s.push_back(disc(x, y, 6, 0xfffffaf4, 0));
            break;
        case 10:  // a cat's face
            s.push_back(polygon({corner(14, 24), corner(38, 44), corner(20, 58)}, col, line, 1.4));
            s.push_back(polygon({corner(86, 24), corner(62, 44), corner(80, 58)}, col, line, 1.4));
            s.push_back(disc(50, 62, 34, col, line));
            for (double x : {38.0, 62.0}) s.push_back(disc(x, 58, 4, 0xff302020, 0));
            break;
        case 11:  // a fish
            s.push_back(blob({{8, 58}, {34, 34}, {66, 40}, corner(80, 58), {66, 76}, {34, 82}}, col, line, 1.6));
            s.push_back(polygon({corner(76, 58), corner(98, 38), corner(96, 80)}, col, line, 1.4));
            s.push_back(disc(26, 54, 4, 0xff302020, 0));
            break;
        case 12:  // a lightning bolt
            s.push_back(polygon({corner(60, 16), corner(28, 62), corner(48, 62), corner(36, 98), corner(74, 46), corner(54, 46), corner(66, 16)}, col, line, 1.6));
            break;
        case 13:  // a strawberry under its leaves
            s.push_back(blob({{50, 40}, {70, 38}, {76, 52}, {64, 80}, corner(50, 98), {36, 80}, {24, 52}, {30, 38}}, col, line, 1.6));
            s.push_back(polygon(starOf(50, 32, 40, 7, 0.3), 0xff6aa050, 0xff3a6a30, 1.2));
            for (auto [x, y] : {std::pair{40.0, 48.0}, std::pair{60.0, 50.0}, std::pair{50.0, 66.0}, std::pair{36.0, 62.0}, std::pair{64.0, 64.0}}) {
                s.push_back(ellipse(x - 1.5, y - 2, 3, 4, 0xfffff0a0, false));
            }
            break;
        case 14:  // a wrapped sweet
            s.push_back(polygon({corner(4, 34), corner(30, 56), corner(4, 78)}, light, line, 1.4));
            s.push_back(polygon({corner(96, 34), corner(70, 56), corner(96, 78)}, light, line, 1.4));
            s.push_back(disc(50, 56, 24, col, line));
            break;
        case 15:  // the moon and a star
            s.push_back(crescent(44, 58, 38, col, line));
            s.push_back(polygon(starOf(78, 36, 16, 5), light, line, 1.2));
            break;
        case 16:  // a daisy, its petals long and thin
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4, c = std::cos(a), sn = std::sin(a);
                s.push_back(blob({{50 + c * 8 - sn * 4, 58 + sn * 8 + c * 4}, {50 + c * 42, 58 + sn * 42}, {50 + c * 8 + sn * 4, 58 + sn * 8 - c * 4}}, col, line, 1.2));
            }
            s.push_back(disc(50, 58, 10, 0xfffff0a0, darker(0xfffff0a0, 0.4)));
            break;
        default:  // a cut gem
            s.push_back(polygon({corner(22, 24), corner(78, 24), corner(94, 44), corner(50, 96), corner(6, 44)}, col, line, 1.6));
            s.push_back(polygon({corner(36, 24), corner(64, 24), corner(72, 44), corner(50, 90), corner(28, 44)}, light, withAlpha(line, 0x90), 1.0));
            s.push_back(trimLine({{6, 44}, {94, 44}}, withAlpha(line, 0x90), 1.2));
            break;
    }
    return s;
}

// Hairpins: a bar slanting up to the left, and what tops it (out of the fringe
// where the bar slides under it).
Shapes hairpin(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4), metal = 0xffd8c070, metalLine = darker(metal, 0.45);
    Shapes s;
    const double tx = 70, ty = 30;  // the top of the bar
    auto pinBar = [&](double x0, double y0, double x1, double y1) { bar(s, x0, y0, x1, y1, 7, metal, metalLine); };
    switch (k % 11) {
        case 0: pinBar(10, 92, tx, ty), pearl(s, tx, ty, 20, col, line); break;
        case 1: pinBar(10, 92, tx, ty), flower(s, tx, ty, 28, 5, col, line); break;
        case 2: pinBar(10, 92, tx, ty), s.push_back(polygon(starOf(tx, ty, 28, 5), col, line, 1.6)); break;
        case 3: pinBar(10, 92, tx, ty), bowKnot(s, tx, ty, 30, 22, col, line); break;
        case 4: pinBar(10, 92, tx, ty), s.push_back(heart(tx, ty, 26, col, line)); break;
        case 5:  // pearls all along the bar
            pinBar(8, 94, 88, 14);
            for (int i = 0; i < 4; ++i) pearl(s, 20 + i * 20.0, 82 - i * 20.0, 11, col, line);
            break;
        case 6:  // two bars crossed
            pinBar(10, 90, 90, 10);
            pinBar(10, 10, 90, 90);
            s.push_back(disc(50, 50, 12, col, line));
            break;
        case 7:  // two bars side by side, a bead on each
            pinBar(6, 80, 62, 24);
            pinBar(30, 96, 86, 40);
            pearl(s, 62, 24, 12, col, line);
            pearl(s, 86, 40, 12, col, line);
            break;
        case 8:  // a butterfly
            pinBar(10, 92, tx, ty);
            for (double sx : {-1.0, 1.0}) {
                s.push_back(blob({corner(tx, ty), {tx + sx * 14, ty - 26}, {tx + sx * 30, ty - 18}, {tx + sx * 22, ty}}, col, line, 1.4));
                s.push_back(blob({corner(tx, ty + 2), {tx + sx * 24, ty + 6}, {tx + sx * 18, ty + 22}}, light, line, 1.4));
            }
            break;
        case 9:  // two leaves
            pinBar(10, 92, tx, ty);
            s.push_back(blob({corner(tx, ty), {tx - 26, ty - 12}, corner(tx - 40, ty - 26), {tx - 12, ty - 26}}, col, line, 1.4));
            s.push_back(blob({corner(tx, ty), {tx + 12, ty + 20}, corner(tx + 26, ty + 30), {tx + 24, ty + 6}}, col, line, 1.4));
            break;
        default: pinBar(10, 92, tx, ty), s.push_back(crescent(tx, ty, 26, col, line)); break;
    }
    return mapped(s, {-1, 1, 100, 0});
}

// Hair clips and barrettes, lying across the box.
Shapes hairClip(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4);
    Shapes s;
    switch (k % 10) {
        case 0: bowKnot(s, 50, 50, 48, 34, col, line); break;  // a bow
        case 1: {  // a claw clip: a narrow arch and its long teeth
            Pts p = {corner(6, 40), {20, 12}, {50, 4}, {80, 12}, corner(94, 40)};
            for (int i = 9; i >= 0; --i) {
                const double x = 8 + i * 84 / 9.0;
                p.push_back(corner(x, i % 2 ? 98 : 40));
            }
            s.push_back(blob(p, col, line, 1.6));
            break;
        }
        case 2:  // a slide: a slanting bar, a bead at each end
            bar(s, 14, 84, 86, 16, 9, col, line);
            pearl(s, 14, 84, 10, light, line);
            pearl(s, 86, 16, 10, light, line);
            break;
        case 3: flower(s, 50, 50, 46, 8, col, line); break;  // a big flower
        case 4:  // a ribbon with its tails
            s.push_back(polygon({{44, 46}, {56, 46}, {34, 98}, corner(20, 92)}, darker(col, 0.12), line, 1.3));
            s.push_back(polygon({{44, 46}, {56, 46}, {80, 92}, corner(66, 98)}, darker(col, 0.12), line, 1.3));
            bowKnot(s, 50, 40, 40, 26, col, line);
            break;
        case 5:  // a little crown
            s.push_back(polygon({corner(4, 80), corner(12, 30), corner(30, 56), corner(50, 14), corner(70, 56), corner(88, 30), corner(96, 80)}, col, line, 1.6));
            s.push_back(disc(50, 64, 8, light, line));
            break;
        case 6: {  // a ruffled band round a knot of hair, the hair showing through it
            Pts p;
            for (int i = 0; i <= 24; ++i) {
                const double a = i * M_PI / 12, r = i % 2 ? 32 : 38;
                p.push_back({50 + std::cos(a) * r, 50 + std::sin(a) * r});
            }
            s.push_back(strokeThrough(p, line, 20));
            s.push_back(strokeThrough(p, col, 17));
            break;
        }
        case 7:  // three pearls apart on a bar
            bar(s, 4, 50, 96, 50, 6, 0xffd8c070, darker(0xffd8c070, 0.45));
            for (double x : {14.0, 50.0, 86.0}) pearl(s, x, 50, 13, col, line);
            break;
        case 8:  // hearts on a bar
            bar(s, 6, 66, 94, 66, 10, 0xffd8c070, darker(0xffd8c070, 0.45));
            s.push_back(heart(34, 46, 24, col, line));
            s.push_back(heart(68, 50, 18, light, line));
            break;
        default:  // stars scattered on a band
            bar(s, 4, 60, 96, 40, 12, col, line);
            for (auto [x, y, r] : {std::array{18.0, 40.0, 18.0}, std::array{50.0, 32.0, 24.0}, std::array{84.0, 24.0, 16.0}}) {
                s.push_back(polygon(starOf(x, y, r, 5), light, line, 1.4));
            }
            break;
    }
    return s;
}

// Wings spread either side of the back, in a box of 200 x 100 (its middle at x = 100).
Shapes wings(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.45);
    Shapes s;
    auto pair = [&](const Pts& left, std::uint32_t fill, double w = 1.6) {
        s.push_back(blob(left, fill, line, w));
        s.push_back(blob(flipped(left, 100), fill, line, w));
    };
    auto vein = [&](const Pts& left) {
        s.push_back(strokeThrough(left, withAlpha(line, 0x80), 1.3));
        s.push_back(strokeThrough(flipped(left, 100), withAlpha(line, 0x80), 1.3));
    };
    switch (k % 9) {
        case 0:  // an angel's, feathered at the tips
            pair({{96, 40}, {70, 18}, {40, 6}, {10, 12}, corner(2, 28), {16, 36}, corner(6, 52), {22, 56}, corner(14, 72), {34, 74},
                  corner(40, 92), {62, 82}, {88, 60}},
                 lighter(col, 0.1));
            for (double y : {30.0, 50.0, 66.0}) vein({{90, 46}, {50, y}, {20, y + 2}});
            break;
        case 1:  // a fairy's, see-through: tall and pointed above, small below
            pair({{98, 46}, {84, 8}, corner(60, -30), {44, 6}, {62, 44}}, withAlpha(light, 0xb0));
            pair({{98, 54}, {80, 58}, {70, 78}, {84, 86}, {96, 70}}, withAlpha(col, 0xb0));
            vein({{96, 48}, {64, -14}});
            vein({{96, 56}, {78, 76}});
            break;
        case 2:  // a bat's, scalloped between their ribs
            pair({{96, 36}, {70, 8}, corner(36, 2), corner(2, 20), {14, 40}, corner(16, 56), {34, 58}, corner(44, 76), {62, 64}, corner(76, 84), {92, 54}}, col);
            for (auto [x, y] : {std::pair{2.0, 20.0}, std::pair{16.0, 56.0}, std::pair{44.0, 76.0}, std::pair{76.0, 84.0}}) vein({{94, 40}, {x, y}});
            break;
        case 3:  // a swallowtail butterfly's: broad above, long tails below
            pair({{98, 46}, {80, 2}, corner(30, -8), {8, 20}, {24, 44}, {70, 52}}, col);
            pair({{98, 52}, {72, 58}, {58, 76}, corner(40, 104), {66, 84}, {90, 80}}, light);
            s.push_back(disc(50, 24, 8, light, line));
            s.push_back(disc(150, 24, 8, light, line));
            break;
        case 4:  // a dragonfly's: four long, narrow
            pair({{98, 44}, {50, 22}, {6, 18}, {2, 28}, {50, 40}}, withAlpha(light, 0xc0), 1.3);
            pair({{98, 52}, {54, 56}, {10, 66}, {12, 76}, {56, 66}}, withAlpha(light, 0xc0), 1.3);
            break;
        case 5:  // plumes: three long feathers fanning up either side
            for (double a : {0.35, 0.75, 1.15}) {
                const double ex = 100 - std::cos(a) * 96, ey = 56 - std::sin(a) * 54;
                pair({corner(96, 58), {(96 + ex) / 2 - 8, (58 + ey) / 2 - 12}, corner(ex, ey), {(96 + ex) / 2 + 6, (58 + ey) / 2 + 12}}, a > 1 ? light : col, 1.3);
            }
            break;
        case 6:  // little imp's wings, high and small
            pair({{98, 50}, corner(80, 20), corner(56, 0), corner(60, 22), corner(40, 20), corner(54, 40), corner(44, 52), {80, 60}}, col);
            break;
        case 7:  // two leaves rising
            pair({corner(96, 60), {70, 30}, corner(34, 2), {50, 48}, {80, 70}}, col);
            vein({{94, 58}, {60, 32}, {38, 8}});
            break;
        default:  // a swallow's, swept down and back
            pair({{96, 34}, {60, 24}, {20, 40}, corner(0, 98), {34, 66}, {70, 56}, {94, 50}}, col);
            vein({{92, 40}, {40, 48}, {10, 88}});
            break;
    }
    return s;
}

// What is tied at the back, in a box of 100 x 200 (its middle at x = 50), one a
// design: a great bow with long tails, two bows one over the other, a ribbon
// falling in a zigzag, streamers, a bow trailing one tail, a pleated rosette,
// wide loops, tails crossing, three pairs of loops widening downward.
Shapes backBow(int k, std::uint32_t col) {
    const std::uint32_t line = darker(col, 0.5), shade = darker(col, 0.12), light = lighter(col, 0.3);
    Shapes s;
    auto tails = [&](double spread, double end, bool forked) {
        for (double sx : {-1.0, 1.0}) {
            Pts p = {{50 + sx * 4, 50}, {50 + sx * 12, 52}, {50 + sx * (spread + 10), end - (forked ? 16 : 0)}};
            if (forked) p.push_back(corner(50 + sx * (spread + 2), end - 30));
            p.push_back(corner(50 + sx * (spread - 8), end));
            s.push_back(blob(p, shade, line, 1.4));
        }
    };
    // the loops and knot tied `y` below the top of the back
    auto loops = [&](double reach, double h, bool pointed, double y = 44) {
        for (double sx : {-1.0, 1.0}) {
            s.push_back(blob({corner(50, y), {50 + sx * reach * 0.5, y - h}, pointed ? corner(50 + sx * reach, y - h * 0.6) : Pt{50 + sx * reach, y - 4},
                              {50 + sx * reach * 0.7, y + h * 0.6}},
                             col, line, 1.6));
        }
    };
    auto knot = [&](double r, double y = 46) { s.push_back(disc(50, y, r, light, line)); };
    switch (k % 9) {
        case 0: tails(26, 196, false), loops(48, 34, false), knot(10); break;  // long tails to the hem of the back
        case 1:  // two bows, one over the other, no tails
            loops(44, 26, false, 114), knot(9, 116);
            loops(40, 24, false), knot(8);
            break;
        case 2: {  // a ribbon falling in a zigzag cascade
            Pts z = {{50, 48}};
            for (int i = 1; i <= 5; ++i) z.push_back(corner(i % 2 ? 16 : 84, 48 + i * 30.0));
            s.push_back(strokeThrough(z, line, 19));
            s.push_back(strokeThrough(z, shade, 16));
            loops(30, 20, false), knot(8);
            break;
        }
        case 3:  // streamers: many thin ribbons
            for (double x : {10.0, 32.0, 68.0, 90.0}) {
                const double end = x < 20 || x > 80 ? 150 : 196;
                s.push_back(blob({{50 - 3, 46}, {50 + 3, 46}, {x + 4, end}, corner(x - 4, end)}, x < 50 ? col : shade, line, 1.3));
            }
            knot(14);
            break;
        case 4:  // a bow with one long tail trailing out to the right
            s.push_back(blob({{52, 50}, {60, 52}, {96, 150}, corner(92, 196), {78, 140}, {46, 56}}, shade, line, 1.4));
            loops(40, 28, false), knot(10);
            break;
        case 5: {  // a pleated rosette
            Pts p;
            for (int i = 0; i < 20; ++i) {
                const double a = i * M_PI / 10, r = i % 2 ? 30 : 40;
                p.push_back(corner(50 + std::cos(a) * r, 46 + std::sin(a) * r));
            }
            tails(18, 150, true);
            s.push_back(polygon(p, col, line, 1.6));
            knot(14);
            break;
        }
        case 6: loops(50, 44, false), knot(12); break;  // wide loops, no tails
        case 7:  // tails crossing below the knot
            for (double sx : {-1.0, 1.0}) s.push_back(blob({{50 - sx * 6, 50}, {50 + sx * 4, 52}, {50 + sx * 44, 170}, corner(50 + sx * 34, 178)}, shade, line, 1.4));
            loops(40, 28, false);
            knot(9);
            break;
        default:  // three pairs of loops, each wider below
            for (int i = 2; i >= 0; --i) {
                const double y = 40 + i * 44.0, reach = 22 + i * 14.0;
                for (double sx : {-1.0, 1.0}) {
                    s.push_back(blob({corner(50, y), {50 + sx * reach * 0.5, y - 20}, {50 + sx * reach, y - 6}, {50 + sx * reach * 0.7, y + 14}}, i % 2 ? light : col, line, 1.4));
                }
                s.push_back(disc(50, y, 6, light, line));
            }
            break;
    }
    return s;
}

// In a box of 100 x 160, the hand at (20, 90).
Shapes heldItem(int k, std::uint32_t col) {
    const int kind = k % 6, variant = (k / 6) % 3;
    const std::uint32_t line = darker(col, 0.5), light = lighter(col, 0.4), stick = 0xff8a6040;
    Shapes s;
    switch (kind) {
        case 0: {  // a wand with a star
            s.push_back(strokeThrough({{24, 150}, {50, 40}}, lighter(col, 0.5), 5));
            s.push_back(polygon(starPoints(52, 34, 28, 12), col, line, 1.6));
            break;
        }
        case 1:  // flowers
            s.push_back(polygon({{10, 70}, {50, 70}, {34, 150}, {26, 150}}, 0xff6aa060, 0xff3a6a34, 1.4));
            for (auto [x, y] : {std::pair{18.0, 50.0}, std::pair{42.0, 46.0}, std::pair{30.0, 30.0}, std::pair{10.0, 32.0}, std::pair{50.0, 24.0}}) {
                s.push_back(ellipse(x - 12, y - 12, 24, 24, col, false));
                s.back().line = line, s.back().lineWidth = 1.2f;
                s.push_back(ellipse(x - 4, y - 4, 8, 8, 0xfffff0a0, false));
            }
            break;
        case 2:  // a bag
            s.push_back(strokeThrough({{14, 96}, {20, 70}, {40, 66}, {48, 96}}, darker(col, 0.3), 4));
            s.push_back(blob({corner(4, 96), corner(60, 96), {66, 130}, corner(58, 150), corner(6, 150), {-2, 130}}, col, line, 1.6));
            s.push_back(ellipse(26, 110, 10, 10, 0xffe8c050, false));
            break;
        case 3:  // a parasol
            s.push_back(strokeThrough({{22, 150}, {24, 60}}, stick, 3));
            s.push_back(blob({corner(-20, 70), {0, 20}, {24, 6}, {48, 20}, corner(68, 70), {46, 62}, {24, 70}, {2, 62}}, col, line, 1.6));
            s.push_back(strokeThrough({{24, 8}, {24, 68}}, withAlpha(line, 0x90), 1.2));
            break;
        case 4:  // a balloon
            s.push_back(strokeThrough({{20, 94}, {30, 70}, {24, 50}, {34, 30}}, 0xff808080, 1.2));
            s.push_back(blob({{34, -30}, {62, -10}, {58, 20}, corner(36, 32), {14, 18}, {8, -10}}, col, line, 1.6));
            s.push_back(ellipse(22, -16, 10, 14, 0xb0ffffff, false));
            break;
        default:  // a plush bear
            s.push_back(ellipse(0, 90, 50, 56, col, false));
            s.back().line = line, s.back().lineWidth = 1.6f;
            s.push_back(ellipse(4, 50, 42, 42, col, false));
            s.back().line = line, s.back().lineWidth = 1.6f;
            for (double x : {2.0, 36.0}) {
                s.push_back(ellipse(x, 44, 14, 14, col, false));
                s.back().line = line, s.back().lineWidth = 1.4f;
            }
            s.push_back(ellipse(17, 70, 12, 10, light, false));
            s.push_back(ellipse(14, 62, 5, 5, 0xff302020, false));
            s.push_back(ellipse(30, 62, 5, 5, 0xff302020, false));
            break;
    }
    if (variant == 1) s.push_back(blob({corner(20, 92), {8, 84}, {6, 96}}, light, line, 1));
    if (variant == 2) s.push_back(ellipse(30, 112, 10, 10, 0xffffffff, false));
    return s;
}

// ---- a whole dress: bodice and skirt down the band

Shapes dress(const eng::Rect& band, int k, std::uint32_t col) {
    Shapes s = skirt({band.x, std::max(band.y, 300.0), band.w, std::max(40.0, band.bottom() - std::max(band.y, 300.0))}, k, col);
    add(s, bodice({band.x, band.y, band.w, std::min(band.h, 310 - band.y)}, k + 1, col));
    return s;
}

}  // namespace

eng::Rect clothesBox(Shape s) {
    switch (s) {
        case Shape::Sleeves: return {58, 186, 184, 190};
        case Shape::Top: return {94, 184, 112, 140};
        case Shape::Collar: return {106, 176, 88, 64};
        case Shape::Cape: return {60, 176, 180, 250};
        case Shape::Skirt: return {90, 318, 120, 160};
        case Shape::Hem: return {84, 440, 132, 54};
        case Shape::Panniers: return {78, 330, 144, 140};
        case Shape::Ribbon: return {188, 14, 60, 36};
        case Shape::Accessory: return {58, 96, 40, 40};
        case Shape::Held: return {218, 290, 60, 150};
        default: return {94, 184, 112, 300};
    }
}

Shapes clothes(const Look& look, int kind, int design, std::uint32_t col) {
    if (design <= 1 && look.shape != Shape::Sleeves) return {};
    const eng::Rect box = look.region.empty() ? clothesBox(look.shape) : look.region;
    const int k = std::max(0, design - 2);
    switch (look.shape) {
        case Shape::Top:
            if (box.y > 220) return corset(box, k, col);
            if (box.bottom() < 290) return jacket(box, k, col);
            return bodice(box, k, col);
        case Shape::Skirt: return box.h < 130 ? overskirt(box, k, col) : skirt(box, k, col);
        case Shape::Hem: return hemTrim(box, k, col);
        case Shape::Panniers: return panniers(box, k, col);
        case Shape::Sleeves: return design <= 1 ? Shapes{} : sleeve(kind, k, col);
        case Shape::Collar: return mapped(collar(k, col), boxOnto(clothesBox(Shape::Collar), box));
        case Shape::Cape: return cape(box, k, col);
        case Shape::Ribbon: return box.w > 2.6 * box.h ? sash(box, k, col) : bowShapes(box, k, col);
        case Shape::Accessory: {
            // each kind of ornament has its own shapes; a row that names none is worn on the back where its region is large
            wardrobe::Family f = look.family;
            if (f == wardrobe::Family::Own) f = box.w > 100 || box.h > 100 ? wardrobe::Family::Wings : wardrobe::Family::Earrings;
            switch (f) {
                case wardrobe::Family::Wings: return mapped(wings(k, col), boxOnto({0, 0, 200, 100}, box));
                case wardrobe::Family::Bows: return mapped(backBow(k, col), boxOnto({0, 0, 100, 200}, box));
                case wardrobe::Family::Charms: return fit(charm(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
                case wardrobe::Family::Pins: return fit(hairpin(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
                case wardrobe::Family::Clips: return fit(hairClip(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
                default: return fit(earring(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
            }
        }
        case Shape::Held: {
            // held by the hand on the region's side, its size from the region's
            // height, turned outward in the left hand
            const bool left = box.cx() < kCx;
            const double hx = left ? 74 : 226, hy = 394, kk = std::clamp(box.h / 190.0, 0.4, 1.2), sx = left ? -kk : kk;
            return mapped(heldItem(k, col), {sx, kk, hx - 20 * sx, hy - 90 * kk});
        }
        default: return dress(box, k, col);
    }
}

// ---- legwear -------------------------------------------------------------------------------------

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

Shapes shoe(int F, std::uint32_t col) {
    const int type = (F - 2) % 4;
    const std::uint32_t c = (F % 3 == 0) ? 0xff2a2430 : (F % 3 == 1 ? darker(col, 0.45) : 0xfff4eee8);
    const std::uint32_t line = darker(c, 0.5);
    Shapes s;
    Pts left;
    switch (type) {
        case 0: left = {{112, 602}, {140, 600}, {143, 612}, corner(139, 621), corner(114, 621), {109, 613}}; break;  // flats
        case 1: left = {{112, 600}, {140, 598}, {143, 612}, corner(139, 621), corner(114, 621), {109, 613}}; break;  // with a strap
        case 2: left = {{113, 598}, {140, 596}, {144, 610}, corner(140, 618), corner(120, 620), corner(114, 630), corner(110, 630), {108, 612}}; break;
        default: left = {{115, 566}, {141, 566}, {141, 600}, {144, 612}, corner(140, 622), corner(113, 622), {109, 612}, {113, 598}}; break;  // boots
    }
    both(s, left, [c, line](const Pts& p) {
        eng::Shape sh = blob(p, lighter(c, 0.1), line, 1.4);
        sh.argb2 = darker(c, 0.15);
        return sh;
    });
    if (type == 1) both(s, {{114, 606}, {128, 598}, {140, 604}}, [line](const Pts& p) { return strokeThrough(p, line, 2.4); });
    if (type == 3) both(s, {{115, 572}, {141, 572}}, [c](const Pts& p) { return strokeThrough(p, lighter(c, 0.3), 2); });
    both(s, {{118, 608}, {126, 606}}, [](const Pts& p) { return strokeThrough(p, 0x80ffffff, 2); });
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
    both(s, left, [col](const Pts& p) {
        eng::Shape sh = blob(p, lighter(col, 0.06), darker(col, 0.45), 1.4);
        sh.argb2 = darker(col, 0.1);
        return sh;
    });
    const std::uint32_t trim = trimOf(col, k);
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
                for (double x = o + 6; x < i - 3; x += 12) s.push_back(ellipse(flipX(x) - 2.5, y - 2.5, 5, 5, trim, false));
            }
        }
        auto [o, i] = legEdges(top + 2);
        if (cuff == 1) {
            Pts frill;
            for (int j = 0; j <= 8; ++j) frill.push_back(corner(flipX(o - 14 + (i - o + 28) * j / 8.0), top + (j % 2 ? 8 : -2)));
            frill.push_back({flipX(i + 9), top - 14});
            frill.push_back({flipX(o - 9), top - 14});
            s.push_back(blob(frill, 0xfffaf6f4, darker(col, 0.3), 1.2));
        } else if (cuff == 2) {
            const double x = flipX((o + i) / 2);
            s.push_back(blob({corner(x, top + 4), {x - 18, top - 10}, {x - 20, top + 14}}, trim, darker(trim, 0.4), 1));
            s.push_back(blob({corner(x, top + 4), {x + 18, top - 10}, {x + 20, top + 14}}, trim, darker(trim, 0.4), 1));
            s.push_back(disc(x, top + 4, 4, lighter(trim, 0.2), darker(trim, 0.4)));
        } else {
            s.push_back(strokeThrough({{flipX(o - 1), top + 3}, {flipX(i + 1), top + 3}}, darker(col, 0.25), 4));
        }
    }
    add(s, shoe(design, col));
    return s;
}

}  // namespace art::parts
