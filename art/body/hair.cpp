// The hair: in front and behind, its designs and ornaments.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "art/body/body.h"

namespace art::parts {

using body::both;

namespace {

eng::Shape hairShape(eng::Shape s, float shade = 0) { return tintedShape(std::move(s), shade, -0.5f); }

eng::Shape hairBlob(const Pts& p, float shade = 0) { return hairShape(blob(p, kHair, kHair, 1.6), shade); }

// A lock's strand line, a shade darker than the hair.
eng::Shape strand(const Pts& p, double width = 1.4) {
    eng::Shape s = strokeThrough(p, withAlpha(kHair, 0xb0), width);
    return tintedShape(s, 0, -0.38f);
}

// The shine across the crown.
eng::Shape shine(const Pts& p) {
    eng::Shape s = blob(p, withAlpha(kHair, 0x90));
    return tintedShape(s, 0.55f, 0);
}

}  // namespace

// ---- hair ----------------------------------------------------------------------------------------

namespace {

// The edge of the fringe, from the right temple to the left: cut blunt, swept to
// one side, parted high in the middle, in points, swept to the other side; each
// ends above the brows, so they show under it.
Pts fringeEdge(int type) {
    switch (type) {
        case 1:  // sweeping down to the left, a lock falling past the temple
            return {{204, 28}, {184, 30}, corner(166, 42), {156, 38}, corner(136, 52), {128, 50}, corner(108, 66), {102, 64}, corner(97, 100), {93, 70}};
        case 2:
            return {{205, 86}, corner(199, 90), {192, 60}, {174, 40}, corner(150, 26), {126, 40}, {108, 60}, corner(101, 90), {95, 86}};
        case 3:  // in long points between the brows and at the temples
            return {{206, 40}, corner(198, 72), {182, 28}, corner(167, 66), {150, 26}, corner(133, 66), {118, 28}, corner(102, 72), {94, 40}};
        case 4: {
            Pts p = flipped(fringeEdge(1));
            std::reverse(p.begin(), p.end());
            return p;
        }
        default:
            return {{204, 64}, corner(196, 68), {176, 66}, corner(162, 69), {148, 66}, corner(134, 69), {120, 66}, corner(104, 68), {96, 64}};
    }
}

}  // namespace

// The front hair: its fringe, its side locks (none, to the cheek, to the chin,
// to the chest, to the waist, a curl, long on one side only, braided) and its
// crown (smooth, a lock standing up, spiky, full).
enum class Locks { None, Cheek, Chin, Chest, Waist, Curl, OneSide, Braided };
enum class Crown { Smooth, Sprig, Spiky, Full };

struct FrontHairCut {
    int fringe;
    Locks locks;
    Crown crown;
};

constexpr std::array<FrontHairCut, 27> kFrontHair = {{
    {0, Locks::Cheek, Crown::Smooth}, {1, Locks::Chest, Crown::Smooth}, {0, Locks::Cheek, Crown::Sprig},
    {1, Locks::Waist, Crown::Smooth}, {2, Locks::None, Crown::Spiky}, {2, Locks::Curl, Crown::Smooth},
    {3, Locks::None, Crown::Smooth}, {2, Locks::Chin, Crown::Sprig}, {0, Locks::Waist, Crown::Full},
    {3, Locks::Chin, Crown::Spiky}, {0, Locks::Curl, Crown::Full}, {3, Locks::Chest, Crown::Sprig},
    {0, Locks::Braided, Crown::Spiky}, {3, Locks::OneSide, Crown::Full}, {1, Locks::Waist, Crown::Sprig},
    {4, Locks::None, Crown::Sprig}, {1, Locks::OneSide, Crown::Smooth}, {4, Locks::None, Crown::Full},
    {1, Locks::OneSide, Crown::Sprig}, {4, Locks::Cheek, Crown::Spiky}, {1, Locks::Braided, Crown::Sprig},
    {4, Locks::Chin, Crown::Smooth}, {2, Locks::Chin, Crown::Full}, {4, Locks::Chest, Crown::Full},
    {2, Locks::Curl, Crown::Sprig}, {4, Locks::OneSide, Crown::Spiky}, {2, Locks::Braided, Crown::Smooth},
}};

Shapes hairFront(int style) {
    const FrontHairCut cut = kFrontHair[static_cast<std::size_t>(std::max(0, style - 1)) % kFrontHair.size()];
    const bool full = cut.crown == Crown::Full;
    // a full head of hair stands a little higher and swells out toward the cheeks
    const double lift = full ? 4 : 0, flare = full ? 0.28 : 0.0;
    auto out = [&](const Pts& p) {
        Pts q = p;
        for (Pt& a : q) a = {150 + (a.x - 150) * (1 + flare * std::clamp((a.y - 30) / 80, 0.0, 1.0)), a.y - (a.y < 60 ? lift : 0), a.sharp};
        return q;
    };
    Shapes s;
    // side locks, in front of the face's edges (and the shoulders when long)
    auto lock = [&](Locks l) -> Pts {
        switch (l) {
            case Locks::Cheek: return {{86, 62}, {98, 66}, {101, 96}, corner(97, 126), {89, 100}};
            case Locks::Chin: return {{83, 70}, {100, 76}, {104, 112}, {104, 150}, corner(98, 178), {88, 150}, {82, 110}};
            case Locks::Chest:
            case Locks::OneSide: return {{83, 70}, {101, 76}, {107, 120}, {111, 180}, {112, 232}, corner(105, 268), {95, 230}, {88, 172}, {82, 110}};
            case Locks::Waist: return {{83, 70}, {100, 76}, {104, 140}, {106, 240}, {104, 330}, corner(98, 372), {92, 320}, {88, 220}, {82, 120}};
            case Locks::Curl:
                return {{83, 70}, {100, 76}, {106, 120}, {114, 160}, {110, 196}, {92, 206}, {80, 192}, {88, 176}, {98, 186}, {100, 168}, {86, 140}, {80, 104}};
            default: return {};
        }
    };
    Pts cap = out({corner(84, 114), {79, 84}, {84, 52}, {98, 28}, {122, 13}, {150, 8}, {178, 13}, {202, 28}, {216, 52}, {221, 84}, corner(216, 114),
                   {207, 96}, {204, 76}});
    if (cut.crown == Crown::Spiky) {
        // the crown standing up in points
        Pts top = {corner(84, 52)};
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI * (1.1 + 0.8 * i / 6.0), x = 150 + std::cos(a) * 78, y = 96 + std::sin(a) * 100;
            top.push_back(corner(x, y));
            const double b = M_PI * (1.1 + 0.8 * (i + 0.5) / 6.0);
            if (i < 6) top.push_back(corner(150 + std::cos(b) * 64, 96 + std::sin(b) * 78));
        }
        top.push_back(corner(216, 52));
        cap = {corner(84, 114), {79, 84}};
        cap.insert(cap.end(), top.begin(), top.end());
        cap.insert(cap.end(), {{221, 84}, corner(216, 114), {207, 96}, {204, 76}});
    }
    Pts edge = moved(fringeEdge(cut.fringe), 0, -4);
    cap.insert(cap.end(), edge.begin(), edge.end());
    cap.push_back({95, 76});
    cap.push_back({93, 96});
    s.push_back(hairBlob(cap));
    if (cut.locks == Locks::Braided) {
        for (double sx : {-1.0, 1.0}) {
            for (int i = 0; i < 8; ++i) {
                const double y = 80 + i * 20.0, x = kCx + sx * (56 - (i % 2 ? 3 : 0));
                s.push_back(hairShape(ellipse(x - 9, y, 18, 22, kHair, false), i % 2 ? -0.08f : 0.04f));
                s.back().line = kHair, s.back().lineWidth = 1.3f;
            }
        }
    } else if (cut.locks == Locks::OneSide) {
        s.push_back(hairBlob(out(lock(Locks::OneSide))));
    } else if (cut.locks != Locks::None) {
        both(s, out(lock(cut.locks)), [](const Pts& p) { return hairBlob(p); });
        both(s, {{100, 84}, {98, 110}}, [](const Pts& p) { return strand(p); });
    }
    // strands and the shine
    s.push_back(strand({{128, 18}, {122, 40}, {116, 62}}));
    s.push_back(strand({{172, 18}, {178, 40}, {184, 60}}));
    s.push_back(strand({{150, 14}, {150, 36}, {146, 56}}, 1.2));
    // the shine, kept above the gaps of a pointed fringe
    s.push_back(shine(moved({{106, 36}, {128, 26}, {150, 23}, {172, 26}, {194, 36}, {190, 42}, {172, 33}, {150, 30}, {128, 33}, {110, 42}}, 0,
                            cut.fringe == 3 ? -11 : 0)));
    if (full) {
        eng::Shape tuft = strokeThrough({{148, 2}, {138, -4}, {150, -8}, {161, -3}, {163, 5}}, kHair, 5);
        s.push_back(tintedShape(tuft, 0, -0.1f));
    }
    if (cut.crown == Crown::Sprig) {
        // a single lock standing up from the crown and curling over
        s.push_back(hairBlob({{146, 12}, {140, -14}, {150, -40}, {172, -44}, {178, -30}, {164, -32}, {154, -18}, {156, 10}}, 0.02f));
    }
    return s;
}

