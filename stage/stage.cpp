// The stage: the root, the main clip, the window area and the opening of dialogs.
#include "stage/stage.h"

#include <build_settings.h>

#include "stage/character.h"
#include "stage/menu.h"
#include "stage/shell.h"

namespace stage {

using eng::Ev;
using eng::handler;

// Carries the stage's shared work: the build's settings, the lookups other clips use to reach it,
// and the main clip's control of dialogs, windows and advertisements. The lookups climb the parent
// chain to the root and descend by child name, giving null when a link is absent. The main clip
// does its wiring in its frame 1 script, which needs it to be attached under a configured root by
// then so the openers can be read from the catalog. Afterwards ad events, taps and exposed
// operations drive it, with rflag telling whether a rewarded video is ready.
GameSettings GameSettings::fromBuild() {
    GameSettings s;
    s.appId = build_settings::appId;
    s.webHost = build_settings::webHost;
    s.appStoreHost = build_settings::appStoreHost;
    s.appStoreId = build_settings::appStoreId;
    s.playHost = build_settings::playHost;
    s.packageId = build_settings::packageId;
    s.interstitialAndroid = build_settings::interstitialAndroid;
    s.interstitialIos = build_settings::interstitialIos;
    s.rewardedUnit = build_settings::rewardedUnit;
    return s;
}

// At most one name matches, so a single field changes; an unknown name leaves all of them
// untouched.
bool GameSettings::set(std::string_view name, const std::string& value) {
    std::string* f = nullptr;
    if (name == "appId") f = &appId;
    if (name == "webHost") f = &webHost;
    if (name == "appStoreHost") f = &appStoreHost;
    if (name == "appStoreId") f = &appStoreId;
    if (name == "playHost") f = &playHost;
    if (name == "packageId") f = &packageId;
    if (name == "interstitialAndroid") f = &interstitialAndroid;
    if (name == "interstitialIos") f = &interstitialIos;
    if (name == "rewardedUnit") f = &rewardedUnit;
    if (!f) return false;
    *f = value;
    return true;
}

// ---- helpers ---------------------------------------------------------------------------

Root* rootOf(const eng::Clip& c) {
    // A clip with no parent is its own top, so a detached clip gives null here unless it is itself
    // a Root.
    const eng::Clip* p = &c;
    while (p->parent()) p = p->parent();
    return dynamic_cast<Root*>(const_cast<eng::Clip*>(p));
}

MainClip* mainOf(const eng::Clip& c) {
    Root* r = rootOf(c);
    return r ? r->mainClip() : nullptr;
}

Character* characterOf(const eng::Clip& c) {
    MainClip* m = mainOf(c);
    return m ? dynamic_cast<Character*>(m->child("kyaraMc")) : nullptr;
}

eng::Clip* windowAreaOf(const eng::Clip& c) {
    MainClip* m = mainOf(c);
    return m ? m->child("winMc") : nullptr;
}

void clickSound(const eng::Clip& c) {
    if (eng::SoundService* s = c.rt().services().sound) s->playEffect("ClickSE");
}

std::string appIdOf(const eng::Clip& c) {
    eng::AppService* app = c.rt().services().app;
    return app ? app->applicationId() : std::string();
}

// Store data is opened under the application id, so clips that open it through here share one
// name. Without a store service the result is null.
std::shared_ptr<eng::StoreHandle> openStore(const eng::Clip& c) {
    eng::StoreService* s = c.rt().services().store;
    return s ? s->open(appIdOf(c)) : nullptr;
}

std::string deviceLanguage(const eng::Clip& c) {
    eng::DeviceService* d = c.rt().services().device;
    return d ? d->language() : std::string();
}

// Matches "iOS" anywhere in the manufacturer text, case included; without a device service the
// answer is false.
bool deviceIsIos(const eng::Clip& c) {
    eng::DeviceService* d = c.rt().services().device;
    return d && d->manufacturer().find("iOS") != std::string::npos;
}

// ---- root -------------------------------------------------------------------------------

Root::Root() {
    expose("btSet", &btSet, true);
    expose("cvSet", &cvSet, true);
}

MainClip* Root::mainClip() const { return dynamic_cast<MainClip*>(child("mainMc")); }

WindowArea::WindowArea() { expose("mc", &mc); }

// ---- main clip -------------------------------------------------------------------------------

MainClip::MainClip() {
    expose("rflag", &rflag, true);
    exposeOp("rewreq", [this] { rewreq(); });
    exposeOp("re2Set", [this] { re2Set(); });
    exposeOp("adStart", [this] { adStart(); });
}

MainClip::~MainClip() = default;

void MainClip::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    const Root* root = rootOf(*this);
    if (root) {
        for (const OpenerDef& o : root->catalog().openers) {
            // Copied so that the opener holds its own class name, not a reference into the catalog
            // entry.
            std::string dialog = o.dialog;
            exposeOp(o.opener, [this, dialog] { openDialog(dialog); });
        }
    }
    // The rewarded video holder: one advertisement object for the whole run.
    rflag = false;
    eng::AdService* ads = rt().services().ads;
    // Where ads are unsupported the pointer stays null, and the methods that use it check for
    // that.
    if (ads && ads->supported()) rewardedVideoAd = ads->createRewarded();
    if (rewardedVideoAd) {
        rewardedVideoAd->on(Ev::AdLoaded, handler<&MainClip::onVideoLoaded>(this));
        rewardedVideoAd->on(Ev::AdLoadFailed, handler<&MainClip::onVideoLoadFailed>(this));
        rewardedVideoAd->on(Ev::AdDismissed, handler<&MainClip::onVideoDismissed>(this));
    }
    // The timer and the ad listeners are in place before the first rewreq(), so the outcome of
    // that load is handled like any later one.
    retry_ = std::make_unique<eng::Timer>(rt(), 10000.0, 1, this);
    retry_->on(Ev::TimerTick, handler<&MainClip::onRetry>(this));
    rewreq();
    --rewreqCalls;  // the stage's own first load is not a call of rewreq()

