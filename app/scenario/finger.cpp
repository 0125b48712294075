// The scenario runner's finger: taps, presses and swipes landing as real touches would.
#include "app/scenario/finger.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game_setup.h"
#include "stage/selection_button.h"
#include "stage/stage.h"

namespace scn {

using eng::Clip;

namespace {

std::string numText(double d) { return eng::valueText(eng::Value{d}); }

Clip* findClass(Clip* c, const std::string& cls) {
    if (c->className() == cls) return c;
    for (const auto& ch : c->children()) {
        if (Clip* f = findClass(ch.get(), cls)) return f;
    }
    return nullptr;
}

// Whether `a` is painted above `b`.
bool above(const Clip* a, const Clip* b) {
    std::vector<const Clip*> pa, pb;
    for (const Clip* p = a; p; p = p->parent()) pa.insert(pa.begin(), p);
    for (const Clip* p = b; p; p = p->parent()) pb.insert(pb.begin(), p);
    std::size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pa.size()) return false;  // a holds b
    if (i == pb.size()) return true;   // b holds a: a is drawn over b's own drawing
    const Clip* parent = pa[i - 1];
    return parent->indexOf(pa[i]) > parent->indexOf(pb[i]);
}

}  // namespace

bool Finger::shown(const Clip* c) {
    for (const Clip* p = c; p; p = p->parent()) {
        if (!p->visible()) return false;
    }
    return c->onStage();
}

bool Finger::touchable(const Clip* c) {
    if (!c->mouseEnabled()) return false;
    for (const Clip* p = c->parent(); p; p = p->parent()) {
        if (!p->mouseChildren()) return false;
    }
    return true;
}

std::string Finger::pathOf(const Clip* c) {
    std::string out;
    for (const Clip* p = c; p && p->parent(); p = p->parent()) {
        std::string step = p->name().empty() ? "[" + p->className() + "]" : p->name();
        out = out.empty() ? step : step + "." + out;
    }
    return out.empty() ? "root" : out;
}

// What takes a touch at (x, y) over c: the topmost clip that takes touches
// there when it lies above c and is not c or inside it; else nullptr.
Clip* Finger::coverOf(Clip* c, double x, double y) const {
    Clip* t = rt_.hitTarget(x, y);
    if (!t || c->contains(t) || !above(t, c)) return nullptr;
    return t;
}

std::string Finger::coverText(Clip* t, double x, double y) {
    return t->className() + " (" + pathOf(t) + ") at " + numText(x) + "," + numText(y);
}

bool Finger::tappable(Clip* c) const {
    if (!c || !shown(c) || !touchable(c)) return false;
    eng::Rect b = c->bounds();
    Clip* t = rt_.hitTarget(b.cx(), b.cy());
    return t && c->contains(t);
}

void Finger::needUp() const {
    if (rt_.pointerIsDown()) throw FingerError("the finger is down already (release it first)");
}

// A tap lands at the centre of the clip's bounds, on whatever takes touches
// there; only another clip above it that takes touches stops it.
void Finger::tap(Clip* c, const std::string& path) {
    needUp();
    if (!shown(c)) throw FingerError(path + " is hidden");
    eng::Rect b = c->bounds();
    if (b.empty()) throw FingerError(path + " has nothing to tap: its bounds are empty");
    double x = b.cx(), y = b.cy();
    if (Clip* t = coverOf(c, x, y)) throw FingerError(path + " is covered by " + coverText(t, x, y));
    rt_.pointerDown(x, y);
    rt_.drain();
    rt_.pointerUp(x, y);
}

void Finger::openWindow(const std::string& windowClass) {
    const stage::WindowDef* def = nullptr;
    for (const auto& w : game::catalog().windows) {
        if (w.windowClass == windowClass) def = &w;
    }
    if (!def || !rt_.library().hasBehaviour(windowClass)) {
        throw FingerError("no category has the window " + windowClass);
    }
    Clip* menu = findClass(&root_, "catMenu");
    Clip* tab = menu ? menu->child("bt" + std::to_string(def->tab)) : nullptr;
    if (!tab) throw FingerError("the category menu has no tab for " + windowClass);
    auto* t = dynamic_cast<stage::SelectionButton*>(tab);
    this->tap(t && t->btMc() ? t->btMc() : tab, "menu.bt" + std::to_string(def->tab));
}

// ---- reveal and conceal ------------------------------------------------------------------

wardrobe::StripContainer* Finger::stripOf(Clip* c) {
    for (Clip* p = c->parent(); p; p = p->parent()) {
        auto* s = dynamic_cast<wardrobe::StripContainer*>(p);
        if (s && s->row() && s->row()->contains(c)) return s;
    }
    return nullptr;
}

std::pair<eng::Rect, eng::Rect> Finger::masks() const {
    eng::Clip* area = stage::windowAreaOf(root_);
    eng::Clip* l = area ? area->child("leftMc") : nullptr;
    eng::Clip* r = area ? area->child("rightMc") : nullptr;
    return {l ? l->bounds() : eng::Rect{}, r ? r->bounds() : eng::Rect{}};
}

