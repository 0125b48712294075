// What the platform provides to the game, as interfaces. Desktop backends live in
// platform/, scriptable fakes in engine/fakes.h.
//
// A service never calls back inside the call that caused it: notifications are
// posted to the runtime's queue and delivered by the loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/geometry.h"

namespace eng {

class Clip;

// ---- key-value store ---------------------------------------------------------
// All handles opened under one name share one content: a value set through one
// handle reads back through every other at once. Reads never touch the disk.
class StoreHandle {
public:
    virtual ~StoreHandle() = default;
    virtual bool get(std::string_view key) const = 0;  // absent reads as false
    virtual bool has(std::string_view key) const = 0;
    virtual void set(std::string_view key, bool value) = 0;
    // Makes the changed keys durable. Keys of a failed flush stay pending and are
    // written by the next flush. Returns whether everything pending was written.
    virtual bool flush() = 0;
    // A count of the writes to this content through any handle of its name, for
    // caches of its values (StoreFlag); nullptr where the backend keeps none.
    virtual const std::uint64_t* writeCount() const { return nullptr; }
};

// One key's flag, read as often as one likes: it keeps the value it read and
// reads again through get() after any write to the store, so a key set through
// any handle is seen by the next read. Without a write count it reads every time.
class StoreFlag {
public:
    StoreFlag() = default;
    StoreFlag(std::shared_ptr<StoreHandle> store, std::string key)
        : handle_(store.get()), writes_(store ? store->writeCount() : nullptr), store_(std::move(store)),
          key_(std::move(key)) {}
    bool get() const { return writes_ && *writes_ == seen_ ? value_ : reread(); }
    const StoreHandle* store() const { return handle_; }
    const std::string& key() const { return key_; }

private:
    bool reread() const {
        value_ = store_ && store_->get(key_);
        if (writes_) seen_ = *writes_;
        return value_;
    }
    // what get() reads, first
    const StoreHandle* handle_ = nullptr;  // store_.get()
    const std::uint64_t* writes_ = nullptr;
    mutable std::uint64_t seen_ = 0;  // write counts start at 1
    mutable bool value_ = false;
    std::shared_ptr<StoreHandle> store_;
    std::string key_;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    virtual std::shared_ptr<StoreHandle> open(std::string_view name) = 0;
};

// ---- sound -------------------------------------------------------------------
class SoundChannel : public EventTarget {  // Ev::SoundComplete
public:
    virtual double position() const = 0;  // ms; where it stopped once stopped
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // nullptr where it cannot play (no device)
    virtual std::shared_ptr<SoundChannel> play(double startMs) = 0;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    // nullptr for a file that is missing or cannot be decoded
    virtual std::shared_ptr<Sound> load(std::string_view file) = 0;
    // a short library sound, one new instance per call
    virtual void playEffect(std::string_view name) = 0;
    virtual void setVolume(double v) = 0;  // global: music and effects, playing ones too
    virtual double volume() const = 0;
};

// ---- advertising ---------------------------------------------------------------
struct AdRequest {};

// Ev::AdLoaded, AdLoadFailed, AdShown, AdDismissed, AdFailedToShow
class InterstitialAd : public EventTarget {
public:
    virtual void setUnitId(std::string_view id) = 0;
    virtual void load(const AdRequest& req) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// Ev::AdLoaded, AdLoadFailed (of load()), AdShown, AdFailedToShow, AdReward, AdDismissed
class RewardedVideoAd : public EventTarget {
public:
    virtual void load(std::string_view unitId) = 0;
    virtual bool isLoading() const = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual bool supported() const = 0;
    virtual std::string implementationName() const = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial() = 0;
    virtual std::shared_ptr<RewardedVideoAd> createRewarded() = 0;
};

// ---- web view ------------------------------------------------------------------
// Ev::WebComplete, WebError, WebLocationChanging (Event::text, preventDefault())
class WebView : public EventTarget {
public:
    virtual void setViewport(const Rect& r) = 0;
    virtual void clearViewport() = 0;
    virtual void loadURL(std::string_view url) = 0;
    virtual void dispose() = 0;
};

class WebViewService {
public:
    virtual ~WebViewService() = default;
    virtual bool supported() const = 0;
    virtual std::shared_ptr<WebView> create() = 0;
};

// ---- system browser --------------------------------------------------------------
class BrowserService {
public:
    virtual ~BrowserService() = default;
    virtual void openURL(std::string_view url, std::string_view windowName) = 0;
};

// ---- bitmaps -----------------------------------------------------------------------
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major
};

// Draws a clip, at its own origin and natural size, into a bitmap.
class ClipDrawer {
public:
    virtual ~ClipDrawer() = default;
    virtual void draw(const Clip& clip, Bitmap& into) = 0;
};

// ---- share ---------------------------------------------------------------------------
// Ev::ShareComplete, ShareClosed, ShareCancelled, ShareFailed
class ShareService : public EventTarget {
public:
    virtual void initCore() = 0;
    virtual bool supported() const = 0;
    virtual void share(std::string_view text, const Bitmap& picture, std::string_view text2) = 0;
};

// ---- device and application ------------------------------------------------------------
class DeviceService {
public:
    virtual ~DeviceService() = default;
    virtual std::string language() const = 0;
    virtual std::string manufacturer() const = 0;
};

// Ev::Activate, Ev::Deactivate
class AppService : public EventTarget {
public:
    virtual std::string applicationId() const = 0;
};

// The services a run of the game stands on. Not owned.
struct Services {
    StoreService* store = nullptr;
    SoundService* sound = nullptr;
    AdService* ads = nullptr;
    WebViewService* web = nullptr;
    BrowserService* browser = nullptr;
    ShareService* share = nullptr;
    DeviceService* device = nullptr;
    AppService* app = nullptr;
    ClipDrawer* drawer = nullptr;
};

}  // namespace eng
