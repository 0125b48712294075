/*
 * Turns lists of points into filled or stroked path shapes, and moves, scales and recolours
 * finished shapes. The point helpers return new lists that keep each point's sharp flag, so their
 * results can be chained into the shape builders. The rounded shapes pass through smooth and the
 * straight ones list their lines directly, and both end in pathShape, which measures the box and
 * sets the colours. The colour helpers blend channel by channel in mix and keep the alpha of the
 * first colour.
 */
#include "art/pen.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

eng::PathOp moveTo(double x, double y) { return {eng::PathOp::Move, 0, 0, 0, 0, x, y}; }
eng::PathOp lineTo(double x, double y) { return {eng::PathOp::Line, 0, 0, 0, 0, x, y}; }
eng::PathOp curveTo(double x1, double y1, double x2, double y2, double x, double y) {
    return {eng::PathOp::Curve, x1, y1, x2, y2, x, y};
}

// Catmull-Rom through the points as cubics; a sharp point has no tangent.
std::vector<eng::PathOp> smooth(const Pts& p, bool closed) {
    std::vector<eng::PathOp> ops;
    const std::size_t n = p.size();
    if (n == 0) return ops;
    ops.push_back(moveTo(p[0].x, p[0].y));
    auto at = [&](std::ptrdiff_t i) -> const Pt& {
        // The index is signed because the loop asks for i - 1 at the first segment. With four
        // points, a closed outline maps -1 to 3, while an open one clamps it to 0.
        auto m = static_cast<std::ptrdiff_t>(n);
        if (closed) return p[static_cast<std::size_t>(((i % m) + m) % m)];
        return p[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, m - 1))];
    };
    // The subtraction can't wrap, since an empty list has already returned. A single open point
    // gives no segment, only the move.
    const std::size_t segments = closed ? n : n - 1;
    // One sixth of the distance between a point's two neighbours is the standard handle length for
    // writing a Catmull-Rom segment as a cubic Bezier.
    constexpr double k = 1.0 / 6.0;
    for (std::size_t s = 0; s < segments; ++s) {
        auto i = static_cast<std::ptrdiff_t>(s);
        const Pt &a = at(i - 1), &b = at(i), &c = at(i + 1), &d = at(i + 2);
        double c1x = b.x + (c.x - a.x) * k, c1y = b.y + (c.y - a.y) * k;
        double c2x = c.x - (d.x - b.x) * k, c2y = c.y - (d.y - b.y) * k;
        // A control point laid on its own end point removes the tangent there. The free ends of an
        // open line get the same treatment, having no neighbour beyond them.
        if (b.sharp || (!closed && s == 0)) c1x = b.x, c1y = b.y;
        if (c.sharp || (!closed && s + 1 == segments)) c2x = c.x, c2y = c.y;
        ops.push_back(curveTo(c1x, c1y, c2x, c2y, c.x, c.y));
    }
    if (closed) ops.push_back({eng::PathOp::Close});
    return ops;
}

eng::Shape pathShape(std::vector<eng::PathOp> ops, std::uint32_t fill, std::uint32_t line, double lineWidth) {
    eng::Shape s;
    s.kind = eng::ShapeKind::Path;
    s.path = std::move(ops);
    // The box is measured from s.path because ops was moved from on the line above.
    s.r = eng::pathBounds(s.path);
    s.argb = fill;
    s.line = line;
    s.lineWidth = static_cast<float>(lineWidth);
    s.hit = false;
    return s;
}

}  // namespace

Pts mirrored(const Pts& left, double cx) {
    Pts out = left;
    // down the left side, then up the right; the ends on the middle line are not repeated
    for (std::size_t i = left.size(); i-- > 0;) {
        const Pt& p = left[i];
        // With cx = 150, a point at x = 150 would mirror onto itself and give the outline a
        // doubled point, so it is skipped; x = 116 comes back as 184.
        if (std::fabs(p.x - cx) < 1e-9) continue;
        out.push_back({2 * cx - p.x, p.y, p.sharp});
    }
    return out;
}

Pts flipped(const Pts& pts, double cx) {
    Pts out;
    out.reserve(pts.size());
    for (const Pt& p : pts) out.push_back({2 * cx - p.x, p.y, p.sharp});
    return out;
}

