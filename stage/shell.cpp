// The shell: music, settings, interstitials, the web advertisement panel, share, links.
#include "stage/shell.h"

#include "engine/raster.h"
#include "engine/runtime.h"
#include "stage/stage.h"

namespace stage {

using eng::Ev;
using eng::handler;

// ---- music player ------------------------------------------------------------------

MusicPlayer::MusicPlayer() {
    expose("appid", &appid);
    expose("pausePosition", &pausePosition);
    expose("sound", &sound);
    expose("stopflag", &stopflag);
    // Takes up the stored setting again; it neither starts nor stops the channel.
    exposeOp("SoundSwich", [this] { applySoundSetting(); });
    exposeOp("bgmStop", [this] { bgmStop(); });
    exposeOp("bgmStart", [this] { bgmStart(); });
    // Despite its name this operation ends the player for good: bgmStop() and bgmStart() do
    // nothing afterwards.
    exposeOp("Reset", [this] { tearDown(); });
}

MusicPlayer::~MusicPlayer() {
    // After tearDown() the pointer is already null and nothing is left to stop here.
    if (bgmChannel) bgmChannel->stop();
}

// The set-up belongs to frame 1 alone. The store must be open before initGame(), which reads the
// sound setting from it.
void MusicPlayer::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    appid = appIdOf(*this);
    so = openStore(*this);
    stopflag = false;
    initGame();
}

// Loads and starts the music, then sets the volume. The volume belongs to the sound service and
// not to the channel, so it can follow the start. Without a sound service bgm keeps its value and
// playFrom() makes no channel from a null one.
void MusicPlayer::initGame() {
    app_ = rt().services().app;
    if (app_) app_->on(Ev::Deactivate, handler<&MusicPlayer::onDeactivate>(this));
    if (eng::SoundService* s = rt().services().sound) bgm = s->load("bgm2.mp3");
    playFrom(0);
    applySoundSetting();
}

void MusicPlayer::playFrom(double ms) {
    // one channel at a time
    unhookChannel();
    // The listener is taken off first because unhookChannel() works on whatever bgmChannel holds;
    // once the pointer is replaced, the old channel can no longer be reached. With no sound loaded
    // the channel becomes null, which the other methods check for.
    if (bgmChannel) bgmChannel->stop();
    bgmChannel = bgm ? bgm->play(ms) : nullptr;
    if (bgmChannel) bgmChannel->on(Ev::SoundComplete, handler<&MusicPlayer::rePlayBGM>(this));
}

void MusicPlayer::unhookChannel() {
    if (bgmChannel) bgmChannel->off(Ev::SoundComplete, handler<&MusicPlayer::rePlayBGM>(this));
}

// The stored "soundd" means silence when true: true gives volume 0, false or no store gives 0.4.
// The channel plays on while silent, so turning the sound back on picks the music up at its
// current place, not at the start.
void MusicPlayer::applySoundSetting() {
    sound = so ? so->get("soundd") : false;
    if (eng::SoundService* s = rt().services().sound) s->setVolume(sound ? 0.0 : 0.4);
}

// The end of the track starts it again from 0, even if this channel began at a pause position:
// resumed at 42000 ms, it plays to the end and then loops from the beginning.
void MusicPlayer::rePlayBGM() { playFrom(0); }

// Keeps the position for onActivate() and swaps the two application listeners, so that
// deactivation and activation are handled in turn. With stopflag set, the position saved by
// bgmStop() is left as it is.
void MusicPlayer::onDeactivate() {
    if (!stopflag && bgmChannel) {
        pausePosition = bgmChannel->position();
        bgmChannel->stop();
        unhookChannel();
    }
    if (app_) {
        app_->off(Ev::Deactivate, handler<&MusicPlayer::onDeactivate>(this));
        app_->on(Ev::Activate, handler<&MusicPlayer::onActivate>(this));
    }
}

void MusicPlayer::onActivate() {
    // The window area is shown again on every handled activation, whether or not the music
    // resumes.
    if (eng::Clip* area = windowAreaOf(*this)) area->setVisible(true);
    // Music stopped through bgmStop() stays silent when the application returns; only bgmStart()
    // brings it back.
    if (!stopflag) playFrom(pausePosition);
    if (app_) {
        app_->off(Ev::Activate, handler<&MusicPlayer::onActivate>(this));
        app_->on(Ev::Deactivate, handler<&MusicPlayer::onDeactivate>(this));
    }
}

