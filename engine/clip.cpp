// Clips: frames and labels, children per frame, fields, and the changes they note as damage.
#include "engine/clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/runtime.h"

namespace eng {

// Ids start at 1, since the counter is raised before it is returned, so 0 can stand for no art.
// The atomic counter keeps them distinct when several threads ask at once.
std::uint64_t newArtId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// The alpha comes from `own`, the colour from `tint`. A positive shade moves each channel toward
// 255 and a negative one toward 0: channel 128 at shade 0.5 gives 128 + 127 * 0.5 = 191.5, rounded
// to 192, and at -0.5 gives 64.
std::uint32_t shadedTint(std::uint32_t own, std::uint32_t tint, float shade) {
    const double k = std::clamp(static_cast<double>(shade), -1.0, 1.0);
    auto ch = [&](int shift) {
        double c = (tint >> shift) & 0xffu;
        c = k >= 0 ? c + (255 - c) * k : c * (1 + k);
        return static_cast<std::uint32_t>(std::lround(c)) & 0xffu;
    };
    return (own & 0xff000000u) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

std::string valueText(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            // Whole numbers print without a point. The bound of 1e15 keeps the cast within the
            // range of long long.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<long long>(d));
            }
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.4f", d);
            std::string s = buf;
            while (!s.empty() && s.back() == '0') s.pop_back();
            // The zeros stop at the point, which goes too: 2.5 becomes "2.5000", then "2.5", while
            // 0.00001 becomes "0.0000", then "0.", then "0".
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Clip* c) const { return c ? c->className() : "none"; }
    };
    return std::visit(V{}, v);
}

Clip::Clip() = default;

Clip::~Clip() {
    // The targets and the runtime's lists were given this clip's raw pointer, so it has to be
    // taken out of each before the object is gone.
    dropSubscriptions();
    if (rt_) {
        if (inTickList_) rt_->removeTickClip(this);
        if (inPlayList_) rt_->removePlayClip(this);
        if (noted_) rt_->damage().unmark(*this);
    }
    // children someone else keeps lose their container: what they cached of it goes
    if (!children_.empty()) {
        ++detail::layoutEpoch;
        ++detail::treeEpoch;
    }
    for (auto& c : children_) {
        // A child that has since moved to another container keeps that one.
        if (c && c->parent_ == this) c->parent_ = nullptr;
    }
}

// The runtime is set before the last steps because syncChildren() and the play list do nothing
// without it. The first frame's script isn't run here: scriptPending_ holds it until enterStage().
void Clip::init_(Runtime* rt, std::string cls, const ClipArt* art) {
    rt_ = rt;
    cls_ = std::move(cls);
    art_ = art;
    frame_ = 1;
    scriptPending_ = true;
    contentChanged();
    syncChildren();
    if (art_ && art_->autoplay) setPlayingRegistered(true);
}

int Clip::totalFrames() const { return art_ ? static_cast<int>(art_->frames.size()) : 1; }

const std::string& Clip::currentLabel() const {
    static const std::string none;
    if (!art_ || art_->frames.empty()) return none;
    // the label of the frame shown or of the nearest labelled frame before it
    for (int f = frame_; f >= 1; --f) {
        // With "up" on frame 1 and "down" on frame 5, frame 7 still answers "down".
        const std::string& l = art_->frames[static_cast<std::size_t>(f - 1)].label;
        if (!l.empty()) return l;
    }
    return none;
}

