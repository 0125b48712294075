// Event names, and the listeners of a target: added, removed and called in turn.
#include "engine/event.h"

#include <algorithm>

#include "engine/clip.h"

namespace eng {

// Turns event codes into names and keeps a target's listeners in one list, in the order they were
// added. Adding and removing also update the owner clip's record of the subscription, when there
// is an owner, and then call listenersChanged(). While a dispatch runs, removal only marks an
// entry dead, so indexes hold; compact() takes the dead ones out when the outermost dispatch ends.
// The queries skip dead entries, so a removal shows at once.
const char* evName(Ev e) {
    static const char* const names[] = {
        "touchBegin", "touchEnd", "touchRollOut", "mouseDown", "mouseMove", "mouseUp", "mouseRollOut",
        "enterFrame", "timer", "activate", "deactivate", "soundComplete", "adLoaded", "adLoadFailed",
        "adShown", "adDismissed", "adFailedToShow", "adReward", "webComplete", "webError",
        "webLocationChanging", "shareComplete", "shareClosed", "shareCancelled", "shareFailed"};
    // Checks the number of names only, not their order: a new Ev value needs its name at the same
    // position here.
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<std::size_t>(Ev::Count_));
    auto i = static_cast<std::size_t>(e);
    return i < static_cast<std::size_t>(Ev::Count_) ? names[i] : "?";
}

EventTarget::~EventTarget() {
    for (const Entry& en : entries_) {
        // A dead entry had its owner record erased when it was marked.
        if (!en.dead) eraseOwnerRecord(en);
    }
}

void EventTarget::eraseOwnerRecord(const Entry& en) {
    if (en.l.owner) en.l.owner->forgetSubscription(this, en.ev, en.l);
}

void EventTarget::on(Ev ev, Listener l) {
    if (!l.fn) return;
    for (const Entry& en : entries_) {
        // The owner is not compared, so the same handler added again under another owner keeps the
        // first one.
        if (!en.dead && en.ev == ev && en.l == l) return;
    }
    entries_.push_back(Entry{ev, false, l});
    if (l.owner) l.owner->recordSubscription(this, ev, l);
    listenersChanged(ev);
}

void EventTarget::off(Ev ev, Listener l) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& en = entries_[i];
        if (en.dead || en.ev != ev || !(en.l == l)) continue;
        // Taken before the erase below, which would leave `en` referring to another entry or past
        // the end.
        Entry copy = en;
        if (dispatching_ > 0) {
            en.dead = true;
            hasDead_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        eraseOwnerRecord(copy);
        listenersChanged(ev);
        return;
    }
}

void EventTarget::offOwner(Clip* owner) {
    if (!owner) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& en = entries_[i];
        if (en.dead || en.l.owner != owner) continue;
        en.dead = true;
        hasDead_ = true;
        Entry copy = en;
        eraseOwnerRecord(copy);
        listenersChanged(copy.ev);
    }
    if (dispatching_ == 0) compact();
}

bool EventTarget::has(Ev ev, Listener l) const {
    for (const Entry& en : entries_) {
        if (!en.dead && en.ev == ev && en.l == l) return true;
    }
    return false;
}

bool EventTarget::hasAny(Ev ev) const {
    for (const Entry& en : entries_) {
        if (!en.dead && en.ev == ev) return true;
    }
    return false;
}

std::size_t EventTarget::listenerCount(Ev ev) const {
    std::size_t n = 0;
    for (const Entry& en : entries_) {
        if (!en.dead && en.ev == ev) ++n;
    }
    return n;
}

void EventTarget::compact() {
    if (!hasDead_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& en) { return en.dead; }),
                   entries_.end());
    hasDead_ = false;
}

bool EventTarget::dispatch(Event& e) {
    // Listeners added during this dispatch are heard from the next one on. The
    // entries only grow while it runs (removals mark them dead), so the first n
    // stay in place.
    const std::size_t n = entries_.size();
    if (n == 0) return false;
    bool any = false;
    ++dispatching_;
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& en = entries_[i];
        if (en.ev != e.type || en.dead) continue;
        // copied: the vector may grow inside the call
        const Listener::Thunk fn = en.l.fn;
        void* const self = en.l.self;
        e.currentTarget = this;
        any = true;
        fn(self, e);
    }
    // A handler may dispatch on this target again: the inner call brings the count from 2 to 1 and
    // leaves the list alone, then the outer one reaches 0 and compacts.
    if (--dispatching_ == 0 && hasDead_) compact();
    return any;
}

}  // namespace eng