    listenTap(child("setBtn"), handler<&MainClip::onSettingsButton>(this));
    listenTap(child("cmBtn"), handler<&MainClip::onAdButton>(this));
}

void MainClip::listenTap(eng::Clip* c, eng::Listener l) {
    if (c) c->on(Ev::TouchEnd, l);
}

void MainClip::rewreq() {
    // Counted ahead of the checks, so calls that start no load are counted too.
    ++rewreqCalls;
    if (!rewardedVideoAd) return;
    // a request while a load is under way, or a video is ready, changes nothing
    if (rewardedVideoAd->isLoading() || rewardedVideoAd->isReady()) return;
    const Root* root = rootOf(*this);
    rewardedVideoAd->load(root ? root->settings().rewardedUnit : std::string());
}

void MainClip::onVideoLoaded() { rflag = rewardedVideoAd && rewardedVideoAd->isReady(); }

void MainClip::onVideoLoadFailed() {
    rflag = false;
    // try again later, so one failed load does not end the videos for the run
    if (retry_) {
        retry_->reset();
        retry_->start();
    }
}

// Makes the same checks as rewreq() but leaves rewreqCalls alone, so automatic reloads don't show
// up as requests.
void MainClip::onRetry() {
    if (!rewardedVideoAd || rewardedVideoAd->isLoading() || rewardedVideoAd->isReady()) return;
    const Root* root = rootOf(*this);
    rewardedVideoAd->load(root ? root->settings().rewardedUnit : std::string());
}

void MainClip::onVideoDismissed() {
    // The holder keeps the videos coming even when no dialog hears the dismissal.
    rflag = false;
    onRetry();
}

void MainClip::openDialog(const std::string& dialogClass) {
    // The parent is tested as well as the pointer: a dialog already taken off this clip does not
    // block the next one.
    if (dialog_ && dialog_->parent() == this) return;
    // Checked before modalMc is added, so an unknown class cannot leave the stage covered with no
    // dialog to close.
    if (!rt().library().has(dialogClass)) return;
    // Nothing under an open dialog takes touches.
    modal_ = rt().create("modalMc");
    modal_->setName("modalMc");
    addChild(modal_);
    dialog_ = rt().create(dialogClass);
    dialog_->setName(dialogClass);
    addChild(dialog_);
}

// Can be called with nothing open; it then only raises the counter.
void MainClip::re2Set() {
    ++re2SetCalls;
    if (dialog_) removeChild(dialog_.get());
    if (modal_) removeChild(modal_.get());
    dialog_.reset();
    modal_.reset();
}

eng::Clip* MainClip::showWindow(const std::string& windowClass) {
    auto* area = dynamic_cast<WindowArea*>(child("winMc"));
    if (!area || !rt().library().has(windowClass)) return nullptr;
    // Compared before shownWindow_ is overwritten. Showing A, A, B gives true, false, true: the
    // window is rebuilt all three times, but the interstitial is asked for only twice.
    bool switched = windowClass != shownWindow_;
    // The old window goes before leftMc's index is read. With the window at 0 and leftMc at 1,
    // removal moves leftMc to 0, and the new window inserted at 0 pushes it back to 1, above the
    // window.
    if (area->mc) area->removeChild(area->mc.get());
    area->mc.reset();
    eng::ClipPtr w = rt().create(windowClass);
    w->setName(windowClass);
    w->setPos(0, 0);
    // below the masks
    std::size_t at = area->indexOf(area->child("leftMc"));
    area->mc = w;
    area->addChildAt(w, at);
    shownWindow_ = windowClass;
    if (switched) {
        adStart();
        if (eng::Clip* logo = child("logoMc")) logo->gotoAndStop(2);
    }
    return w.get();
}

void MainClip::adStart() {
    if (auto* ic = dynamic_cast<InterstitialController*>(child("m55_736"))) ic->adStart();
}

void MainClip::onSettingsButton() {
    if (eng::Clip* p = child("m37_1270")) p->gotoAndStop(2);
}

void MainClip::onAdButton() {
    eng::Clip* p = child("cmMc");
    if (!p) return;
    p->gotoAndStop(2);
    // the panel gives its placed close area no behaviour; the stage closes it there
    listenTap(p->child("hitMc"), handler<&MainClip::onAdClose>(this));
}

void MainClip::onAdClose() {
    if (auto* p = dynamic_cast<WebAdPanel*>(child("cmMc"))) p->cmend();
}

}  // namespace stage
