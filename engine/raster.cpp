// The software renderer of the display tree used by the tests' fakes.
#include "engine/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace eng {

// Draws a tree of clips into a 32-bit ARGB bitmap, changing it in place. drawClip starts a
// recursion that hands the transform, the product of the alphas and the nearest tint from parent
// to child; a clip paints its own shapes before its children, so children lie on top. Rectangles,
// outlines and text end in fillRect, while ellipses and paths walk their own rows, paths after
// being flattened to polygons. Spans are cut to the bitmap first, then pixels are blended in
// integers or, for opaque rectangles, filled directly.
Bitmap makeBitmap(int w, int h, std::uint32_t argb) {
    Bitmap b;
    b.width = std::max(0, w);
    b.height = std::max(0, h);
    b.pixels.assign(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height), argb);
    return b;
}

namespace {

// Source coverage in 0..255 for a colour drawn at an alpha.
inline std::uint32_t coverage(std::uint32_t src, double alpha) {
    // The colour's own alpha byte times the drawing alpha, rounded: 0x80 at 0.5 gives 128 * 0.5 =
    // 64. An alpha outside 0..1 is clamped, so the result fits a byte.
    double a = ((src >> 24) & 0xff) * std::clamp(alpha, 0.0, 1.0);
    return static_cast<std::uint32_t>(a + 0.5);
}

// Integer source-over: one shape's colour is blended at a fixed coverage.
inline void blend(std::uint32_t& dst, std::uint32_t src, std::uint32_t a) {
    if (a == 0) return;
    if (a >= 255) {
        dst = 0xff000000u | (src & 0xffffff);
        return;
    }
    std::uint32_t na = 255 - a;
    // Adding 127 rounds the division by 255 to the nearest: white over black at a = 128 gives (255
    // * 128 + 127) / 255 = 128.
    auto mix = [a, na](std::uint32_t d, std::uint32_t s) { return (s * a + d * na + 127) / 255; };
    std::uint32_t r = mix((dst >> 16) & 0xff, (src >> 16) & 0xff);
    std::uint32_t g = mix((dst >> 8) & 0xff, (src >> 8) & 0xff);
    std::uint32_t bl = mix(dst & 0xff, src & 0xff);
    std::uint32_t da = (dst >> 24) & 0xff;
    // An opaque pixel stays opaque: with a = 128 and da = 255 the second term is 127, and the sum
    // 255. Over a fully transparent pixel the result is just a.
    std::uint32_t oa = a + (da * na + 127) / 255;
    dst = (oa << 24) | (r << 16) | (g << 8) | bl;
}

// Half-open pixel ranges, x0..x1 and y0..y1. Off the bitmap a start may lie beyond its end, which
// the loops take as empty.
struct Span {
    int x0, x1, y0, y1;
};

// Rounds each edge to the nearest pixel border, so rectangles sharing an edge neither overlap nor
// leave a gap. An x from 1.4 to 3.6 becomes 1 to 4, covering columns 1, 2 and 3.
Span clipSpan(const Bitmap& b, const Rect& r) {
    Span s;
    s.x0 = std::max(0, static_cast<int>(std::floor(r.x + 0.5)));
    s.y0 = std::max(0, static_cast<int>(std::floor(r.y + 0.5)));
    s.x1 = std::min(b.width, static_cast<int>(std::floor(r.right() + 0.5)));
    s.y1 = std::min(b.height, static_cast<int>(std::floor(r.bottom() + 0.5)));
    return s;
}

// 5x7 glyphs, one string of 35 bits per character
const char* glyph(char c) {
    static const std::array<std::pair<char, const char*>, 52> table{{
        {'0', "01110100011001110101110011000101110"}, {'1', "00100011000010000100001000010001110"},
        {'2', "01110100010000100010001000100011111"}, {'3', "11111000100010000010000011000101110"},
        {'4', "00010001100101010010111110001000010"}, {'5', "11111100001111000001000011000101110"},
        {'6', "00110010001000011110100011000101110"}, {'7', "11111000010001000100010000100001000"},
        {'8', "01110100011000101110100011000101110"}, {'9', "01110100011000101111000010001001100"},
        {'A', "01110100011000111111100011000110001"}, {'B', "11110100011000111110100011000111110"},
        {'C', "01110100011000010000100001000101110"}, {'D', "11100100101000110001100011001011100"},
        {'E', "11111100001000011110100001000011111"}, {'F', "11111100001000011110100001000010000"},
        {'G', "01110100011000010111100011000101111"}, {'H', "10001100011000111111100011000110001"},
        {'I', "01110001000010000100001000010001110"}, {'J', "00111000100001000010000101001001100"},
        {'K', "10001100101010011000101001001010001"}, {'L', "10000100001000010000100001000011111"},
        {'M', "10001110111010110101100011000110001"}, {'N', "10001100011100110101100111000110001"},
        {'O', "01110100011000110001100011000101110"}, {'P', "11110100011000111110100001000010000"},
        {'Q', "01110100011000110001101011001001101"}, {'R', "11110100011000111110101001001010001"},
        {'S', "01111100001000001110000010000111110"}, {'T', "11111001000010000100001000010000100"},
        {'U', "10001100011000110001100011000101110"}, {'V', "10001100011000110001100010101000100"},
        {'W', "10001100011000110101101011010101010"}, {'X', "10001100010101000100010101000110001"},
        {'Y', "10001100011000101010001000010000100"}, {'Z', "11111000010001000100010001000011111"},
        {' ', "00000000000000000000000000000000000"}, {'-', "00000000000000011111000000000000000"},
        {'.', "00000000000000000000000000110001100"}, {'#', "01010010101111101010111110101001010"},
        {'?', "01110100010000100010001000000000100"}, {'+', "00000001000010011111001000010000000"},
        {'/', "00001000100001000100010000100010000"}, {':', "00000011000110000000011000110000000"},
        {'!', "00100001000010000100001000000000100"}, {'(', "00010001000100001000010000010000010"},
        {')', "01000001000001000010000100010001000"}, {'=', "00000000001111100000111110000000000"},
        {'<', "00010001000100010000010000010000010"}, {'>', "01000001000001000001000100010001000"},
        {'*', "00000001001010101110101010010000000"}, {'%', "11000110010001000100010001001100011"},
    }};
    // The table has capitals only, so small letters are drawn as capitals.
    char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (const auto& [k, g] : table) {
        if (k == u) return g;
    }
    return "11111100011000110001100011000111111";  // a box for anything else
}

// A path's figures as closed polygons in bitmap pixels, curves cut into short lines.
std::vector<std::vector<std::pair<double, double>>> flatten(const Path& path, const Transform& t) {
    std::vector<std::vector<std::pair<double, double>>> out;
    double cx = 0, cy = 0;
    for (const PathOp& op : path) {
        double x = op.x, y = op.y;
        // Points are mapped before curves are cut, so cx and cy, the current point, are in bitmap
        // pixels too.
        t.applyPoint(x, y);
        switch (op.verb) {
            case PathOp::Move: out.push_back({{x, y}}); break;
            case PathOp::Line:
                if (out.empty()) out.push_back({{cx, cy}});
                out.back().push_back({x, y});
                break;
            case PathOp::Curve: {
                if (out.empty()) out.push_back({{cx, cy}});
                double x1 = op.x1, y1 = op.y1, x2 = op.x2, y2 = op.y2;
                t.applyPoint(x1, y1);
                t.applyPoint(x2, y2);
                // Twelve equal steps of the cubic's parameter. The start point is already in the
                // polygon, so k begins at 1; k = 12 gives u = 1, which is the end point itself.
                for (int k = 1; k <= 12; ++k) {
                    double u = k / 12.0, v = 1 - u;
                    out.back().push_back({v * v * v * cx + 3 * v * v * u * x1 + 3 * v * u * u * x2 + u * u * u * x,
                                          v * v * v * cy + 3 * v * v * u * y1 + 3 * v * u * u * y2 + u * u * u * y});
                }
                break;
            }
            case PathOp::Close:
                // After a close, drawing goes on from the figure's start, so a new figure is
                // opened there. If a Move follows instead, the one-point figure left behind is
                // skipped by fillPolygons. The closing edge needs no point here: the fill joins
                // the last point to the first.
                if (!out.empty() && !out.back().empty()) {
                    x = out.back().front().first;
                    y = out.back().front().second;
                    out.push_back({{x, y}});
                }
                break;
        }
        cx = x, cy = y;
    }
    return out;
}

// Fills the polygons by the non-zero rule, a pixel counting when its centre is inside.
void fillPolygons(Bitmap& b, const std::vector<std::vector<std::pair<double, double>>>& polys, std::uint32_t argb,
                  double alpha) {
    std::uint32_t a = coverage(argb, alpha);
    if (a == 0) return;
    Rect box;
    for (const auto& poly : polys) {
        for (const auto& [x, y] : poly) box = box.united({x, y, 1e-9, 1e-9});
    }
    // One pixel of margin on each side keeps rounding of the box from cutting off edge pixels.
    Span s = clipSpan(b, {box.x - 1, box.y - 1, box.w + 2, box.h + 2});
    std::vector<std::pair<double, int>> cross;
    for (int y = s.y0; y < s.y1; ++y) {
        double py = y + 0.5;
        cross.clear();
        for (const auto& poly : polys) {
            if (poly.size() < 2) continue;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const auto& p0 = poly[i];
                const auto& p1 = poly[(i + 1) % poly.size()];
                // An end lying on the scan line counts as above it, so a vertex there is not
                // counted twice: for points at y = 1, 2.5 and 4 with py = 2.5, only the edge from
                // 2.5 to 4 crosses. Horizontal edges drop out here too, which keeps the division
                // below from being by zero.
                if ((p0.second <= py) == (p1.second <= py)) continue;
                double x = p0.first + (py - p0.second) / (p1.second - p0.second) * (p1.first - p0.first);
                cross.push_back({x, p1.second > p0.second ? 1 : -1});
            }
        }
        std::sort(cross.begin(), cross.end());
        int wind = 0;
        for (std::size_t i = 0; i + 1 < cross.size(); ++i) {
            // The winding number holds from this crossing to the next. An inner figure running the
            // same way as the outer gives 1, 2, 1, 0 and is filled; one running the other way
            // gives 1, 0, 1, 0 and leaves a hole.
            wind += cross[i].second;
            if (wind == 0) continue;
            // The first pixel whose centre is at or right of the crossing: 2.5 gives 2, 2.6 gives
            // 3. The end is rounded alike and left out, so neighbouring spans never blend a pixel
            // twice.
            int x0 = std::max(s.x0, static_cast<int>(std::ceil(cross[i].first - 0.5)));
            int x1 = std::min(s.x1, static_cast<int>(std::ceil(cross[i + 1].first - 0.5)));
            std::uint32_t* row = &b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width)];
            for (int x = x0; x < x1; ++x) blend(row[x], argb, a);
        }
    }
}

