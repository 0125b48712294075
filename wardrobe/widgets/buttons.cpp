#include "wardrobe/widgets/buttons.h"

#include "engine/runtime.h"
#include "stage/stage.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

// ---- free ---------------------------------------------------------------------------

FreeButton::FreeButton(DressRef dress, Target target, int nbv, int numv, Icon icon)
    : nb(nbv), num(numv), dress_(std::move(dress)), target_(target), icon_(std::move(icon)) {
    // a button without a design of its own has no nb
    if (nb != 0) expose("nb", &nb);
    expose("num", &num);
    if (!icon_.empty()) exposeOp("setup", [this] { setup(); });
}

void FreeButton::afterSetup() {
    if (!icon_.empty()) setup();
}

void FreeButton::setup() { poseIcon(false); }

void FreeButton::poseIcon(bool withColour) {
    eng::Clip* look = btMc();
    eng::Clip* icon = look && !icon_.empty() ? look->child(icon_.clip) : nullptr;
    if (!icon || !dress_) return;
    // the icon is the design clip alone: its frame is the design, its colour children the colour
    dress_->inner().pose(*icon, {0, nb, withColour ? num : 0});
}

void FreeButton::release() {
    beginChoice();
    if (dress_) dress_->apply(*this, target_);
    endChoice(num);
}

// ---- lockable -------------------------------------------------------------------------

LockableButton::LockableButton(DressRef dress, Target target, int nbv, int numv, Lock lock, Icon icon)
    : FreeButton(std::move(dress), target, nbv, numv, std::move(icon)), lock_(std::move(lock)) {
    expose("appid", &appid);
    expose("unit", &unit);
    exposeOp("setUp", [this] { setUp(); });
}

void LockableButton::setConstants() {
    appid = stage::appIdOf(*this);
    so = stage::openStore(*this);
    unit = false;
}

void LockableButton::setUp() {
    poseIcon(true);
    unit = so && so->get(lock_.key);
    if (unit) {
        if (eng::Clip* m = child("moveMc")) m->gotoAndStop(2);
    }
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
        root->btSet = lock_.wholeDesign ? (nb != 0 ? nb : num) : nb;
        if (!lock_.wholeDesign) root->cvSet = num;
    }
    if (stage::MainClip* m = stage::mainOf(*this)) m->callOp(lock_.opener);
    btEnd();
}

// ---- design tab -------------------------------------------------------------------------

std::string designTabClass(int n) {
    // the tabs carry the names the art library gives them, where it gives one
    switch (n) {
        case 2: return "シンボル13508_7173";
        case 3: return "シンボル10256_1626";
        case 4: return "シンボル10258_1628";
        case 5: return "シンボル10260_1630";
        case 6: return "シンボル10262_1632";
        case 7: return "シンボル10264_1634";
        case 8: return "シンボル10266_1636";
        case 9: return "シンボル10000_2786";
        case 10: return "シンボル10002_2788";
        case 11: return "シンボル10004_2790";
        case 14: return "シンボル10010_2796";
        case 18: return "シンボル10018_2804";
        case 21: return "シンボル10292_1662";
        default: return "tab" + std::to_string(n);
    }
}

void registerDesignTab(eng::Library& lib, int n) {
    if (!lib.hasBehaviour(designTabClass(n))) {
        lib.setBehaviour(designTabClass(n), [n] { return std::make_shared<DesignTab>(n); });
    }
}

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