// A design added to the front hair: its kind (a braid at the temple, a braid
// over the crown, puffs at the temples, tails in front of the shoulders, a lock
// falling over the face), worn on one side or on both (or, on the crown, doubled).
Shapes hairFrontDesign(int style, int design) {
    (void)style;
    if (design <= 1) return {};
    const int k = design - 2, kind = k % 5, two = (k / 5) % 2;
    Shapes s;
    auto braid = [&](double x0, int n) {
        for (int i = 0; i < n; ++i) {
            const double y = 70 + i * 15.0, x = x0 + (i % 2 ? 4 : -2);
            s.push_back(hairShape(ellipse(x - 9, y, 18, 18, kHair, false), i % 2 ? -0.08f : 0.05f));
            s.back().line = kHair, s.back().lineWidth = 1.3f;
        }
    };
    switch (kind) {
        case 0:  // a braid down the right temple, or both
            braid(206, 7);
            if (two) braid(94, 7);
            break;
        case 1:  // a braid over the crown, or two
            for (int row = 0; row <= two; ++row) {
                for (int i = 0; i < 7; ++i) {
                    const double t = i / 6.0, x = 100 + t * 100, y = 44 - std::sin(t * M_PI) * 22 - row * 24.0;
                    s.push_back(hairShape(ellipse(x - 10, y - 8, 20, 16, kHair, false), i % 2 ? -0.1f : 0.08f));
                    s.back().line = kHair, s.back().lineWidth = 1.3f;
                }
            }
            break;
        case 2:  // a puff at the right temple, or both
            for (int side = 0; side <= two; ++side) {
                const Pts puff = {{212, 38}, {232, 30}, {246, 50}, {242, 76}, {220, 80}, {206, 62}};
                s.push_back(hairBlob(side ? flipped(puff) : puff, 0.04f));
            }
            break;
        case 3:  // tails in front of the shoulders, to the chest or longer
            both(s, {{86, 96}, {98, 100}, {102, 160}, {100, 230 + two * 90.0}, corner(92, 262 + two * 100.0), {86, 226}, {82, 150}},
                 [](const Pts& p) { return hairBlob(p, -0.04f); });
            break;
        default:  // a lock falling over the right eye, or one over each
            for (int side = 0; side <= two; ++side) {
                const Pts lock = {{196, 40}, {178, 56}, {164, 86}, corner(170, 122), {186, 92}, {204, 60}};
                s.push_back(hairBlob(side ? flipped(lock) : lock, 0.02f));
            }
            break;
    }
    return s;
}

