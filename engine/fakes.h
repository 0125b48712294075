// Scriptable fakes of every service, for tests and the scenario runner. Each
// records what the game asked of it; notifications are sent only when a test
// says so, and always through the runtime's queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/raster.h"
#include "engine/services.h"

namespace eng {

// What the fakes keep of each kind of record (ads and web views made, sounds
// loaded, addresses opened): the newest ones, so long runs stay small. Counts
// cover everything.
inline constexpr std::size_t kFakeHistory = 32;

// Posts a notification of `ev` on `target` to the runtime's queue.
void postNotice(Runtime* rt, std::shared_ptr<EventTarget> keep, EventTarget* target, Ev ev,
                std::string text = {});

// ---- store --------------------------------------------------------------------
class FakeStore : public StoreService {
public:
    std::shared_ptr<StoreHandle> open(std::string_view name) override;
    // the content behind every handle of that name, to change at will: each
    // call counts as a write (cached flags read again)
    std::map<std::string, bool, std::less<>>& content(std::string_view name);
    bool failFlush = false;  // every flush fails while set; keys stay pending
    int flushes = 0;
    int opens = 0;
    std::set<std::string, std::less<>> durable(std::string_view name) const;  // keys flushed true

private:
    struct Store {
        std::map<std::string, bool, std::less<>> values;
        std::set<std::string, std::less<>> pending;
        std::map<std::string, bool, std::less<>> flushed;
        std::uint64_t writes = 1;
    };
    class Handle;
    std::map<std::string, std::shared_ptr<Store>, std::less<>> stores_;
};

// ---- sound ----------------------------------------------------------------------
class FakeSoundService;

class FakeChannel : public SoundChannel, public std::enable_shared_from_this<FakeChannel> {
public:
    explicit FakeChannel(FakeSoundService& svc, double start) : svc_(svc), pos_(start) {}
    double position() const override { return pos_; }
    void stop() override { playing_ = false; }
    bool playing() const override { return playing_; }
    void setPosition(double ms) { pos_ = ms; }
    // the end of the file: the channel stops there and says so
    void complete();

private:
    FakeSoundService& svc_;
    double pos_;
    bool playing_ = true;
};

class FakeSoundService : public SoundService {
public:
    explicit FakeSoundService(Runtime* rt = nullptr) : rt_(rt) {}
    void bind(Runtime* rt) { rt_ = rt; }
    std::shared_ptr<Sound> load(std::string_view file) override;
    void playEffect(std::string_view name) override;
    void setVolume(double v) override { volume_ = v; }
    double volume() const override { return volume_; }

    bool missingFiles = false;  // every load fails
    bool noDevice = false;      // every play fails
    int effects = 0;
    std::map<std::string, int, std::less<>> effectsByName;
    std::vector<std::string> loaded;  // the newest kFakeHistory files asked for
    int plays = 0;
    std::vector<std::weak_ptr<FakeChannel>> channels;  // those someone still holds
    int playingChannels() const;
    std::shared_ptr<FakeChannel> playingChannel() const;  // the first playing one
    std::shared_ptr<FakeChannel> lastChannel() const;
    Runtime* runtime() const { return rt_; }

private:
    Runtime* rt_;
    double volume_ = 1.0;
};

// ---- advertising ---------------------------------------------------------------------
class FakeAdService;

class FakeInterstitial : public InterstitialAd, public std::enable_shared_from_this<FakeInterstitial> {
public:
    explicit FakeInterstitial(FakeAdService& s) : svc_(s) {}
    void setUnitId(std::string_view id) override { unitId = std::string(id); }
    void load(const AdRequest&) override;
    bool isLoaded() const override { return loaded; }
    void show() override;
    void notify(Ev ev);  // queue that notification

    std::string unitId;
    bool loaded = false;
    bool loading = false;
    int loads = 0;
    int shows = 0;

private:
    FakeAdService& svc_;
};

class FakeRewarded : public RewardedVideoAd, public std::enable_shared_from_this<FakeRewarded> {
public:
    explicit FakeRewarded(FakeAdService& s) : svc_(s) {}
    void load(std::string_view unitId) override;
    bool isLoading() const override { return loading; }
    bool isReady() const override { return ready; }
    void show() override;
    // the load under way completes (ready) or fails
    void finishLoad(bool ok);
    void notify(Ev ev);