void drawTree(const Clip& c, Bitmap& b, const Transform& base, double alpha, bool hasTint, std::uint32_t tint) {
    if (!c.visible()) return;
    // The clip's own transform comes first, then its parent's.
    Transform t = c.localTransform().then(base);
    // Alphas multiply down the tree: a clip at 0.5 in a parent at 0.5 draws at 0.25. At zero the
    // whole subtree is left out.
    double a = alpha * c.alpha();
    if (a <= 0) return;
    // A clip's own tint replaces the inherited one, it does not mix with it. The parameters are
    // copies, so siblings keep the parent's tint.
    if (c.hasTint()) {
        hasTint = true;
        tint = c.tint();
    }
    auto paint = [&](const Shape& s) {
        const bool tint_ = s.tinted && hasTint;
        std::uint32_t col = tint_ ? shadedTint(s.argb, tint, s.shade) : s.argb;
        std::uint32_t line = tint_ ? shadedTint(s.line, tint, s.lineShade) : s.line;
        Rect r = t.apply(s.r);
        double lw = s.lineWidth > 0 ? s.lineWidth : 2.0;
        switch (s.kind) {
            case ShapeKind::Rect: fillRect(b, r, col, a); break;
            case ShapeKind::Ellipse: fillEllipse(b, r, col, a); break;
            // Line width follows the horizontal scale only, whatever its sign, and is at least one
            // pixel so that thin frames stay visible when scaled down.
            case ShapeKind::Frame: strokeRect(b, r, col, a, std::max(1.0, lw * std::fabs(t.sx))); break;
            case ShapeKind::Text: drawText(b, r, s.text, col, a); break;
            case ShapeKind::Path: fillPolygons(b, flatten(s.path, t), col, a); break;
        }
        // Drawn after the fill so that the outline lies over it. It needs an explicit width: the
        // default of 2 above serves frames only.
        if (s.kind == ShapeKind::Rect && (line >> 24) != 0 && s.lineWidth > 0) {
            strokeRect(b, r, line, a, std::max(1.0, s.lineWidth * std::fabs(t.sx)));
        }
    };
    for (const Shape& s : c.shapes()) paint(s);
    for (const Shape& s : c.extraShapes()) paint(s);
    for (const auto& ch : c.children()) drawTree(*ch, b, t, a, hasTint, tint);
}

}  // namespace

