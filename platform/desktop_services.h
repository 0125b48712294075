// Desktop backends of the browser, share, device and advertising services.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"
#include "engine/services.h"
#include "platform/env_lookup.h"

namespace platform {

// Where a desktop service tells the player what happened: one line each (the
// game prints it and shows it over the stage). Nobody is told where it is empty.
using Report = std::function<void(const std::string& line)>;

// ---- system browser ------------------------------------------------------------
// Hands web addresses to the desktop's opener. Only http and https go out, so a
// page shown in the game cannot make it start local programs or open files.
class SystemBrowser : public eng::BrowserService {
public:
    // Starts argv[0] with those arguments; returns whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    SystemBrowser();  // launches with spawnTracked()
    explicit SystemBrowser(Launcher launch);
    ~SystemBrowser() override;
    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;

    // The window name means nothing to a desktop browser and is ignored. A link
    // that cannot be opened is reported, once the opener failed to start or ended
    // in failure.
    void openURL(std::string_view url, std::string_view windowName) override;
    void setLauncher(Launcher launch) { launch_ = std::move(launch); }
    void setReport(Report report) { report_ = std::move(report); }

    static bool allowedUrl(std::string_view url);

    // Starts a program without a shell, its standard streams on /dev/null.
    // Returns the child's pid, or -1 when it could not be started.
    static pid_t spawn(const std::vector<std::string>& argv);
    // spawn(), remembering the child so it is reaped later without blocking.
    bool spawnTracked(const std::vector<std::string>& argv);
    // Collects the children that have ended; never waits.
    void reap();
    const std::vector<pid_t>& children() const { return children_; }  // not yet reaped

private:
    Launcher launch_;
    Report report_;
    std::vector<pid_t> children_;
    std::vector<std::string> childUrls_;  // what children_[i] opens
};

// ---- share -------------------------------------------------------------------------
// "Sharing" on the desktop saves the picture and its text side by side in a
// folder, the user's pictures folder unless told otherwise. Existing files are
// never replaced. Ev::ShareComplete once both are written, Ev::ShareFailed otherwise.
class FolderShare : public eng::ShareService {
public:
    // An empty folder means picturesDir(). Without a runtime (bind() it
    // later) files are written but nobody is told.
    explicit FolderShare(eng::Runtime* rt = nullptr, std::string folder = {});
    void bind(eng::Runtime* rt) { rt_ = rt; }

    void initCore() override {}
    bool supported() const override { return true; }
    void share(std::string_view text, const eng::Bitmap& picture, std::string_view text2) override;

    void setFolder(std::string folder);  // empty: picturesDir()
    // Told where each share went (or that it failed).
    void setReport(Report report) { report_ = std::move(report); }
    const std::string& folder() const { return folder_; }
    // What the last successful share wrote (empty before any).
    const std::string& lastPicturePath() const { return lastPicture_; }
    const std::string& lastTextPath() const { return lastText_; }

private:
    bool write(std::string_view text, const eng::Bitmap& picture, std::string_view text2);
    void notify(eng::Ev ev);

    eng::Runtime* rt_;
    std::string folder_;
    std::string lastPicture_, lastText_;
    Report report_;
    // Posted notifications check it, so a share destroyed before the loop runs them is not touched.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- device ------------------------------------------------------------------------
// The language from the locale environment and the system's name as the maker.
class LocaleDevice : public eng::DeviceService {
public:
    // Empty overrides mean "from the system"; an empty lookup reads the process environment.
    explicit LocaleDevice(std::string languageOverride = {}, std::string manufacturerOverride = {},
                          EnvLookup env = {});

    std::string language() const override;
    std::string manufacturer() const override;

    void setLanguageOverride(std::string lang) { langOverride_ = std::move(lang); }
    void setManufacturerOverride(std::string maker) { makerOverride_ = std::move(maker); }
    void setEnv(EnvLookup env) { env_ = std::move(env); }

