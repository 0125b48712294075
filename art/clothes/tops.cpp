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

}  // namespace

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
