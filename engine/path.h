// Paths of the art: their steps, held immutable and shared, so that an outline
// repeated in many frames (a design's colours, the same part in several
// classes) is stored once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace eng {

// One step of a path: Move starts a figure at (x, y), Line runs to it, Curve
// runs to it as a cubic through the control points (x1, y1) and (x2, y2),
// Close runs back to the figure's start.
struct PathOp {
    enum Verb : std::uint8_t { Move, Line, Curve, Close };
    Verb verb = Move;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};

// A path's steps, read like a vector of them. Copies share the steps; they
// never change: a path is changed by making another (from steps(), or by
// transformed()).
class Path {
public:
    using value_type = PathOp;
    using const_iterator = const PathOp*;
    using iterator = const_iterator;
    using size_type = std::size_t;

    Path() = default;
    // A vector of steps becomes a path where a path is wanted.
    Path(std::vector<PathOp> steps);  // NOLINT(google-explicit-constructor)
    Path(std::initializer_list<PathOp> steps) : Path(std::vector<PathOp>(steps)) {}

    const PathOp* begin() const { return steps_ ? steps_->data() : nullptr; }
    const PathOp* end() const { return steps_ ? steps_->data() + steps_->size() : nullptr; }
    const PathOp* data() const { return begin(); }
    std::size_t size() const { return steps_ ? steps_->size() : 0; }
    bool empty() const { return size() == 0; }
    const PathOp& operator[](std::size_t i) const { return (*steps_)[i]; }
    const PathOp& front() const { return steps_->front(); }
    const PathOp& back() const { return steps_->back(); }

    // A copy of the steps, to build another path from.
    std::vector<PathOp> steps() const { return {begin(), end()}; }
    // Another path: every point of every step, control points included, passed
    // through fn(double& x, double& y).
    template <class F>
    Path transformed(F&& fn) const {
        std::vector<PathOp> out = steps();
        for (PathOp& op : out) fn(op.x1, op.y1), fn(op.x2, op.y2), fn(op.x, op.y);
        return out;
    }

    // The same steps, bit for bit (-0 is not 0), so a path the store gives back
    // in place of another is that path to the last bit.
    friend bool operator==(const Path& a, const Path& b);
    std::size_t hash() const;
    // Whether the two hold one stored copy of their steps.
    bool sharesWith(const Path& o) const { return steps_ && steps_ == o.steps_; }

private:
    friend class PathStore;
    std::shared_ptr<const std::vector<PathOp>> steps_;  // null when empty
};

// One stored copy of each path's steps: what the library keeps of the art.
class PathStore {
public:
    // The stored path of these steps; the first given is kept (its memory fitted to its steps).
    Path intern(const Path& p);
    // Forgets the paths held by nothing but the store.
    void dropUnused();
    std::size_t size() const { return paths_.size(); }

private:
    // by their hash, found once for each path given
    std::unordered_multimap<std::size_t, Path> paths_;
};

// The box of a path's points, control points included (a cubic stays inside them).
Rect pathBounds(std::span<const PathOp> path);

}  // namespace eng