// The back hair: how long it falls, its shape (straight and cut to a point, in
// deep waves, flicked out at the ends, layered in steps) and, from style 17 on, twin
// tails (straight, wavy, in drills, in bunches) instead of the hair falling free.
Shapes hairBack(int style) {
    const int k = std::max(0, style - 1);
    const int length = k % 4, shape = (k / 4) % 4, twin = (k / 16) % 2;
    static const std::array<double, 4> ends = {184, 244, 340, 446};
    const double end = ends[static_cast<std::size_t>(length)];
    Pts side;
    if (twin) {
        // short behind the head: the tails carry the length
        side = {{66, 110}, {68, 146}, {76, 172}, corner(90, 184), {118, 176}, {150, 172}};
    } else {
        switch (shape) {
            case 1: {  // soft waves down the sides, the ends turning under
                side = {{64, 120}};
                int i = 0;
                for (double y = 150; y < end - 24; y += 34, ++i) side.push_back({i % 2 ? 52.0 : 68.0, y});
                side.push_back({54, end - 10});
                side.push_back({68, end + 2});
                break;
            }
            case 2:  // the ends flipped outward in a round curl
                side = {{64, 120}, {62, (120 + end) / 2}, {60, end - 34}, {54, end - 16}, {42, end - 12}, {33, end - 19},
                        {27, end - 14}, {32, end - 2}, {46, end + 5}, {64, end + 6}};
                break;
            case 3: {  // layered, stepping in toward the ends
                const double y1 = 120 + (end - 120) * 0.4, y2 = 120 + (end - 120) * 0.72;
                side = {{44, 110}, corner(42, y1), corner(66, y1 + 6), corner(64, y2), corner(86, y2 + 6), corner(86, end)};
                break;
            }
            default: side = {{64, 120}, {60, (120 + end) / 2}, {62, end - 20}, corner(66, end)}; break;
        }
        if (shape == 0) {
            // cut to a point in the middle
            side.push_back({100, end + 16});
            side.push_back(corner(150, end + 44));
        } else {
            side.push_back({90, end + 4});
            side.push_back({150, end});
        }
    }
    Pts outline = {{150, 4}, {118, 8}, {92, 22}, {76, 46}, {68, 80}};
    outline.insert(outline.end(), side.begin(), side.end());
    Shapes s;
    if (twin) {
        // tails from either side of the head, falling wide of the shoulders
        const double tail = std::min(560.0, end + 80);
        Pts t;
        std::vector<double> rings;  // the tops of a drill's ringlets
        switch (shape) {
            case 1:  // wavy
                t = {{84, 44}, {60, 42}, {40, 70}, {24, 120}};
                for (double y = 150; y < tail - 20; y += 40) t.push_back({(static_cast<int>(y) / 40) % 2 ? 20.0 : 44.0, y});
                t.push_back(corner(36, tail));
                t.push_back({60, tail - 60});
                t.push_back({66, 120});
                t.push_back({80, 72});
                break;
            case 2: {  // curled in drills: ringlets stacked down the tail, each round
                t = {{84, 44}, {60, 42}, {44, 70}};
                for (double y = 100; y < tail - 24; y += 34) rings.push_back(y);
                // each ringlet round on its outside, the next tucked in under it;
                // the last ones smaller, curling to the tail's tip
                auto ring = [tail](double x, double y) {
                    const double f = std::clamp((tail - y) / 110, 0.45, 1.0);
                    return Pt{48 + (x - 48) * f, y};
                };
                for (double y : rings) {
                    t.push_back(ring(15, y + 8));
                    t.push_back(ring(14, y + 20));
                    if (y != rings.back()) t.push_back(ring(30, y + 33));
                }
                t.push_back({44, tail + 4});
                t.push_back({54, tail - 2});
                for (auto y = rings.rbegin(); y != rings.rend(); ++y) {
                    if (*y != rings.back()) t.push_back(ring(66, *y + 33));
                    t.push_back(ring(81, *y + 20));
                    t.push_back(ring(81, *y + 8));
                }
                t.push_back({80, 72});
                break;
            }
            case 3:  // short bunches, round
                t = {{84, 44}, {56, 30}, {26, 54}, {22, 100}, {38, 130}, corner(60, 140), {64, 100}, {80, 72}};
                break;
            default:
                t = {{84, 44}, {60, 42}, {40, 70}, {30, 130}, {32, 220}, {40, tail - 40}, corner(48, tail), {56, tail - 60}, {62, 200}, {66, 120}, {80, 72}};
                break;
        }
        both(s, t, [](const Pts& p) { return hairBlob(p, -0.04f); });
        both(s, {{48, 90}, {40, 120}, {44, 150}}, [](const Pts& p) { return strand(p); });
        // the twist of each ringlet
        for (double y : rings) {
            const double f = std::clamp((tail - y - 20) / 110, 0.45, 1.0);
            both(s, {{48 - 28 * f, y + 8}, {48 - 4 * f, y + 22}, {48 + 22 * f, y + 24}}, [](const Pts& p) { return strand(p, 1.3); });
        }
        both(s, {{70, 46}, {84, 36}, {94, 52}, {80, 62}}, [](const Pts& p) { return hairBlob(p, 0.06f); });
    }
    s.push_back(hairBlob(mirrored(outline)));
    // the inside of the hair, darker, round the neck
    Pts inner = {{150, 120}, {110, 126}, {84, 150}};
    for (const Pt& p : side) {
        if (p.y <= 150) continue;
        inner.push_back({p.x >= 149 ? 150 : std::min(p.x + 14, 140.0), p.y - 10});
    }
    if (inner.back().x < 150) inner.push_back({150, inner.back().y});
    s.push_back(hairShape(blob(mirrored(inner), withAlpha(kHair, 0x80)), -0.16f));
    both(s, {{82, 70}, {72, 130}, {70, std::min((twin ? side.back().y : end) - 20, 400.0)}}, [](const Pts& p) { return strand(p, 1.6); });
    s.push_back(shine({{96, 26}, {122, 14}, {150, 10}, {178, 14}, {204, 26}, {200, 30}, {176, 20}, {150, 17}, {124, 20}, {100, 30}}));
    return s;
}