// Sets stopflag even without a channel, so a later activation does not start the music. The saved
// position is where bgmStart() resumes.
void MusicPlayer::bgmStop() {
    if (tornDown_) return;
    stopflag = true;
    // a channel stopped by a deactivation reports where it stopped
    if (bgmChannel) {
        pausePosition = bgmChannel->position();
        bgmChannel->stop();
        unhookChannel();
    }
}

void MusicPlayer::bgmStart() {
    // Acts only after a bgmStop(); a second call in a row would otherwise restart a playing track
    // from an old pause position.
    if (tornDown_ || !stopflag) return;
    stopflag = false;
    playFrom(pausePosition);
}

// Runs once. Either application listener may be the registered one, depending on whether the
// application is active, so both are taken off.
void MusicPlayer::tearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    if (app_) {
        app_->off(Ev::Deactivate, handler<&MusicPlayer::onDeactivate>(this));
        app_->off(Ev::Activate, handler<&MusicPlayer::onActivate>(this));
    }
    // Must come before bgmChannel.reset(), as the listener is removed through that pointer.
    unhookChannel();
    if (bgmChannel) bgmChannel->stop();
    bgmChannel.reset();
    bgm.reset();
}

// ---- settings panel ------------------------------------------------------------------

SettingsPanel::SettingsPanel() {
    expose("appid", &appid);
    expose("sound", &sound);
    exposeOp("reSet", [this] { reSet(); });
}

void SettingsPanel::frameScript(int frame) {
    stop();
    // Frame 2 is the open panel, and its script does the set-up at each opening; on other frames
    // the clip just rests.
    if (frame != 2) return;
    appid = appIdOf(*this);
    so = openStore(*this);
    sound = so ? so->get("soundd") : false;
    // Look 2 stands for silence, look 1 for sound, matching the meaning of "soundd" in
    // MusicPlayer::applySoundSetting().
    if (eng::Clip* b = child("myuBtn")) b->gotoAndStop(sound ? 2 : 1);
    if (eng::Clip* b = child("myuBtn")) b->on(Ev::TouchEnd, handler<&SettingsPanel::myuBtnClick>(this));
    if (eng::Clip* h = child("hitMc")) h->on(Ev::TouchBegin, handler<&SettingsPanel::hitMcBegin>(this));
}

void SettingsPanel::myuBtnClick() {
    clickSound(*this);
    // Read again from the store, so the switch flips the value saved now, not the one seen when
    // the panel opened.
    sound = so ? so->get("soundd") : false;
    eng::Clip* b = child("myuBtn");
    if (!sound) {
        if (so) {
            so->set("soundd", true);
            so->flush();
        }
        if (b) b->gotoAndStop(2);
    } else {
        if (so) {
            so->set("soundd", false);
            so->flush();
        }
        if (b) b->gotoAndStop(1);
    }
    // The player reads the setting from the store itself, so this call has to follow the write
    // above. If the root has no MusicPlayer named "bgmc", the new setting is only saved.
    if (Root* r = rootOf(*this)) {
        if (auto* m = dynamic_cast<MusicPlayer*>(r->child("bgmc"))) m->applySoundSetting();
    }
}

void SettingsPanel::hitMcBegin() {
    // The end of a touch closes the panel only after a touch has begun on hitMc. A touch that
    // opened the panel and ends over this area therefore does not close it at once.
    if (eng::Clip* h = child("hitMc")) h->on(Ev::TouchEnd, handler<&SettingsPanel::hitMcClick>(this));
}

void SettingsPanel::hitMcClick() { reSet(); }

// Takes off the listeners that frame 2 and hitMcBegin() set, then closes the panel. The click
// listener may not have been added yet, when the panel is closed through the exposed operation.
void SettingsPanel::reSet() {
    if (eng::Clip* b = child("myuBtn")) b->off(Ev::TouchEnd, handler<&SettingsPanel::myuBtnClick>(this));
    if (eng::Clip* h = child("hitMc")) {
        h->off(Ev::TouchBegin, handler<&SettingsPanel::hitMcBegin>(this));
        h->off(Ev::TouchEnd, handler<&SettingsPanel::hitMcClick>(this));
    }
    gotoAndStop(1);
}

// ---- interstitial controller --------------------------------------------------------------

InterstitialController::InterstitialController() {
    expose("adUnitId", &adUnitId);
    expose("icount", &icount);
    expose("jflag", &jflag);
    exposeOp("adStart", [this] { adStart(); });
    exposeOp("reSet", [this] { reSet(); });
}