    // "ja_JP.UTF-8" -> "ja", "zh_TW" -> "zh-TW"; "C", "POSIX" and unreadable ones -> "en".
    static std::string languageFromLocale(std::string_view locale);

private:
    std::string langOverride_, makerOverride_;
    EnvLookup env_;
};

// ---- advertising ----------------------------------------------------------------------
// Advertising without a network: loads finish after a delay of the runtime's
// clock and a shown ad is a full-screen test card on top of the game, with a
// close button from the start. A rewarded one rewards when its countdown ends;
// closed before that, it is dismissed without a reward.
struct SimAdSettings {
    bool supported = true;
    std::string implementationName = "Android";
    double loadDelayMs = 1500;
    int rewardSeconds = 5;
    bool failLoads = false;
    bool failShows = false;
};

// Shared by both kinds of ad. The runtime must outlive the ads; an ad made
// without one never loads.
template <class Iface>
class SimAd : public Iface, public std::enable_shared_from_this<SimAd<Iface>> {
public:
    SimAd(eng::Runtime* rt, std::shared_ptr<const SimAdSettings> settings, bool rewarded);
    ~SimAd() override;

    // The card on screen, nullptr when none.
    eng::Clip* overlay() const;
    eng::Clip* closeButton() const;
    int secondsLeft() const { return secondsLeft_; }  // of the rewarded countdown
    // The ad leaves the screen as its close button would close it.
    void dismiss();

protected:
    void startLoad();
    void showAd();
    bool loaded_ = false;
    bool loading_ = false;

private:
    void onLoadTimer();
    void onCountdown();
    void onClosePress();
    void onCloseLeft();
    void onCloseTouch();
    void close();
    bool showing() const;
    void setCountdownText(const std::string& s);
    void notify(eng::Ev ev);

    eng::Runtime* rt_;
    std::shared_ptr<const SimAdSettings> settings_;
    bool rewarded_;
    bool rewardEarned_ = false;
    bool closePressed_ = false;  // the press under way began on the close button
    int secondsLeft_ = 0;
    std::unique_ptr<eng::Timer> loadTimer_;
    std::unique_ptr<eng::Timer> countdown_;
    std::weak_ptr<eng::Clip> overlay_;
};

extern template class SimAd<eng::InterstitialAd>;
extern template class SimAd<eng::RewardedVideoAd>;

class SimInterstitial final : public SimAd<eng::InterstitialAd> {
public:
    using SimAd::SimAd;
    void setUnitId(std::string_view id) override { unitId_ = std::string(id); }
    void load(const eng::AdRequest&) override { startLoad(); }
    bool isLoaded() const override { return loaded_; }
    void show() override { showAd(); }
    const std::string& unitId() const { return unitId_; }

private:
    std::string unitId_;
};

class SimRewarded final : public SimAd<eng::RewardedVideoAd> {
public:
    using SimAd::SimAd;
    void load(std::string_view unitId) override {
        unitId_ = std::string(unitId);
        startLoad();
    }
    bool isLoading() const override { return loading_; }
    bool isReady() const override { return loaded_; }
    void show() override { showAd(); }
    const std::string& unitId() const { return unitId_; }

private:
    std::string unitId_;
};

class SimulatedAds : public eng::AdService {
public:
    // Ads are made on the runtime bound at the time they are created.
    explicit SimulatedAds(eng::Runtime* rt = nullptr) : rt_(rt) {}
    void bind(eng::Runtime* rt) { rt_ = rt; }

    bool supported() const override { return settings_->supported; }
    std::string implementationName() const override { return settings_->implementationName; }
    std::shared_ptr<eng::InterstitialAd> createInterstitial() override;
    std::shared_ptr<eng::RewardedVideoAd> createRewarded() override;

    // Settings apply to every ad, made before or after, from its next load or show.
    void setSupported(bool v) { settings_->supported = v; }
    void setImplementationName(std::string name) { settings_->implementationName = std::move(name); }
    void setLoadDelayMs(double ms) { settings_->loadDelayMs = ms; }
    void setRewardSeconds(int s) { settings_->rewardSeconds = s; }
    void setFailLoads(bool v) { settings_->failLoads = v; }
    void setFailShows(bool v) { settings_->failShows = v; }
    const SimAdSettings& settings() const { return *settings_; }

private:
    eng::Runtime* rt_;
    std::shared_ptr<SimAdSettings> settings_ = std::make_shared<SimAdSettings>();
};

}  // namespace platform
