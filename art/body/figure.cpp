// The figure: its body, limbs and head.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "art/body/body.h"

namespace art::parts {

namespace body {

void add(Shapes& to, const Shapes& more) { to.insert(to.end(), more.begin(), more.end()); }

// A shape and its mirror image about the figure's middle.
void both(Shapes& to, const Pts& left, const std::function<eng::Shape(const Pts&)>& make) {
    to.push_back(make(left));
    to.push_back(make(flipped(left)));
}

}  // namespace body

using body::add;
using body::both;

namespace {

eng::Shape skinShape(eng::Shape s, float shade = 0) { return tintedShape(std::move(s), shade, -0.42f); }

eng::Shape skinBlob(const Pts& p, float shade = 0) { return skinShape(blob(p, kSkin, kSkin, 1.6), shade); }

// ---- the body ------------------------------------------------------------------------------

const Pts kTorsoHalf = {{150, 184}, {136, 185}, {118, 190}, {105, 197}, {99, 210}, {101, 232}, {107, 256}, {113, 282},
                        {117, 302}, {114, 326}, {107, 350}, {102, 374}, {102, 394}, {116, 404}, {150, 408}};
const Pts kLeftArm = {{110, 194}, {98, 198}, {89, 212}, {85, 240}, {82, 272}, {78, 306}, {75, 338}, {72, 368},
                      {66, 376}, {62, 390}, {65, 402}, {73, 408}, {82, 404}, {86, 392}, {85, 380}, {84, 370},
                      {88, 338}, {92, 306}, {96, 274}, {100, 244}, {106, 222}, {112, 206}};
const Pts kLeftLeg = {{104, 378}, {102, 420}, {105, 466}, {110, 500}, {111, 522}, {114, 556}, {118, 588}, {119, 598},
                      {113, 606}, {111, 613}, corner(116, 619), corner(138, 619), {142, 612}, {140, 600}, {139, 592},
                      {141, 556}, {143, 522}, {145, 500}, {147, 460}, {149, 420}, {149, 402}, {128, 398}};

Shapes neckAndHead() {
    Shapes s;
    s.push_back(skinBlob({{139, 140}, {161, 140}, {162, 168}, {165, 190}, {135, 190}, {138, 168}}));
    s.push_back(skinShape(blob({{138, 150}, {162, 150}, {161, 163}, {150, 171}, {139, 163}}, withAlpha(kSkin, 0x70)), -0.22f));
    for (double x : {78.0, 206.0}) {
        s.push_back(skinShape(ellipse(x, 88, 16, 32, kSkin, false)));
        s.back().line = kSkin;
        s.back().lineWidth = 1.4f;
        s.back().lineShade = -0.42f;
        s.push_back(skinShape(ellipse(x + 4, 96, 8, 18, withAlpha(kSkin, 0x90), false), -0.18f));
    }
    s.push_back(skinBlob(mirrored({{150, 24}, {118, 28}, {97, 48}, {89, 80}, {90, 112}, {98, 136}, {116, 154}, {134, 163}, {150, 166}})));
    eng::Shape nose = strokeThrough({{148, 119}, {151, 124}, {148, 127}}, kSkin, 1.8);
    s.push_back(tintedShape(nose, 0, -0.32f));
    return s;
}

}  // namespace

eng::Shape tintedShape(eng::Shape s, float shade, float lineShade) {
    s.tinted = true;
    s.shade = shade;
    s.shade2 = shade;
    s.lineShade = lineShade;
    s.hit = false;
    return s;
}

double torsoHalf(double y) {
    const Pts& p = kTorsoHalf;
    if (y <= p.front().y) return kCx - p[1].x;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (y <= p[i].y) {
            double k = (y - p[i - 1].y) / std::max(1e-9, p[i].y - p[i - 1].y);
            double x = p[i - 1].x + (p[i].x - p[i - 1].x) * k;
            return kCx - x;
        }
    }
    return kCx - p[p.size() - 2].x;
}