// Frame 1 prepares and loads an advertisement, and frame 30 shows it. Between them the clip plays
// from frame 2, started by adStart(), which gives the loading clip its time on screen.
void InterstitialController::frameScript(int frame) {
    if (frame == 1) {
        stop();
        jflag = false;
        eng::AdService* ads = rt().services().ads;
        if (ads && ads->supported()) {
            const Root* root = rootOf(*this);
            // Any implementation name other than "Android" takes the iOS unit. Without a root
            // adUnitId keeps its earlier value.
            bool android = ads->implementationName() == "Android";
            if (root) adUnitId = android ? root->settings().interstitialAndroid : root->settings().interstitialIos;
            interstitial = ads->createInterstitial();
            if (interstitial) {
                interstitial->setUnitId(adUnitId);
                interstitial->load(eng::AdRequest{});
                interstitial->on(Ev::AdLoaded, handler<&InterstitialController::loadedHandler>(this));
                interstitial->on(Ev::AdLoadFailed, handler<&InterstitialController::errorHandler>(this));
            }
        }
    } else if (frame == 30) {
        stop();
        if (interstitial) {
            // The listeners for showing are added only now and before show(); reSet() takes them
            // off again.
            interstitial->on(Ev::AdShown, handler<&InterstitialController::showHandler>(this));
            interstitial->on(Ev::AdDismissed, handler<&InterstitialController::dismissedHandler>(this));
            interstitial->on(Ev::AdFailedToShow, handler<&InterstitialController::failedToShowHandler>(this));
            interstitial->show();
        }
    }
}

// Asks the advertisement itself, so the event alone does not set the flag. adStart() depends on it
// to begin the wait for frame 30.
void InterstitialController::loadedHandler() { jflag = interstitial && interstitial->isLoaded(); }

void InterstitialController::errorHandler() { jflag = false; }

void InterstitialController::stopLoadListening() {
    if (!interstitial) return;
    interstitial->off(Ev::AdLoaded, handler<&InterstitialController::loadedHandler>(this));
    interstitial->off(Ev::AdLoadFailed, handler<&InterstitialController::errorHandler>(this));
}

// Counts the occasions and plays on the third or a later one, once an advertisement is loaded.
// Calls 1 and 2 only count; if call 3 finds jflag false, the count goes on and call 4 can play.
// reSet() starts the count at 0 again.
void InterstitialController::adStart() {
    ++icount;
    if (jflag && icount >= 3) {
        stopLoadListening();
        // Shows the loading clip while this one plays on to frame 30. Each step of the path may be
        // absent, and then the advertisement still goes ahead.
        if (MainClip* m = mainOf(*this)) {
            if (eng::Clip* mm = m->child("mm")) {
                if (eng::Clip* lo = mm->child("loMc")) lo->gotoAndStop(2);
            }
        }
        gotoAndPlay(2);
    }
}

// Moves the inner clip of the loading display on once the advertisement is really on screen;
// adStart() had set only loMc itself.
void InterstitialController::showHandler() {
    if (MainClip* m = mainOf(*this)) {
        if (eng::Clip* mm = m->child("mm")) {
            if (eng::Clip* lo = mm->child("loMc")) {
                if (eng::Clip* c = lo->child("cmm")) c->gotoAndStop(2);
            }
        }
    }
}

void InterstitialController::dismissedHandler() { reSet(); }

void InterstitialController::failedToShowHandler() { reSet(); }

// Ends one advertisement's round and begins the next: the count returns to 0, the old object is
// let go, and the script of frame 1 makes and loads a new one.
void InterstitialController::reSet() {
    if (interstitial) {
        interstitial->off(Ev::AdShown, handler<&InterstitialController::showHandler>(this));
        interstitial->off(Ev::AdFailedToShow, handler<&InterstitialController::failedToShowHandler>(this));
        interstitial->off(Ev::AdDismissed, handler<&InterstitialController::dismissedHandler>(this));
        // the old advertisement is dropped: nothing of it is heard again
        stopLoadListening();
    }
    icount = 0;
    interstitial.reset();
    if (currentFrame() == 1) {
        // frame 1 is shown already: run its set-up again as showing it would
        frameScript(1);
    } else {
        // Leaving a later frame for frame 1 runs its script, which makes the direct call in the
        // other branch unnecessary here.
        gotoAndStop(1);
    }
}

// ---- web advertisement panel ------------------------------------------------------------------

