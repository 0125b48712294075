// The shell around the wardrobe: music player, settings panel, interstitial
// controller, web advertisement panel, share button, link buttons, language
// switch clips and the one-shot clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "engine/services.h"

namespace stage {

struct GameSettings;

// `m21_55`, held by the root as `bgmc`.
class MusicPlayer : public eng::Clip {
public:
    MusicPlayer();
    ~MusicPlayer() override;
    std::string appid;
    std::shared_ptr<eng::StoreHandle> so;
    std::shared_ptr<eng::Sound> bgm;
    std::shared_ptr<eng::SoundChannel> bgmChannel;
    double pausePosition = 0;
    bool sound = false;
    bool stopflag = false;

    void initGame();
    void applySoundSetting();
    void bgmStop();
    void bgmStart();
    void tearDown();
    bool tornDown() const { return tornDown_; }

protected:
    void frameScript(int frame) override;

private:
    void onDeactivate();
    void onActivate();
    void rePlayBGM();
    void playFrom(double ms);
    void unhookChannel();
    eng::AppService* app_ = nullptr;
    bool tornDown_ = false;
};

// `m37_1270`: frame 1 closed, frame 2 open.
class SettingsPanel : public eng::Clip {
public:
    SettingsPanel();
    std::string appid;
    std::shared_ptr<eng::StoreHandle> so;
    bool sound = false;
    void reSet();

protected:
    void frameScript(int frame) override;

private:
    void myuBtnClick();
    void hitMcBegin();
    void hitMcClick();
};

// `m55_736`: requests count; a lead-in (frames 2 to 30) before each show.
class InterstitialController : public eng::Clip {
public:
    InterstitialController();
    std::string adUnitId;
    std::int32_t icount = 0;
    bool jflag = false;
    std::shared_ptr<eng::InterstitialAd> interstitial;
    void adStart();
    void reSet();

protected:
    void frameScript(int frame) override;

private:
    void loadedHandler();
    void errorHandler();
    void showHandler();
    void dismissedHandler();
    void failedToShowHandler();
    void stopLoadListening();
};

// `m4_60`: the maker's advertisement page in a web view.
class WebAdPanel : public eng::Clip {
public:
    WebAdPanel();
    std::shared_ptr<eng::WebView> cm1;
    std::string cm1_URL;
    void cmend();
    static eng::Rect viewportRect() { return {52, 315, 540, 450}; }

protected:
    void frameScript(int frame) override;

private:
    void onComplete9();
    void update9(eng::Event& e);
    void onError9();
};

// A shell button of two looks, "off" and "on": pressed from the press to the
// release or roll-out, each of which removes only its own listener.
class OffOnButton : public eng::Clip {
protected:
    void armPressed();  // the script of "on"
    void onMouseUp();
    void onMouseRollOut();
};

// `m46_1278`: shares a picture of `cgMc` with the text of the device language.
class ShareButton : public OffOnButton {
public:
    ShareButton();
    std::string lang;
    std::string snstext;
    std::unique_ptr<eng::Bitmap> myBitmapData;
    void twdd();
    const eng::Bitmap& getOrCreateBitmapData();
    static std::string shareText(const std::string& lang, const std::string& webHost);

protected:
    void frameScript(int frame) override;

private:
    void onMouseDown();
    void onShareOutcome();
    void listenShare(bool on);
};

// The four link buttons: privacy, home page, language page, review.
class LinkButton : public OffOnButton {
public:
    enum class Kind { Privacy, Home, LanguagePage, Review };
    explicit LinkButton(Kind k);
    std::string lang;  // the language-page button's
    void seni();
    void setup();  // home page: arms the press
    void reSet();  // home page: stops listening for the press
    static std::string pageUrl(Kind k, bool ios, const GameSettings& s);
    static int languageSection(const std::string& lang);

protected:
    void frameScript(int frame) override;

private:
    void onMouseDown();
    void holderReSet();
    Kind kind_;
};

// `g2_mc_59` (four language frames) and `g76_mc_1275` (five).
class LanguageClip : public eng::Clip {
public:
    explicit LanguageClip(bool fiveFrames);
    std::string lang;
    static int frameFor(const std::string& lang, bool fiveFrames);

protected:
    void frameScript(int frame) override;

private:
    bool five_;
};

// `m13_762`: plays six frames once, then sends its holder to frame 1.
class OneShot : public eng::Clip {
protected:
    void frameScript(int frame) override;
};

// `tyuMc`, the language page: frame 1 closed, its sections from frame 2 on; a
// touch on its close area closes it.
class LanguagePage : public eng::Clip {
protected:
    void frameScript(int frame) override;

private:
    void onClose();
};

}  // namespace stage
