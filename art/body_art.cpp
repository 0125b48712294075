// The figure, its face and its hair.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "art/parts.h"

namespace art::parts {

namespace {

constexpr std::uint32_t kEyeWhite = 0xfffdfbff;
constexpr std::uint32_t kLash = 0xff2a1c24;

eng::Shape skinShape(eng::Shape s, float shade = 0) { return tintedShape(std::move(s), shade, -0.42f); }
eng::Shape hairShape(eng::Shape s, float shade = 0) { return tintedShape(std::move(s), shade, -0.5f); }

eng::Shape skinBlob(const Pts& p, float shade = 0) { return skinShape(blob(p, kSkin, kSkin, 1.6), shade); }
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

void add(Shapes& to, const Shapes& more) { to.insert(to.end(), more.begin(), more.end()); }

// A shape and its mirror image about the figure's middle.
void both(Shapes& to, const Pts& left, const std::function<eng::Shape(const Pts&)>& make) {
    to.push_back(make(left));
    to.push_back(make(flipped(left)));
}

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
// the copy joins the arm beneath it without a seam. It begins below where the
// tops reach beside the arms, and the skirts keep off the forearm above it.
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

// ---- eyes ------------------------------------------------------------------------------------

namespace {

// An eye's outline: open (round, almond, lifted at the outer corner like a
// cat's, drooping, under a heavy lid, a narrow slit, tall, cut sharp, a half
// moon, frowning toward the nose, lifted toward it, a teardrop) or drawn in
// the eye's colour alone (shut in a happy arc, shut calmly, hearts, squeezed
// shut, stars, crosses, flat lines, wavy lines, crying, spirals, a staring ring,
// crescent moons); its
// lashes (a line, a flick at the corner, three long lashes, lashes below) and a
// mark beside it (a tear, a mole, the crease of the lid).
enum class EyeShape { Round, Almond, Cat, Droop, Lidded, Narrow, Tall, Sharp, HalfMoon, Angry, Sad, Teardrop, Happy, Shut, Heart, Squeezed, Star, Cross, Line, Wavy, Crying, Spiral, Ring, Crescent };
enum class EyeLashes { Line, Flick, Long, Lower };
enum class EyeMark { None, Tear, Mole, Crease };

struct EyeCut {
    EyeShape shape;
    EyeLashes lashes;
    EyeMark mark;
};

constexpr std::array<EyeCut, 24> kEyes = {{
    {EyeShape::Round, EyeLashes::Line, EyeMark::None}, {EyeShape::Almond, EyeLashes::Long, EyeMark::None},
    {EyeShape::Cat, EyeLashes::Flick, EyeMark::None}, {EyeShape::Lidded, EyeLashes::Flick, EyeMark::None},
    {EyeShape::Narrow, EyeLashes::Flick, EyeMark::None}, {EyeShape::Sharp, EyeLashes::Lower, EyeMark::None},
    {EyeShape::HalfMoon, EyeLashes::Flick, EyeMark::None}, {EyeShape::Angry, EyeLashes::Lower, EyeMark::None},
    {EyeShape::Sad, EyeLashes::Lower, EyeMark::None}, {EyeShape::Teardrop, EyeLashes::Long, EyeMark::None},
    {EyeShape::Droop, EyeLashes::Long, EyeMark::Mole}, {EyeShape::Tall, EyeLashes::Long, EyeMark::Tear},
    {EyeShape::Happy, EyeLashes::Long, EyeMark::None}, {EyeShape::Shut, EyeLashes::Lower, EyeMark::Crease},
    {EyeShape::Heart, EyeLashes::Lower, EyeMark::None}, {EyeShape::Squeezed, EyeLashes::Flick, EyeMark::None},
    {EyeShape::Star, EyeLashes::Lower, EyeMark::None}, {EyeShape::Cross, EyeLashes::Lower, EyeMark::None},
    {EyeShape::Line, EyeLashes::Long, EyeMark::None}, {EyeShape::Wavy, EyeLashes::Line, EyeMark::None},
    {EyeShape::Crying, EyeLashes::Lower, EyeMark::None}, {EyeShape::Spiral, EyeLashes::Flick, EyeMark::None},
    {EyeShape::Ring, EyeLashes::Lower, EyeMark::None}, {EyeShape::Crescent, EyeLashes::Line, EyeMark::None},
}};

// The left eye of design d (the right one is its mirror): its outline in order
// outer corner, upper lid (three points), inner corner, lower lid (two points).
struct Eye {
    EyeCut cut;
    Pts lid;     // the white's outline
    Pts upper;   // the lash line, outer corner to inner
    Pts lower;   // the lower lash line
    double w = 0, top = 0, bottom = 0, cx = 0;
    bool open() const { return cut.shape < EyeShape::Happy; }
};

Eye eyeOf(int d) {
    Eye e;
    e.cut = kEyes[static_cast<std::size_t>(std::max(0, d - 1)) % kEyes.size()];
    const EyeShape sh = e.cut.shape;
    e.w = sh == EyeShape::Tall ? 22 : (sh == EyeShape::Round ? 27 : 31);
    double h = 22, tilt = 0, lid = 1.0;
    switch (sh) {
        case EyeShape::Round: h = 30; break;
        case EyeShape::Cat: tilt = -9; break;
        case EyeShape::Droop: tilt = 9; break;
        case EyeShape::Lidded: h = 26, lid = 0.45; break;
        case EyeShape::Narrow: h = 11; break;
        case EyeShape::Tall: h = 36; break;
        case EyeShape::Sharp: h = 20, tilt = -5; break;
        case EyeShape::HalfMoon: h = 30; break;
        case EyeShape::Teardrop: h = 28; break;
        default: break;
    }
    const double cy = 100, ix = 137, ox = ix - e.w;
    const double hTop = h * (sh == EyeShape::HalfMoon ? 0.8 : 0.58) * lid, hBot = h * (sh == EyeShape::HalfMoon ? 0.08 : 0.42);
    const bool sharp = sh != EyeShape::Round && sh != EyeShape::Tall && sh != EyeShape::HalfMoon;
    Pt outer{ox, cy + tilt, sharp}, inner{ix, cy + 1, sharp};
    Pt t1{ox + e.w * 0.2, cy - hTop * 0.8 + tilt * 0.5, sh == EyeShape::Sharp}, t2{ox + e.w * 0.58, cy - hTop}, t3{ix - 2, cy - hTop * 0.55};
    if (sh == EyeShape::Sharp) t2 = {ox + e.w * 0.5, cy - hTop, true};
    if (sh == EyeShape::Angry) t1 = {ox + e.w * 0.2, cy - hTop, true}, t2 = {ox + e.w * 0.58, cy - hTop * 0.7}, t3 = {ix - 2, cy - hTop * 0.15}, inner.y = cy + 4;
    if (sh == EyeShape::Sad) t1 = {ox + e.w * 0.2, cy - hTop * 0.35}, t2 = {ox + e.w * 0.62, cy - hTop * 0.95}, t3 = {ix - 2, cy - hTop, true}, inner.y = cy - 4;
    if (sh == EyeShape::Teardrop) outer.sharp = false, inner = {ix + 6, cy + 2, true}, t3 = {ix - 6, cy - hTop * 0.3};
    Pt b1{ox + e.w * 0.62, cy + hBot}, b2{ox + e.w * 0.24, cy + hBot * 0.82 + tilt * 0.5};
    e.lid = {outer, t1, t2, t3, inner, b1, b2};
    e.upper = {{outer.x, outer.y}, t1, t2, t3, {inner.x, inner.y}};
    e.lower = {{b2.x - 2, b2.y - 1}, b1, {inner.x - 3, inner.y + 1}};
    e.top = cy - hTop;
    e.bottom = cy + hBot;
    e.cx = ox + e.w * 0.55;
    return e;
}

// The point a share f of the way along a line, by its length.
Pt along(const Pts& p, double f) {
    double total = 0;
    for (std::size_t i = 1; i < p.size(); ++i) total += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    double left = f * total;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double d = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        if (left <= d && d > 0) return {p[i - 1].x + (p[i].x - p[i - 1].x) * left / d, p[i - 1].y + (p[i].y - p[i - 1].y) * left / d};
        left -= d;
    }
    return p.back();
}

// How high a lash may reach: the brows' lower edge lies at y 80 and more.
constexpr double kLashTop = 85;

Shapes lashes(const Eye& e, std::uint32_t colour) {
    Shapes s;
    const std::uint32_t lash = e.open() ? kLash : darker(colour, 0.55);
    const Pt o = e.upper.front(), in = e.upper.back();
    bool lashed = true;
    Pts line = e.upper;  // the line the lashes grow from, outer end first
    switch (e.cut.shape) {
        case EyeShape::Happy:  // shut, curving up
            line = {{o.x, o.y + 6}, {o.x + e.w * 0.3, o.y - 6}, {o.x + e.w * 0.7, o.y - 6}, {in.x, in.y + 6}};
            s.push_back(strokeThrough(line, lash, 4.4));
            break;
        case EyeShape::Shut:  // shut, curving down
        case EyeShape::Crying:
            line = {{o.x, o.y - 2}, {o.x + e.w * 0.3, o.y + 6}, {o.x + e.w * 0.7, o.y + 6}, {in.x, in.y - 2}};
            s.push_back(strokeThrough(line, lash, 4.0));
            if (e.cut.shape == EyeShape::Crying) {
                // tears streaming down the cheek
                s.push_back(strokeThrough({{o.x + e.w * 0.45, o.y + 8}, {o.x + e.w * 0.4, o.y + 22}, {o.x + e.w * 0.5, o.y + 36}}, 0xd070b0e8, 5));
                s.push_back(strokeThrough({{o.x + e.w * 0.75, o.y + 7}, {o.x + e.w * 0.72, o.y + 18}, {o.x + e.w * 0.8, o.y + 30}}, 0xd070b0e8, 4));
                lashed = false;
            }
            break;
        case EyeShape::Squeezed:  // squeezed shut, a point toward the nose
            line = {{o.x + 2, o.y - 9}, corner(in.x - 4, in.y), {o.x + 2, o.y + 9}};
            s.push_back(strokeThrough(line, lash, 4.0));
            break;
        case EyeShape::Cross:
            s.push_back(strokeThrough({{o.x + 4, 90}, {in.x - 4, 110}}, lash, 4.0));
            s.push_back(strokeThrough({{o.x + 4, 110}, {in.x - 4, 90}}, lash, 4.0));
            lashed = false;
            break;
        case EyeShape::Line:  // a flat line
            s.push_back(strokeThrough({{o.x, 100}, {in.x, 100}}, lash, 4.4));
            lashed = false;
            break;
        case EyeShape::Wavy:  // a wavering line
            s.push_back(strokeThrough({{o.x, 100}, {o.x + e.w * 0.25, 95}, {o.x + e.w * 0.5, 102}, {o.x + e.w * 0.75, 95}, {in.x, 101}}, lash, 3.6));
            lashed = false;
            break;
        case EyeShape::Spiral: {  // dizzy
            Pts p;
            for (int i = 0; i <= 24; ++i) {
                const double a = i * M_PI / 5, r = 1.5 + i * 0.55;
                p.push_back({o.x + e.w * 0.5 + std::cos(a) * r, 100 + std::sin(a) * r});
            }
            s.push_back(strokeThrough(p, lash, 2.6));
            line = {{o.x + 2, o.y}, {in.x, in.y}};
            break;
        }
        case EyeShape::Ring: {  // staring wide, a ring of colour
            eng::Shape r = ellipse(o.x + e.w * 0.5 - 11, 89, 22, 22, 0, false);
            r.line = lash, r.lineWidth = 5;
            s.push_back(r);
            lashed = false;
            break;
        }
        case EyeShape::Heart:
        case EyeShape::Star:
        case EyeShape::Crescent: lashed = false; break;
        case EyeShape::Sharp: {  // the lash line drawn on past the outer corner to a point
            Pts wing = {corner(o.x - 8, o.y - 5)};
            wing.insert(wing.end(), e.upper.begin(), e.upper.end());
            s.push_back(strokeThrough(wing, lash, 3.6));
            break;
        }
        default: s.push_back(strokeThrough(e.upper, lash, 3.6)); break;
    }
    if (!lashed) return s;
    switch (e.cut.lashes) {
        case EyeLashes::Flick: s.push_back(strokeThrough({{o.x + 3, o.y - 1}, {o.x - 5, o.y - 5}, {o.x - 12, o.y - 12}}, lash, 3)); break;
        case EyeLashes::Long:
            // three lashes fanning out past the outer corner, swept low enough
            // to stay clear of the brows
            for (auto [f, dx, dy] : {std::array{0.0, -14.0, -5.0}, std::array{0.12, -13.0, -10.0}, std::array{0.27, -9.0, -14.0}}) {
                const Pt root = along(line, f);
                const double len = std::hypot(dx, dy), y = std::max(root.y + dy, kLashTop);
                const Pt tip{root.x - std::sqrt(std::max(0.0, len * len - (root.y - y) * (root.y - y))), y};
                s.push_back(strokeThrough({{root.x + 1, root.y + 1}, {(root.x + tip.x) / 2 + 1, (root.y + tip.y) / 2 - 1}, tip}, lash, 2.6));
            }
            break;
        case EyeLashes::Lower: {
            // short lashes under the eye, splayed toward its outer corner
            const Pts under = e.open() ? Pts{e.lid[0], e.lid[6], e.lid[5], e.lid[4]} : line;
            const double below = e.open() ? 1 : 2;
            for (auto [f, dx, dy] : {std::array{0.2, -4.5, 4.0}, std::array{0.34, -3.0, 5.0}, std::array{0.48, -1.5, 5.0}}) {
                const Pt root = along(under, f);
                s.push_back(strokeThrough({{root.x, root.y + below}, {root.x + dx, root.y + below + dy}}, lash, 1.8));
            }
            break;
        }
        default: break;
    }
    switch (e.cut.mark) {
        case EyeMark::Tear: s.push_back(blob({corner(o.x + 4, e.bottom + 4), {o.x + 8, e.bottom + 12}, {o.x + 4, e.bottom + 16}, {o.x, e.bottom + 12}}, 0xd0a0d8f8, 0xff70a8d8, 1.0)); break;
        case EyeMark::Mole: s.push_back(ellipse(o.x + 2, e.bottom + 6, 4, 4, 0xff5a3c2c, false)); break;
        case EyeMark::Crease: {  // the fold of the lid, over the eye and under the brow
            double top = e.top;
            if (!e.open()) top = std::min_element(line.begin(), line.end(), [](const Pt& a, const Pt& b) { return a.y < b.y; })->y + 2;
            s.push_back(strokeThrough({{o.x + e.w * 0.15, top - 5}, {o.x + e.w * 0.5, top - 8}, {in.x - 4, top - 3}}, 0xff7a5a64, 1.6));
            break;
        }
        default: break;
    }
    return s;
}

}  // namespace

// The whites and lashes; an eye that is not open is drawn by its colour alone.
Shapes eyes(int d) {
    const Eye e = eyeOf(d);
    Shapes s;
    if (!e.open()) return s;
    Shapes one;
    one.push_back(blob(e.lid, kEyeWhite, 0xff8a7078, 1.0));
    add(one, lashes(e, 0));
    one.push_back(strokeThrough(e.lower, e.cut.lashes == EyeLashes::Lower ? kLash : 0xff7a5a64, e.cut.lashes == EyeLashes::Lower ? 1.6 : 1.1));
    add(s, one);
    add(s, mapped(one, {-1, 1, 2 * kCx, 0}));
    return s;
}

Shapes irises(int d, std::uint32_t colour) {
    const Eye e = eyeOf(d);
    Shapes one;
    const double mx = 137 - e.w * 0.5;
    if (e.cut.shape == EyeShape::Heart) {
        Pts p = {corner(0, -0.45), {0.5, -1}, {1, -0.45}, {0.7, 0.25}, corner(0, 1), {-0.7, 0.25}, {-1, -0.45}, {-0.5, -1}};
        for (Pt& q : p) q = {mx + q.x * 13, 99 + q.y * 13, q.sharp};
        one.push_back(blob(p, colour, darker(colour, 0.5), 1.4));
        one.push_back(ellipse(mx - 7, 90, 5, 4, 0xe0ffffff, false));
    } else if (e.cut.shape == EyeShape::Star) {
        one.push_back(polygon(starPoints(mx, 100, 15, 6.5), colour, darker(colour, 0.5), 1.4));
    } else if (e.cut.shape == EyeShape::Crescent) {
        one.push_back(blob({corner(mx + 14, 87), {mx - 4, 88}, {mx - 16, 100}, {mx - 4, 113}, corner(mx + 14, 114), {mx + 1, 108}, {mx - 4, 100}, {mx + 1, 93}},
                           colour, darker(colour, 0.5), 1.4));
    } else if (e.open()) {
        const double iw = e.w * 0.56, top = e.top + 1, bottom = e.bottom - 1, ih = bottom - top;
        eng::Shape iris = ellipse(e.cx - iw / 2, top, iw, ih, darker(colour, 0.45), false);
        iris.argb2 = lighter(colour, 0.18);
        iris.line = darker(colour, 0.6);
        iris.lineWidth = 1.0f;
        one.push_back(iris);
        one.push_back(ellipse(e.cx - iw * 0.22, top + ih * 0.3, iw * 0.44, ih * 0.46, darker(colour, 0.78), false));
        one.push_back(ellipse(e.cx - iw * 0.36, top + ih * 0.16, iw * 0.34, ih * 0.26, 0xf8ffffff, false));
        one.push_back(ellipse(e.cx + iw * 0.08, bottom - ih * 0.32, iw * 0.18, ih * 0.15, 0xd0ffffff, false));
    }
    // the lid's line lies over the iris; a shut eye is its lid's line, in the eye's colour
    add(one, lashes(e, colour));
    Shapes s = one;
    add(s, mapped(one, {-1, 1, 2 * kCx, 0}));
    return s;
}

// ---- brows -------------------------------------------------------------------------------------

namespace {

// A brow's line (straight, arched, peaked, a short round tuft, thick at the
// inner end and tapering away, in a wave, parted in two), how it tilts toward
// the nose, and how thick it is.
enum class BrowShape { Straight, Arch, Peak, Round, Wedge, Wave, Split };
enum class BrowTilt { Flat, InnerUp, InnerDown };
struct BrowCut {
    BrowShape shape;
    BrowTilt tilt;
    bool thick;
};

constexpr std::array<BrowCut, 22> kBrows = {{
    {BrowShape::Straight, BrowTilt::Flat, false}, {BrowShape::Arch, BrowTilt::Flat, false}, {BrowShape::Peak, BrowTilt::Flat, false},
    {BrowShape::Wedge, BrowTilt::Flat, false}, {BrowShape::Wave, BrowTilt::Flat, true}, {BrowShape::Split, BrowTilt::Flat, false},
    {BrowShape::Round, BrowTilt::InnerDown, true}, {BrowShape::Arch, BrowTilt::InnerUp, true}, {BrowShape::Peak, BrowTilt::InnerUp, false},
    {BrowShape::Wedge, BrowTilt::InnerUp, true}, {BrowShape::Wave, BrowTilt::InnerUp, true}, {BrowShape::Split, BrowTilt::InnerUp, true},
    {BrowShape::Straight, BrowTilt::InnerUp, false}, {BrowShape::Arch, BrowTilt::InnerDown, false}, {BrowShape::Peak, BrowTilt::InnerDown, false},
    {BrowShape::Wedge, BrowTilt::InnerDown, true}, {BrowShape::Wave, BrowTilt::InnerDown, true}, {BrowShape::Split, BrowTilt::InnerDown, true},
    {BrowShape::Straight, BrowTilt::InnerDown, true}, {BrowShape::Arch, BrowTilt::Flat, true}, {BrowShape::Straight, BrowTilt::Flat, true},
    {BrowShape::Wave, BrowTilt::InnerDown, false},
}};

}  // namespace

// The left brow of design d (the right one its mirror).
Shapes brows(int d) {
    const BrowCut cut = kBrows[static_cast<std::size_t>(std::max(0, d - 1)) % kBrows.size()];
    const double base = 77, inner = cut.tilt == BrowTilt::InnerUp ? -7 : (cut.tilt == BrowTilt::InnerDown ? 6 : 0), t = cut.thick ? 6.5 : 3.6;
    const std::uint32_t colour = cut.thick ? 0xff3a2820 : 0xff5a3c2c;
    const double ox = 102, ix = 140;
    Pts left;
    auto band = [&](double x0, double y0, double xm, double ym, double x1, double y1, double t0, double t1, bool peak) {
        return Pts{corner(x0, y0 + t0 * 0.3), {xm, ym - (t0 + t1) / 4, peak}, {x1, y1 - t1 / 2}, {x1 + 1, y1 + t1 / 2}, {xm, ym + (t0 + t1) / 5, peak}};
    };
    Shapes s;
    auto add = [&](const Pts& p) { both(s, p, [colour](const Pts& q) { return blob(q, colour, darker(colour, 0.2), 0.8); }); };
    switch (cut.shape) {
        case BrowShape::Arch: add(band(ox, base + 2, 118, base - 9, ix, base + inner, t, t, false)); break;
        case BrowShape::Peak: add(band(ox, base + 3, 112, base - 10, ix, base + inner, t, t, true)); break;
        case BrowShape::Round:  // a short round tuft over the inner end
        {
            const double cx = 130, cy = base - 2 + inner * 0.5, w = 8 + t * 0.6, hgt = 3 + t * 0.5;
            add({{cx - w, cy}, {cx, cy - hgt}, {cx + w, cy}, {cx, cy + hgt}});
            break;
        }
        case BrowShape::Wedge: add({corner(ox, base - 2), {120, base - 3}, {ix, base + inner - t * 0.9}, corner(ix + 1, base + inner + t * 0.9), {120, base + 1}}); break;
        case BrowShape::Wave:
            add({corner(ox, base + 3), {110, base - 4}, {120, base}, {130, base - 4 + inner * 0.5}, {ix, base + inner - t / 2}, {ix + 1, base + inner + t / 2},
                 {130, base - 4 + inner * 0.5 + t}, {120, base + t}, {110, base - 4 + t}});
            break;
        case BrowShape::Split:  // parted in two where a line cuts it
            add(band(ox, base + 2, 110, base - 3, 116, base - 3 + inner * 0.3, t, t, false));
            add(band(124, base - 3 + inner * 0.5, 132, base - 3 + inner * 0.7, ix, base + inner, t, t, false));
            break;
        default: add(band(ox, base + 2, 118, base - 1, ix, base + inner, t, t, false)); break;
    }
    return s;
}

// ---- mouths --------------------------------------------------------------------------------------

std::uint32_t mouthColour(int d) {
    static const std::array<std::uint32_t, 6> c = {0xffd0606c, 0xffe07070, 0xffc85060, 0xffe08a80, 0xffb84a5a, 0xffd87888};
    return c[static_cast<std::size_t>(d % 6)];
}

namespace {

// The mouth each design wears, by its drawing below: a gentle smile, an open
// smile, an o of surprise, a cat's mouth, whistling, a smirk, the tongue out, a frown,
// wavering, a kiss, a shout, a fang, a lopsided grin, dimples, full lips, two
// fangs, a toothy crescent, lips pushed aside, the tongue at the corner.
constexpr std::array<int, 19> kMouths = {1, 2, 3, 4, 6, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24};

}  // namespace

Shapes mouth(int d, std::uint32_t colour) {
    const std::uint32_t line = darker(colour, 0.45), inside = darker(colour, 0.35), tongue = lighter(colour, 0.25);
    constexpr double y = 139;
    Shapes s;
    auto open = [&](const Pts& p) {
        s.push_back(blob(p, inside, line, 1.6));
    };
    switch (kMouths[static_cast<std::size_t>(std::max(0, d - 1)) % kMouths.size()]) {
        case 1:  // a gentle smile
            s.push_back(blob({{138, y - 3}, {150, y + 3}, {162, y - 3}, {150, y + 0.5}}, colour, line, 1.2));
            s.push_back(strokeThrough({{137, y - 3}, {150, y + 3}, {163, y - 3}}, line, 2.2));
            break;
        case 2:  // an open smile
            open({corner(134, y - 7), {150, y - 4}, corner(166, y - 7), {159, y + 5}, {150, y + 9}, {141, y + 5}});
            s.push_back(blob({{142, y + 4}, {150, y + 1}, {158, y + 4}, {150, y + 8}}, tongue));
            break;
        case 3:  // an o of surprise
            open({{150, y - 8}, {159, y - 6}, {163, y}, {159, y + 7}, {150, y + 9}, {141, y + 7}, {137, y}, {141, y - 6}});
            s.push_back(blob({{143, y + 5}, {150, y + 2}, {157, y + 5}, {150, y + 8}}, tongue));
            break;
        case 4:  // a cat's mouth
            s.push_back(strokeThrough({{134, y - 5}, {142, y + 3}, {150, y - 3}, {158, y + 3}, {166, y - 5}}, line, 2.8));
            s.push_back(blob({{143, y + 2}, {150, y - 1}, {157, y + 2}, {150, y + 5}}, colour));
            break;
        case 6:  // whistling: a small round mouth and a note beside it
            open({{146, y - 4}, {150, y - 6}, {154, y - 4}, {154, y + 2}, {150, y + 4}, {146, y + 2}});
            s.push_back(ellipse(160, y - 4, 7, 5, line, false));
            s.push_back(strokeThrough({{166, y - 2}, {167, y - 16}, {172, y - 13}}, line, 2));
            break;
        case 9:  // a smirk, its raised corner dimpled
            s.push_back(strokeThrough({{132, y + 2}, {150, y + 3}, {162, y - 1}, {168, y - 9}}, line, 3.2));
            s.push_back(strokeThrough({{165, y - 12}, {172, y - 7}}, line, 2.4));
            break;
        case 10:  // the tongue out
            s.push_back(blob({{144, y}, {156, y}, {155, y + 9}, {150, y + 11}, {145, y + 9}}, tongue, line, 1.2));
            s.push_back(strokeThrough({{137, y - 2}, {150, y + 2}, {163, y - 2}}, line, 2.2));
            break;
        case 11: s.push_back(strokeThrough({{135, y + 5}, {150, y - 3}, {165, y + 5}}, line, 2.8)); break;  // a frown
        case 13:  // wavering
            s.push_back(strokeThrough({{132, y}, {138, y - 4}, {144, y + 2}, {150, y - 3}, {156, y + 2}, {162, y - 4}, {168, y}}, line, 2.8));
            break;
        case 14:  // a kiss
            s.push_back(strokeThrough({{147, y - 7}, {154, y - 4}, {148, y}, {154, y + 4}, {147, y + 7}}, line, 2.8));
            s.push_back(blob({corner(166, y - 2), {160, y - 8}, {163, y - 12}, corner(166, y - 10), {169, y - 12}, {172, y - 8}}, colour, line, 1.0));
            break;
        case 15:  // a shout, the mouth open wide toward the chin
            open({corner(134, y + 9), {142, y - 1}, {150, y - 8}, {158, y - 1}, corner(166, y + 9), {150, y + 10}});
            s.push_back(blob({{141, y + 8}, {150, y + 3}, {159, y + 8}, {150, y + 10}}, tongue));
            break;
        case 16:  // a wide smile with a fang
            s.push_back(strokeThrough({{132, y - 5}, {141, y + 2}, {150, y + 4}, {159, y + 2}, {168, y - 5}}, line, 2.8));
            s.push_back(polygon({{152, y + 2}, {161, y - 1}, {158, y + 10}}, 0xffffffff, line, 1.2));
            break;
        case 17:  // a lopsided open grin
            open({corner(134, y + 1), corner(170, y - 10), {166, y + 2}, {152, y + 6}, {140, y + 5}});
            s.push_back(blob({{146, y + 4}, {154, y + 2}, {162, y + 2}, {154, y + 6}}, tongue));
            break;
        case 18:  // a smile dimpled at both ends
            s.push_back(strokeThrough({{136, y - 3}, {150, y + 4}, {164, y - 3}}, line, 2.8));
            for (double sx : {-1.0, 1.0}) s.push_back(strokeThrough({{150 + sx * 16, y - 8}, {150 + sx * 19, y - 2}}, line, 2.2));
            break;
        case 21:  // a smile showing two fangs
            s.push_back(strokeThrough({{134, y - 3}, {150, y + 3}, {166, y - 3}}, line, 2.8));
            for (double x : {142.0, 158.0}) s.push_back(polygon({{x - 4, y + 1}, {x + 4, y + 1}, {x, y + 9}}, 0xffffffff, line, 1.2));
            break;
        case 22:  // a wide toothy crescent
            open({corner(128, y - 6), {150, y + 2}, corner(172, y - 6), {164, y + 6}, {150, y + 10}, {136, y + 6}});
            s.push_back(blob({corner(131, y - 5), {150, y + 2}, corner(169, y - 5), {150, y + 5}}, 0xfffffcf8));
            break;
        case 23:  // lips pushed to one side
            s.push_back(blob({{154, y - 4}, {160, y - 7}, {164, y - 4}, {168, y - 7}, {172, y - 3}, {164, y + 5}}, colour, line, 1.4));
            s.push_back(strokeThrough({{140, y}, {154, y - 1}}, line, 2.2));
            break;
        case 24:  // a smile, the tongue poking out at one corner
            s.push_back(strokeThrough({{134, y - 3}, {150, y + 3}, {166, y - 5}}, line, 2.8));
            s.push_back(blob({{158, y + 1}, {166, y - 3}, {170, y + 6}, {163, y + 10}}, tongue, line, 1.2));
            break;
        default:  // full lips, wide and parted
            s.push_back(blob({corner(130, y - 1), {141, y - 8}, corner(150, y - 4), {159, y - 8}, corner(170, y - 1), {150, y - 1}}, colour, line, 1.2));
            s.push_back(blob({corner(132, y + 3), {150, y + 3}, corner(168, y + 3), {159, y + 10}, {150, y + 12}, {141, y + 10}}, lighter(colour, 0.1), line, 1.2));
            s.push_back(ellipse(143, y + 5, 8, 3, 0x70ffffff, false));
            // the line between them, running on past the corners
            s.push_back(strokeThrough({{124, y - 1}, {136, y + 1.5}, {150, y + 1}, {164, y + 1.5}, {176, y - 1}}, line, 1.8));
            break;
    }
    for (auto& sh : s) sh.hit = false;
    return s;
}

// ---- make-up -------------------------------------------------------------------------------------

// Make-up: what is on the cheeks (a soft round blush, strokes, a heart, a star,
// freckles) and on the lids (nothing, shadow, a winged line, long painted lashes).
Shapes makeup(int d) {
    if (d <= 1) return {};
    const int k = d - 2;
    const int cheek = k % 5, lids = (k / 5) % 4;
    static const std::array<std::uint32_t, 6> blushes = {0xffff7a9a, 0xffff6a5a, 0xffe86ab0, 0xffff9a60, 0xffd070e0, 0xffff5a80};
    static const std::array<std::uint32_t, 6> shadows = {0xffb070d0, 0xff60a0e0, 0xffe0a040, 0xff70c090, 0xffe07090, 0xff9080d0};
    const std::uint32_t b = blushes[static_cast<std::size_t>(k % 6)];
    const std::uint32_t e = shadows[static_cast<std::size_t>((k / 2) % 6)];
    Shapes s;
    switch (cheek) {
        case 0:
            both(s, {{98, 124}, {113, 115}, {128, 124}, {113, 133}}, [b](const Pts& p) {
                eng::Shape sh = blob(p, withAlpha(b, 0x90));
                sh.argb2 = withAlpha(b, 0x40);
                return sh;
            });
            break;
        case 1:
            for (double x : {104.0, 111.0, 118.0}) {
                both(s, {{x + 5, 118}, {x, 129}}, [b](const Pts& p) { return strokeThrough(p, withAlpha(darker(b, 0.1), 0xe0), 2.2); });
            }
            break;
        case 2:
            both(s, {{113, 125}, {107, 118}, {102, 121}, corner(113, 133), {124, 121}, {119, 118}},
                 [b](const Pts& p) { return blob(p, withAlpha(b, 0xe0), withAlpha(darker(b, 0.3), 0xe0), 1.0); });
            break;
        case 3: {
            Pts star;
            for (int i = 0; i < 10; ++i) {
                const double a = i * M_PI / 5 - M_PI / 2, r = i % 2 ? 3.6 : 8.5;
                star.push_back(corner(113 + std::cos(a) * r, 124 + std::sin(a) * r));
            }
            both(s, star, [b](const Pts& p) { return blob(p, withAlpha(b, 0xe8), withAlpha(darker(b, 0.3), 0xe0), 0.9); });
            break;
        }
        default:
            for (auto [x, y] : {std::pair{103.0, 119.0}, std::pair{111.0, 123.0}, std::pair{119.0, 119.0}, std::pair{107.0, 128.0}, std::pair{116.0, 129.0},
                                std::pair{124.0, 126.0}, std::pair{99.0, 126.0}}) {
                both(s, {{x - 2.4, y}, {x, y - 2.4}, {x + 2.4, y}, {x, y + 2.4}}, [](const Pts& p) { return blob(p, 0xc0a0603a); });
            }
            break;
    }
    if (lids == 1) {
        both(s, {{104, 91}, {120, 80}, {138, 83.5}, {140, 93}, {122, 87}}, [e](const Pts& p) { return blob(p, withAlpha(e, 0xa0)); });
    } else if (lids == 2) {
        both(s, {{114, 96}, {100, 88}, corner(88, 78), {104, 100}}, [](const Pts& p) { return blob(p, kLash); });
    } else if (lids == 3) {
        // painted lashes fanning out from the outer corners, under the brows
        for (auto [x, y, tx, ty] : {std::array{110.0, 99.0, 95.0, 96.0}, std::array{111.0, 94.0, 96.0, 88.0}, std::array{113.5, 89.0, 102.0, 85.0}}) {
            both(s, {{x, y}, {(x + tx) / 2 + 1, (y + ty) / 2 - 1.5}, {tx, ty}}, [e](const Pts& p) { return strokeThrough(p, darker(e, 0.3), 2.6); });
        }
    }
    return s;
}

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