void fillRect(Bitmap& b, const Rect& r, std::uint32_t argb, double alpha) {
    Span s = clipSpan(b, r);
    std::uint32_t a = coverage(argb, alpha);
    if (a == 0) return;
    for (int y = s.y0; y < s.y1; ++y) {
        std::uint32_t* row = &b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width)];
        if (a >= 255) {
            // Opaque rows need no blending. The max turns a span whose end lies before its start
            // into an empty one, as std::fill needs its end reachable from its start.
            std::fill(row + s.x0, row + std::max(s.x0, s.x1), 0xff000000u | (argb & 0xffffff));
            continue;
        }
        for (int x = s.x0; x < s.x1; ++x) blend(row[x], argb, a);
    }
}

void fillEllipse(Bitmap& b, const Rect& r, std::uint32_t argb, double alpha) {
    Span s = clipSpan(b, r);
    double cx = r.cx(), cy = r.cy(), rx = r.w / 2, ry = r.h / 2;
    std::uint32_t a = coverage(argb, alpha);
    // A flat ellipse would divide by zero below.
    if (rx <= 0 || ry <= 0 || a == 0) return;
    for (int y = s.y0; y < s.y1; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        for (int x = s.x0; x < s.x1; ++x) {
            double dx = (x + 0.5 - cx) / rx;
            // Offsets are measured in radii, so the ellipse becomes a unit circle tested at each
            // pixel's centre.
            if (dx * dx + dy * dy <= 1.0) {
                blend(b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) +
                               static_cast<std::size_t>(x)],
                      argb, a);
            }
        }
    }
}