WebAdPanel::WebAdPanel() {
    expose("cm1_URL", &cm1_URL);
    exposeOp("cmend", [this] { cmend(); });
}

void WebAdPanel::frameScript(int frame) {
    stop();
    // The web view exists only while frame 2 is shown: it is made here, and cmend() disposes of it
    // before going back to frame 1.
    if (frame != 2) return;
    eng::WebViewService* web = rt().services().web;
    if (!web || !web->supported()) return;
    cm1 = web->create();
    if (!cm1) return;
    const Root* root = rootOf(*this);
    std::string host = root ? root->settings().webHost : std::string();
    // The time in milliseconds after the question mark makes the address differ from one opening
    // to the next, so a copy cached under an earlier address does not match.
    cm1_URL = "https://" + host + (deviceIsIos(*this) ? "/ad/ios/kav/cm1.html" : "/ad/android/kav/cm1.html") + "?" +
              std::to_string(rt().epochMs());
    cm1->setViewport(viewportRect());
    cm1->on(Ev::WebError, handler<&WebAdPanel::onError9>(this));
    cm1->loadURL(cm1_URL);
    cm1->on(Ev::WebComplete, handler<&WebAdPanel::onComplete9>(this));
}

void WebAdPanel::onComplete9() {
    // Location changes are heard only after the page has loaded, so the first load is not taken
    // for a tapped link and sent to the browser.
    if (cm1) cm1->on(Ev::WebLocationChanging, handler<&WebAdPanel::update9>(this));
}

void WebAdPanel::update9(eng::Event& e) {
    // Keeps the panel on its own page: the change is cancelled in the web view and its target, the
    // event's text, opens in the browser instead.
    e.preventDefault();
    if (eng::BrowserService* b = rt().services().browser) b->openURL(e.text, "");
}

void WebAdPanel::onError9() {
    if (cm1) cmend();
}

void WebAdPanel::cmend() {
    // Listeners go before the view is disposed of, and the pointer is cleared last, so a second
    // call finds no view and only returns to frame 1.
    if (cm1) {
        cm1->off(Ev::WebError, handler<&WebAdPanel::onError9>(this));
        cm1->off(Ev::WebComplete, handler<&WebAdPanel::onComplete9>(this));
        cm1->off(Ev::WebLocationChanging, handler<&WebAdPanel::update9>(this));
        cm1->clearViewport();
        cm1->dispose();
        cm1.reset();
    }
    gotoAndStop(1);
}

// ---- buttons of two looks ------------------------------------------------------------

void OffOnButton::armPressed() {
    // Called from the frame 2 script of the share and link buttons. A release or a roll-out,
    // whichever comes first, returns the button to its "off" look.
    on(Ev::MouseUp, handler<&OffOnButton::onMouseUp>(this));
    on(Ev::MouseRollOut, handler<&OffOnButton::onMouseRollOut>(this));
}

void OffOnButton::onMouseUp() {
    off(Ev::MouseUp, handler<&OffOnButton::onMouseUp>(this));
    gotoAndStop("off");
}

void OffOnButton::onMouseRollOut() {
    off(Ev::MouseRollOut, handler<&OffOnButton::onMouseRollOut>(this));
    gotoAndStop("off");
}

// ---- share button -----------------------------------------------------------------------------

ShareButton::ShareButton() {
    expose("lang", &lang);
    expose("snstext", &snstext);
    exposeOp("twdd", [this] { twdd(); });
}

// Builds sentence, link, title tag and genre tag, in that order. Codes must match exactly: "zh-TW"
// finds its row, while "zh" or "fr" gets the English text.
std::string ShareButton::shareText(const std::string& code, const std::string& webHost) {
    struct Row {
        const char* code;
        const char* sentence;
        const char* title;
        const char* genre;
    };
    static const Row rows[] = {
        {"ja", "自分だけのドレスを作り出せる着せ替えゲーム", "#ナナカクローゼ", "#着せ替え"},
        {"ko", "귀여울 뿐만이 아닌 옷 갈아 입히기 게임", "#VelvetThistle", "#옷갈아입히기"},
        {"zh-TW", "不僅僅是一個可愛的裝扮遊戲", "#VelvetThistle", "#裝扮遊戲"},
        {"zh-CN", "不仅仅是一个可爱的装扮游戏", "#VelvetThistle", "#装扮游戏"},
    };
    // Stays a local of the function, and the result is copied into a new string before it goes
    // away.
    const Row other{"", "Not just a cute dress up game.", "#VelvetThistle", "#DressUpGame"};
    const Row* r = &other;
    for (const Row& row : rows) {
        if (code == row.code) r = &row;
    }
    return std::string(r->sentence) + " http://" + webHost + "/kav " + r->title + " " + r->genre;
}