// Frames count from 1, so 0 means not found. An empty text is turned away first, as it would match
// every unlabelled frame. Of two frames with the same label, the first wins.
int Clip::frameOfLabel(std::string_view label) const {
    if (!art_ || label.empty()) return 0;
    for (std::size_t i = 0; i < art_->frames.size(); ++i) {
        if (art_->frames[i].label == label) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Playing is switched off before the frame is shown because showing it may run its script: a
// play() in that script then holds. gotoAndPlay() keeps the same order, so that a script's stop()
// holds.
void Clip::stopAndShow(int frame) {
    setPlayingRegistered(false);
    showFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) {
    int f = frameOfLabel(label);
    // An unknown label changes nothing, neither the frame nor whether the clip plays.
    if (f > 0) gotoAndStop(f);
}

void Clip::gotoAndPlay(int frame) {
    setPlayingRegistered(true);
    showFrame(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndPlay(f);
}

void Clip::play() { setPlayingRegistered(true); }
void Clip::stop() { setPlayingRegistered(false); }

void Clip::nextFrame() {
    int n = totalFrames();
    // Steps past the last frame to frame 1, and leaves the playing state as it is.
    showFrame(frame_ >= n ? 1 : frame_ + 1);
}

void Clip::setPlayingRegistered(bool p) {
    // The wish to play is kept even without a runtime. The list flags below stop a repeated play()
    // or stop() from adding or removing the clip twice.
    playing_ = p;
    if (!rt_) return;
    if (p && !inPlayList_) {
        rt_->addPlayClip(this);
    } else if (!p && inPlayList_) {
        rt_->removePlayClip(this);
    }
}

// Asking for the frame already shown does nothing, unless its script is still owed and the clip is
// on the stage to run it. Numbers out of range are clamped to the first or last frame.
void Clip::showFrame(int f) {
    int n = totalFrames();
    f = std::clamp(f, 1, n);
    if (f == frame_ && !scriptPending_) return;
    if (f == frame_ && scriptPending_ && !onStage_) return;
    if (f != frame_) shows();
    frame_ = f;
    contentChanged();
    syncChildren();
    if (onStage_) {
        // On the stage the script runs at once, after the children of the new frame are in place.
        // Off the stage it is only owed: going to frame 3 and then 5 there runs frame 5's script
        // alone, on entering.
        runScript();
    } else {
        scriptPending_ = true;
    }
}

void Clip::runScript() {
    // Cleared before the call, so a script that asks for its own frame again doesn't start itself
    // over.
    scriptPending_ = false;
    // A script may remove its own clip; this reference keeps the object alive until the call
    // returns. lock() gives null, where shared_from_this() would throw, for a clip no shared
    // pointer owns.
    std::shared_ptr<Clip> keep = weak_from_this().lock();
    frameScript(frame_);
}

// Brings the timeline's children in line with the frame shown. A child whose name and class are
// also on the new frame stays the same object, with its state and position; the rest are removed
// or created.
void Clip::syncChildren() {
    if (!art_ || art_->frames.empty() || !rt_) return;
    const FrameArt& fa = art_->frames[static_cast<std::size_t>(frame_ - 1)];
    // Timeline children not on this frame leave; those on it take their new slot.
    for (std::size_t i = children_.size(); i-- > 0;) {
        // Removing a child runs its leftStage(), which may change this list further, so the index
        // is checked again.
        if (i >= children_.size()) continue;
        Clip* c = children_[i].get();
        // A negative slot marks a child added by code, which frame changes leave alone.
        if (c->slot_ < 0) continue;
        int found = -1;
        for (std::size_t k = 0; k < fa.children.size(); ++k) {
            if (fa.children[k].name == c->name_.str() && fa.children[k].cls == c->cls_) {
                found = static_cast<int>(k);
                break;
            }
        }
        if (found < 0) {
            removeChild(c);
        } else {
            c->slot_ = found;
        }
    }
    for (std::size_t k = 0; k < fa.children.size(); ++k) {
        const Placement& p = fa.children[k];
        bool present = false;
        for (const auto& c : children_) {
            if (c->slot_ == static_cast<int>(k)) {
                present = true;
                break;
            }
        }
        if (present) continue;
        ClipPtr c = rt_->create(p.cls);
        // The fields are written directly while the clip has no container; structureChanged()
        // below then covers them all.
        c->name_ = Name(p.name);
        c->x_ = p.x;
        c->y_ = p.y;
        c->sx_ = p.sx;
        c->sy_ = p.sy;
        c->slot_ = static_cast<int>(k);
        // below every child added by code and every later placement
        std::size_t at = 0;
        while (at < children_.size() && children_[at]->slot_ >= 0 && children_[at]->slot_ < c->slot_) ++at;
        // Inserted by hand because addChildAt() would reset the slot to -1 and make this a child
        // added by code.
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), c);
        c->parent_ = this;
        structureChanged();
        if (onStage_) c->enterStage();
    }
}

Clip* Clip::root() {
    Clip* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

Clip* Clip::child(std::string_view name) const {
    // a text never interned is the name of no clip
    Name n = Name::find(name);
    return n.known() ? child(n) : nullptr;
}

void Clip::setName(std::string_view n) {
    name_ = Name(n);
    ++detail::treeEpoch;
}

Clip* Clip::addChild(const ClipPtr& c) { return addChildAt(c, children_.size()); }

Clip* Clip::addChildAt(const ClipPtr& c, std::size_t index) {
    // A clip can't go into itself or into anything it contains, as walks up parent_ would then
    // never end.
    if (!c || c.get() == this || c->contains(this)) return nullptr;
    // `c` may refer to the very entry of the old container's list that removeChild() erases, so a
    // copy is taken first.
    ClipPtr keep = c;
    if (c->parent_) c->parent_->removeChild(c.get());
    // From here on it counts as added by code, even if a timeline placed it before.
    c->slot_ = -1;
    // Clamped after the removal, which may have shortened this same list: moving A to index 3 in
    // A, B, C leaves B, C, and A goes in at 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    c->parent_ = this;
    structureChanged();
    if (onStage_) c->enterStage();
    return c.get();
}

// Takes direct children only; anything else is ignored.
void Clip::removeChild(Clip* c) {
    if (!c || c->parent_ != this) return;
    std::size_t i = indexOf(c);
    if (i >= children_.size()) return;
    // The list may hold the last reference. This one carries the clip through leaveStage(), and is
    // then handed to the runtime rather than dropped here.
    ClipPtr keep = children_[i];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    // The link is cut before leaveStage(), so leftStage() already finds no container.
    c->parent_ = nullptr;
    structureChanged();
    if (c->onStage_) c->leaveStage();
    if (rt_) rt_->retire(std::move(keep));
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// Walks up from `c`, so a clip contains itself, and null is contained by nothing.
bool Clip::contains(const Clip* c) const {
    for (const Clip* p = c; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

std::size_t Clip::indexOf(const Clip* c) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == c) return i;
    }
    // The list's size means not found.
    return children_.size();
}

void Clip::enterStage() {
    ++detail::treeEpoch;
    // Mark the whole subtree first, so scripts find their surroundings on the stage.
    struct Mark {
        static void run(Clip* c) {
            c->onStage_ = true;
            for (auto& ch : c->children_) run(ch.get());
        }
    };
    Mark::run(this);
    struct Init {
        static void run(Clip* c) {
            for (std::size_t i = 0; i < c->children_.size(); ++i) {
                // A script may add or remove siblings, hence the walk by index, the held pointer,
                // and the check that the child is still on the stage.
                ClipPtr ch = c->children_[i];
                if (ch->onStage_) run(ch.get());
            }
            // Children's scripts have run by now, so a container's script finds them set up. One
            // of them may have taken this clip off the stage or already run its script, so both
            // are checked.
            if (c->onStage_ && c->scriptPending_) c->runScript();
        }
    };
    // what joins shows where it lands; changes made to it off the stage are in that
    shows();
    ClipPtr keep = weak_from_this().lock();
    Init::run(this);
}

// Only the top of the leaving subtree reports the area to redraw; its descendants are called with
// false. scriptPending_ isn't set again, so a clip that returns on the same frame doesn't repeat
// its script.
void Clip::leaveStage(bool top) {
    ++detail::treeEpoch;
    if (rt_) {
        // where the subtree was drawn is drawn again without it
        if (top) rt_->damage().left(*this);
        rt_->damage().unmark(*this);
    }
    onStage_ = false;
    // Subscriptions are dropped, not suspended: a clip put back on the stage has to subscribe
    // again.
    dropSubscriptions();
    if (rt_) rt_->stopTimersOwnedBy(this);
    leftStage();
    for (auto& ch : children_) {
        if (ch->onStage_) ch->leaveStage(false);
    }
}

void Clip::noteChange() {
    if (rt_) rt_->damage().mark(*this);
}

const std::vector<Shape>& Clip::shapes() const {
    static const std::vector<Shape> none;
    if (!art_ || art_->frames.empty()) return none;
    return art_->frames[static_cast<std::size_t>(frame_ - 1)].shapes;
}

const FrameArt* Clip::frameArt() const {
    if (!art_ || art_->frames.empty()) return nullptr;
    return &art_->frames[static_cast<std::size_t>(frame_ - 1)];
}

// ---- geometry caches ------------------------------------------------------------------

void Clip::moved() {
    // Raising the epoch makes every cached global transform stale at once, so nobody has to walk
    // down the subtree. The clip's local bounds stay valid, since moving it doesn't change them.
    ++detail::layoutEpoch;
    pbValid_ = false;
    shows();
    if (parent_) parent_->contentChanged();
}

void Clip::contentChanged() {
    ++detail::layoutEpoch;
    // A clip whose bounds are stale has containers whose bounds are stale: stop there.
    for (Clip* c = this; c && c->lbValid_; c = c->parent_) {
        c->lbValid_ = false;
        c->pbValid_ = false;
    }
}

void Clip::structureChanged() {
    ++detail::treeEpoch;
    contentChanged();
}

void Clip::refreshGlobalTransform() const {
    // composed from the stage down, as drawing and touch targeting compose it
    gt_ = parent_ ? localTransform().then(parent_->globalTransform()) : localTransform();
    // Valid until the next layout change of any clip, not just of this one or its containers.
    gtEpoch_ = detail::layoutEpoch;
}

void Clip::refreshLocalBounds() const {
    // everything drawn counts; `hit` only decides what takes touches
    Rect r;
    for (const Shape& s : shapes()) r = r.united(s.r);
    for (const Shape& s : extra_) r = r.united(s.r);
    for (const auto& c : children_) r = r.united(c->boundsInParent());
    lb_ = r;
    lbValid_ = true;
}

void Clip::refreshBounds() const {
    const Rect inParent = boundsInParent();
    // The parent's transform is used because the box is already in the parent's coordinates; the
    // clip's own would be applied twice.
    b_ = parent_ ? parent_->globalTransform().apply(inParent) : Transform{}.apply(inParent);
    bEpoch_ = detail::layoutEpoch;
}

void Clip::refreshBoundsInParent() const {
    pb_ = localTransform().apply(localBounds());
    pbValid_ = true;
}


// Takes a point in stage coordinates and tests each touchable shape's box by itself, so a gap
// between two shapes is a miss even inside the clip's bounds. A hit on any descendant counts.
bool Clip::hitTestPoint(double px, double py) const {
    Transform t = globalTransform();
    for (const Shape& s : shapes()) {
        if (s.hit && t.apply(s.r).contains(px, py)) return true;
    }
    for (const Shape& s : extra_) {
        if (s.hit && t.apply(s.r).contains(px, py)) return true;
    }
    for (const auto& c : children_) {
        if (c->hitTestPoint(px, py)) return true;
    }
    return false;
}

// ---- subscriptions ----------------------------------------------------------------

void Clip::recordSubscription(EventTarget* t, Ev ev, const Listener& l) { subs_.push_back(Sub{t, ev, l}); }

void Clip::forgetSubscription(EventTarget* t, Ev ev, const Listener& l) {
    for (std::size_t i = 0; i < subs_.size(); ++i) {
        if (subs_[i].target == t && subs_[i].ev == ev && subs_[i].l == l) {
            subs_.erase(subs_.begin() + static_cast<std::ptrdiff_t>(i));
            // One record goes per call, so a listener recorded twice keeps its other record.
            return;
        }
    }
}

void Clip::dropSubscriptions() {
    // Each off() erases its own record, so walk from the back.
    while (!subs_.empty()) {
        // Copied, because off() erases the record it was read from.
        Sub s = subs_.back();
        std::size_t before = subs_.size();
        s.target->off(s.ev, s.l);
        // If off() erased nothing, the record is dropped here; otherwise the loop would never end.
        if (subs_.size() == before) subs_.pop_back();
    }
}

// The clip is in the runtime's tick list only while it has an EnterFrame listener: the first one
// adds it, and losing the last removes it.
void Clip::listenersChanged(Ev ev) {
    if (ev != Ev::EnterFrame || !rt_) return;
    bool any = hasAny(Ev::EnterFrame);
    if (any && !inTickList_) {
        rt_->addTickClip(this);
    } else if (!any && inTickList_) {
        rt_->removeTickClip(this);
    }
}

// ---- reflection ------------------------------------------------------------------------

void Clip::expose(std::string name, FieldRef ref, bool writable) {
    fields_.push_back(Field{std::move(name), ref, writable});
}

void Clip::exposeOp(std::string name, std::function<void()> fn) { ops_.push_back(Op{std::move(name), std::move(fn)}); }

bool Clip::hasField(std::string_view name) const {
    for (const Field& f : fields_) {
        if (name == f.name) return true;
    }
    return false;
}

// `out` is left untouched when the name is unknown. Integers widen to 64 bits, and a held clip
// comes back as a plain pointer that doesn't keep it alive.
bool Clip::getField(std::string_view name, Value& out) const {
    for (const Field& f : fields_) {
        if (name != f.name) continue;
        struct G {
            Value operator()(bool* p) const { return *p; }
            Value operator()(std::int32_t* p) const { return static_cast<std::int64_t>(*p); }
            Value operator()(double* p) const { return *p; }
            Value operator()(std::string* p) const { return *p; }
            Value operator()(ClipPtr* p) const { return p->get(); }
            Value operator()(Clip** p) const { return *p; }
        };
        out = std::visit(G{}, f.ref);
        return true;
    }
    return false;
}

// False means an unknown name, a read-only field or a value of the wrong type. The write goes
// straight to the member, with no change noted as damage and no bounds made stale.
bool Clip::setField(std::string_view name, const Value& v) {
    for (Field& f : fields_) {
        if (name != f.name) continue;
        if (!f.writable) return false;
        if (auto* b = std::get_if<bool*>(&f.ref)) {
            if (auto* vb = std::get_if<bool>(&v)) {
                **b = *vb;
                return true;
            }
            return false;
        }
        if (auto* i = std::get_if<std::int32_t*>(&f.ref)) {
            double d = 0;
            if (auto* vi = std::get_if<std::int64_t>(&v)) {
                d = static_cast<double>(*vi);
            } else if (auto* vd = std::get_if<double>(&v)) {
                d = *vd;
            } else {
                return false;
            }
            // Infinity and NaN have no remainder to wrap.
            if (!std::isfinite(d)) return false;
            // integer fields cut toward zero and wrap at 32 bits
            double t = std::trunc(d);
            double m = std::fmod(t, 4294967296.0);
            // fmod keeps the sign, and a negative double can't be cast to unsigned: -2.7 is cut to
            // -2, becomes 4294967294, and reads back as -2. Likewise 4294967297 wraps to 1.
            if (m < 0) m += 4294967296.0;
            auto u = static_cast<std::uint32_t>(m);
            **i = static_cast<std::int32_t>(u);
            return true;
        }
        if (auto* dd = std::get_if<double*>(&f.ref)) {
            if (auto* vi = std::get_if<std::int64_t>(&v)) {
                **dd = static_cast<double>(*vi);
                return true;
            }
            if (auto* vd = std::get_if<double>(&v)) {
                **dd = *vd;
                return true;
            }
            return false;
        }
        if (auto* s = std::get_if<std::string*>(&f.ref)) {
            if (auto* vs = std::get_if<std::string>(&v)) {
                **s = *vs;
                return true;
            }
            return false;
        }
        // Clip references are left: they can be read by name but not set.
        return false;
    }
    return false;
}

bool Clip::hasOp(std::string_view name) const {
    for (const Op& o : ops_) {
        if (name == o.name) return true;
    }
    return false;
}

// True tells that the operation was found and called, nothing about its outcome.
bool Clip::callOp(std::string_view name) {
    for (const Op& o : ops_) {
        if (name == o.name) {
            std::function<void()> fn = o.fn;  // the call may change ops_
            fn();
            return true;
        }
    }
    return false;
}

// In the order they were exposed, read-only ones included.
std::vector<std::string> Clip::fieldNames() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (const Field& f : fields_) out.push_back(f.name);
    return out;
}

}  // namespace eng
