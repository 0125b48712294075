// The stage behind the figure and the stand beside it, in stage coordinates.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/parts.h"
#include "stage/stage.h"

namespace art::parts {

namespace {

namespace L = stage::layout;

std::uint32_t hueOf(int k) {
    static const std::array<std::uint32_t, 12> t = {0xffe0607a, 0xff5f8fd8, 0xff58b070, 0xffb070d0, 0xffe8a040, 0xff48b8b8,
                                                    0xffc85050, 0xff8090a0, 0xffd8c040, 0xff7060c0, 0xff60a0e0, 0xffa07050};
    return t[static_cast<std::size_t>(((k % 12) + 12) % 12)];
}

eng::Shape grad(eng::Rect r, std::uint32_t top, std::uint32_t bottom) {
    eng::Shape s = rect(r.x, r.y, r.w, r.h, top, false);
    s.argb2 = bottom;
    return s;
}

constexpr double kFloor = 600;

void add(Shapes& to, const Shapes& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

namespace {

// A backdrop's layout: its scene (a dotted room, striped paper over a wooden
// floor, outdoors, night), the one large thing that stands out in it, and how
// high its floor or horizon lies; its colour follows the design.
struct Layout {
    int scene = 0, feature = 0;
    double floor = kFloor;
    std::uint32_t hue = 0;
};

Layout layoutOf(int d) {
    const int k = std::max(0, d - 1), j = k % 12;
    static const std::array<double, 3> floors = {kFloor, 548, 640};
    return {(k / 12) % 4, j % 4, floors[static_cast<std::size_t>((j / 4) % 3)], hueOf(k)};
}

}  // namespace

Shapes backdropGround(int d, double width) {
    const Layout l = layoutOf(d);
    const double W = width, H = L::winY;
    switch (l.scene) {
        case 0: return {grad({0, 0, W, H}, lighter(l.hue, 0.82), lighter(l.hue, 0.62))};
        case 1: return {rect(0, 0, W, H, lighter(l.hue, 0.8), false)};
        case 2: return {grad({0, 0, W, H}, lighter(l.hue, 0.45), lighter(l.hue, 0.9))};
        default: return {grad({0, 0, W, H}, darker(l.hue, 0.7), darker(l.hue, 0.35))};
    }
}

Shapes backdropFeatures(int d, double width) {
    const Layout l = layoutOf(d);
    const std::uint32_t hue = l.hue;
    const double W = width, H = L::winY, kx = W / L::stageW, fy = l.floor;
    Shapes s;
    switch (l.scene) {
        case 0:  // a room with dotted walls
            for (int row = 0; row * 48.0 + 20 < fy; ++row) {
                for (int col = 0; col * 76.0 < W + 40; ++col) {
                    const double x = col * 76.0 + (row % 2 ? 38 : 0), y = 20 + row * 48.0;
                    s.push_back(ellipse(x - 7, y - 7, 14, 14, withAlpha(0xffffffff, 0x90), false));
                }
            }
            switch (l.feature) {
                case 1: {  // a window on the left
                    const double x0 = 40 * kx, w = 170 * kx;
                    s.push_back(panel(x0, 130, w, 240, 0xffdff0ff, 0xfff4fbff, 4, 0xfffaf6f0, 10, false));
                    s.push_back(rect(x0 + w / 2 - 3, 134, 6, 232, 0xfffaf6f0, false));
                    s.push_back(rect(x0 + 4, 246, w - 8, 6, 0xfffaf6f0, false));
                    break;
                }
                case 2: {  // an arched doorway on the right
                    const double x0 = W - 230 * kx, w = 180 * kx;
                    s.push_back(blob({corner(x0, fy), corner(x0, 260), {x0 + w * 0.15, 190}, {x0 + w / 2, 168}, {x0 + w * 0.85, 190}, corner(x0 + w, 260),
                                      corner(x0 + w, fy)},
                                     darker(hue, 0.25), darker(hue, 0.45), 3));
                    break;
                }
                case 3:  // curtains at both sides
                    for (double sx : {0.0, 1.0}) {
                        const double x = sx ? W : 0, in = (sx ? -1 : 1) * 120 * kx;
                        s.push_back(blob({corner(x, 0), corner(x + in, 0), {x + in * 0.6, fy * 0.4}, {x + in * 0.9, fy - 80}, corner(x, fy - 60)},
                                         lighter(hue, 0.3), darker(hue, 0.2), 2));
                    }
                    break;
                default: break;
            }
            s.push_back(grad({0, fy, W, H - fy}, lighter(hue, 0.45), lighter(hue, 0.3)));
            s.push_back(rect(0, fy - 6, W, 8, lighter(hue, 0.92), false));
            break;
        case 1:  // striped paper over a wooden floor
            for (int i = 0; i * 40.0 < W; i += 2) s.push_back(rect(i * 40.0, 0, std::min(40.0, W - i * 40.0), fy, lighter(hue, 0.72), false));
            switch (l.feature) {
                case 1:  // two framed pictures
                    for (double x : {50 * kx, W - 170 * kx}) {
                        s.push_back(panel(x, 170, 120 * kx, 150, lighter(hue, 0.5), lighter(hue, 0.3), 2, 0xffa87a4a, 10, false));
                    }
                    break;
                case 2:  // an oval mirror on the left
                    s.push_back(ellipse(40 * kx, 110, 160 * kx, 300, 0xffe8f2f8, false));
                    s.back().line = 0xffd8b060, s.back().lineWidth = 12;
                    break;
                case 3:  // a shelf of books on the right
                    s.push_back(rect(W - 230 * kx, 300, 200 * kx, 12, 0xffa87a4a, false));
                    for (int i = 0; i < 6; ++i) {
                        const double bh = 60 + (i % 3) * 16;
                        s.push_back(rect(W - 220 * kx + i * 30 * kx, 300 - bh, 24 * kx, bh, hueOf(i * 3 + 1), false));
                    }
                    break;
                default: break;
            }
            s.push_back(rect(0, fy - 130, W, 130, lighter(hue, 0.55), false));
            s.push_back(rect(0, fy - 134, W, 6, 0xfffaf6f0, false));
            s.push_back(grad({0, fy, W, H - fy}, 0xffc89a6a, 0xffa87a4a));
            for (double y = fy + 22; y < H; y += 24) s.push_back(strokeThrough({{0, y}, {W, y}}, 0x40603010, 1.5));
            break;
        case 2: {  // outdoors: sky, hills and grass
            s.push_back(ellipse(W - 170 * std::max(kx, 0.6), 60, 110, 110, 0xd0fff6c0, false));
            for (auto [x, y] : {std::pair{60.0 * kx, 120.0}, std::pair{300.0 * kx, 70.0}, std::pair{520.0 * kx, 220.0}}) {
                for (auto [dx, dy, r] : {std::array{0.0, 10.0, 30.0}, std::array{30.0, 0.0, 38.0}, std::array{66.0, 12.0, 28.0}}) {
                    s.push_back(ellipse(x + dx - r, y + dy - r, 2 * r, 2 * r * 0.8, 0xe8ffffff, false));
                }
            }
            const std::uint32_t hill = mix(0xff78b860, hue, 0.25);
            s.push_back(blob({corner(0, fy - 80), {120 * kx, fy - 180}, {300 * kx, fy - 130}, {460 * kx, fy - 200}, corner(W, fy - 120), corner(W, fy + 40), corner(0, fy + 40)},
                             lighter(hill, 0.25)));
            switch (l.feature) {
                case 1:  // a tree on the left
                    s.push_back(rect(90 * kx, fy - 200, 30 * kx, 200, 0xff8a6040, false));
                    s.push_back(ellipse(20 * kx, fy - 380, 170 * kx, 220, darker(hill, 0.1), false));
                    break;
                case 2:  // a rainbow across the sky
                    for (int i = 0; i < 4; ++i) {
                        static const std::array<std::uint32_t, 4> bands = {0xc0f07070, 0xc0f0c060, 0xc080d080, 0xc070a0e0};
                        const double r = 300 - i * 22;
                        s.push_back(strokeThrough({{W / 2 - r * kx * 1.4, fy - 120}, {W / 2 - r * kx, fy - 120 - r * 0.8}, {W / 2, fy - 120 - r},
                                                   {W / 2 + r * kx, fy - 120 - r * 0.8}, {W / 2 + r * kx * 1.4, fy - 120}},
                                                  bands[static_cast<std::size_t>(i)], 22));
                    }
                    break;
                case 3: {  // a little house on the right, its roof high
                    const double x0 = W - 240 * kx, w = 180 * kx;
                    s.push_back(rect(x0, fy - 230, w, 230, 0xfffaf0e0, false));
                    s.push_back(polygon({corner(x0 - 20 * kx, fy - 230), corner(x0 + w / 2, fy - 400), corner(x0 + w + 20 * kx, fy - 230)}, 0xffc85050));
                    s.push_back(rect(x0 + w * 0.38, fy - 90, w * 0.24, 90, 0xff8a6040, false));
                    break;
                }
                default: break;
            }
            s.push_back(grad({0, fy - 40, W, H - fy + 40}, hill, darker(hill, 0.2)));
            for (int i = 0; i * 33.0 + 10 < W; ++i) s.push_back(strokeThrough({{i * 33.0 + 6, fy + 30}, {i * 33.0 + 10, fy + 18}}, darker(hill, 0.3), 2));
            break;
        }
        default: {  // night
            for (int i = 0; i < 40; ++i) {
                const double x = ((i * 97) % 640) * kx, y = (i * 53) % 560, r = 1.5 + (i % 3);
                if (y < fy - 20) s.push_back(ellipse(x - r, y - r, 2 * r, 2 * r, 0xf0fffff0, false));
            }
            const double mx = W - 160 * std::max(kx, 0.6);
            s.push_back(ellipse(mx, 60, 90, 90, 0xfffff4c8, false));
            s.push_back(ellipse(mx + 26, 48, 80, 80, darker(hue, 0.66), false));
            switch (l.feature) {
                case 1:  // a town's roofs against the sky
                    for (int i = 0; i * 70 * kx < W; ++i) {
                        const double bh = 120 + ((i * 37) % 5) * 40;
                        s.push_back(rect(i * 70 * kx, fy - bh, 64 * kx, bh, darker(hue, 0.8), false));
                        s.push_back(rect(i * 70 * kx + 20 * kx, fy - bh + 30, 14 * kx, 18, 0xfffff0a0, false));
                    }
                    break;
                case 2:  // mountains
                    s.push_back(polygon({corner(0, fy), corner(0, fy - 120), corner(160 * kx, fy - 330), corner(330 * kx, fy - 160), corner(480 * kx, fy - 300),
                                         corner(W, fy - 140), corner(W, fy)},
                                        darker(hue, 0.55)));
                    break;
                case 3:  // a lamp post on the left
                    s.push_back(rect(80 * kx, fy - 330, 14, 330, 0xff404050, false));
                    s.push_back(ellipse(80 * kx - 26, fy - 380, 66, 66, 0xfffff0b0, false));
                    s.push_back(ellipse(80 * kx - 80, fy - 430, 174, 174, 0x30fff0b0, false));
                    break;
                default: break;
            }
            s.push_back(grad({0, fy, W, H - fy}, darker(hue, 0.5), darker(hue, 0.6)));
            break;
        }
    }
    // a soft shadow where the figure stands
    s.push_back(ellipse(W / 2 - 100 * std::min(1.0, kx * 1.6), L::kyaraY + 600, 200 * std::min(1.0, kx * 1.6), 36, 0x38000000, false));
    return s;
}

namespace {

constexpr double kStandBase = 676, kStandX = 90;  // where a stand meets the floor, and its middle

// One piece of furniture standing at (90, 676), in colour c with its accent.
Shapes standPiece(int type, std::uint32_t c, std::uint32_t accent) {
    const std::uint32_t line = darker(c, 0.5);
    const double base = kStandBase, mx = kStandX;
    Shapes s;
    auto col = [&](double x0, double x1, double y0, double y1) {
        eng::Shape r = rect(x0, y0, x1 - x0, y1 - y0, lighter(c, 0.1), false);
        r.argb2 = darker(c, 0.15);
        r.line = line, r.lineWidth = 1.6f, r.radius = 3;
        s.push_back(r);
    };
    switch (type) {
        case 0:  // a round table with a vase of flowers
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
            col(mx - 34, mx + 34, base - 14, base);
            col(mx - 34, mx + 34, 528, 542);
            s.push_back(blob({{mx - 22, 528}, {mx + 22, 528}, {mx + 16, 496}, {mx - 16, 496}}, 0xffc8704a, 0xff7a3a20, 1.4));
            for (int i = 0; i < 7; ++i) {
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
            s.push_back(ellipse(mx - 50, 470, 100, 40, 0x30fff4a0, false));
            break;
        case 3:  // a coat rack with a hat
            col(mx - 5, mx + 5, 430, base - 8);
            s.push_back(strokeThrough({{mx, base - 30}, {mx - 36, base}}, line, 5));
            s.push_back(strokeThrough({{mx, base - 30}, {mx + 36, base}}, line, 5));
            s.push_back(strokeThrough({{mx, 450}, {mx - 24, 436}}, line, 4));
            s.push_back(strokeThrough({{mx, 450}, {mx + 24, 436}}, line, 4));
            s.push_back(blob({{mx - 40, 440}, {mx + 40, 440}, {mx + 30, 448}, {mx - 30, 448}}, accent, darker(accent, 0.5), 1.4));
            s.push_back(blob({{mx - 20, 440}, {mx - 18, 412}, {mx + 18, 412}, {mx + 20, 440}}, accent, darker(accent, 0.5), 1.4));
            s.push_back(rect(mx - 19, 428, 38, 6, lighter(accent, 0.5), false));
            break;
        case 4:  // a birdcage on a stand
            col(mx - 4, mx + 4, 560, base - 8);
            s.push_back(blob({{mx - 34, base - 6}, {mx + 34, base - 6}, {mx + 24, base}, {mx - 24, base}}, c, line, 1.6));
            for (int i = 0; i <= 6; ++i) {
                double x = mx - 40 + i * 80 / 6.0;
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
            s.push_back(ellipse(mx - 36, 430, 72, 176, 0xffe8f2f8, false));
            s.back().line = c, s.back().lineWidth = 9;
            s.push_back(ellipse(mx - 20, 460, 14, 60, 0x80ffffff, false));
            break;
        case 7:  // a chair with a round back
            col(mx - 34, mx - 26, 600, base);
            col(mx + 26, mx + 34, 600, base);
            s.push_back(blob({{mx - 40, 586}, {mx + 40, 586}, {mx + 38, 604}, {mx - 38, 604}}, lighter(accent, 0.3), darker(accent, 0.4), 1.6));
            s.push_back(blob({{mx - 30, 590}, {mx - 36, 520}, {mx - 20, 480}, {mx + 20, 480}, {mx + 36, 520}, {mx + 30, 590}}, c, line, 1.6));
            s.push_back(blob({{mx - 22, 580}, {mx - 26, 526}, {mx - 14, 496}, {mx + 14, 496}, {mx + 26, 526}, {mx + 22, 580}}, lighter(accent, 0.3), darker(accent, 0.4), 1.2));
            break;
        case 8:  // a clipped tree, a ball on a stem, in its pot
            s.push_back(blob({{mx - 30, 620}, {mx + 30, 620}, {mx + 22, base}, {mx - 22, base}}, c, line, 1.6));
            col(mx - 4, mx + 4, 480, 622);
            s.push_back(ellipse(mx - 46, 380, 92, 100, 0xff58a050, false));
            s.back().line = 0xff2e6a2a, s.back().lineWidth = 1.6f;
            for (auto [x, y] : {std::pair{-16.0, 408.0}, std::pair{14.0, 420.0}, std::pair{-4.0, 446.0}}) s.push_back(ellipse(mx + x - 5, y - 5, 10, 10, accent, false));
            break;
        case 9:  // gift boxes piled up
            for (auto [x, y, w, h] : {std::array{-44.0, 600.0, 88.0, 76.0}, std::array{-30.0, 540.0, 60.0, 60.0}, std::array{-18.0, 500.0, 36.0, 40.0}}) {
                s.push_back(rect(mx + x, y, w, h, c, false));
                s.back().line = line, s.back().lineWidth = 1.6f;
                s.push_back(rect(mx - 4, y, 8, h, accent, false));
            }
            s.push_back(blob({corner(mx, 500), {mx - 18, 482}, {mx - 22, 498}}, accent, darker(accent, 0.4), 1.2));
            s.push_back(blob({corner(mx, 500), {mx + 18, 482}, {mx + 22, 498}}, accent, darker(accent, 0.4), 1.2));
            break;
        case 10:  // a low bench, cushioned
            col(mx - 60, mx - 50, 640, base);
            col(mx + 50, mx + 60, 640, base);
            s.push_back(blob({{mx - 70, 626}, {mx + 70, 626}, {mx + 68, 644}, {mx - 68, 644}}, c, line, 1.6));
            s.push_back(blob({{mx - 64, 628}, {mx - 60, 612}, {mx + 60, 612}, {mx + 64, 628}}, lighter(accent, 0.3), darker(accent, 0.4), 1.4));
            break;
        case 11:  // a gramophone, its horn open
            s.push_back(rect(mx - 36, 616, 72, 60, c, false));
            s.back().line = line, s.back().lineWidth = 1.6f;
            s.push_back(strokeThrough({{mx + 10, 616}, {mx + 14, 580}, {mx, 560}}, line, 4));
            s.push_back(blob({corner(mx - 4, 566), {mx - 40, 520}, {mx - 70, 470}, {mx - 20, 478}, {mx + 10, 500}, corner(mx + 4, 558)}, lighter(accent, 0.3), darker(accent, 0.4), 1.6));
            break;
        default:  // a dress form
            col(mx - 4, mx + 4, 560, base - 8);
            s.push_back(blob({{mx - 34, base - 6}, {mx + 34, base - 6}, {mx + 24, base}, {mx - 24, base}}, c, line, 1.6));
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
    const int k = std::max(0, d - 1), form = (k / 6) % 3, type = form == 1 ? 6 + k % 6 : k % 6;
    const std::uint32_t wood = 0xffb07a4c, white = 0xfff6f2ec;
    const std::uint32_t c = form == 0 ? wood : (form == 1 ? white : lighter(hueOf(k * 5), 0.2));
    const Shapes piece = standPiece(type, c, hueOf(k * 7 + 3));
    const double base = kStandBase, mx = kStandX;
    switch (form) {
        case 2: {
            Shapes s = mapped(piece, {0.62, 0.62, mx - 36 - mx * 0.62, base - base * 0.62});
            add(s, mapped(piece, {0.62, 0.62, mx + 36 - mx * 0.62, base - base * 0.62}));
            return s;
        }
        default: return piece;
    }
}

}  // namespace art::parts
