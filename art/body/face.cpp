// The face: eyes, brows, mouths and make-up.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "art/body/body.h"

namespace art::parts {

using body::add;
using body::both;

namespace {

constexpr std::uint32_t kEyeWhite = 0xfffdfbff;
constexpr std::uint32_t kLash = 0xff2a1c24;

}  // namespace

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

}  // namespace art::parts