// A design added to the back hair: its kind (a bun high at the back, a
// ponytail, ringlets at the ends, braids behind the shoulders, a loop tied like
// a bow), one or two of them. What hangs down lies behind the hair's own locks,
// a shade darker, so it shows where they cross.
Shapes hairBackDesign(int style, int design) {
    (void)style;
    if (design <= 1) return {};
    const int k = design - 2, kind = k % 5, two = (k / 5) % 2;
    Shapes s;
    switch (kind) {
        case 0:  // a bun high at the back, or one either side
            for (int side = 0; side <= two; ++side) {
                const double x = two ? (side ? 214 : 86) : 184, r = 22;
                s.push_back(hairShape(ellipse(x - r, -8, 2 * r, 2 * r - 4, kHair, false), 0.04f));
                s.back().line = kHair, s.back().lineWidth = 1.6f;
            }
            break;
        case 1:  // a ponytail falling to the right, or a tail either side
            for (int side = 0; side <= two; ++side) {
                const Pts tail = {{206, 60}, {228, 70}, {250, 130}, {258, 250}, corner(246, 310), {236, 210}, {222, 120}, {204, 86}};
                s.push_back(hairBlob(side ? flipped(tail) : tail, -0.14f));
            }
            break;
        case 2:  // ringlets at the ends, three a side in a column or five in a cascade
            for (int i = 0; i < 3 + two * 2; ++i) {
                const double dx = two ? (i % 2 ? -12 : 4) : 0;
                both(s, {{52 + dx, 240.0 + i * 26}, {36 + dx, 252.0 + i * 26}, {44 + dx, 272.0 + i * 26}, {62 + dx, 262.0 + i * 26}},
                     [](const Pts& p) { return hairBlob(p, -0.06f); });
            }
            break;
        case 3:  // a braid behind the right shoulder, or both
            for (int side = 0; side <= two; ++side) {
                for (int i = 0; i < 10; ++i) {
                    const double y = 120 + i * 24.0;
                    const Pts bead = {{240, y}, {252, y + 12}, {242, y + 26}, {230, y + 12}};
                    s.push_back(hairBlob(side ? flipped(bead) : bead, i % 2 ? -0.2f : -0.08f));
                }
            }
            break;
        default:  // loops of hair tied like a bow on top, one pair or two
            for (int row = 0; row <= two; ++row) {
                const double y = 10 + row * 30.0;
                both(s, {corner(150, y + 10), {118, y - 14}, {98, y}, {116, y + 20}}, [](const Pts& p) { return hairBlob(p, 0.05f); });
            }
            break;
    }
    return s;
}

