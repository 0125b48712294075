#include "app/desktop_hooks.h"

#include <string>

#include "engine/clip.h"
#include "wardrobe/widgets/strip.h"

namespace app {

namespace {

bool shownAll(const eng::Clip* c) {
    for (; c; c = c->parent()) {
        if (!c->visible() || !c->onStage()) return false;
    }
    return true;
}

// A close area: the clip every dialog and panel names so, and the close button
// of an advertisement card.
bool closeName(const std::string& n) { return n == "hitMc" || n == "close"; }

// The topmost close area under c that a touch can hit (drawn last first).
const eng::Clip* topClose(const eng::Clip& c, bool& sawCovered, eng::Runtime& rt) {
    for (std::size_t i = c.numChildren(); i-- > 0;) {
        if (const eng::Clip* f = topClose(*c.childAt(i), sawCovered, rt)) return f;
    }
    if (!closeName(c.name()) || !shownAll(&c)) return nullptr;
    const eng::Rect b = c.bounds();
    if (b.empty() || !c.hitTestPoint(b.cx(), b.cy())) return nullptr;
    const eng::Clip* hit = rt.hitTarget(b.cx(), b.cy());
    if (hit && c.contains(hit)) return &c;
    sawCovered = true;  // something lies over this layer
    return nullptr;
}

}  // namespace

bool closeTopLayer(eng::Runtime& rt) {
    eng::Clip* root = rt.root();
    if (!root || rt.pointerIsDown()) return root != nullptr;
    bool covered = false;
    const eng::Clip* close = topClose(*root, covered, rt);
    if (!close) return covered;
    const eng::Rect b = close->bounds();
    rt.pointerDown(b.cx(), b.cy());
    rt.pointerUp(b.cx(), b.cy());
    rt.drain();
    return true;
}

namespace {

// The strip whose row holds what a touch at that point reaches.
wardrobe::StripContainer* stripUnder(eng::Runtime& rt, double x, double y) {
    eng::Clip* hit = rt.hitTarget(x, y);
    for (eng::Clip* p = hit; p; p = p->parent()) {
        auto* strip = dynamic_cast<wardrobe::StripContainer*>(p);
        if (strip && strip->row() && strip->row()->contains(hit)) return strip;
    }
    return nullptr;
}

}  // namespace

bool stripAt(eng::Runtime& rt, double x, double y) { return stripUnder(rt, x, y) != nullptr; }

bool scrollStripAt(eng::Runtime& rt, double x, double y, double dx) {
    wardrobe::StripContainer* strip = stripUnder(rt, x, y);
    if (!strip) return false;
    strip->scrollBy(dx);
    return true;
}

}  // namespace app