Shapes figure() {
    Shapes s;
    both(s, kLeftLeg, [](const Pts& p) { return skinBlob(p); });
    // knees and the shadow between the legs
    both(s, {{112, 506}, {120, 512}, {128, 508}}, [](const Pts& p) { return tintedShape(strokeThrough(p, withAlpha(kSkin, 0x90), 1.4), 0, -0.3f); });
    both(s, kLeftArm, [](const Pts& p) { return skinBlob(p); });
    s.push_back(skinBlob(mirrored(kTorsoHalf)));
    // collarbones and the navel, faint
    both(s, {{122, 200}, {134, 204}, {144, 203}}, [](const Pts& p) { return tintedShape(strokeThrough(p, withAlpha(kSkin, 0x80), 1.3), 0, -0.3f); });
    add(s, neckAndHead());
    // the slip the figure wears under everything
    constexpr std::uint32_t slip = 0xfffbf3f6, edge = 0xffd9c2cc;
    s.push_back(blob(mirrored({{150, 214}, {130, 210}, {114, 214}, {110, 240}, {114, 268}, {117, 300}, {114, 326}, {108, 352},
                               {104, 376}, {104, 394}, {118, 402}, {150, 405}}),
                     slip, edge, 1.4));
    both(s, {{116, 216}, {118, 204}, {120, 192}}, [](const Pts& p) { return strokeThrough(p, edge, 2.4); });
    s.push_back(strokeThrough({{126, 214}, {138, 222}, {150, 224}, {162, 222}, {174, 214}}, edge, 1.2));
    return s;
}

// The forearms and hands as figure() draws them, from a little below the
// waist down: the arms hang in front of what is worn at the hips (skirts,
// panniers, the hem under them), so the sleeves' arm clip draws them again over
// those. The same curves as the whole arm's outline, open across the top, so
// the copy joins the arm beneath it without a seam. The tops and jackets lie
// over the arm clip, so their sleeves cover the copy as they cover the arm; the
// skirts keep off the forearm above where it begins.
Shapes hands() {
    constexpr double top = 337;
    // kLeftArm's outline: the segment from point 5 to 6 crosses `top` down the
    // outer edge, the one from 16 to 17 up the inner edge
    constexpr std::size_t outerIn = 6, innerOut = 17;
    const eng::Shape arm = skinBlob(kLeftArm);
    struct P {
        double x, y;
    };
    auto lerp = [](P a, P b, double t) { return P{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    // the cubic from `from` through op, split where it crosses `top`: its two halves' control points
    auto split = [&](P from, const eng::PathOp& op) {
        const P p0 = from, p1{op.x1, op.y1}, p2{op.x2, op.y2}, p3{op.x, op.y};
        auto at = [&](double t) {
            const P q0 = lerp(p0, p1, t), q1 = lerp(p1, p2, t), q2 = lerp(p2, p3, t), r0 = lerp(q0, q1, t), r1 = lerp(q1, q2, t);
            return std::array<P, 7>{p0, q0, r0, lerp(r0, r1, t), r1, q2, p3};
        };
        double lo = 0, hi = 1;
        for (int i = 0; i < 40; ++i) {
            const double mid = (lo + hi) / 2;
            ((at(mid)[3].y < top) == (p0.y < top) ? lo : hi) = mid;
        }
        return at((lo + hi) / 2);
    };
    auto curve = [](P c1, P c2, P end) { return eng::PathOp{eng::PathOp::Curve, c1.x, c1.y, c2.x, c2.y, end.x, end.y}; };
    const eng::PathOp& o = arm.path[outerIn];
    const eng::PathOp& in = arm.path[innerOut];
    const auto down = split({kLeftArm[outerIn - 1].x, kLeftArm[outerIn - 1].y}, o);
    const auto up = split({kLeftArm[innerOut - 1].x, kLeftArm[innerOut - 1].y}, in);
    std::vector<eng::PathOp> left = {{eng::PathOp::Move, 0, 0, 0, 0, down[3].x, down[3].y}, curve(down[4], down[5], down[6])};
    left.insert(left.end(), arm.path.begin() + outerIn + 1, arm.path.begin() + innerOut);
    left.push_back(curve(up[1], up[2], up[3]));
    Shapes s;
    for (const bool right : {false, true}) {
        std::vector<eng::PathOp> edge = left;
        if (right) {
            for (eng::PathOp& op : edge) op.x1 = 2 * kCx - op.x1, op.x2 = 2 * kCx - op.x2, op.x = 2 * kCx - op.x;
        }
        eng::Shape fill = arm, line = arm;
        std::vector<eng::PathOp> closed = edge;
        closed.push_back({eng::PathOp::Close});
        fill.path = std::move(closed);
        fill.line = 0;
        fill.lineWidth = 0;
        fill.r = eng::pathBounds(fill.path);
        line.path = std::move(edge);
        line.argb = line.argb2 = 0;
        line.r = eng::pathBounds(line.path);
        s.push_back(fill);
        s.push_back(line);
    }
    return s;
}

Shapes head() { return neckAndHead(); }

Shapes bust() {
    Shapes s;
    s.push_back(skinBlob(mirrored({{150, 184}, {136, 185}, {118, 190}, {105, 197}, {99, 210}, {101, 232}, {106, 250},
                                   {128, 258}, {150, 260}})));
    add(s, neckAndHead());
    return s;
}

}  // namespace art::parts