void strokeRect(Bitmap& b, const Rect& r, std::uint32_t argb, double alpha, double width) {
    fillRect(b, {r.x, r.y, r.w, width}, argb, alpha);
    fillRect(b, {r.x, r.bottom() - width, r.w, width}, argb, alpha);
    // The sides run only between the top and bottom bars, so a translucent outline is not blended
    // twice at its corners: a height of 10 with width 2 leaves sides 6 high.
    fillRect(b, {r.x, r.y + width, width, r.h - 2 * width}, argb, alpha);
    fillRect(b, {r.right() - width, r.y + width, width, r.h - 2 * width}, argb, alpha);
}

void drawText(Bitmap& b, const Rect& r, const std::string& text, std::uint32_t argb, double alpha) {
    if (text.empty() || r.empty()) return;
    // count characters, treating each UTF-8 sequence as one
    std::size_t n = 0;
    for (unsigned char ch : text) {
        if ((ch & 0xc0) != 0x80) ++n;
    }
    // A character takes 6 x 8 cells, its 5 x 7 glyph plus a gap; the tighter of height and width
    // decides the cell size.
    double cell = std::min(r.h / 8.0, r.w / (6.0 * static_cast<double>(n)));
    if (cell < 0.5) return;
    // Whole pixels keep the strokes even. In a 100 x 20 box four characters give a cell of 2.5, so
    // px = 2 and the text is 46 x 14, starting at (27, 3). A cell from 0.5 to 1 is raised to 1, so
    // such text may overhang r.
    double px = std::max(1.0, std::floor(cell));
    double tw = px * 6.0 * static_cast<double>(n) - px, th = px * 7.0;
    double ox = r.x + (r.w - tw) / 2, oy = r.y + (r.h - th) / 2;
    std::size_t i = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        unsigned char ch = static_cast<unsigned char>(text[k]);
        if ((ch & 0xc0) == 0x80) continue;
        // A character outside ASCII shows as one box: its lead byte draws it and its continuation
        // bytes are skipped.
        const char* g = glyph(ch < 0x80 ? static_cast<char>(ch) : '\x01');
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (g[row * 5 + col] == '1') {
                    fillRect(b, {ox + (static_cast<double>(i) * 6 + col) * px, oy + row * px, px, px}, argb, alpha);
                }
            }
        }
        // Counts characters, not bytes, so a multi-byte character moves the pen once.
        ++i;
    }
}

void drawClip(const Clip& clip, Bitmap& into, const Transform& base) {
    drawTree(clip, into, base, 1.0, false, 0);
}

void SoftwareDrawer::draw(const Clip& clip, Bitmap& into) { drawClip(clip, into, Transform{}); }

}  // namespace eng
