#include "wardrobe/widgets/buttons.h"

#include "stage/character.h"
#include "stage/stage.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

namespace {
void show(eng::Clip* c, int f) {
    if (c) c->gotoAndStop(f);
}
eng::Clip* sub(eng::Clip* c, const char* name) { return c ? c->child(name) : nullptr; }
eng::Clip* sub(eng::Clip* c, const std::string& name) { return c ? c->child(name) : nullptr; }
}  // namespace

void applyChoice(const eng::Clip& from, const Apply& a, int F, int c) {
    stage::Character* ch = stage::characterOf(from);
    if (!ch) return;
    eng::Clip* holder = ch;
    if (a.onStage) holder = stage::mainOf(from);
    // Each step addresses the children of the frame the step before it showed.
    eng::Clip* part = holder ? holder->child(a.part) : nullptr;
    using K = Apply::Kind;
    switch (a.kind) {
        case K::DesignColour:
            show(part, F);
            show(sub(part, "cv"), c);
            break;
        case K::TwoColour:
            show(part, F);
            show(sub(part, "cv1"), c);
            show(sub(part, "cv2"), c);
            break;
        case K::TwoParts: {
            show(part, F);
            show(sub(part, "cv"), c);
            eng::Clip* back = ch->child(a.part2);
            show(back, F);
            show(sub(back, "cv"), c);
            break;
        }
        case K::Nested: {
            show(part, a.outer);
            eng::Clip* n = sub(part, a.nested);
            show(n, F);
            show(sub(n, "cv"), c);
            ch->bodyset();
            break;
        }
        case K::NestedTwoColour: {
            show(part, a.outer);
            eng::Clip* n = sub(part, a.nested);
            show(n, F);
            show(sub(n, "cv1"), c);
            show(sub(n, "cv2"), c);
            ch->hcset();
            break;
        }
        case K::NestedDesign:
            show(part, a.outer);
            show(sub(part, a.nested), c);
            ch->hcset();
            break;
        case K::Style:
            show(part, c);
            ch->hcset();
            break;
        case K::Design: show(part, F); break;
        case K::HairColour:
            ch->hc = c;
            ch->hcset();
            break;
        case K::Skin:
            ch->body = c;
            ch->bodyset();
            break;
    }
}

// ---- free ---------------------------------------------------------------------------

FreeButton::FreeButton(Apply apply, int nbv, int numv) : nb(nbv), num(numv), apply_(std::move(apply)) {
    expose("nb", &nb);
    expose("num", &num);
}

void FreeButton::release() {
    beginChoice();
    applyChoice(*this, apply_, nb, num);
    endChoice(num);
}

// ---- lockable -------------------------------------------------------------------------

LockableButton::LockableButton(Apply apply, int nbv, int numv, Unlock unlock)
    : FreeButton(std::move(apply), nbv, numv), unlock_(std::move(unlock)) {
    expose("appid", &appid);
    expose("unit", &unit);
    exposeOp("setUp", [this] { setUp(); });
}

void LockableButton::setConstants() {
    appid = stage::appIdOf(*this);
    so = stage::openStore(*this);
    watchFlag(so, unlock_.key);
    unit = false;
}

void LockableButton::setUp() {
    static const eng::Name moveMc("moveMc");
    poseIcon();
    unit = watchedFlag(so);
    if (unit) show(child(moveMc), 2);
}

void LockableButton::release() {
    if (unit) {
        FreeButton::release();
        return;
    }
    // locked: the pending request, then the opener; the row keeps its mark
    stage::clickSound(*this);
    onflag = false;
    if (stage::Root* root = stage::rootOf(*this)) {
        // a design locked as a whole carries its design in num when it has no nb
        root->btSet = unlock_.wholeDesign ? (nb != 0 ? nb : num) : nb;
        if (!unlock_.wholeDesign) root->cvSet = num;
    }
    if (stage::MainClip* m = stage::mainOf(*this)) m->callOp(unlock_.opener);
    btEnd();
}

// ---- design tab -------------------------------------------------------------------------

std::string designTabClass(int n) { return "tab" + std::to_string(n); }

DesignTab::DesignTab(int tab) : tab_(tab) { expose("num", &num); }

void DesignTab::release() {
    beginChoice();
    eng::Clip* r = parent();
    auto* window = dynamic_cast<WindowBase*>(r ? r->parent() : nullptr);
    if (window) {
        window->btflag = num;
        window->add();
    }
    endChoice(num);
}

}  // namespace wardrobe
