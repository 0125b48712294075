// An in-process run of the whole game for the widget tests, built as the
// scenario runner builds one: the real stage, widgets and eye category on the
// scriptable services, a clock the test advances, and a finger that presses,
// moves and lifts at stage points or at the centre of a clip.
//
// Three services are wrapped so a test can see what a run does to them: the
// store counts its reads and writes per key, the sound calls a hook at every effect before
// it is counted, and the rewarded video reports each change of its listeners.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "stage/character.h"
#include "stage/stage.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/row.h"
#include "wardrobe/widgets/window.h"

namespace widget_test {

// The in-memory fake store, counting every read and write of a key through any handle.
class CountingStore : public eng::StoreService {
public:
    std::shared_ptr<eng::StoreHandle> open(std::string_view name) override {
        return std::make_shared<Handle>(*this, inner.open(name));
    }
    int reads(std::string_view key) const {
        auto it = readsByKey.find(key);
        return it == readsByKey.end() ? 0 : it->second;
    }
    int writes(std::string_view key) const {
        auto it = writesByKey.find(key);
        return it == writesByKey.end() ? 0 : it->second;
    }
    eng::FakeStore inner;
    std::map<std::string, int, std::less<>> readsByKey;
    std::map<std::string, int, std::less<>> writesByKey;

private:
    class Handle : public eng::StoreHandle {
    public:
        Handle(CountingStore& owner, std::shared_ptr<eng::StoreHandle> h) : owner_(owner), h_(std::move(h)) {}
        bool get(std::string_view key) const override {
            ++owner_.readsByKey[std::string(key)];
            return h_->get(key);
        }
        bool has(std::string_view key) const override { return h_->has(key); }
        void set(std::string_view key, bool value) override {
            ++owner_.writesByKey[std::string(key)];
            h_->set(key, value);
        }
        bool flush() override { return h_->flush(); }

    private:
        CountingStore& owner_;
        std::shared_ptr<eng::StoreHandle> h_;
    };
};

class HookedSound : public eng::FakeSoundService {
public:
    std::function<void(std::string_view)> onEffect;
    void playEffect(std::string_view name) override {
        if (onEffect) onEffect(name);
        FakeSoundService::playEffect(name);
    }
};

class WatchedRewarded : public eng::FakeRewarded {
public:
    using FakeRewarded::FakeRewarded;
    std::function<void(eng::Ev)> onListeners;

protected:
    void listenersChanged(eng::Ev ev) override {
        if (onListeners) onListeners(ev);
    }
};

class WatchedAds : public eng::FakeAdService {
public:
    std::shared_ptr<eng::RewardedVideoAd> createRewarded() override {
        auto a = std::make_shared<WatchedRewarded>(*this);
        rewardeds.push_back(a);
        video = a;
        return a;
    }
    std::shared_ptr<WatchedRewarded> video;  // the stage's one rewarded video
};

class WidgetRun {
public:
    eng::FakeServices fakes;
    CountingStore store;
    HookedSound sound;
    WatchedAds ads;
    stage::GameSettings settings = stage::GameSettings::fromBuild();
    std::unique_ptr<eng::Runtime> rt;
    std::shared_ptr<stage::Root> root;

    // moreClasses runs once the game's classes are registered, before the stage
    // is built: a test may replace a class's behaviour there. countReads false:
    // the run stands on the fake store itself, with the write counts that let
    // buttons keep the flags they read.
    explicit WidgetRun(const std::function<void(eng::Library&)>& moreClasses = {}, bool countReads = true) {
        eng::Services s = fakes.services();
        s.store = countReads ? static_cast<eng::StoreService*>(&store) : &store.inner;
        s.sound = &sound;
        s.ads = &ads;
        rt = std::make_unique<eng::Runtime>(s, 30.0);
        rt->setEpochBase(1767225600000);
        fakes.bind(rt.get());
        sound.bind(rt.get());
        ads.bind(rt.get());
        fakes.app.appId = settings.appId;
        game::registerClasses(rt->library());
        if (moreClasses) moreClasses(rt->library());
        root = game::createStage(*rt, &settings);
        rt->setRoot(root);
        rt->drain();
    }
    WidgetRun(const WidgetRun&) = delete;
    WidgetRun& operator=(const WidgetRun&) = delete;
    ~WidgetRun() {
        rt->clearRoot();
        root.reset();
        rt.reset();
    }

    // ---- the stage
    stage::MainClip* main() const { return root->mainClip(); }
    stage::Character* character() const { return stage::characterOf(*root); }
    eng::Clip* meMc() const { return character()->child("meMc"); }
    stage::PartClip* eyePart() const { return dynamic_cast<stage::PartClip*>(meMc()); }
    stage::PartClip* eyeColour() const { return dynamic_cast<stage::PartClip*>(meMc()->child("cv")); }
    eng::Clip* area() const { return stage::windowAreaOf(*root); }
    eng::Clip* dialog() const { return main()->dialog(); }
    std::map<std::string, bool, std::less<>>& content() { return store.inner.content(fakes.app.appId); }