    std::string unitId;
    bool loading = false;
    bool ready = false;
    int loads = 0;
    int shows = 0;

private:
    FakeAdService& svc_;
};

class FakeAdService : public AdService {
public:
    explicit FakeAdService(Runtime* rt = nullptr) : rt_(rt) {}
    void bind(Runtime* rt) { rt_ = rt; }
    bool supported() const override { return isSupported; }
    std::string implementationName() const override { return implName; }
    std::shared_ptr<InterstitialAd> createInterstitial() override;
    std::shared_ptr<RewardedVideoAd> createRewarded() override;

    bool isSupported = true;
    std::string implName = "Android";
    // the newest kFakeHistory created
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewardeds;
    int interLoads = 0, interShows = 0, videoLoads = 0, videoShows = 0;
    std::shared_ptr<FakeInterstitial> lastInterstitial() const {
        return interstitials.empty() ? nullptr : interstitials.back();
    }
    std::shared_ptr<FakeRewarded> lastRewarded() const { return rewardeds.empty() ? nullptr : rewardeds.back(); }
    Runtime* runtime() const { return rt_; }

private:
    Runtime* rt_;
};

// ---- web view ---------------------------------------------------------------------------------
class FakeWebViewService;

class FakeWebView : public WebView, public std::enable_shared_from_this<FakeWebView> {
public:
    explicit FakeWebView(FakeWebViewService& s) : svc_(s) {}
    void setViewport(const Rect& r) override {
        viewport = r;
        hasViewport = true;
    }
    void clearViewport() override { hasViewport = false; }
    void loadURL(std::string_view to) override {
        url = std::string(to);
        ++loadsAsked;
    }
    void dispose() override { disposed = true; }
    void notify(Ev ev);
    // The page asks to go to `url`: listeners may cancel it; otherwise the view follows.
    void navigate(const std::string& to);

    std::string url;
    Rect viewport;
    bool hasViewport = false;
    bool disposed = false;
    int loadsAsked = 0;

private:
    FakeWebViewService& svc_;
};

class FakeWebViewService : public WebViewService {
public:
    explicit FakeWebViewService(Runtime* rt = nullptr) : rt_(rt) {}
    void bind(Runtime* rt) { rt_ = rt; }
    bool supported() const override { return isSupported; }
    std::shared_ptr<WebView> create() override;
    bool isSupported = true;
    // created ones: the open ones and the newest disposed ones, up to kFakeHistory
    std::vector<std::shared_ptr<FakeWebView>> views;
    // the view on screen: created, not disposed
    std::shared_ptr<FakeWebView> openView() const;
    Runtime* runtime() const { return rt_; }

private:
    Runtime* rt_;
};

// ---- browser, share, device, application ----------------------------------------------------
class FakeBrowser : public BrowserService {
public:
    void openURL(std::string_view url, std::string_view windowName) override;
    int count = 0;                         // addresses opened
    std::vector<std::string> urls, windows;  // the newest kFakeHistory, oldest first
};

class FakeShare : public ShareService {
public:
    explicit FakeShare(Runtime* rt = nullptr) : rt_(rt) {}
    void bind(Runtime* rt) { rt_ = rt; }
    void initCore() override { ++inits; }
    bool supported() const override { return isSupported; }
    void share(std::string_view text, const Bitmap& picture, std::string_view text2) override;
    void notify(Ev ev);

    bool isSupported = true;
    int inits = 0;
    int count = 0;
    std::string text, text2;
    int width = 0, height = 0;
    bool opaque = false;

private:
    Runtime* rt_;
};

class FakeDevice : public DeviceService {
public:
    std::string language() const override { return lang; }
    std::string manufacturer() const override { return maker; }
    std::string lang = "en";
    std::string maker = "Linux";
};

class FakeApp : public AppService {
public:
    explicit FakeApp(Runtime* rt = nullptr) : rt_(rt) {}
    void bind(Runtime* rt) { rt_ = rt; }
    std::string applicationId() const override { return appId; }
    void activate() { postNotice(rt_, nullptr, this, Ev::Activate); }
    void deactivate() { postNotice(rt_, nullptr, this, Ev::Deactivate); }
    std::string appId = "app.dressup.test";

private:
    Runtime* rt_;
};

// Every fake, owned together; bind() once the runtime exists.
struct FakeServices {
    FakeStore store;
    FakeSoundService sound;
    FakeAdService ads;
    FakeWebViewService web;
    FakeBrowser browser;
    FakeShare share;
    FakeDevice device;
    FakeApp app;
    SoftwareDrawer drawer;

    Services services() {
        return Services{&store, &sound, &ads, &web, &browser, &share, &device, &app, &drawer};
    }
    void bind(Runtime* rt) {
        sound.bind(rt);
        ads.bind(rt);
        web.bind(rt);
        share.bind(rt);
        app.bind(rt);
    }
};

}  // namespace eng
