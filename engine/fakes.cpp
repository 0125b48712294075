// The scriptable fakes of the services: what the game asked, answered as a test says.
#include "engine/fakes.h"

#include <cstddef>

#include "engine/raster.h"

namespace eng {

namespace {

// Drops the oldest records beyond kFakeHistory.
template <class T>
void keepNewest(std::vector<T>& v) {
    // With 40 records the first 8 go and the last 32 stay in order.
    if (v.size() > kFakeHistory) v.erase(v.begin(), v.end() - static_cast<std::ptrdiff_t>(kFakeHistory));
}

}  // namespace

// The queued closure holds `keep`, so a target owned by it lives until the notice has run. With a
// null `keep` the caller must make sure the target outlives the queue. Without a runtime or target
// the notice is dropped silently.
void postNotice(Runtime* rt, std::shared_ptr<EventTarget> keep, EventTarget* target, Ev ev, std::string text) {
    if (!rt || !target) return;
    rt->post([keep = std::move(keep), target, ev, text = std::move(text)]() {
        Event e;
        e.type = ev;
        e.text = text;
        target->dispatch(e);
    });
}

// ---- store ---------------------------------------------------------------------

class FakeStore::Handle : public StoreHandle {
public:
    // Handles opened under one name share the Store, so a value set through one is read by the
    // others. The service is held by reference and must outlive its handles.
    Handle(FakeStore& owner, std::shared_ptr<Store> s) : owner_(owner), s_(std::move(s)) {}
    bool get(std::string_view key) const override {
        auto it = s_->values.find(key);
        return it != s_->values.end() && it->second;
    }
    bool has(std::string_view key) const override { return s_->values.find(key) != s_->values.end(); }
    void set(std::string_view key, bool value) override {
        s_->values[std::string(key)] = value;
        s_->pending.insert(std::string(key));
        // Counts even when the value is unchanged.
        ++s_->writes;
    }
    // The address stays the same for the Store's lifetime, so a reader can keep it and compare the
    // number to learn whether cached values are stale.
    const std::uint64_t* writeCount() const override { return &s_->writes; }
    bool flush() override {
        ++owner_.flushes;
        // A failed flush is still counted, and its keys wait for the next one that succeeds.
        if (owner_.failFlush) return false;
        // Copies the value as it is now, not as it was when set: true, then false, then a flush
        // stores false, and durable() leaves that key out.
        for (const auto& k : s_->pending) s_->flushed[k] = s_->values[k];
        s_->pending.clear();
        return true;
    }

private:
    FakeStore& owner_;
    std::shared_ptr<Store> s_;
};

std::shared_ptr<StoreHandle> FakeStore::open(std::string_view name) {
    ++opens;
    auto& s = stores_[std::string(name)];
    if (!s) s = std::make_shared<Store>();
    return std::make_shared<Handle>(*this, s);
}

std::map<std::string, bool, std::less<>>& FakeStore::content(std::string_view name) {
    auto& s = stores_[std::string(name)];
    if (!s) s = std::make_shared<Store>();
    // Counted before the caller edits the map, so later edits through a kept reference go
    // unnoticed. Such edits are not marked pending either: flush() passes them by unless set()
    // names the key.
    ++s->writes;
    return s->values;
}

std::set<std::string, std::less<>> FakeStore::durable(std::string_view name) const {
    std::set<std::string, std::less<>> out;
    auto it = stores_.find(name);
    if (it == stores_.end()) return out;
    for (const auto& [k, v] : it->second->flushed) {
        if (v) out.insert(k);
    }
    return out;
}

// ---- sound ------------------------------------------------------------------------

namespace {
class FakeSoundFile : public Sound {
public:
    explicit FakeSoundFile(FakeSoundService& svc) : svc_(svc) {}
    std::shared_ptr<SoundChannel> play(double startMs) override {
        // A refused play is not counted in `plays`.
        if (svc_.noDevice) return nullptr;
        ++svc_.plays;
        auto ch = std::make_shared<FakeChannel>(svc_, startMs);
        // Channels nobody holds are dropped here, at the next play, so until then the readers of
        // the list must expect lock() to give null.
        std::erase_if(svc_.channels, [](const std::weak_ptr<FakeChannel>& w) { return w.expired(); });
        svc_.channels.push_back(ch);
        return ch;
    }

private:
    FakeSoundService& svc_;
};
}  // namespace

void FakeChannel::complete() {
    // A stopped channel sends no SoundComplete, and a second complete() sends nothing more.
    if (!playing_) return;
    playing_ = false;
    // the listener may drop its channel: keep this one alive through the notice
    postNotice(svc_.runtime(), shared_from_this(), this, Ev::SoundComplete);
}

std::shared_ptr<Sound> FakeSoundService::load(std::string_view file) {
    // Recorded before the missing-file check, so failed loads are listed too.
    loaded.emplace_back(file);
    keepNewest(loaded);
    if (missingFiles) return nullptr;
    return std::make_shared<FakeSoundFile>(*this);
}

void FakeSoundService::playEffect(std::string_view name) {
    ++effects;
    ++effectsByName[std::string(name)];
}

int FakeSoundService::playingChannels() const {
    int n = 0;
    for (const auto& w : channels) {
        if (auto c = w.lock(); c && c->playing()) ++n;
    }
    return n;
}

std::shared_ptr<FakeChannel> FakeSoundService::playingChannel() const {
    for (const auto& w : channels) {
        if (auto c = w.lock(); c && c->playing()) return c;
    }
    return nullptr;
}

// Newest first, and unlike playingChannel() it also returns a stopped channel, as long as someone
// holds it.
std::shared_ptr<FakeChannel> FakeSoundService::lastChannel() const {
    for (auto it = channels.rbegin(); it != channels.rend(); ++it) {
        if (auto c = it->lock()) return c;
    }
    return nullptr;
}

// ---- advertising -------------------------------------------------------------------

void FakeInterstitial::load(const AdRequest&) {
    ++loads;
    ++svc_.interLoads;
    loading = true;
}

void FakeInterstitial::show() {
    ++shows;
    ++svc_.interShows;
}

void FakeInterstitial::notify(Ev ev) {
    // The flags change at once, while listeners hear of it only when the queue runs. Events other
    // than these two leave the flags alone.
    if (ev == Ev::AdLoaded) {
        loaded = true;
        loading = false;
    } else if (ev == Ev::AdLoadFailed) {
        loaded = false;
        loading = false;
    }
    postNotice(svc_.runtime(), shared_from_this(), this, ev);
}

void FakeRewarded::load(std::string_view unit) {
    unitId = std::string(unit);
    ++loads;
    ++svc_.videoLoads;
    loading = true;
    ready = false;
}

void FakeRewarded::show() {
    ++shows;
    ++svc_.videoShows;
    // Showing uses the video up: isReady() stays false until another finishLoad(true).
    ready = false;
}

// Sets the flags and queues the matching event; notify() queues an event without touching them.
void FakeRewarded::finishLoad(bool ok) {
    loading = false;
    ready = ok;
    postNotice(svc_.runtime(), shared_from_this(), this, ok ? Ev::AdLoaded : Ev::AdLoadFailed);
}

void FakeRewarded::notify(Ev ev) { postNotice(svc_.runtime(), shared_from_this(), this, ev); }

std::shared_ptr<InterstitialAd> FakeAdService::createInterstitial() {
    auto a = std::make_shared<FakeInterstitial>(*this);
    interstitials.push_back(a);
    // An ad dropped from the list lives on while the game holds it.
    keepNewest(interstitials);
    return a;
}

std::shared_ptr<RewardedVideoAd> FakeAdService::createRewarded() {
    auto a = std::make_shared<FakeRewarded>(*this);
    rewardeds.push_back(a);
    keepNewest(rewardeds);
    return a;
}

// ---- web view ----------------------------------------------------------------------------

void FakeWebView::notify(Ev ev) { postNotice(svc_.runtime(), shared_from_this(), this, ev); }

void FakeWebView::navigate(const std::string& to) {
    Runtime* rt = svc_.runtime();
    if (!rt) return;
    auto self = shared_from_this();
    rt->post([self, to]() {
        Event e;
        e.type = Ev::WebLocationChanging;
        e.text = to;
        self->dispatch(e);
        // Read after the listeners have returned: one that cancels, or disposes of the view,
        // leaves `url` as it was.
        if (!e.defaultPrevented && !self->disposed) self->url = to;
    });
}

std::shared_ptr<WebView> FakeWebViewService::create() {
    auto v = std::make_shared<FakeWebView>(*this);
    views.push_back(v);
    // the oldest disposed ones go; a view still open stays, so openView() finds it
    for (auto it = views.begin(); views.size() > kFakeHistory && it != views.end();) {
        // erase() returns the next element, so the step forward is taken only when a view is kept.
        // With 33 views all open, nothing goes and the list stays at 33.
        it = (*it)->disposed ? views.erase(it) : it + 1;
    }
    return v;
}

std::shared_ptr<FakeWebView> FakeWebViewService::openView() const {
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (!(*it)->disposed) return *it;
    }
    return nullptr;
}

// ---- browser, share -----------------------------------------------------------------------------

void FakeBrowser::openURL(std::string_view url, std::string_view windowName) {
    ++count;
    urls.emplace_back(url);
    windows.emplace_back(windowName);
    // Both lists grow and shrink together, so the same index in `urls` and `windows` belongs to
    // one call.
    keepNewest(urls);
    keepNewest(windows);
}

void FakeShare::share(std::string_view t, const Bitmap& picture, std::string_view t2) {
    ++count;
    text = std::string(t);
    text2 = std::string(t2);
    width = picture.width;
    height = picture.height;
    opaque = true;
    for (std::uint32_t p : picture.pixels) {
        // The top byte is the alpha: 0xff102030 passes, 0x80102030 ends the scan. A picture
        // without pixels counts as opaque.
        if ((p >> 24) != 0xff) {
            opaque = false;
            break;
        }
    }
}

// Nothing keeps this object alive for the notice, so it must outlive the queued call.
void FakeShare::notify(Ev ev) { postNotice(rt_, nullptr, this, ev); }

}  // namespace eng
