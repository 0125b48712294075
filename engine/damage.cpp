// Noting what changed on the stage for the window's next picture.
#include "engine/damage.h"

#include "engine/clip.h"

namespace eng {

Damage::Damage() {
    // room enough that a steady frame never grows them
    dirty_.reserve(256);
    gone_.reserve(kMaxGone);
}

Damage::~Damage() {
    for (Clip* c : dirty_) c->noted_ = false;
}

void Damage::mark(Clip& c) {
    if (c.noted_) return;
    c.noted_ = true;
    c.notedAt_ = static_cast<std::uint32_t>(dirty_.size());
    dirty_.push_back(&c);
}

void Damage::unmark(Clip& c) {
    if (!c.noted_) return;
    // the last one takes its place
    Clip* last = dirty_.back();
    dirty_[c.notedAt_] = last;
    last->notedAt_ = c.notedAt_;
    dirty_.pop_back();
    c.noted_ = false;
}

void Damage::left(const Clip& c) {
    // between pictures: the last one begun is the last drawn
    const PixelBox b = drawnIn(c, picture_).box;
    if (b.empty()) return;
    if (gone_.size() >= kMaxGone) {
        PixelBox all = b;
        for (const PixelBox& g : gone_) all = all.united(g);
        gone_.clear();
        gone_.push_back(all);
        return;
    }
    gone_.push_back(b);
}

Drawn Damage::drawnIn(const Clip& c, std::uint64_t p) const { return c.drawnIn_ == p && p > 0 ? c.drawn_ : Drawn{}; }

bool Damage::beginPicture(std::vector<PixelBox>& boxes) {
    const bool whole = whole_ || artSeen_ != detail::artEpoch;
    if (!whole) boxes.insert(boxes.end(), gone_.begin(), gone_.end());
    gone_.clear();
    whole_ = false;
    artSeen_ = detail::artEpoch;
    ++picture_;
    return whole;
}

void Damage::drawn(const Clip& c, const Drawn& where) {
    c.drawn_ = where;
    c.drawn_.drawn = true;
    c.drawnIn_ = picture_;
}

void Damage::endPicture() {
    for (Clip* c : dirty_) c->noted_ = false;
    dirty_.clear();
}

}  // namespace eng