void ShareButton::frameScript(int frame) {
    stop();
    if (frame == 1) {
        // Set again whenever frame 1 is shown, as onMouseDown() removes the listener at each
        // press.
        on(Ev::MouseDown, handler<&ShareButton::onMouseDown>(this));
        lang = deviceLanguage(*this);
        const Root* root = rootOf(*this);
        snstext = shareText(lang, root ? root->settings().webHost : std::string());
    } else if (frame == 2) {
        armPressed();
    }
}

void ShareButton::onMouseDown() {
    clickSound(*this);
    // Removed before sharing starts, so further presses are not heard until the frame 1 script
    // listens again.
    off(Ev::MouseDown, handler<&ShareButton::onMouseDown>(this));
    twdd();
    gotoAndStop("on");
}

void ShareButton::listenShare(bool listen) {
    eng::ShareService* s = rt().services().share;
    if (!s) return;
    // All four outcomes lead to the same clean-up. Adding and removing go through this one list,
    // so an event added here must be removed here too.
    for (Ev ev : {Ev::ShareComplete, Ev::ShareClosed, Ev::ShareCancelled, Ev::ShareFailed}) {
        if (listen) {
            s->on(ev, handler<&ShareButton::onShareOutcome>(this));
        } else {
            s->off(ev, handler<&ShareButton::onShareOutcome>(this));
        }
    }
}

void ShareButton::twdd() {
    eng::ShareService* s = rt().services().share;
    if (!s) return;
    s->initCore();
    // Support is asked only after initCore(). Nothing has been listened to or drawn yet, so an
    // unsupported service leaves no state behind.
    if (!s->supported()) return;
    listenShare(true);
    const eng::Bitmap& pic = getOrCreateBitmapData();
    s->share(snstext, pic, snstext);
}

const eng::Bitmap& ShareButton::getOrCreateBitmapData() {
    // Draws afresh at each call, whatever the name says, and drops the former picture first: a
    // reference from an earlier call is no longer valid. The member keeps the new one alive after
    // share() returns, until onShareOutcome().
    myBitmapData.reset();
    auto pic = std::make_unique<eng::Bitmap>(eng::makeBitmap(640, 1138, 0xffffffff));
    eng::ClipPtr cg = rt().create("cgMc");
    // Without a drawer the picture stays plain white. The loop below sets just the top byte of
    // each pixel: 0x00123456 becomes 0xff123456, its colour unchanged.
    if (eng::ClipDrawer* d = rt().services().drawer) d->draw(*cg, *pic);
    // opaque wherever the clip left it see-through
    for (auto& p : pic->pixels) p |= 0xff000000u;
    myBitmapData = std::move(pic);
    return *myBitmapData;
}

void ShareButton::onShareOutcome() {
    myBitmapData.reset();
    listenShare(false);
}

// ---- link buttons ---------------------------------------------------------------------------------

LinkButton::LinkButton(Kind k) : kind_(k) {
    // The language page button opens no address, so it has no "seni"; only the home link lets
    // others switch its press on and off.
    if (k == Kind::LanguagePage) expose("lang", &lang);
    if (k != Kind::LanguagePage) exposeOp("seni", [this] { seni(); });
    if (k == Kind::Home) {
        exposeOp("setup", [this] { setup(); });
        exposeOp("reSet", [this] { reSet(); });
    }
}

std::string LinkButton::pageUrl(Kind k, bool ios, const GameSettings& s) {
    switch (k) {
        case Kind::Privacy:
            return "https://" + s.webHost + (ios ? "/apple/privacy-policy.html" : "/android/privacy-policy.html");
        case Kind::Home: return "https://" + s.webHost + (ios ? "/apple/index.html" : "/android/index.html");
        case Kind::Review:
            return ios ? "https://" + s.appStoreHost + "/app/id" + s.appStoreId + "?mt=8&action=write-review"
                       : "https://" + s.playHost + "/store/apps/details?id=" + s.packageId;
        // This kind leads to a section of a clip inside the program, so its address is empty.
        case Kind::LanguagePage: break;
    }
    return {};
}