    // Puts the eyes in design d, colour c, as a release would.
    void wear(int d, int c) {
        meMc()->gotoAndStop(d);
        meMc()->child("cv")->gotoAndStop(c);
    }

    // The eye window, shown as the category menu shows it.
    wardrobe::OneLevelWindow* openEyes() {
        return dynamic_cast<wardrobe::OneLevelWindow*>(main()->showWindow("meWin"));
    }
    wardrobe::OneLevelWindow* eyes() const {
        eng::Value v;
        if (!area()->getField("mc", v)) return nullptr;
        auto* c = std::get_if<eng::Clip*>(&v);
        return c ? dynamic_cast<wardrobe::OneLevelWindow*>(*c) : nullptr;
    }
    // The colour panel of eye design d, opened as its tab opens it.
    wardrobe::ColourPanel* openPanel(int d) {
        wardrobe::OneLevelWindow* w = eyes() ? eyes() : openEyes();
        w->btflag = d;
        w->add();
        return panel();
    }
    wardrobe::ColourPanel* panel() const {
        wardrobe::OneLevelWindow* w = eyes();
        return w ? dynamic_cast<wardrobe::ColourPanel*>(w->mc.get()) : nullptr;
    }
    static wardrobe::ButtonRow* rowOf(const eng::Clip* strip) {
        return dynamic_cast<wardrobe::ButtonRow*>(strip ? strip->child("swMc") : nullptr);
    }
    wardrobe::ButtonRow* row() const { return rowOf(panel()); }
    stage::SelectionButton* slot(int k) const { return row() ? row()->slot(k) : nullptr; }
    wardrobe::FreeButton* colour(int k) const { return dynamic_cast<wardrobe::FreeButton*>(slot(k)); }
    wardrobe::LockableButton* lockable(int k) const { return dynamic_cast<wardrobe::LockableButton*>(slot(k)); }
    wardrobe::DesignTab* tab(int k) const {
        wardrobe::ButtonRow* r = rowOf(eyes());
        return r ? dynamic_cast<wardrobe::DesignTab*>(r->slot(k)) : nullptr;
    }
    static int look(const stage::SelectionButton* b) { return b->btMc()->currentFrame(); }
    // How many clips of that class are in the tree below c.
    static std::size_t count(const eng::Clip* c, std::string_view cls) {
        std::size_t n = c->className() == cls ? 1 : 0;
        for (const auto& ch : c->children()) n += count(ch.get(), cls);
        return n;
    }

    // ---- the finger
    static double cx(const eng::Clip* c) { return c->bounds().cx(); }
    static double cy(const eng::Clip* c) { return c->bounds().cy(); }
    // Whether a finger at the clip's centre would reach it (or a clip inside it).
    bool reaches(const eng::Clip* c) const {
        eng::Clip* t = rt->hitTarget(cx(c), cy(c));
        return t && c->contains(t);
    }
    void pressAt(double x, double y) {
        rt->pointerDown(x, y);
        rt->drain();
    }
    void press(const eng::Clip* c) { pressAt(cx(c), cy(c)); }
    void moveTo(double x, double y) {
        rt->pointerMove(x, y);
        rt->drain();
    }
    void moveBy(double dx) { moveTo(rt->pointerX() + dx, rt->pointerY()); }
    void releaseAt(double x, double y) {
        rt->pointerUp(x, y);
        rt->drain();
    }
    void release() { releaseAt(rt->pointerX(), rt->pointerY()); }
    void tap(const eng::Clip* c) {
        press(c);
        release();
    }

    // ---- the clock and the services
    void frames(int n) { rt->advanceFrames(n); }
    void ms(double t) { rt->advanceMs(t); }
    void drain() { rt->drain(); }
    int clicks() const {
        auto it = sound.effectsByName.find("ClickSE");
        return it == sound.effectsByName.end() ? 0 : it->second;
    }
    void videoReady() {
        ads.video->finishLoad(true);
        drain();
    }
    void videoSays(eng::Ev ev) {
        ads.video->notify(ev);
        drain();
    }

    // The player watches the rewarded video through the open dialog's watch
    // button: the video loads, a frame lets the button read it, the tap, then
    // the video is shown, rewards and is dismissed.
    void unlockWithVideo() {
        videoReady();
        frames(1);
        tap(dialog()->child("mMc")->child("moveBtn"));
        videoSays(eng::Ev::AdShown);
        videoSays(eng::Ev::AdReward);
        videoSays(eng::Ev::AdDismissed);
    }
    // The keys the store holds as true.
    std::set<std::string> storedTrue() {
        std::set<std::string> out;
        for (const auto& [k, v] : content()) {
            if (v) out.insert(k);
        }
        return out;
    }
};

}  // namespace widget_test
