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
    const PixelBox b = lastDrawn(c);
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

PixelBox Damage::lastDrawn(const Clip& c) const { return c.drawnIn_ == picture_ ? c.drawn_ : PixelBox{}; }

bool Damage::beginPicture(std::vector<PixelBox>& boxes) {
    const bool whole = whole_ || artSeen_ != detail::artEpoch;
    if (!whole) {
        for (const Clip* c : dirty_) {
            const PixelBox b = lastDrawn(*c);
            if (!b.empty()) boxes.push_back(b);
        }
        boxes.insert(boxes.end(), gone_.begin(), gone_.end());
    }
    gone_.clear();
    whole_ = false;
    artSeen_ = detail::artEpoch;
    ++picture_;
    return whole;
}

void Damage::drawn(const Clip& c, const PixelBox& box) {
    c.drawn_ = box;
    c.drawnIn_ = picture_;
}

void Damage::endPicture(std::vector<PixelBox>& boxes) {
    for (Clip* c : dirty_) {
        const PixelBox b = lastDrawn(*c);
        if (!b.empty()) boxes.push_back(b);
        c->noted_ = false;
    }
    dirty_.clear();
}

}  // namespace eng
