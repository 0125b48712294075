// Damage: what changed on the stage since the window's last picture, noted by
// the display tree where each change is made, never found by comparing
// pictures.
//
// A clip on the stage that changes in a way that shows (its frame, place,
// scale, tint, alpha or visibility, its added shapes, a child that joins it)
// is noted once, until the next picture: a flag on the clip and its place in
// the list of noted clips. The picture that consumes the damage records on
// each clip it draws where it drew it: the box of pixels of its layers and
// its children's, and which run of the picture's layers those were. The
// pixels to draw again are then, for each noted clip, its box in the last
// picture united with its box in this one (unless it drew the very same
// layers at the very same pixels: a move of less than a pixel). A subtree
// that leaves the stage gives its last box at once and leaves the list, so
// the list never holds a clip that is gone. Art of a class set again damages
// the whole picture.
//
// One consumer (the window's canvas): other drawings of the same tree neither
// read nor write any of this. Without a consumer the list stays bounded by the
// clips on the stage, and the boxes of departed subtrees fold into one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Clip;

// A box of picture pixels, ends excluded.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // The smallest box holding both (an empty one adds nothing).
    PixelBox united(const PixelBox& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelBox cut(const PixelBox& o) const {
        PixelBox b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return b.empty() ? PixelBox{} : b;
    }
    bool intersects(const PixelBox& o) const { return !cut(o).empty(); }
    bool contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool operator==(const PixelBox& o) const = default;
};

// Where a picture drew a clip: the box of pixels of its layers and its
// children's, and which of the picture's layers those were (a run of them, in
// the order drawn).
struct Drawn {
    PixelBox box;
    std::uint32_t first = 0, count = 0;
    bool drawn = false;  // false: the picture did not draw the clip
};

namespace detail {
// Moves on whenever the art of a class that had art is set again.
inline std::uint64_t artEpoch = 0;
}  // namespace detail

class Damage {
public:
    // Departed subtrees' boxes kept apart, at most; past that they fold into one.
    static constexpr std::size_t kMaxGone = 32;

    Damage();
    ~Damage();
    Damage(const Damage&) = delete;
    Damage& operator=(const Damage&) = delete;

    // ---- kept by the display tree
    // The clip (on the stage) changed in a way that shows.
    void mark(Clip& c);
    // The clip leaves the list (it left the stage, or goes).
    void unmark(Clip& c);
    // The subtree under c leaves the stage: the pixels it was drawn in count now.
    void left(const Clip& c);

    // ---- read by the one drawing that consumes it
    // Whether anything is to be drawn again.
    bool pending() const { return whole_ || artSeen_ != detail::artEpoch || !dirty_.empty() || !gone_.empty(); }
    // A picture begins, the next after picture(): adds to `boxes` where the
    // subtrees that left the stage were drawn. True when the whole picture is
    // to be drawn.
    bool beginPicture(std::vector<PixelBox>& boxes);
    // The clips noted since the last picture.
    const std::vector<Clip*>& noted() const { return dirty_; }
    // During the picture: where it draws c.
    void drawn(const Clip& c, const Drawn& where);
    // Where picture p drew c (nothing drawn when it did not, or when a later
    // picture drew it since).
    Drawn drawnIn(const Clip& c, std::uint64_t p) const;
    // The picture is drawn: the damage is spent.
    void endPicture();
    // The last picture begun (0 before the first).
    std::uint64_t picture() const { return picture_; }

private:
    std::vector<Clip*> dirty_;
    std::vector<PixelBox> gone_;
    bool whole_ = true;  // nothing drawn yet
    std::uint64_t artSeen_ = 0;
    // The pictures begun; a clip never drawn carries 0.
    std::uint64_t picture_ = 0;
};

}  // namespace eng
