// Plain geometry of the stage: rectangles and 2-D transforms.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Holds the rectangle and transform arithmetic for placing things on a stage. A Rect with no width
// or height is empty: it contains no point, meets no other and adds nothing to a union. Transforms
// chain from child to parent through then(), and the result maps rectangles and points outward or
// a point back.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }

    bool contains(double px, double py) const {
        return !empty() && px >= x && px < x + w && py >= y && py < y + h;
    }
    // Overlap of two bounds; touching edges do not overlap.
    bool intersects(const Rect& o) const {
        if (empty() || o.empty()) return false;
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// Scale then translate; enough for a 2D display tree without rotation.
struct Transform {
    double sx = 1, sy = 1, tx = 0, ty = 0;
    Transform then(const Transform& parent) const {
        // Child scale 2, offset 10 under parent scale 3, offset 5 gives scale 6, offset 35: x = 1
        // becomes 12, then 41, the same as 6 + 35.
        return {sx * parent.sx, sy * parent.sy, tx * parent.sx + parent.tx, ty * parent.sy + parent.ty};
    }
    Rect apply(const Rect& r) const {
        double x0 = r.x * sx + tx, x1 = r.right() * sx + tx;
        double y0 = r.y * sy + ty, y1 = r.bottom() * sy + ty;
        // A negative scale swaps the edges, so they are sorted again to keep width and height
        // positive.
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    void applyPoint(double& x, double& y) const {
        x = x * sx + tx;
        y = y * sy + ty;
    }
    void invertPoint(double& x, double& y) const {
        x = sx != 0 ? (x - tx) / sx : 0;
        y = sy != 0 ? (y - ty) / sy : 0;
    }
};

}  // namespace eng