// Gives the frame of the language page where each language's section is entered. A code without
// its own section, such as "fr", goes to 40.
int LinkButton::languageSection(const std::string& code) {
    if (code == "ja") return 2;
    if (code == "ko") return 10;
    if (code == "zh-TW") return 20;
    if (code == "zh-CN") return 30;
    return 40;
}

void LinkButton::frameScript(int frame) {
    stop();
    if (frame == 1) {
        if (kind_ == Kind::LanguagePage) lang = deviceLanguage(*this);
        if (kind_ == Kind::Home) {
            setup();
        } else {
            // Same listener as setup() adds; the home link goes through setup() because its holder
            // can also call that by name.
            on(Ev::MouseDown, handler<&LinkButton::onMouseDown>(this));
        }
    } else if (frame == 2) {
        armPressed();
    }
}

void LinkButton::setup() { on(Ev::MouseDown, handler<&LinkButton::onMouseDown>(this)); }

void LinkButton::reSet() { off(Ev::MouseDown, handler<&LinkButton::onMouseDown>(this)); }

void LinkButton::seni() {
    const Root* root = rootOf(*this);
    eng::BrowserService* b = rt().services().browser;
    // The address needs the root's settings, so without a root nothing opens; the press still runs
    // its remaining steps.
    if (!root || !b) return;
    b->openURL(pageUrl(kind_, deviceIsIos(*this), root->settings()), "_self");
}

void LinkButton::holderReSet() {
    // The parent is reached by operation name, so this button needs no knowledge of the holder's
    // class.
    eng::Clip* h = parent();
    if (h) h->callOp("reSet");
}

void LinkButton::onMouseDown() {
    // The button stays alive through its holder's reset even when that removes it.
    switch (kind_) {
        case Kind::Privacy:
            off(Ev::MouseDown, handler<&LinkButton::onMouseDown>(this));
            seni();
            gotoAndStop("on");
            break;
        case Kind::Home:
        case Kind::Review:
            clickSound(*this);
            // Off before the look changes: returning to frame 1 later is what registers the press
            // again.
            off(Ev::MouseDown, handler<&LinkButton::onMouseDown>(this));
            seni();
            gotoAndStop("on");
            // Last, because the holder's reset may take this button out of the tree.
            holderReSet();
            break;
        case Kind::LanguagePage: {
            clickSound(*this);
            off(Ev::MouseDown, handler<&LinkButton::onMouseDown>(this));
            gotoAndStop("on");
            eng::Clip* h = parent();
            eng::Clip* hh = h ? h->parent() : nullptr;
            // The page hangs under the holder's parent and must be found before the holder's
            // reset, while the parent links still stand. With "ko" it goes to frame 10.
            if (eng::Clip* page = hh ? hh->child("tyuMc") : nullptr) page->gotoAndStop(languageSection(lang));
            holderReSet();
            break;
        }
    }
}

// ---- language clips, one-shot clip, language page ---------------------------------------------------

LanguageClip::LanguageClip(bool fiveFrames) : five_(fiveFrames) { expose("lang", &lang); }

// Japanese always takes frame 1. A clip with five frames has a separate one for other languages:
// "fr" gives 5 there and 1 in the shorter clip.
int LanguageClip::frameFor(const std::string& code, bool fiveFrames) {
    if (code == "ko") return 2;
    if (code == "zh-TW") return 3;
    if (code == "zh-CN") return 4;
    if (code == "ja") return 1;
    return fiveFrames ? 5 : 1;
}

void LanguageClip::frameScript(int frame) {
    stop();
    // Without this check the jump below would choose a language again on arriving at the new
    // frame.
    if (frame != 1) return;
    lang = deviceLanguage(*this);
    int f = frameFor(lang, five_);
    if (f != 1) gotoAndStop(f);
}

void OneShot::frameScript(int frame) {
    // Plays through once: at frame 6 it stops and sends its parent back to frame 1, which ends the
    // display that started it.
    if (frame != 6) return;
    stop();
    if (eng::Clip* h = parent()) h->gotoAndStop(1);
}

void LanguagePage::frameScript(int frame) {
    stop();
    // Frame 1 is the closed page. Any other frame is a language section, and there a touch ending
    // on hitMc closes it.
    if (frame == 1) return;
    if (eng::Clip* h = child("hitMc")) h->on(Ev::TouchEnd, handler<&LanguagePage::onClose>(this));
}

void LanguagePage::onClose() { gotoAndStop(1); }

}  // namespace stage
