// The stage: the root with the pending unlock request and the music player, the
// main clip with the character, the window area and its masks, the category
// menu, the rewarded video holder, the unlock openers and the shell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/clip.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "stage/catalog.h"

namespace stage {

// Settings of the build, settable for one run (scenario `setting`).
struct GameSettings {
    std::string appId, webHost, appStoreHost, appStoreId, playHost, packageId;
    std::string interstitialAndroid, interstitialIos, rewardedUnit;
    static GameSettings fromBuild();
    // false for an unknown name
    bool set(std::string_view name, const std::string& value);
};

// Stage layout, in stage pixels (640 x 1138).
namespace layout {
inline constexpr double stageW = 640, stageH = 1138;
inline constexpr double winY = 690;        // the window area
inline constexpr double winH = 448;
inline constexpr double maskW = 40;        // each window mask
inline constexpr double rowY = 10;         // design rows inside a window
inline constexpr double rowH = 100;
inline constexpr double panelRowY = 120;   // colour rows of a panel, under the design row
inline constexpr double menuY = 236;       // the category menu inside the window area
// Eight tabs and their gaps fill the room between the masks: a tab as wide as
// fits keeps its longest one-word label clear of its sides in the smallest window.
inline constexpr double tabW = 68, tabH = 44, tabGap = 2, tabRowGap = 4;
inline constexpr int tabsPerRow = 8;
inline constexpr double kyaraX = 170, kyaraY = 60;
}  // namespace layout

class MainClip;
class Character;

class Root : public eng::Clip {
public:
    Root();
    std::int32_t btSet = 0;
    std::int32_t cvSet = 0;
    void configure(const GameSettings* s, const Catalog* c) {
        settings_ = s;
        catalog_ = c;
    }
    const GameSettings& settings() const { return *settings_; }
    const Catalog& catalog() const { return *catalog_; }
    MainClip* mainClip() const;

private:
    const GameSettings* settings_ = nullptr;
    const Catalog* catalog_ = nullptr;
};

// Helpers every element uses to reach the stage and the services.
Root* rootOf(const eng::Clip& c);
MainClip* mainOf(const eng::Clip& c);
Character* characterOf(const eng::Clip& c);
eng::Clip* windowAreaOf(const eng::Clip& c);
void clickSound(const eng::Clip& c);
std::string appIdOf(const eng::Clip& c);
std::shared_ptr<eng::StoreHandle> openStore(const eng::Clip& c);
std::string deviceLanguage(const eng::Clip& c);
bool deviceIsIos(const eng::Clip& c);

class MainClip : public eng::Clip {
public:
    MainClip();
    ~MainClip() override;

    // rewarded video holder
    std::shared_ptr<eng::RewardedVideoAd> rewardedVideoAd;
    bool rflag = false;
    void rewreq();
    void re2Set();

    // Opens the dialog of that class unless one is open (an open dialog is modal).
    void openDialog(const std::string& dialogClass);
    eng::Clip* dialog() const { return dialog_.get(); }
    // Shows that window class as winMc.mc, taking the shown one off first.
    eng::Clip* showWindow(const std::string& windowClass);
    void adStart();  // asks the interstitial controller

    std::int32_t rewreqCalls = 0;
    std::int32_t re2SetCalls = 0;

protected:
    void frameScript(int frame) override;

private:
    void onVideoLoaded();
    void onVideoLoadFailed();
    void onVideoDismissed();
    void onRetry();
    void onSettingsButton();
    void onAdButton();
    void onAdClose();
    void listenTap(eng::Clip* c, eng::Listener l);

    eng::ClipPtr dialog_;
    eng::ClipPtr modal_;
    std::unique_ptr<eng::Timer> retry_;
    std::string shownWindow_;
};

// The window area: masks at both ends, the category menu, the window shown (`mc`).
class WindowArea : public eng::Clip {
public:
    WindowArea();
    eng::ClipPtr mc;
};

}  // namespace stage
