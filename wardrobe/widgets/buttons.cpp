#include "wardrobe/widgets/buttons.h"

#include <iterator>

#include "engine/library.h"
#include "stage/stage.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

// ---- free ---------------------------------------------------------------------------

FreeButton::FreeButton(DressRef dress, Target target, int nbv, int numv, Icon icon, ButtonKind kind)
    : nb(nbv), num(numv), dress_(std::move(dress)), target_(target), icon_(std::move(icon)), kind_(kind) {
    if (dress_ && (!icon_.clip.empty() || icon_.colours)) iconDress_ = dress_->inner();
    if (kind_.fields.nb) expose("nb", &nb);
    if (kind_.fields.num) expose("num", &num);
    if (!icon_.empty()) exposeOp("setup", [this] { setup(); });
}

void FreeButton::afterSetup() {
    if (!icon_.empty()) setup();
}

void FreeButton::setup() { poseIcon(false); }

void FreeButton::poseIcon(bool withColour) {
    if (!dress_ || (icon_.clip.empty() && !icon_.colours)) return;
    eng::Clip* look = btMc();
    if (!look) return;
    if (icon_.colours) {
        // the look's own colour children, in the button's colour; the look keeps its frame
        iconDress_.pose(*look, {0, 0, num});
        return;
    }
    // the icon is the design clip alone: its frame is the design, its colour children the colour
    if (eng::Clip* icon = look->child(icon_.clip)) iconDress_.pose(*icon, {0, nb, withColour ? num : 0});
}

void FreeButton::release() {
    beginChoice();
    if (dress_) dress_->apply(*this, target_);
    endChoice(num);
}

// ---- lockable -------------------------------------------------------------------------

LockableButton::LockableButton(DressRef dress, Target target, int nbv, int numv, Lock lock, Icon icon, ButtonKind kind)
    : FreeButton(std::move(dress), target, nbv, numv, std::move(icon), kind), lock_(std::move(lock)) {
    expose("appid", &appid);
    expose("unit", &unit);
    exposeOp("setUp", [this] { setUp(); });
}

void LockableButton::setConstants() {
    appid = stage::appIdOf(*this);
    so = stage::openStore(*this);
    watchFlag(so, lock_.key);
    unit = false;
}

void LockableButton::afterSetup() {
    // the colour shows from the start; a design icon waits for the first read of the flag
    if (coloursOnLook()) setup();
}

void LockableButton::setUp() {
    static const eng::Name moveMc("moveMc");
    poseIcon(true);
    unit = watchedFlag(so);
    // both ways: another writer may have stored the key as false again
    if (eng::Clip* m = child(moveMc)) m->gotoAndStop(unit ? 2 : 1);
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
        // a design locked as a whole asks with its value (its slot), a colour with its design
        root->btSet = lock_.wholeDesign ? num : nb;
        if (!lock_.wholeDesign) root->cvSet = num;
    }
    if (stage::MainClip* m = stage::mainOf(*this)) m->callOp(lock_.opener);
    btEnd();
}

// ---- design tab -------------------------------------------------------------------------

std::string designTabClass(int n) {
    // the design tabs carry the names the art library gives them
    static const char* const given[] = {
        "シンボル13508_7173", "シンボル10256_1626", "シンボル10258_1628", "シンボル10260_1630", "シンボル10262_1632",
        "シンボル10264_1634", "シンボル10266_1636", "シンボル10000_2786", "シンボル10002_2788", "シンボル10004_2790",
        "シンボル10006_2792", "シンボル10008_2794", "シンボル10010_2796", "シンボル10012_2798", "シンボル10014_2800",
        "シンボル10016_2802", "シンボル10018_2804", "シンボル10020_2806", "シンボル10022_2808", "シンボル10292_1662",
    };
    constexpr int first = 2, last = first + static_cast<int>(std::size(given)) - 1;  // tabs 2 to 21
    if (n >= first && n <= last) return given[n - first];
    return "tab" + std::to_string(n);
}

void registerDesignTab(eng::Library& lib, int n) {
    if (!lib.hasBehaviour(designTabClass(n))) {
        lib.setBehaviour(designTabClass(n), [n] { return std::make_shared<DesignTab>(n); });
    }
}

std::string designTabThumbClass(const std::string& rowClass, int n) {
    return std::string(rowClass).append(".thumb").append(std::to_string(n));
}

DesignTab::DesignTab(int tab) : tab_(tab) { expose("num", &num); }

void DesignTab::afterSetup() {
    eng::Clip* look = btMc();
    eng::Clip* row = parent();
    if (!look || !row || look->child("thumb")) return;
    const std::string cls = designTabThumbClass(row->className(), tab_);
    if (!rt().library().has(cls)) return;
    eng::ClipPtr thumb = rt().create(cls);
    thumb->setName("thumb");
    thumb->setTouchable(false);
    look->addChild(thumb);
}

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
