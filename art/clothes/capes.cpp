// The capes, over the shoulders and falling down the back.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts::clothing {

namespace {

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

}  // namespace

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

}  // namespace art::parts::clothing