Shapes hairOrnaments(int style, int design, std::uint32_t colour, bool back) {
    (void)style;
    const int k = std::max(0, design - 2), kind = k % 4;
    const std::uint32_t line = darker(colour, 0.45);
    Shapes s;
    auto bow = [&](double x, double y, double r) {
        s.push_back(blob({corner(x, y), {x - r, y - r * 0.7}, {x - r * 1.2, y + r * 0.2}, {x - r * 0.6, y + r * 0.6}}, colour, line, 1.2));
        s.push_back(blob({corner(x, y), {x + r, y - r * 0.7}, {x + r * 1.2, y + r * 0.2}, {x + r * 0.6, y + r * 0.6}}, colour, line, 1.2));
        s.push_back(ellipse(x - r * 0.3, y - r * 0.3, r * 0.6, r * 0.6, lighter(colour, 0.2), false));
        s.back().line = line, s.back().lineWidth = 1.0f;
    };
    auto flower = [&](double x, double y, double r) {
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5 - M_PI / 2;
            s.push_back(ellipse(x + std::cos(a) * r * 0.7 - r * 0.45, y + std::sin(a) * r * 0.7 - r * 0.45, r * 0.9, r * 0.9, colour, false));
            s.back().line = line, s.back().lineWidth = 1.0f;
        }
        s.push_back(ellipse(x - r * 0.35, y - r * 0.35, r * 0.7, r * 0.7, 0xfffff0a0, false));
    };
    if (!back) {
        switch (kind) {
            case 0: bow(210, 190, 10); break;
            case 1: flower(196, 30, 12); break;
            case 2: bow(72, 34, 11), bow(228, 34, 11); break;
            default: bow(92, 250, 9), bow(208, 250, 9); break;
        }
        // a pin in the fringe on every design
        s.push_back(polygon({corner(176, 50), corner(196, 42), corner(198, 47), corner(178, 55)}, colour, line, 1.0));
    } else {
        switch (kind) {
            case 0: s.push_back(blob({{158, 40}, {178, 34}, {198, 40}, {178, 48}}, colour, line, 1.2)); break;
            case 1: bow(214, 76, 12); break;
            case 2: flower(52, 236, 9), flower(248, 236, 9); break;
            default: bow(58, 330, 9), bow(242, 330, 9); break;
        }
    }
    return s;
}

}  // namespace art::parts
