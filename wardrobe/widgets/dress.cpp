/*
 * Turns a choice into frames on clips and reads the worn choice back from them. apply() finds the
 * part on its holder, poses it from the outer frame inward and then has the character redo its
 * tint. worn() goes down the same levels, checking each one above the level asked for, to give a
 * row the slot to mark.
 */
#include "wardrobe/widgets/dress.h"

#include <algorithm>

#include "stage/character.h"
#include "stage/stage.h"

namespace wardrobe {

namespace {

void show(eng::Clip* c, int f) {
    if (c && f > 0) c->gotoAndStop(f);
}

eng::Clip* sub(const eng::Clip* c, const std::string& name) { return c && !name.empty() ? c->child(name) : nullptr; }

}  // namespace

bool Colours::isFree(int c) const { return std::find(free.begin(), free.end(), c) != free.end(); }

std::vector<Colours> runs(std::initializer_list<Run> list) {
    std::vector<Colours> out;
    // {9, a} followed by {2, b} gives eleven entries, a at indexes 0 to 8 and b at 9 and 10. The
    // max() keeps a negative count from becoming a huge unsigned one.
    for (const Run& r : list) out.insert(out.end(), static_cast<std::size_t>(std::max(0, r.designs)), r.colours);
    return out;
}

int partFrame(const eng::Clip* c) {
    if (const auto* p = dynamic_cast<const stage::PartClip*>(c)) return p->i;
    return 0;
}

eng::Clip* Dress::partOn(const eng::Clip& from) const {
    if (part.empty()) return nullptr;
    eng::Clip* holderClip = nullptr;
    if (holder == Holder::MainClip) {
        holderClip = stage::mainOf(from);
    } else {
        holderClip = stage::characterOf(from);
    }
    return holderClip ? holderClip->child(part) : nullptr;
}

Dress Dress::inner() const {
    Dress d = *this;
    // With `nested` cleared, pose() puts the design on the clip it is given instead of looking one
    // level down.
    d.part = nested;
    d.nested.clear();
    d.second.clear();
    return d;
}

void Dress::pose(eng::Clip& clip, const Target& t) const {
    // Each step addresses the children of the frame the step before it showed.
    eng::Clip* target = &clip;
    // With outer 0 the design goes on the clip itself, even when the dress names a nested clip.
    if (!nested.empty() && t.outer > 0) {
        show(&clip, t.outer);
        target = sub(&clip, nested);
    }
    if (!target) return;
    show(target, t.design);
    if (t.colour > 0) {
        for (const std::string& cv : colours) show(sub(target, cv), t.colour);
    }
}

void Dress::apply(const eng::Clip& from, const Target& t) const {
    stage::Character* ch = stage::characterOf(from);
    if (!ch) return;
    if (writesTint) {
        if (tint == Tint::Hair) ch->hc = t.design;
        if (tint == Tint::Skin) ch->body = t.design;
    } else {
        if (eng::Clip* p = partOn(from)) pose(*p, t);
        if (!second.empty()) {
            if (eng::Clip* s = ch->child(second)) pose(*s, t);
        }
    }
    if (tint == Tint::Hair) ch->hcset();
    if (tint == Tint::Skin) ch->bodyset();
}

int Dress::worn(const stage::Character& ch, Level level, int outer, int design) const {
    if (writesTint) {
        int v = tint == Tint::Hair ? ch.hc : ch.body;
        // A tint still at 0 counts as value 1, so the row marks its first slot.
        return v == 0 ? 1 : v;
    }
    const eng::Clip* p = partOn(ch);
    if (!p) return 0;
    if (level == Level::Outer) return partFrame(p);
    const eng::Clip* target = p;
    if (!nested.empty()) {
        // A design counts only under its own outer frame: while the part shows 2, a row for outer
        // 3 gets 0.
        if (partFrame(p) != outer) return 0;
        target = p->child(nested);
    }
    if (!target) return 0;
    if (level == Level::Design) return partFrame(target);
    // In the same way a colour counts only while its design is shown. The first colour child
    // speaks for the others, as pose() gives them one frame.
    if (partFrame(target) != design || colours.empty()) return 0;
    return partFrame(target->child(colours.front()));
}

}  // namespace wardrobe