Pts starPoints(double cx, double cy, double outer, double inner) {
    Pts p;
    for (int i = 0; i < 10; ++i) {
        // The angle starts a quarter turn back, which puts the first tip straight up where y grows
        // downwards. Steps of 36 degrees then alternate tip and notch.
        double a = i * M_PI / 5 - M_PI / 2, r = i % 2 ? inner : outer;
        p.push_back(corner(cx + std::cos(a) * r, cy + std::sin(a) * r));
    }
    return p;
}

Pts moved(const Pts& pts, double ox, double oy, double kx, double ky) {
    Pts out;
    out.reserve(pts.size());
    for (const Pt& p : pts) out.push_back({ox + p.x * kx, oy + p.y * ky, p.sharp});
    return out;
}

eng::Shape blob(const Pts& pts, std::uint32_t fill, std::uint32_t line, double lineWidth) {
    return pathShape(smooth(pts, true), fill, line, lineWidth);
}

eng::Shape polygon(const Pts& pts, std::uint32_t fill, std::uint32_t line, double lineWidth) {
    std::vector<eng::PathOp> ops;
    for (std::size_t i = 0; i < pts.size(); ++i) ops.push_back(i == 0 ? moveTo(pts[i].x, pts[i].y) : lineTo(pts[i].x, pts[i].y));
    if (!ops.empty()) ops.push_back({eng::PathOp::Close});
    return pathShape(std::move(ops), fill, line, lineWidth);
}

eng::Shape strokeThrough(const Pts& pts, std::uint32_t line, double width) {
    return pathShape(smooth(pts, false), 0, line, width);
}

std::vector<eng::Shape> mapped(const std::vector<eng::Shape>& in, const eng::Transform& t) {
    std::vector<eng::Shape> out;
    out.reserve(in.size());
    // A width or radius has no direction, so it takes the geometric mean of both scales: 2 across
    // and 0.5 down leave it unchanged.
    const double k = std::sqrt(std::fabs(t.sx * t.sy));
    for (eng::Shape s : in) {
        s.r = t.apply(s.r);
        s.path = s.path.transformed([&](double& x, double& y) { t.applyPoint(x, y); });
        s.lineWidth = static_cast<float>(s.lineWidth * k);
        s.radius = static_cast<float>(s.radius * k);
        s.size = static_cast<float>(s.size * std::fabs(t.sy));
        out.push_back(std::move(s));
    }
    return out;
}

eng::Transform boxOnto(const eng::Rect& from, const eng::Rect& to) {
    // A box without width or height can't give a ratio, so that direction keeps scale 1 and is
    // only shifted.
    double kx = from.w > 0 ? to.w / from.w : 1, ky = from.h > 0 ? to.h / from.h : 1;
    return {kx, ky, to.x - from.x * kx, to.y - from.y * ky};
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double k) {
    auto ch = [&](int shift) {
        // Halfway between 0x00 and 0xff gives 127.5, rounded to 128. The clamp keeps a k outside
        // 0..1 from spilling into the neighbouring channel.
        double x = ((a >> shift) & 0xff) * (1 - k) + ((b >> shift) & 0xff) * k;
        return static_cast<std::uint32_t>(std::lround(std::clamp(x, 0.0, 255.0))) << shift;
    };
    return (a & 0xff000000u) | ch(16) | ch(8) | ch(0);
}

std::uint32_t darker(std::uint32_t argb, double k) { return mix(argb, (argb & 0xff000000u) | 0x101018u, k); }
std::uint32_t lighter(std::uint32_t argb, double k) { return mix(argb, (argb & 0xff000000u) | 0xffffffu, k); }
std::uint32_t withAlpha(std::uint32_t argb, std::uint32_t alpha) { return (argb & 0x00ffffffu) | (alpha << 24); }

double lightness(std::uint32_t argb) {
    return (0.3 * ((argb >> 16) & 0xff) + 0.59 * ((argb >> 8) & 0xff) + 0.11 * (argb & 0xff)) / 255.0;
}

std::vector<eng::Shape> baked(std::vector<eng::Shape> in, std::uint32_t tint) {
    for (eng::Shape& s : in) {
        if (!s.tinted) continue;
        s.argb = eng::shadedTint(s.argb, tint, s.shade);
        s.argb2 = eng::shadedTint(s.argb2, tint, s.shade2);
        s.line = eng::shadedTint(s.line, tint, s.lineShade);
        // Clearing the flag keeps a second pass from tinting the same shape again.
        s.tinted = false;
    }
    return in;
}

}  // namespace art
