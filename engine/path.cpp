// Paths: shared steps, the store keeping one copy of each, and their boxes.
#include "engine/path.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace eng {

namespace {

// The step's numbers as bits: equal bits draw the same.
std::array<std::uint64_t, 7> bitsOf(const PathOp& op) {
    // Compared as bits a NaN equals itself, so equality and hash agree for every step.
    return {op.verb,
            std::bit_cast<std::uint64_t>(op.x1),
            std::bit_cast<std::uint64_t>(op.y1),
            std::bit_cast<std::uint64_t>(op.x2),
            std::bit_cast<std::uint64_t>(op.y2),
            std::bit_cast<std::uint64_t>(op.x),
            std::bit_cast<std::uint64_t>(op.y)};
}

}  // namespace

Path::Path(std::vector<PathOp> steps) {
    // An empty vector leaves the pointer null, so empty paths need no allocation and compare equal
    // by pointer.
    if (!steps.empty()) steps_ = std::make_shared<const std::vector<PathOp>>(std::move(steps));
}

bool operator==(const Path& a, const Path& b) {
    if (a.steps_ == b.steps_) return true;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PathOp& p, const PathOp& q) { return bitsOf(p) == bitsOf(q); });
}

std::size_t Path::hash() const {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ size();
    for (const PathOp& op : *this) {
        for (std::uint64_t w : bitsOf(op)) {
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            // Multiplying carries changes upwards only; the shift brings the high bits back into
            // the low ones.
            h ^= h >> 32;
        }
    }
    return static_cast<std::size_t>(h);
}

Path PathStore::intern(const Path& p) {
    if (p.empty()) return {};
    const std::size_t h = p.hash();
    // The hash only picks candidates: paths whose hashes collide live side by side under one key.
    for (auto [at, end] = paths_.equal_range(h); at != end; ++at) {
        if (at->second == p) return at->second;
    }
    Path kept = p;
    // kept for the rest of the run: no room to spare
    if (p.steps_->capacity() != p.steps_->size()) kept = Path(p.steps());
    paths_.emplace(h, kept);
    return kept;
}

void PathStore::dropUnused() {
    // A count of 1 is the store's own entry; any Path outside that shares the steps raises it.
    std::erase_if(paths_, [](const auto& entry) { return entry.second.steps_.use_count() == 1; });
}

Rect pathBounds(std::span<const PathOp> path) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    auto add = [&](double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    for (const PathOp& op : path) {
        // Close has no point of its own; its default (0, 0) would stretch the box to the origin.
        if (op.verb == PathOp::Close) continue;
        add(op.x, op.y);
        if (op.verb == PathOp::Curve) add(op.x1, op.y1), add(op.x2, op.y2);
    }
    // The box starts inside out and stays so only if no point was added.
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