bool Finger::underMask(const eng::Rect& b) const {
    auto [l, r] = masks();
    return b.intersects(l) || b.intersects(r);
}

void Finger::settle(wardrobe::StripContainer* s) {
    for (int i = 0; i < 2000; ++i) {
        Clip* row = s->row();
        if (!row) return;
        double x0 = row->x();
        rt_.advanceFrames(1);
        rt_.drain();
        if (std::fabs(row->x() - x0) < 0.01) return;
    }
}

// One held drag of the row by about dx pixels, the way a finger does it.
// `blocked` gets what took the finger's moves instead of the row, where
// something did (the row then follows no further).
void Finger::stroke(wardrobe::StripContainer* s, double dx, std::string& blocked) {
    Clip* row = s->row();
    auto travel = static_cast<long>(std::lround(std::fabs(dx)));
    if (travel == 0) return;
    int sign = dx < 0 ? -1 : 1;
    needUp();
    double y = row->bounds().cy();
    // press where the finger reaches the row, on the side it moves away from
    long start = -1;
    std::string cover;  // what the finger meets first where it does not
    for (long k = 0; k <= 54; ++k) {
        long x = sign < 0 ? 590 - k * 10 : 50 + k * 10;
        Clip* t = rt_.hitTarget(static_cast<double>(x), y);
        if (t && row->contains(t)) {
            start = x;
            break;
        }
        if (t && cover.empty()) cover = coverText(t, static_cast<double>(x), y);
    }
    if (start < 0) {
        throw FingerError("no place on the strip to press: " +
                          (cover.empty() ? std::string("nothing takes touches along it") : "it is covered by " + cover));
    }
    long room = sign < 0 ? start - 50 : 590 - start;
    travel = std::min(travel, std::max(room, 11L));
    std::vector<long> steps;
    if (travel <= 10) {
        // every step must end the press under the finger: out and back
        steps = {-sign * 20L, sign * (travel + 20)};
    } else {
        long count = (travel + 19) / 20;
        for (long i = 0; i < count; ++i) steps.push_back(sign * (travel / count + (i < travel % count ? 1 : 0)));
    }
    double x = static_cast<double>(start);
    rt_.pointerDown(x, y);
    rt_.drain();
    for (long st : steps) {
        x += static_cast<double>(st);
        Clip* t = rt_.hitTarget(x, y);
        if (t && !row->contains(t) && blocked.empty()) blocked = coverText(t, x, y);
        rt_.pointerMove(x, y);
        rt_.drain();
    }
    rt_.advanceMs(300);  // held past a glide
    rt_.pointerUp(x, y);
    rt_.drain();
}

void Finger::scroll(Clip* target, const std::string& path, bool reveal) {
    wardrobe::StripContainer* s = stripOf(target);
    if (s) settle(s);
    // revealed: between the two masks, where a finger can reach it
    auto between = [&](const eng::Rect& b) {
        auto [l, r] = masks();
        return !underMask(b) && (l.empty() || b.x >= l.right() - 0.5) && (r.empty() || b.right() <= r.x + 0.5);
    };
    auto done = [&] { return reveal ? between(target->bounds()) : underMask(target->bounds()); };
    if (done()) return;
    if (!s) throw FingerError(path + " is in no swipe strip");
    auto [l, r] = masks();
    std::string blocked;  // what took the moves of a drag instead of the row
    for (int attempt = 0; attempt < 20 && !done(); ++attempt) {
        Clip* row = s->row();
        eng::Rect b = target->bounds();
        double goal = reveal ? (l.right() + r.x) / 2 : (b.cx() < (l.right() + r.x) / 2 ? l.cx() : r.cx());
        double want = std::clamp(row->x() + goal - b.cx(), static_cast<double>(s->bottm), static_cast<double>(s->top));
        if (!reveal) {
            eng::Rect moved = b;
            moved.x += want - row->x();
            if (!underMask(moved)) {
                // the other mask may be reachable
                double other = goal == l.cx() ? r.cx() : l.cx();
                want = std::clamp(row->x() + other - b.cx(), static_cast<double>(s->bottm), static_cast<double>(s->top));
                moved = b;
                moved.x += want - row->x();
                if (!underMask(moved)) throw FingerError(path + " cannot be put under a window mask");
            }
        }
        if (std::fabs(want - row->x()) < 1) break;
        const double before = row->x();
        stroke(s, want - row->x(), blocked);
        settle(s);
        // a drag the row did not follow: the next ones would fare no better
        if (!blocked.empty() && s->row() && std::fabs(s->row()->x() - before) < 1) break;
    }
    if (!done()) {
        std::string why = path + (reveal ? " cannot be revealed" : " cannot be concealed");
        if (!blocked.empty()) why += ": the strip takes no drags: the finger's moves go to " + blocked;
        throw FingerError(why);
    }
    rt_.advanceFrames(1);
}

}  // namespace scn
