// Escape as the phone's back action and the wheel stepping a strip, on the desktop.
#include "app/desktop_hooks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

bool scrollStripAt(eng::Runtime& rt, double x, double y, double tiles) {
    wardrobe::StripContainer* strip = stripUnder(rt, x, y);
    if (!strip) return false;
    // a notch brings the next button to where the pointer is
    strip->scrollBy(tiles * tileOf(*strip->row()));
    return true;
}

double tileOf(const eng::Clip& row) {
    // the nearest two buttons: a row is evenly spaced
    double tile = 0;
    std::vector<double> xs;
    for (const auto& c : row.children()) {
        if (c->name().rfind("bt", 0) == 0) xs.push_back(c->x());
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double gap = xs[i] - xs[i - 1];
        if (gap >= 1 && (tile == 0 || gap < tile)) tile = gap;
    }
    return tile > 0 ? tile * std::fabs(row.scaleX()) : kTile;
}

}  // namespace app
