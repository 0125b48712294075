// The stage behind the figure and the stand beside it, in stage coordinates.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/parts.h"
#include "stage/stage.h"

namespace art::parts {

namespace {

namespace L = stage::layout;

// The double remainder keeps the index within the table for negative numbers too: -1 gives 11, and
// 12 wraps to 0. Callers may therefore multiply and add freely to spread their colours.
std::uint32_t hueOf(int k) {
    static const std::array<std::uint32_t, 12> t = {0xffe0607a, 0xff5f8fd8, 0xff58b070, 0xffb070d0, 0xffe8a040, 0xff48b8b8,
                                                    0xffc85050, 0xff8090a0, 0xffd8c040, 0xff7060c0, 0xff60a0e0, 0xffa07050};
    return t[static_cast<std::size_t>(((k % 12) + 12) % 12)];
}

// The second colour is set after the rectangle is made, which turns the flat fill into a blend
// from top to bottom.
eng::Shape grad(eng::Rect r, std::uint32_t top, std::uint32_t bottom) {
    eng::Shape s = rect(r.x, r.y, r.w, r.h, top, false);
    s.argb2 = bottom;
    return s;
}

// The height where wall and floor meet. Ground and features both take it through Layout, so
// furniture measured upwards from it stands on the floor that was painted.
constexpr double kFloor = 600;

void add(Shapes& to, const Shapes& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

namespace {

// A backdrop's layout: its scene (a dotted room, striped paper over a wooden
// floor, outdoors, night) and the one large thing that stands out in it, one
// of twelve a scene; its colour follows the design.
struct Layout {
    // Scene runs from 0 to 3 and feature from 0 to 11; the last scene and feature 0 are handled by
    // the default branches of the switches.
    int scene = 0, feature = 0;
    double floor = kFloor;
    std::uint32_t hue = 0;
};

// Design numbers start at 1, and lower ones are treated as 1. Design 14 gives k = 13, so scene 1
// with feature 1. The hue index goes round in step with the feature, so a given feature keeps its
// hue in all four scenes, and design 49 repeats design 1 exactly.
Layout layoutOf(int d) {
    const int k = std::max(0, d - 1);
    return {(k / 12) % 4, k % 12, kFloor, hueOf(k)};
}

}  // namespace

// Paints the scene without its large feature, from the back forwards: later shapes cover the edges
// of earlier ones, so the order of the pushes matters. Only x follows the width, through kx;
// heights stay as they are.
Shapes backdropGround(int d, double width) {
    const Layout l = layoutOf(d);
    const std::uint32_t hue = l.hue;
    const double W = width, H = L::winY, kx = W / L::stageW, fy = l.floor;
    Shapes s;
    switch (l.scene) {
        case 0:  // a room with dotted walls
            s.push_back(grad({0, 0, W, H}, lighter(hue, 0.82), lighter(hue, 0.62)));
            // With the floor at 600 this gives thirteen rows, the last centred at 596. Its dots
            // reach down to 603 and are cut off by the floor painted afterwards.
            for (int row = 0; row * 48.0 + 20 < fy; ++row) {
                // Odd rows are shifted by half a column, 38, to stagger the dots. The loop runs 40
                // past the width so that the right edge isn't left bare.
                for (int col = 0; col * 76.0 < W + 40; ++col) {
                    const double x = col * 76.0 + (row % 2 ? 38 : 0), y = 20 + row * 48.0;
                    s.push_back(ellipse(x - 7, y - 7, 14, 14, withAlpha(0xffffffff, 0x90), false));
                }
            }
            s.push_back(grad({0, fy, W, H - fy}, lighter(hue, 0.45), lighter(hue, 0.3)));
            // The skirting spans from 6 above the floor line to 2 below it, hiding the seam
            // between wall and floor.
            s.push_back(rect(0, fy - 6, W, 8, lighter(hue, 0.92), false));
            break;
        case 1:  // striped paper over a wooden floor
            s.push_back(rect(0, 0, W, H, lighter(hue, 0.8), false));
            // Steps of two leave every other 40-wide band in the base colour. The last stripe is
            // cut to the width: at a width of 500, the one starting at 480 is only 20 wide.
            for (int i = 0; i * 40.0 < W; i += 2) s.push_back(rect(i * 40.0, 0, std::min(40.0, W - i * 40.0), fy, lighter(hue, 0.72), false));
            s.push_back(rect(0, fy - 130, W, 130, lighter(hue, 0.55), false));
            // The rail overlaps the panelling below it by 2, covering the line where the stripes
            // end.
            s.push_back(rect(0, fy - 134, W, 6, 0xfffaf6f0, false));
            s.push_back(grad({0, fy, W, H - fy}, 0xffc89a6a, 0xffa87a4a));
            for (double y = fy + 22; y < H; y += 24) s.push_back(strokeThrough({{0, y}, {W, y}}, 0x40603010, 1.5));
            break;
        case 2: {  // outdoors: sky, sun, clouds, hills and grass
            s.push_back(grad({0, 0, W, H}, lighter(hue, 0.45), lighter(hue, 0.9)));
            // The distance from the right edge shrinks with the width but not below 102, because
            // the sun itself keeps its size of 110.
            s.push_back(ellipse(W - 170 * std::max(kx, 0.6), 60, 110, 110, 0xd0fff6c0, false));
            // Only the cloud's anchor is scaled across. The offsets and radii of its three puffs
            // are not, so a narrow backdrop has clouds closer together rather than squeezed ones.
            for (auto [x, y] : {std::pair{60.0 * kx, 120.0}, std::pair{300.0 * kx, 70.0}, std::pair{520.0 * kx, 220.0}}) {
                for (auto [dx, dy, r] : {std::array{0.0, 10.0, 30.0}, std::array{30.0, 0.0, 38.0}, std::array{66.0, 12.0, 28.0}}) {
                    s.push_back(ellipse(x + dx - r, y + dy - r, 2 * r, 2 * r * 0.8, 0xe8ffffff, false));
                }
            }
            // backdropFeatures works out this same mix for its trees and crowns. Both must change
            // together, or the features no longer match the hills.
            const std::uint32_t hill = mix(0xff78b860, hue, 0.25);
            // The two upper side points are sharp so that the hills meet the edges without
            // curling. The lower corners reach 80 below the top of the grass painted next, so no
            // sky shows between them.
            s.push_back(blob({corner(0, fy - 80), {120 * kx, fy - 180}, {300 * kx, fy - 130}, {460 * kx, fy - 200}, corner(W, fy - 120), corner(W, fy + 40), corner(0, fy + 40)},
                             lighter(hill, 0.25)));
            s.push_back(grad({0, fy - 40, W, H - fy + 40}, hill, darker(hill, 0.2)));
            for (int i = 0; i * 33.0 + 10 < W; ++i) s.push_back(strokeThrough({{i * 33.0 + 6, fy + 30}, {i * 33.0 + 10, fy + 18}}, darker(hill, 0.3), 2));
            break;
        }
        default: {  // night: stars, the moon (unless the scene's own moon fills the sky) and dark ground
            s.push_back(grad({0, 0, W, H}, darker(hue, 0.7), darker(hue, 0.35)));
            // The multipliers scatter the stars while giving the same sky on each call, with no
            // random source. Heights stay below 560, so with the floor at 600 all forty pass the
            // test below.
            for (int i = 0; i < 40; ++i) {
                const double x = ((i * 97) % 640) * kx, y = (i * 53) % 560, r = 1.5 + (i % 3);
                if (y < fy - 20) s.push_back(ellipse(x - r, y - r, 2 * r, 2 * r, 0xf0fffff0, false));
            }
            // Feature 8 is the great full moon, which would leave two moons in the sky.
            if (l.feature != 8) {
                // At a scale of 0.6 or less the moon starts 96 from the right edge, and being 90
                // wide it still fits with 6 to spare.
                const double mx = W - 160 * std::max(kx, 0.6);
                s.push_back(ellipse(mx, 60, 90, 90, 0xfffff4c8, false));
                // The crescent comes from covering the moon with a slightly smaller disk in nearly
                // the sky's colour. Its 0.66 lies close to the 0.7 at the top of the gradient, so
                // moving the moon far down would make the disk visible.
                s.push_back(ellipse(mx + 26, 48, 80, 80, darker(hue, 0.66), false));
            }
            s.push_back(grad({0, fy, W, H - fy}, darker(hue, 0.5), darker(hue, 0.6)));
            break;
        }
    }
    return s;
}

namespace {

// A filled shape in a colour and its darker line.
eng::Shape solid(const Pts& p, std::uint32_t c, double w = 2) { return blob(p, c, darker(c, 0.35), w); }
// Unlike solid, this keeps straight edges; the outline is added after rect has made the fill.
eng::Shape box(double x, double y, double w, double h, std::uint32_t c) {
    eng::Shape r = rect(x, y, w, h, c, false);
    r.line = darker(c, 0.35), r.lineWidth = 2;
    return r;
}
// Takes a centre and a radius, where ellipse wants the top left corner and the full size.
eng::Shape disk(double cx, double cy, double r, std::uint32_t c) {
    eng::Shape e = ellipse(cx - r, cy - r, 2 * r, 2 * r, c, false);
    e.line = darker(c, 0.35), e.lineWidth = 2;
    return e;
}

// The large thing standing out in a room, at x scaled by kx.
void roomFeature(Shapes& s, int f, double kx, double fy, std::uint32_t hue) {
    const std::uint32_t frame = 0xff8a6040, wood = 0xffb07a4c, glass = 0xff9cc8ec;
    // Horizontal positions are written for a stage 640 wide and scaled here. Sizes left outside X,
    // such as the 6 of a window bar, keep their thickness in a narrow backdrop.
    auto X = [kx](double x) { return x * kx; };
    switch (f) {
        case 1:  // a tall window on the left
            s.push_back(panel(X(40), 130, X(170), 260, glass, lighter(glass, 0.4), 4, frame, 10, false));
            // The bar is centred on the pane: 122 plus half of 6 is 125, the same as 40 plus half
            // of 170. It stops 4 short at top and bottom, inside the frame.
            s.push_back(rect(X(122), 134, 6, 252, frame, false));
            break;
        case 2:  // an arched doorway on the right
            // The sharp points at the feet and at height 280 keep the sides straight; the three
            // round points between them form the arch, symmetric about x = 500.
            s.push_back(solid({corner(X(410), fy), corner(X(410), 280), {X(430), 200}, {X(500), 168}, {X(570), 200}, corner(X(590), 280), corner(X(590), fy)},
                              darker(hue, 0.25), 3));
            break;
        case 3:  // curtains at both sides
            for (double sx : {0.0, 1.0}) {
                // The inward distance carries a sign, so one list of points serves both sides: the
                // left curtain reaches from 0 to 150, the right one from 640 back to 490.
                const double x = sx != 0 ? X(640) : 0, in = (sx != 0 ? -1 : 1) * X(150);
                s.push_back(solid({corner(x, 0), corner(x + in, 0), {x + in * 0.6, fy * 0.4}, {x + in * 0.9, fy - 40}, corner(x, fy)}, lighter(hue, 0.3)));
            }
            break;
        case 4:  // a fireplace in the middle
            s.push_back(box(X(170), 360, X(300), fy - 360, 0xffd8c8b8));
            // The mantel overhangs the surround by 20 on each side and is painted after it,
            // covering its upper edge.
            s.push_back(box(X(150), 340, X(340), 26, 0xffc0a890));
            s.push_back(solid({corner(X(240), fy), corner(X(240), 470), {X(320), 430}, {X(400), 470}, corner(X(400), fy)}, 0xff403030));
            break;
        case 5:  // a round window high in the middle
            // The radius follows the width only down to half scale, so a narrow backdrop still
            // shows a readable window. The glass goes on second and leaves a ring of the frame, 16
            // wide at full scale.
            s.push_back(disk(X(320), 210, 120 * std::max(kx, 0.5), frame));
            s.push_back(disk(X(320), 210, 104 * std::max(kx, 0.5), glass));
            break;
        case 6:  // a bookcase along the left
            s.push_back(box(X(20), 120, X(230), fy - 120, wood));
            // Shelves fall at 190, 270, 350, 430 and 510; the next, at 590, is refused so that
            // none lies on the floor.
            for (double y = 190; y < fy - 10; y += 80) s.push_back(rect(X(30), y, X(210), 8, darker(wood, 0.2), false));
            break;
        case 7:  // stairs rising to the right
        {
            Pts p = {corner(X(300), fy)};
            // Each step adds the two ends of its tread, and the riser is the line joining it to
            // the next. The first tread runs from 300 to 356 at 60 above the floor, the sixth from
            // 580 to 636 at 360 above it.
            for (int i = 0; i < 6; ++i) {
                p.push_back(corner(X(300 + i * 56), fy - i * 60 - 60));
                p.push_back(corner(X(356 + i * 56), fy - i * 60 - 60));
            }
            p.push_back(corner(X(640), fy));
            s.push_back(polygon(p, lighter(wood, 0.2), darker(wood, 0.3), 2));
            break;
        }
        case 8: {  // a tall clock against the right wall: a slim case, a plinth, a great round face
            // The case, plinth and face share the middle line: 494 + 36 and 470 + 60 both give
            // 530.
            const double r = 56 * std::max(kx, 0.5), cx = X(530);
            s.push_back(box(X(494), 230, X(72), fy - 250, wood));
            s.push_back(disk(cx, 470, 14 * std::max(kx, 0.5), 0xffd8b060));
            // The plinth comes after the case and overlaps its foot by 20, and the face then
            // covers the top of the case. Painting them in another order would show the joins.
            s.push_back(box(X(470), fy - 40, X(120), 40, wood));
            s.push_back(disk(cx, 200, r, frame));
            s.push_back(disk(cx, 200, r * 0.8, 0xfffaf4e8));
            s.push_back(strokeThrough({{cx, 200}, {cx, 200 - r * 0.6}}, 0xff403030, 3));
            s.push_back(strokeThrough({{cx, 200}, {cx + r * 0.4, 200 + r * 0.1}}, 0xff403030, 3));
            break;
        }
        case 9:  // a wide bay window
            s.push_back(panel(X(90), 100, X(460), 250, glass, lighter(glass, 0.4), 4, frame, 10, false));
            for (double x : {245.0, 395.0}) s.push_back(rect(X(x), 104, 6, 242, frame, false));
            break;
        case 10: {  // a swag of drapery across the top
            Pts p = {corner(0, 0), corner(X(640), 0)};
            // The lower edge runs from right to left, because the outline has just gone along the
            // top to the right corner. Sharp points at 120 are where the cloth is held up, and the
            // round ones between them sag to 220.
            for (int i = 4; i >= 0; --i) {
                p.push_back(corner(X(i * 160), 120));
                // The leftmost hanging point has no sag after it, which would land at x = -80,
                // outside the stage.
                if (i > 0) p.push_back({X(i * 160 - 80), 220});
            }
            s.push_back(solid(p, lighter(hue, 0.25)));
            break;
        }
        case 11:  // a long rug on the floor, fringed at its ends
            s.push_back(box(X(40), fy + 20, X(560), 60, darker(hue, 0.15)));
            // Here x only spaces the strands: (x - 44) / 10 runs from 0 to 54.6 in forty steps,
            // which keeps them within the 60 height of the rug.
            for (double x = 44; x < 600; x += 14) {
                s.push_back(strokeThrough({{X(40), fy + 24 + (x - 44) / 10}, {X(24), fy + 24 + (x - 44) / 10}}, darker(hue, 0.3), 2));
            }
            s.push_back(rect(X(60), fy + 34, X(520), 32, lighter(hue, 0.2), false));
            break;
        default:  // a lamp on a tall stand on the right
            s.push_back(rect(X(520), 300, 10, fy - 300, 0xff8a6040, false));
            s.push_back(solid({corner(X(470), 300), corner(X(580), 300), corner(X(550), 220), corner(X(500), 220)}, lighter(hue, 0.2)));
            s.push_back(box(X(480), fy - 16, X(90), 16, 0xff8a6040));
            break;
    }
}

// The same for a room papered in stripes.
void paperFeature(Shapes& s, int f, double kx, double fy, std::uint32_t hue) {
    const std::uint32_t wood = 0xffa87a4a, gold = 0xffd8b060;
    auto X = [kx](double x) { return x * kx; };
    switch (f) {
        case 1:  // two framed pictures
            // The pictures end at 170 and begin again at 470, equally far from the middle, so the
            // figure stands between them.
            for (double x : {50.0, 470.0}) s.push_back(panel(X(x), 170, X(120), 150, lighter(hue, 0.5), lighter(hue, 0.3), 2, wood, 10, false));
            break;
        case 2:  // an oval mirror on the left
            s.push_back(ellipse(X(40), 110, X(160), 300, 0xffb8d8ec, false));
            // The ellipse comes without an outline, so the frame is added to the shape just
            // pushed. Another push in between would give the frame to the wrong shape.
            s.back().line = gold, s.back().lineWidth = 12;
            break;
        case 3:  // a shelf of books on the right
            s.push_back(rect(X(410), 300, X(200), 12, wood, false));
            for (int i = 0; i < 6; ++i) {
                // Heights go round through 60, 76 and 92. Subtracting them from 300 puts the foot
                // of each book on the top of the shelf.
                const double bh = 60 + (i % 3) * 16;
                s.push_back(rect(X(420 + i * 30), 300 - bh, X(24), bh, hueOf(i * 3 + 1), false));
            }
            break;
        case 4:  // a tall window in the middle
            s.push_back(panel(X(220), 60, X(200), 380, 0xff9cc8ec, 0xffc8e0f4, 4, wood, 10, false));
            break;
        case 5:  // a chest of drawers on the left, on short legs
            // The legs are painted first and reach 4 up behind the chest, so its body hides their
            // upper ends.
            for (double x : {34.0, 230.0}) s.push_back(box(X(x), fy - 44, X(16), 44, darker(wood, 0.15)));
            s.push_back(box(X(20), 380, X(240), fy - 420, wood));
            for (double y = 430; y < fy - 50; y += 50) s.push_back(rect(X(30), y, X(220), 4, darker(wood, 0.3), false));
            break;
        case 6:  // a long banner hanging in the middle, cut in a V
            s.push_back(rect(X(240), 40, X(160), 10, wood, false));
            // All the points are sharp, so the cloth has straight edges; the middle one lies 50
            // above the two tails and makes the cut.
            s.push_back(solid({corner(X(260), 46), corner(X(380), 46), corner(X(380), 420), corner(X(320), 370), corner(X(260), 420)}, darker(hue, 0.1), 3));
            break;
        case 7:  // a door on the left
            s.push_back(box(X(30), 180, X(170), fy - 180, darker(wood, 0.1)));
            s.push_back(disk(X(175), 400, 8, gold));
            break;
        case 8:  // a palm in a pot on the right
            s.push_back(solid({{X(500), fy}, {X(470), fy - 100}, {X(610), fy - 100}, {X(580), fy}}, 0xffc8704a));
            for (int i = 0; i < 7; ++i) {
                // Seven leaves fan from 18 to 162 degrees. The middle one, at 90 degrees, has its
                // tip straight above the pot at 260 with the floor at 600; the outer ones bend out
                // to the sides.
                const double a = M_PI * (0.1 + 0.8 * i / 6.0);
                // A leaf is sharp at its root and tip and round at the two points between, which
                // lie at different distances so that it has some breadth.
                s.push_back(solid({corner(X(540), fy - 100), {X(540) - std::cos(a) * 70, fy - 100 - std::sin(a) * 140}, corner(X(540) - std::cos(a) * 150, fy - 80 - std::sin(a) * 260),
                                   {X(540) - std::cos(a) * 60 + 14, fy - 110 - std::sin(a) * 120}},
                                  0xff58a050, 1.4));
            }
            break;
        case 9:  // shelves of plants on both sides
            for (double x : {20.0, 440.0}) {
                for (double y : {200.0, 340.0}) {
                    s.push_back(rect(X(x), y, X(180), 10, wood, false));
                    // The centre is one radius above the shelf, so the plant rests on it.
                    s.push_back(disk(X(x + 90), y - 34, 34, 0xff58a050));
                }
            }
            break;
        case 10:  // an upright piano on the left, its keys jutting out
            s.push_back(box(X(10), 280, X(320), fy - 280, 0xff302830));
            s.push_back(box(X(0), 430, X(340), 26, 0xff302830));
            // The white strip is inset within the slab pushed just before it, leaving a dark rim
            // around the keys.
            s.push_back(rect(X(6), 434, X(328), 14, 0xfff8f8f8, false));
            break;
        case 11:  // bunting strung across the wall
            for (double y0 : {60.0, 200.0}) {
                s.push_back(strokeThrough({{0, y0}, {X(320), y0 + 60}, {X(640), y0}}, wood, 3));
                for (int i = 0; i < 10; ++i) {
                    // The flags follow straight lines from the ends of the string to its lowest
                    // point, close to the curve drawn above. At i = 0 the position 20 is 300 from
                    // the middle, so the flag hangs 3.75 below the end's height.
                    const double x = X(20 + i * 64), y = y0 + 60 - std::fabs(320 - (20 + i * 64)) * 60 / 320;
                    s.push_back(polygon({corner(x - X(22), y), corner(x + X(22), y), corner(x, y + 50)}, hueOf(i + 1)));
                }
            }
            break;
        default:  // sconces either side, lit
            for (double x : {90.0, 550.0}) {
                s.push_back(box(X(x) - 8, 240, 16, 60, gold));
                s.push_back(ellipse(X(x) - 18, 180, 36, 60, 0xfffff0b0, false));
                // The wide, mostly see-through circle shares its centre, at 210, with the flame
                // and reads as its glow.
                s.push_back(ellipse(X(x) - 60, 150, 120, 120, 0x40fff0b0, false));
            }
            break;
    }
}

// The same outdoors, over the hills.
void outdoorFeature(Shapes& s, int f, double kx, double fy, std::uint32_t hill) {
    auto X = [kx](double x) { return x * kx; };
    switch (f) {
        case 1:  // a tree on the left
            s.push_back(rect(X(90), fy - 200, X(30), 200, 0xff8a6040, false));
            // The crown is painted after the trunk and reaches 40 below its top, so the two don't
            // come apart.
            s.push_back(ellipse(X(10), fy - 400, X(190), 240, darker(hill, 0.1), false));
            break;
        case 2:  // a rainbow across the sky
            for (int i = 0; i < 4; ++i) {
                static const std::array<std::uint32_t, 4> bands = {0xc0f07070, 0xc0f0c060, 0xc080d080, 0xc070a0e0};
                // Each band's radius is 22 less than the one before, equal to the stroke width, so
                // the bands touch without gaps: 300, 278, 256 and 234.
                const double r = 300 - i * 22;
                // Five points shape the arch: feet at 1.4 times the radius, shoulders at 0.8 of
                // the height, and the top. The sideways distances are scaled by kx, so the bow
                // narrows with the stage.
                s.push_back(strokeThrough({{X(320) - r * kx * 1.4, fy - 120}, {X(320) - r * kx, fy - 120 - r * 0.8}, {X(320), fy - 120 - r},
                                           {X(320) + r * kx, fy - 120 - r * 0.8}, {X(320) + r * kx * 1.4, fy - 120}},
                                          bands[static_cast<std::size_t>(i)], 22));
            }
            break;
        case 3:  // a little house on the left, its roof high
            s.push_back(box(X(40), fy - 230, X(180), 230, 0xfffaf0e0));
            s.push_back(polygon({corner(X(20), fy - 230), corner(X(130), fy - 400), corner(X(240), fy - 230)}, 0xffc85050));
            break;
        case 4:  // a windmill on the right
            s.push_back(solid({corner(X(440), fy), corner(X(470), fy - 300), corner(X(530), fy - 300), corner(X(560), fy)}, 0xfffaf0e0));
            for (int i = 0; i < 4; ++i) {
                // The four sails start at 45 degrees and are a quarter turn apart.
                const double a = M_PI / 4 + i * M_PI / 2, cx = X(500), cy = fy - 300;
                // Each sail is a triangle from the hub. The terms with 14 move the outer end to
                // either side at right angles to the arm, giving a breadth of 28.
                s.push_back(solid({corner(cx, cy), corner(cx + std::cos(a) * 150 * kx - std::sin(a) * 14, cy + std::sin(a) * 150 + std::cos(a) * 14),
                                   corner(cx + std::cos(a) * 150 * kx + std::sin(a) * 14, cy + std::sin(a) * 150 - std::cos(a) * 14)},
                                  0xfff0e8d0));
            }
            break;
        case 5:  // a castle on the right
            s.push_back(box(X(360), fy - 260, X(240), 260, 0xffd8d0e0));
            // The towers begin above the wall and reach 10 down into it. The third starts at 540
            // and is 60 wide, so it ends flush with the wall at 600.
            for (double x : {360.0, 450.0, 540.0}) s.push_back(box(X(x), fy - 340, X(60), 90, 0xffd8d0e0));
            break;
        case 6:  // mountains
            s.push_back(polygon({corner(0, fy), corner(0, fy - 120), corner(X(180), fy - 420), corner(X(340), fy - 200), corner(X(480), fy - 380), corner(X(640), fy - 140), corner(X(640), fy)},
                                0xffa0a8c0));
            // The snow shares the peak but its lower corners lie inside the mountain: at x = 150
            // the slope is 370 above the floor and the snow only 360. A change to the peak must be
            // made in both lists.
            s.push_back(polygon({corner(X(150), fy - 360), corner(X(180), fy - 420), corner(X(210), fy - 360)}, 0xfffafaff));
            break;
        case 7:  // a pond on the left, reeds at its edge
            s.push_back(ellipse(X(10), fy - 60, X(300), 130, 0xff70b0e0, false));
            for (double x : {30.0, 60.0, 270.0, 295.0}) s.push_back(strokeThrough({{X(x), fy + 10}, {X(x + 6), fy - 110}}, 0xff4a7a40, 5));
            break;
        case 8:  // a field of flowers
            for (int i = 0; i < 30; ++i) {
                // Fixed multipliers scatter the flowers the same way on each call, between 20
                // above the floor line and 59 below it.
                const double x = X((i * 83) % 640), y = fy - 20 + (i * 37) % 80;
                s.push_back(disk(x, y, 12, hueOf(i)));
            }
            break;
        case 9:  // a fence across the field
            s.push_back(rect(0, fy - 90, X(640), 14, 0xfffaf6f0, false));
            s.push_back(rect(0, fy - 50, X(640), 14, 0xfffaf6f0, false));
            // The posts are pushed after the rails and so stand in front of them.
            for (double x = 10; x < 640; x += 64) s.push_back(box(X(x), fy - 120, X(18), 120, 0xfffaf6f0));
            break;
        case 10:  // a balloon high in the sky
            // The two sharp points give the balloon a flat mouth, while the rest of the outline
            // stays round.
            s.push_back(solid({{X(450), 60}, {X(560), 140}, {X(540), 250}, corner(X(480), 300), corner(X(420), 300), {X(360), 250}, {X(340), 140}}, 0xffe87070));
            s.push_back(box(X(430), 320, X(40), 30, 0xffa07050));
            break;
        case 11:  // a great tree behind, its crown across the sky
            s.push_back(rect(X(290), fy - 330, X(60), 330, 0xff8a6040, false));
            // The crown's height depends on the floor so that its lower edge stays at 50 below the
            // top of the trunk.
            s.push_back(ellipse(X(60), 40, X(520), fy - 320, darker(hill, 0.15), false));
            break;
        default:  // a path winding away over the hills
            // The round points narrow the path as it rises, and the sharp one at its far end
            // brings it to a point.
            s.push_back(solid({corner(X(200), fy + 90), corner(X(440), fy + 90), {X(360), fy - 20}, {X(400), fy - 110}, corner(X(330), fy - 150), {X(300), fy - 100},
                               {X(320), fy - 20}},
                              0xffe8d8b0));
            break;
    }
}

// The same at night.
void nightFeature(Shapes& s, int f, double kx, double fy, std::uint32_t hue) {
    auto X = [kx](double x) { return x * kx; };
    const std::uint32_t dark = darker(hue, 0.8), glow = 0xfffff0a0;
    switch (f) {
        case 1:  // a town's roofs against the sky
            for (int i = 0; i * 70 < 640; ++i) {
                // The heights go round in fives, 120, 200, 280, 160, 240, so neighbouring roofs
                // differ. The lit window is placed from the roof downwards and follows it.
                const double bh = 120 + ((i * 37) % 5) * 40;
                s.push_back(rect(X(i * 70), fy - bh, X(64), bh, dark, false));
                s.push_back(rect(X(i * 70 + 20), fy - bh + 30, X(14), 18, glow, false));
            }
            break;
        case 2:  // mountains
            s.push_back(polygon({corner(0, fy), corner(0, fy - 120), corner(X(160), fy - 330), corner(X(330), fy - 160), corner(X(480), fy - 300), corner(X(640), fy - 140),
                                 corner(X(640), fy)},
                                darker(hue, 0.55)));
            break;
        case 3:  // a lamp post on the left
            s.push_back(rect(X(80), fy - 330, 14, 330, 0xff404050, false));
            // Pole, lamp and halo are all centred 7 to the right of X(80), half the pole's width.
            // Their sizes aren't scaled, so they stay in line at any width.
            s.push_back(ellipse(X(80) - 26, fy - 380, 66, 66, glow, false));
            s.push_back(ellipse(X(80) - 80, fy - 430, 174, 174, 0x30fff0b0, false));
            break;
        case 4:  // a castle's towers
            s.push_back(rect(X(120), fy - 220, X(400), 220, dark, false));
            // The towers start 20 below the top of the wall, so the dark shapes merge into one
            // outline.
            for (double x : {120.0, 290.0, 460.0}) s.push_back(polygon({corner(X(x), fy - 200), corner(X(x + 30), fy - 400), corner(X(x + 60), fy - 200)}, dark));
            break;
        case 5: {  // a wheel of lights on the right
            // The fill is fully see-through, so only the rim shows. The ellipse's middle, 480
            // across and 340 above the floor, has to agree with the hub from which the spokes are
            // drawn.
            eng::Shape e = ellipse(X(360), fy - 460, X(240), 240, 0, false);
            e.line = glow, e.lineWidth = 8;
            s.push_back(e);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4, cx = X(480), cy = fy - 340;
                s.push_back(strokeThrough({{cx, cy}, {cx + std::cos(a) * X(120), cy + std::sin(a) * 120}}, glow, 3));
            }
            s.push_back(polygon({corner(X(480), fy - 340), corner(X(420), fy), corner(X(540), fy)}, dark));
            break;
        }
        case 6:  // fireworks bursting
            for (auto [x, y, r] : {std::array{160.0, 160.0, 110.0}, std::array{470.0, 240.0, 130.0}}) {
                for (int i = 0; i < 12; ++i) {
                    const double a = i * M_PI / 6;
                    // The rays begin at 0.3 of the radius, leaving the middle of the burst open.
                    // Twelve of them at 30 degrees use each hue of the table once.
                    s.push_back(strokeThrough({{X(x) + std::cos(a) * r * 0.3 * kx, y + std::sin(a) * r * 0.3}, {X(x) + std::cos(a) * r * kx, y + std::sin(a) * r}}, hueOf(i + 2), 6));
                }
            }
            break;
        case 7:  // a lighthouse on the right
            s.push_back(polygon({corner(X(470), fy), corner(X(500), fy - 380), corner(X(560), fy - 380), corner(X(590), fy)}, 0xfff0e8e8));
            // The beam starts 20 above the tower and widens to 140 at its far end; its low alpha
            // lets the sky through.
            s.push_back(polygon({corner(X(530), fy - 400), corner(X(200), fy - 470), corner(X(200), fy - 330)}, 0x50fff0a0));
            break;
        case 8:  // a great full moon
            // The moon keeps at least 0.6 of its radius, 120, on a narrow stage.
            s.push_back(disk(X(320), 260, 200 * std::max(kx, 0.6), 0xfffff4c8));
            break;
        case 9:  // lights of the north in bands across the sky
            for (int i = 0; i < 3; ++i) {
                const double y = 110 + i * 90;
                // The wide, partly see-through strokes cross the whole stage in a wave. The three
                // bands lie 90 apart and alternate between two colours.
                s.push_back(strokeThrough({{0, y + 40}, {X(160), y}, {X(320), y + 50}, {X(480), y}, {X(640), y + 40}}, i % 2 ? 0xa060e0a0 : 0xa080c0f0, 40));
            }
            break;
        case 10:  // a forest of pines
            for (int i = 0; i < 7; ++i) {
                // Trees are 120 wide but only 100 apart, so their feet overlap. The first starts
                // 20 outside the stage and the last ends beyond it, leaving no gap at the edges.
                const double x = X(i * 100 - 20), h = 220 + (i % 3) * 60;
                s.push_back(polygon({corner(x, fy), corner(x + X(60), fy - h), corner(x + X(120), fy)}, dark));
            }
            break;
        case 11:  // lanterns floating up
            for (int i = 0; i < 7; ++i) {
                // The remainder spreads the heights between 120 and 404 in no visible order: 120,
                // 191, 262, 333, 404, 175 and 246.
                const double x = X(60 + i * 85), y = 120 + (i * 71) % 300;
                s.push_back(solid({{x - 20, y}, {x + 20, y}, {x + 16, y + 50}, {x - 16, y + 50}}, 0xfff0a040));
            }
            break;
        default:  // shooting stars streaking down
            for (auto [x, y] : {std::pair{120.0, 80.0}, std::pair{300.0, 180.0}, std::pair{460.0, 60.0}}) {
                s.push_back(strokeThrough({{X(x), y}, {X(x + 150), y + 110}}, 0x90fffff0, 10));
                // The star is painted over the lower end of its trail, so both must use the same
                // end point.
                s.push_back(polygon(starPoints(X(x + 150), y + 110, 22, 9), 0xfffff4c8));
            }
            break;
    }
}

}  // namespace

// Meant to be laid over backdropGround for the same design and width: both read layoutOf and scale
// x alike, so the feature stands on the matching floor.
Shapes backdropFeatures(int d, double width) {
    const Layout l = layoutOf(d);
    const double W = width, kx = W / L::stageW, fy = l.floor;
    Shapes s;
    switch (l.scene) {
        case 0: roomFeature(s, l.feature, kx, fy, l.hue); break;
        case 1: paperFeature(s, l.feature, kx, fy, l.hue); break;
        case 2: outdoorFeature(s, l.feature, kx, fy, mix(0xff78b860, l.hue, 0.25)); break;
        default: nightFeature(s, l.feature, kx, fy, l.hue); break;
    }
    // a soft shadow where the figure stands
    s.push_back(ellipse(W / 2 - 100 * std::min(1.0, kx * 1.6), L::kyaraY + 600, 200 * std::min(1.0, kx * 1.6), 36, 0x38000000, false));
    return s;
}

namespace {

// The pieces are drawn around these two values, and stand scales about them, so a piece made
// smaller still touches the floor.
constexpr double kStandBase = 676, kStandX = 90;  // where a stand meets the floor, and its middle

// One piece of furniture standing at (90, 676), in colour c with its accent.
Shapes standPiece(int type, std::uint32_t c, std::uint32_t accent) {
    const std::uint32_t line = darker(c, 0.5);
    const double base = kStandBase, mx = kStandX;
    Shapes s;
    // Takes the two ends in each direction instead of a width and height, so a post can be written
    // as running from one height down to another. The fill darkens from top to bottom, and the
    // shape goes straight into s.
    auto col = [&](double x0, double x1, double y0, double y1) {
        eng::Shape r = rect(x0, y0, x1 - x0, y1 - y0, lighter(c, 0.1), false);
        r.argb2 = darker(c, 0.15);
        r.line = line, r.lineWidth = 1.6f, r.radius = 3;
        s.push_back(r);
    };
    switch (type) {
        case 0:  // a round table with a vase of flowers
            // The leg goes first; the foot and the table top then cover its ends. The vase follows
            // the top because its own foot stands on it.
            col(mx - 6, mx + 6, 560, base - 10);
            s.push_back(blob({{mx - 40, base - 8}, {mx + 40, base - 8}, {mx + 30, base}, {mx - 30, base}}, c, line, 1.6));
            s.push_back(blob({{mx - 60, 552}, {mx + 60, 552}, {mx + 54, 566}, {mx - 54, 566}}, lighter(c, 0.1), line, 1.6));
            s.push_back(blob({{mx - 14, 552}, {mx - 18, 520}, {mx - 8, 500}, {mx + 8, 500}, {mx + 18, 520}, {mx + 14, 552}}, accent, darker(accent, 0.5), 1.4));
            for (auto [x, y] : {std::pair{-20.0, 470.0}, std::pair{0.0, 456.0}, std::pair{20.0, 470.0}, std::pair{-8.0, 484.0}, std::pair{10.0, 486.0}}) {
                s.push_back(ellipse(mx + x - 12, y - 12, 24, 24, lighter(accent, 0.35), false));
                s.back().line = darker(accent, 0.4), s.back().lineWidth = 1.2f;
            }
            break;
        case 1:  // a column with a plant
            col(mx - 24, mx + 24, 540, base - 12);
            // Base and capital each overlap the shaft by 2, so no gap opens between the three
            // pieces.
            col(mx - 34, mx + 34, base - 14, base);
            col(mx - 34, mx + 34, 528, 542);
            s.push_back(blob({{mx - 22, 528}, {mx + 22, 528}, {mx + 16, 496}, {mx - 16, 496}}, 0xffc8704a, 0xff7a3a20, 1.4));
            for (int i = 0; i < 7; ++i) {
                // The same fan as the palm in the backdrop, made smaller: seven leaves from 18 to
                // 162 degrees, the middle tip at 432.
                double a = M_PI * (0.1 + 0.8 * i / 6.0);
                s.push_back(blob({corner(mx, 498), {mx - std::cos(a) * 30 - 8, 498 - std::sin(a) * 40}, corner(mx - std::cos(a) * 50, 492 - std::sin(a) * 60),
                                  {mx - std::cos(a) * 30 + 8, 498 - std::sin(a) * 40}},
                                 0xff58a050, 0xff2e6a2a, 1.2));
            }
            break;
        case 2:  // a floor lamp
            col(mx - 4, mx + 4, 470, base - 8);
            s.push_back(blob({{mx - 34, base - 6}, {mx + 34, base - 6}, {mx + 24, base}, {mx - 24, base}}, c, line, 1.6));
            s.push_back(blob({corner(mx - 26, 420), corner(mx + 26, 420), corner(mx + 44, 480), corner(mx - 44, 480)}, lighter(accent, 0.5), darker(accent, 0.3), 1.6));
            // The light is a faint ellipse that begins 10 above the lower edge of the shade and
            // spreads below it.
            s.push_back(ellipse(mx - 50, 470, 100, 40, 0x30fff4a0, false));
            break;
        case 3:  // a coat rack with a hat
            col(mx - 5, mx + 5, 430, base - 8);
            s.push_back(strokeThrough({{mx, base - 30}, {mx - 36, base}}, line, 5));
            s.push_back(strokeThrough({{mx, base - 30}, {mx + 36, base}}, line, 5));
            s.push_back(strokeThrough({{mx, 450}, {mx - 24, 436}}, line, 4));
            s.push_back(strokeThrough({{mx, 450}, {mx + 24, 436}}, line, 4));
            // The hat comes after the pole and hooks, hiding the pole's upper end at 430. Brim,
            // crown and band are separate shapes, with the band painted last across the crown.
            s.push_back(blob({{mx - 40, 440}, {mx + 40, 440}, {mx + 30, 448}, {mx - 30, 448}}, accent, darker(accent, 0.5), 1.4));
            s.push_back(blob({{mx - 20, 440}, {mx - 18, 412}, {mx + 18, 412}, {mx + 20, 440}}, accent, darker(accent, 0.5), 1.4));
            s.push_back(rect(mx - 19, 428, 38, 6, lighter(accent, 0.5), false));
            break;
        case 4:  // a birdcage on a stand
            col(mx - 4, mx + 4, 560, base - 8);
            s.push_back(blob({{mx - 34, base - 6}, {mx + 34, base - 6}, {mx + 24, base}, {mx - 24, base}}, c, line, 1.6));
            for (int i = 0; i <= 6; ++i) {
                double x = mx - 40 + i * 80 / 6.0;
                // Seven bars stand 80 / 6 apart. Their upper ends are drawn in to 0.3 of the
                // distance from the middle, so the outer bars at 40 either side meet the roof at
                // 12 either side and form a dome.
                s.push_back(strokeThrough({{x, 556}, {x, 500}, {mx + (x - mx) * 0.3, 456}}, line, 1.6));
            }
            s.push_back(strokeThrough({{mx - 42, 556}, {mx + 42, 556}}, line, 4));
            s.push_back(ellipse(mx - 14, 514, 28, 22, accent, false));
            s.push_back(ellipse(mx + 4, 506, 14, 14, accent, false));
            s.push_back(ellipse(mx + 10, 510, 3, 3, 0xff202020, false));
            break;
        case 6:  // a tall oval mirror on its feet
            col(mx - 3, mx + 3, 600, base - 6);
            s.push_back(strokeThrough({{mx, base - 20}, {mx - 30, base}}, line, 4));
            s.push_back(strokeThrough({{mx, base - 20}, {mx + 30, base}}, line, 4));
            // The glass covers the last 6 of the rod beneath it, and the thick outline added next
            // serves as the frame.
            s.push_back(ellipse(mx - 36, 430, 72, 176, 0xffe8f2f8, false));
            s.back().line = c, s.back().lineWidth = 9;
            s.push_back(ellipse(mx - 20, 460, 14, 60, 0x80ffffff, false));
            break;
        case 7:  // a chair with a round back
            col(mx - 34, mx - 26, 600, base);
            col(mx + 26, mx + 34, 600, base);
            s.push_back(blob({{mx - 40, 586}, {mx + 40, 586}, {mx + 38, 604}, {mx - 38, 604}}, lighter(accent, 0.3), darker(accent, 0.4), 1.6));
            // The back is painted after the seat and overlaps it, and the cushion repeats its
            // outline slightly smaller so that the frame shows around it.
            s.push_back(blob({{mx - 30, 590}, {mx - 36, 520}, {mx - 20, 480}, {mx + 20, 480}, {mx + 36, 520}, {mx + 30, 590}}, c, line, 1.6));
            s.push_back(blob({{mx - 22, 580}, {mx - 26, 526}, {mx - 14, 496}, {mx + 14, 496}, {mx + 26, 526}, {mx + 22, 580}}, lighter(accent, 0.3), darker(accent, 0.4), 1.2));
            break;
        case 8:  // a clipped tree, a ball on a stem, in its pot
            s.push_back(blob({{mx - 30, 620}, {mx + 30, 620}, {mx + 22, base}, {mx - 22, base}}, c, line, 1.6));
            col(mx - 4, mx + 4, 480, 622);
            // The ball ends at 480, exactly where the stem begins; moving one means moving the
            // other.
            s.push_back(ellipse(mx - 46, 380, 92, 100, 0xff58a050, false));
            s.back().line = 0xff2e6a2a, s.back().lineWidth = 1.6f;
            for (auto [x, y] : {std::pair{-16.0, 408.0}, std::pair{14.0, 420.0}, std::pair{-4.0, 446.0}}) s.push_back(ellipse(mx + x - 5, y - 5, 10, 10, accent, false));
            break;
        case 9:  // gift boxes piled up
            // Each entry is left, top, width and height. The boxes rest on one another: 600 + 76
            // is the floor at 676, 540 + 60 is 600, and 500 + 40 is 540.
            for (auto [x, y, w, h] : {std::array{-44.0, 600.0, 88.0, 76.0}, std::array{-30.0, 540.0, 60.0, 60.0}, std::array{-18.0, 500.0, 36.0, 40.0}}) {
                s.push_back(rect(mx + x, y, w, h, c, false));
                s.back().line = line, s.back().lineWidth = 1.6f;
                // Ribbon and box are pushed in pairs, with the outline set before the ribbon,
                // because back() refers to the latest shape only.
                s.push_back(rect(mx - 4, y, 8, h, accent, false));
            }
            // The two loops share the sharp point at the middle of the top box's lid, where the
            // knot would be.
            s.push_back(blob({corner(mx, 500), {mx - 18, 482}, {mx - 22, 498}}, accent, darker(accent, 0.4), 1.2));
            s.push_back(blob({corner(mx, 500), {mx + 18, 482}, {mx + 22, 498}}, accent, darker(accent, 0.4), 1.2));
            break;
        case 10:  // a low bench, cushioned
            col(mx - 60, mx - 50, 640, base);
            col(mx + 50, mx + 60, 640, base);
            s.push_back(blob({{mx - 70, 626}, {mx + 70, 626}, {mx + 68, 644}, {mx - 68, 644}}, c, line, 1.6));
            // The cushion's lower edge lies inside the seat pushed before it, so it appears to sit
            // on the wood.
            s.push_back(blob({{mx - 64, 628}, {mx - 60, 612}, {mx + 60, 612}, {mx + 64, 628}}, lighter(accent, 0.3), darker(accent, 0.4), 1.4));
            break;
        case 11:  // a gramophone, its horn open
            s.push_back(rect(mx - 36, 616, 72, 60, c, false));
            s.back().line = line, s.back().lineWidth = 1.6f;
            s.push_back(strokeThrough({{mx + 10, 616}, {mx + 14, 580}, {mx, 560}}, line, 4));
            // The horn's narrow end has two sharp points around the top of the arm at 560, and the
            // round points between them open it towards the upper left.
            s.push_back(blob({corner(mx - 4, 566), {mx - 40, 520}, {mx - 70, 470}, {mx - 20, 478}, {mx + 10, 500}, corner(mx + 4, 558)}, lighter(accent, 0.3), darker(accent, 0.4), 1.6));
            break;
        default:  // a dress form
            col(mx - 4, mx + 4, 560, base - 8);
            s.push_back(blob({{mx - 34, base - 6}, {mx + 34, base - 6}, {mx + 24, base}, {mx - 24, base}}, c, line, 1.6));
            // Only the left half is listed. Its first and last points lie on the middle line and
            // aren't repeated, so eight points become fourteen. The middle has to be passed, since
            // the default of 150 belongs to another drawing.
            s.push_back(blob(mirrored({{mx, 440}, {mx - 16, 442}, {mx - 34, 452}, {mx - 30, 486}, {mx - 22, 510}, {mx - 32, 548}, {mx - 26, 566}, {mx, 568}}, mx),
                             lighter(accent, 0.55), darker(accent, 0.3), 1.6));
            s.push_back(strokeThrough({{mx - 22, 510}, {mx, 514}, {mx + 22, 510}}, darker(accent, 0.2), 2));
            s.push_back(rect(mx - 6, 430, 12, 12, c, false));
            break;
    }
    return s;
}

}  // namespace

// A stand beside the figure: twelve pieces of furniture, then the first six
// again as a pair; wood, white or a colour by the design.
Shapes stand(int d) {
    // Forms change every six designs: design 1 is wooden type 0, design 8 is white type 7, and
    // design 13 is a pair of type 0 in colour. Type 5 falls to the default branch of standPiece.
    // Numbers below 1 count as 1.
    const int k = std::max(0, d - 1), form = (k / 6) % 3, type = form == 1 ? 6 + k % 6 : k % 6;
    const std::uint32_t wood = 0xffb07a4c, white = 0xfff6f2ec;
    const std::uint32_t c = form == 0 ? wood : (form == 1 ? white : lighter(hueOf(k * 5), 0.2));
    // Multiplying by 7 walks through all twelve hues before repeating, so a piece that returns
    // eighteen designs later has another accent. The whole cycle repeats after 36 designs.
    const Shapes piece = standPiece(type, c, hueOf(k * 7 + 3));
    const double base = kStandBase, mx = kStandX;
    switch (form) {
        case 2: {
            // Scaling about the origin would move the piece, so the offsets put its foot back: x =
            // 90 becomes 55.8 - 1.8 = 54, and the base stays at 676. The second copy uses +36 and
            // lands at 126, in front of the first.
            Shapes s = mapped(piece, {0.62, 0.62, mx - 36 - mx * 0.62, base - base * 0.62});
            add(s, mapped(piece, {0.62, 0.62, mx + 36 - mx * 0.62, base - base * 0.62}));
            return s;
        }
        default: return piece;
    }
}

}  // namespace art::parts
