/*
 * Drives a whole dress-up stage against fake services and checks what a player or the platform
 * would notice. Catalog rows, settings and extra classes are changed before start(), which builds
 * the stage from them. Input then comes in through taps, presses, named operations or
 * notifications sent by the fakes, and the tests read the outcome from clips looked up by path and
 * from the fakes' counters. drain() stands between a notification and the check of its effect,
 * while frames() and advanceMs() move what depends on frames or time. The test-only clips report
 * through static or global pointers, which their fixtures set before the run starts and clear on
 * destruction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "art/kit.h"
#include "engine/raster.h"
#include "stage/character.h"
#include "stage/menu.h"
#include "stage/shell.h"
#include "tests/unit/stage_fixture.h"

using testing_stage::StageRun;

namespace {

// Gives a clip's numeric field as an integer, with a bool read as 1 or 0. EXPECT_TRUE does not
// leave the function, so after a null clip or a missing field the checks on v still run. A value
// of some other type adds a failure and yields 0. The && keeps a null clip from being
// dereferenced.
std::int64_t intField(const eng::Clip* c, std::string_view name) {
    eng::Value v;
    EXPECT_TRUE(c && c->getField(name, v)) << name;
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    ADD_FAILURE() << name << " is not a number";
    return 0;
}

// ---- test-only classes -------------------------------------------------------------

// A dialog with nothing but a face to touch.
struct TrivialDialog : eng::Clip {
    // One count for the whole process, carried over from test to test, so a test that checks
    // totals has to set it to 0 first.
    static inline int created = 0;
    TrivialDialog() { ++created; }
};

// Art and behaviour go in under the same class name, so a clip created as cls has both the
// rectangle and a TrivialDialog behind it. The factory makes a new object on each call, which is
// what lets created count the openings.
void registerTrivialDialog(eng::Library& lib, const std::string& cls) {
    lib.setArt(cls, art::clip({art::frame({art::rect(100, 300, 440, 400, 0xffffffff)})}));
    lib.setBehaviour(cls, [] { return std::make_shared<TrivialDialog>(); });
}

// A window that counts its creations.
struct CountedWindow : eng::Clip {
    // Borrowed from the fixture, which owns the map. While it is null, windows are created without
    // being counted.
    static inline std::map<std::string, int>* made = nullptr;
    // One C++ type stands behind several window classes, so the count is kept by class name.
    // operator[] starts a missing name at 0, and the first creation therefore leaves 1.
    explicit CountedWindow(std::string cls) {
        if (made) ++(*made)[cls];
    }
};

// A menu that notes what btflag holds when its reSet() runs.
struct RecordingMenu : stage::CategoryMenu {
    // Borrowed like the map above: the fixture owns the vector, and null turns the recording off.
    static inline std::vector<int>* seen = nullptr;
    // The value is noted before CategoryMenu does its own work, so the list holds btflag as it was
    // when the reset began. Releasing tab 6 and then tab 5 records 0 and then 6.
    void holderReSet() override {
        if (seen) seen->push_back(btflag);
        CategoryMenu::holderReSet();
    }
};

}  // namespace

// ---- stage ---------------------------------------------------------------------------------

TEST(StageStart, MembersAsTheElementsFindThem) {
    StageRun r;
    r.start();
    // An ASSERT, because the lines below dereference main() and a null here would crash the test
    // instead of failing it.
    ASSERT_NE(r.main(), nullptr);
    EXPECT_EQ(r.root->btSet, 0);
    EXPECT_EQ(r.root->cvSet, 0);
    EXPECT_EQ(r.root->child("bgmc")->className(), "m21_55");
    EXPECT_FALSE(r.main()->rflag);
    EXPECT_NE(r.main()->rewardedVideoAd, nullptr);
    // start() has asked for one video but no load has finished, which is why rflag above is still
    // false.
    EXPECT_EQ(r.fakes.ads.videoLoads, 1);
    EXPECT_EQ(r.fakes.ads.lastRewarded()->unitId, r.settings.rewardedUnit);
    EXPECT_EQ(r.at("mainMc.mm.loMc")->currentFrame(), 1);
    EXPECT_EQ(r.at("mainMc.mm.loMc.cmm")->currentFrame(), 1);
    EXPECT_NE(r.at("mainMc.winMc.leftMc"), nullptr);
    EXPECT_NE(r.at("mainMc.winMc.rightMc"), nullptr);
    EXPECT_EQ(r.main()->dialog(), nullptr);

    auto* kyara = dynamic_cast<stage::Character*>(r.at("mainMc.kyaraMc"));
    ASSERT_NE(kyara, nullptr);
    EXPECT_EQ(kyara->hc, 0);
    EXPECT_EQ(kyara->body, 0);
    for (const auto& p : r.catalog.characterParts) {
        eng::Clip* part = kyara->child(p.name);
        ASSERT_NE(part, nullptr) << p.name;
        EXPECT_EQ(intField(part, "i"), 1) << p.name;
        // A colour child may be absent from a part's first frame, so a null child is passed over.
        // A missing part, by contrast, ends the test.
        for (const auto& cv : p.def.colourChildren) {
            if (eng::Clip* c = part->child(cv)) {
                EXPECT_EQ(intField(c, "i"), 1) << p.name << "." << cv;
            }
        }
    }
}

// The indices count from 1, and the starting 0 is drawn like 1: hc 7 gives hairColour(7), while
// the untouched 0 gives hairColour(1). The field i of the parts stays at 1 throughout, so colour
// must travel by tint and not by frame.
TEST(StageCharacter, HairAndSkinFollowTheirIndicesAndLeaveFramesAlone) {
    StageRun r;
    // the parts the hair and skin categories tint, as their rows say
    for (auto& p : r.catalog.characterParts) {
        if (p.name == "hbMc" || p.name == "hfMc") p.def.tint = stage::Tint::Hair;
        if (p.name == "bodyMc") p.def.tint = stage::Tint::Skin;
    }
    // The tints have to be in the catalog by now, because the first check looks at the colours
    // start() itself produced.
    r.start();
    auto* kyara = dynamic_cast<stage::Character*>(r.at("mainMc.kyaraMc"));
    ASSERT_NE(kyara, nullptr);
    // 0 shows the first colour and skin
    EXPECT_EQ(kyara->child("hbMc")->tint(), stage::hairColour(1));
    EXPECT_EQ(kyara->child("hfMc")->tint(), stage::hairColour(1));
    EXPECT_EQ(kyara->child("bodyMc")->tint(), stage::skinColour(1));

    // The index is written first, and the call after it carries the new value to the tinted parts.
    // One hair index serves both hbMc and hfMc.
    kyara->hc = 7;
    kyara->hcset();
    kyara->body = 9;
    kyara->bodyset();
    EXPECT_EQ(kyara->child("hbMc")->tint(), stage::hairColour(7));
    EXPECT_EQ(kyara->child("hfMc")->tint(), stage::hairColour(7));
    EXPECT_EQ(kyara->child("bodyMc")->tint(), stage::skinColour(9));
    // Exactly one call each, so the colouring done during start() must not be counted as a call of
    // hcset() or bodyset().
    EXPECT_EQ(kyara->hcsetCalls, 1);
    EXPECT_EQ(kyara->bodysetCalls, 1);
    for (const auto& p : r.catalog.characterParts) EXPECT_EQ(intField(kyara->child(p.name), "i"), 1) << p.name;
}

// An open dialog is modal: openers do nothing and nothing under it takes touches.
TEST(StageDialogs, AnOpenDialogIsModal) {
    StageRun r;
    // Two openers with a class each, so that a different dialog can be asked for while the first
    // is open, not just the same one again.
    r.catalog.openers = {{"meAdd", "kaiMe"}, {"capeAdd", "kaiCape"}};
    r.extraClasses = [](eng::Library& lib) {
        registerTrivialDialog(lib, "kaiMe");
        registerTrivialDialog(lib, "kaiCape");
    };
    TrivialDialog::created = 0;
    r.start();
    stage::MainClip* m = r.main();

    ASSERT_TRUE(m->callOp("meAdd"));
    eng::Clip* first = m->dialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), m);
    // A higher child index lies in front, so the dialog has to come after both the window area and
    // the character.
    EXPECT_GT(m->indexOf(first), m->indexOf(m->child("winMc")));
    EXPECT_GT(m->indexOf(first), m->indexOf(m->child("kyaraMc")));

    // True does not mean that a dialog opened. Both calls return true here, yet created stays at 1
    // and no kaiCape turns up in the tree.
    EXPECT_TRUE(m->callOp("meAdd"));
    EXPECT_TRUE(m->callOp("capeAdd"));
    EXPECT_EQ(TrivialDialog::created, 1);
    EXPECT_EQ(StageRun::count(r.root.get(), "kaiMe"), 1u);
    EXPECT_EQ(StageRun::count(r.root.get(), "kaiCape"), 0u);
    EXPECT_EQ(m->dialog(), first);

    // the stage's own buttons under the dialog hear nothing
    r.tap(m->child("setBtn"));
    // Frame 1 means the settings panel is still closed. The same tap after the dialog has gone
    // takes it to frame 2, which shows that the button itself works.
    EXPECT_EQ(r.at("mainMc.m37_1270")->currentFrame(), 1);
    r.tap(m->child("m46_1278"));
    EXPECT_EQ(r.fakes.share.count, 0);

    // Closing goes through re2Set(), which must both clear dialog() and take the clip out of the
    // tree. If the modal block outlived the dialog, the next tap on setBtn would have no effect.
    m->re2Set();
    EXPECT_EQ(m->re2SetCalls, 1);
    EXPECT_EQ(m->dialog(), nullptr);
    EXPECT_EQ(StageRun::count(r.root.get(), "kaiMe"), 0u);
    EXPECT_FALSE(first->onStage());
    r.tap(m->child("setBtn"));
    EXPECT_EQ(r.at("mainMc.m37_1270")->currentFrame(), 2);
    // Puts the settings panel back on its closed frame before the next dialog is opened.
    r.at("mainMc.m37_1270")->callOp("reSet");

    // the next opening is a new instance, of whichever opener is called
    EXPECT_TRUE(m->callOp("capeAdd"));
    EXPECT_EQ(TrivialDialog::created, 2);
    EXPECT_EQ(StageRun::count(r.root.get(), "kaiCape"), 1u);
    EXPECT_NE(m->dialog(), first);
}

// An opener's operation exists for each catalog row even when no class stands behind it, so
// calling it has to be tolerated and must leave dialog() null.
TEST(StageDialogs, OpenersWithoutADialogClassOpenNothing) {
    StageRun r;
    r.start();
    stage::MainClip* m = r.main();
    for (const auto& o : r.catalog.openers) {
        EXPECT_TRUE(m->hasOp(o.opener)) << o.opener;
        m->callOp(o.opener);
    }
    EXPECT_EQ(m->dialog(), nullptr);
    // nothing modal was left behind
    r.tap(m->child("setBtn"));
    // The tap getting through is the real check: a blocker put up before the class was found
    // missing would keep the panel on frame 1.
    EXPECT_EQ(r.at("mainMc.m37_1270")->currentFrame(), 2);
    // re2Set with no dialog is harmless
    m->re2Set();
    // The call is counted even though there was nothing to close, so re2SetCalls counts calls and
    // not closed dialogs.
    EXPECT_EQ(m->re2SetCalls, 1);
}

// The stage keeps rewarded videos coming, whoever hears the dismissal.
TEST(StageRewardedVideo, DismissalStartsTheNextLoadWithNoDialogOpen) {
    StageRun r;
    r.start();
    stage::MainClip* m = r.main();
    auto ad = r.fakes.ads.lastRewarded();
    // The result of a load reaches the stage only once the run is drained, so rflag is checked
    // after drain().
    ad->finishLoad(true);
    r.drain();
    EXPECT_TRUE(m->rflag);

    // Plays through one viewing: shown, a failure to show, the reward, then the dismissal. rflag
    // must survive the failure and drop only after the last two.
    ad->show();
    ad->notify(eng::Ev::AdShown);
    // a failure to show leaves rflag as the stage set it
    ad->notify(eng::Ev::AdFailedToShow);
    r.drain();
    EXPECT_TRUE(m->rflag);
    ad->notify(eng::Ev::AdReward);
    ad->notify(eng::Ev::AdDismissed);
    r.drain();
    EXPECT_FALSE(m->rflag);
    // Load 1 was asked for by start() and load 2 follows the dismissal. No dialog is open in this
    // test, so the stage itself must have asked.
    EXPECT_EQ(r.fakes.ads.videoLoads, 2);
    EXPECT_TRUE(ad->isLoading());
    // one advertisement object for the whole run
    EXPECT_EQ(r.fakes.ads.rewardeds.size(), 1u);
    // The same object is loaded again, so listeners attached to it stay valid from one viewing to
    // the next.
    EXPECT_EQ(m->rewardedVideoAd, ad);

    // a dialog's own rewreq() right after is ignored while the load runs
    m->rewreq();
    EXPECT_EQ(r.fakes.ads.videoLoads, 2);
    ad->finishLoad(true);
    r.drain();
    EXPECT_TRUE(m->rflag);

    // a second dismissal of the same viewing starts nothing more once one is ready
    ad->notify(eng::Ev::AdDismissed);
    r.drain();
    EXPECT_EQ(r.fakes.ads.videoLoads, 2);
}

// Each failed load is followed by another once 10000 ms have passed. One load from start() and
// three retries make the 4 counted after the loop.
TEST(StageRewardedVideo, FailedLoadsAreRetriedAfterAWhile) {
    StageRun r;
    r.start();
    auto ad = r.fakes.ads.lastRewarded();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Holds on the first pass because of start(), and on later passes because the wait at the
        // end of the previous pass let the retry begin.
        ASSERT_TRUE(ad->isLoading());
        ad->finishLoad(false);
        r.drain();
        EXPECT_FALSE(r.main()->rflag);
        // Checked before time moves on: the retry must not follow the failure at once, so after
        // the first failure the count is still 1.
        EXPECT_EQ(r.fakes.ads.videoLoads, attempt);
        r.rt->advanceMs(10000);
    }
    EXPECT_EQ(r.fakes.ads.videoLoads, 4);
    ad->finishLoad(true);
    r.drain();
    EXPECT_TRUE(r.main()->rflag);
    // A minute is well beyond the retry wait, so a retry timer left running after the success
    // would show up as a fifth load.
    r.rt->advanceMs(60000);
    EXPECT_EQ(r.fakes.ads.videoLoads, 4);
}

// ---- music player -------------------------------------------------------------------------------

TEST(MusicPlayer, ActivationShowsTheWindowAreaInEveryStateButTornDown) {
    StageRun r;
    r.start();
    auto* bgmc = dynamic_cast<stage::MusicPlayer*>(r.root->child("bgmc"));
    ASSERT_NE(bgmc, nullptr);
    eng::Clip* area = r.at("mainMc.winMc");

    // Hidden by hand, so that a visible area afterwards can only be the work of the activation.
    // The same is done before each of the next two rounds.
    area->setVisible(false);
    r.fakes.app.deactivate();
    r.drain();
    EXPECT_FALSE(area->visible());
    r.fakes.app.activate();
    r.drain();
    EXPECT_TRUE(area->visible());

    // With the music stopped, activation still shows the area but must not bring the sound back.
    // The two effects are independent.
    bgmc->bgmStop();
    area->setVisible(false);
    r.fakes.app.deactivate();
    r.fakes.app.activate();
    r.drain();
    EXPECT_TRUE(area->visible());
    EXPECT_EQ(r.fakes.sound.playingChannels(), 0);

    // After tearDown() the player no longer answers activation at all, so the area stays as hidden
    // as the test left it.
    bgmc->tearDown();
    EXPECT_TRUE(bgmc->tornDown());
    area->setVisible(false);
    r.fakes.app.deactivate();
    r.fakes.app.activate();
    r.drain();
    EXPECT_FALSE(area->visible());
    EXPECT_EQ(r.fakes.sound.playingChannels(), 0);
}

TEST(MusicPlayer, PlaysTheLoopFileAtTheStoredVolume) {
    StageRun r;
    // soundd set to true means silence. The file is still loaded and a channel still plays from
    // position 0, but at volume 0.0, whereas the next test, which stores nothing, reads 0.4.
    r.fakes.store.content(r.appId())["soundd"] = true;
    r.start();
    ASSERT_EQ(r.fakes.sound.loaded.size(), 1u);
    EXPECT_EQ(r.fakes.sound.loaded[0], "bgm2.mp3");
    EXPECT_EQ(r.fakes.sound.playingChannels(), 1);
    EXPECT_EQ(r.fakes.sound.playingChannel()->position(), 0);
    EXPECT_DOUBLE_EQ(r.fakes.sound.volume(), 0.0);
}

TEST(MusicPlayer, AMissingMusicFileLeavesTheGameRunningWithoutMusic) {
    StageRun r;
    // Has to be set before start(), as that is when the music file is loaded.
    r.fakes.sound.missingFiles = true;
    r.start();
    auto* bgmc = dynamic_cast<stage::MusicPlayer*>(r.root->child("bgmc"));
    ASSERT_NE(bgmc, nullptr);
    EXPECT_EQ(r.fakes.sound.playingChannels(), 0);
    EXPECT_DOUBLE_EQ(r.fakes.sound.volume(), 0.4);
    r.fakes.app.deactivate();
    r.fakes.app.activate();
    r.drain();
    // Walks through stop, start and teardown with no channel to act on. Each has to cope with
    // that, and the start must not conjure up a channel.
    bgmc->bgmStop();
    bgmc->bgmStart();
    bgmc->tearDown();
    EXPECT_EQ(r.fakes.sound.playingChannels(), 0);
    EXPECT_TRUE(r.at("mainMc.winMc")->visible());
}

// Whatever the stage and the application do in turn, at most one channel plays,
// and it plays exactly while the application is active and the music not stopped
// (bgmStart() while inactive starts at once, which this player chooses).
TEST(MusicPlayer, NeverTwoChannelsUnderAnyOrderOfEvents) {
    StageRun r;
    r.start();
    auto* bgmc = dynamic_cast<stage::MusicPlayer*>(r.root->child("bgmc"));
    ASSERT_NE(bgmc, nullptr);
    // A fixed seed, and mt19937 is specified exactly by the standard, so a failing step number can
    // be reached again on the next run.
    std::mt19937 gen(20240611);
    // A small model of the player kept beside the real one. playing is a variable of its own
    // because active and stopped do not settle it: deactivate, bgmStop, bgmStart leaves active
    // false, stopped false and playing true.
    bool active = true, stopped = false, playing = true;
    double where = 0;  // the position the next resume must start at
    for (int step = 0; step < 600; ++step) {
        int op = static_cast<int>(gen() % 6);
        bool wasPlaying = playing;
        std::string what;
        switch (op) {
            case 0:
                what = "deactivate";
                // An event that would not change the application's state is not sent. The continue
                // belongs to the for loop, so the drain and the checks are skipped for this step
                // too.
                if (!active) continue;
                // The channel is put at a random position first, so a resume from the right place
                // can be told from a restart at 0. With nothing playing, where keeps the position
                // of the earlier pause.
                if (auto ch = r.fakes.sound.playingChannel()) {
                    where = static_cast<double>(gen() % 100000);
                    ch->setPosition(where);
                }
                r.fakes.app.deactivate();
                active = false;
                if (!stopped) playing = false;
                break;
            case 1:
                what = "activate";
                if (active) continue;
                r.fakes.app.activate();
                active = true;
                // Activation brings music back only if it was not stopped. If bgmStart() had
                // already set it playing while inactive, this changes nothing.
                if (!stopped) playing = true;
                break;
            case 2:
                what = "bgmStop";
                // A second bgmStop() in a row finds no channel, so the position remembered from
                // the first one is kept.
                if (auto ch = r.fakes.sound.playingChannel()) {
                    where = static_cast<double>(gen() % 100000);
                    ch->setPosition(where);
                }
                bgmc->bgmStop();
                stopped = true;
                playing = false;
                break;
            case 3:
                what = "bgmStart";
                bgmc->bgmStart();
                // Only a stopped player is started by this call. After a plain deactivate, stopped
                // is false, so bgmStart() leaves the music silent until the next activation.
                if (stopped) playing = true;
                stopped = false;
                break;
            case 4:
                what = "complete";
                if (auto ch = r.fakes.sound.playingChannel()) {
                    // The end of the file must lead straight on to the next round, so a channel is
                    // still expected after the drain, now at position 0.
                    ch->complete();
                    where = 0;
                }
                break;
            default:
                what = "SoundSwich";
                // Applying the sound setting may alter the volume but not whether a channel plays,
                // so the model stays as it is.
                bgmc->applySoundSetting();
                break;
        }
        r.drain();
        ASSERT_LE(r.fakes.sound.playingChannels(), 1) << "step " << step << " " << what;
        // Compares in both directions: music missing when the model plays fails just like music
        // heard when the model is silent.
        ASSERT_EQ(r.fakes.sound.playingChannels() == 1, playing) << "step " << step << " " << what;
        ASSERT_EQ(bgmc->stopflag, stopped) << "step " << step << " " << what;
        // The position is compared only where playback began at this step or came round to the
        // start. A bgmStart() on music that already plays is left out through wasPlaying.
        bool resumed = (what == "activate" || what == "bgmStart") && !wasPlaying;
        if (playing && (resumed || what == "complete")) {
            ASSERT_DOUBLE_EQ(r.fakes.sound.playingChannel()->position(), where) << "step " << step << " " << what;
        }
    }
}

// ---- settings panel ---------------------------------------------------------------------------

TEST(SettingsPanel, EveryToggleIsFlushedAtOnce) {
    StageRun r;
    r.start();
    eng::Clip* panel = r.at("mainMc.m37_1270");
    panel->gotoAndStop(2);
    // Taken after the panel is open, so the differences below come from the taps alone.
    int flushes = r.fakes.store.flushes;
    r.tap(panel->child("myuBtn"));
    EXPECT_EQ(r.fakes.store.flushes, flushes + 1);
    EXPECT_EQ(r.fakes.store.durable(r.appId()).count("soundd"), 1u);
    r.tap(panel->child("myuBtn"));
    EXPECT_EQ(r.fakes.store.flushes, flushes + 2);
    EXPECT_EQ(r.fakes.store.durable(r.appId()).count("soundd"), 0u);  // stored false
    // Tells a stored false from no entry: the live content keeps the key, although the durable
    // copy above does not list it.
    EXPECT_FALSE(r.fakes.store.content(r.appId()).at("soundd"));
}

TEST(SettingsPanel, AFailedFlushChangesNothingThePlayerSees) {
    StageRun r;
    r.start();
    // Switched on once the stage is up, so the failure meets the flush made by the tap.
    r.fakes.store.failFlush = true;
    eng::Clip* panel = r.at("mainMc.m37_1270");
    panel->gotoAndStop(2);
    r.tap(panel->child("myuBtn"));
    // Frame 2 is the button's look for soundd true, and the volume follows it. Both must change
    // although nothing reached durable storage.
    EXPECT_EQ(panel->child("myuBtn")->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(r.fakes.sound.volume(), 0.0);
    // the value stays readable through every handle for the rest of the run
    EXPECT_TRUE(r.fakes.store.open(r.appId())->get("soundd"));
    // Closing and opening again makes the panel read the value anew, so frame 2 here comes from
    // the store and not from a button left as it was.
    panel->callOp("reSet");
    panel->gotoAndStop(2);
    EXPECT_EQ(panel->child("myuBtn")->currentFrame(), 2);
}

TEST(SettingsPanel, ReSetClosesFromAnyOpenState) {
    StageRun r;
    r.start();
    auto* panel = dynamic_cast<stage::SettingsPanel*>(r.at("mainMc.m37_1270"));
    ASSERT_NE(panel, nullptr);
    panel->gotoAndStop(2);
    // armed by a touch that began on the close area
    r.press(panel->child("hitMc"));
    // Moving away before letting go keeps the panel open, which leaves the closing below to
    // reSet() alone.
    r.moveTo(320, 1100);
    r.release();
    ASSERT_EQ(panel->currentFrame(), 2);
    panel->reSet();
    EXPECT_EQ(panel->currentFrame(), 1);
    // The closed frame holds no button, so child() finds nothing. Code that uses myuBtn has to do
    // so while frame 2 is showing.
    EXPECT_EQ(panel->child("myuBtn"), nullptr);
    // closing twice is harmless and a re-opening reads the store afresh
    panel->reSet();
    // Changed through a separate handle while the panel is closed, so only a fresh read on opening
    // can pick it up.
    r.fakes.store.open(r.appId())->set("soundd", true);
    panel->gotoAndStop(2);
    EXPECT_EQ(panel->child("myuBtn")->currentFrame(), 2);
    EXPECT_TRUE(panel->sound);
}

// ---- interstitial controller ------------------------------------------------------------------

TEST(InterstitialController, TheDroppedAdvertisementIsNotHeardAgain) {
    StageRun r;
    r.start();
    auto* ic = dynamic_cast<stage::InterstitialController*>(r.at("mainMc.m55_736"));
    ASSERT_NE(ic, nullptr);
    auto first = r.fakes.ads.lastInterstitial();
    EXPECT_EQ(first->unitId, r.settings.interstitialAndroid);
    first->notify(eng::Ev::AdLoaded);
    r.drain();
    // With an advertisement loaded, three adStart() calls set off the lead-in that ends in showing
    // it.
    for (int k = 0; k < 3; ++k) ic->adStart();
    // during the lead-in neither loaded nor error is listened to
    EXPECT_EQ(first->listenerCount(eng::Ev::AdLoaded), 0u);
    EXPECT_EQ(first->listenerCount(eng::Ev::AdLoadFailed), 0u);
    first->notify(eng::Ev::AdLoadFailed);
    r.drain();
    // The failure was sent but nobody was listening, so the flag from the earlier loaded
    // notification still stands.
    EXPECT_TRUE(ic->jflag);
    // The lead-in runs on frames, and after 28 of them the advertisement must have been shown
    // exactly once.
    r.frames(28);
    ASSERT_EQ(first->shows, 1);
    first->notify(eng::Ev::AdDismissed);
    r.drain();

    // The dismissal drops the first advertisement and creates another, whose load is asked for at
    // once. An interstitial is not loaded again the way the rewarded video is.
    ASSERT_EQ(r.fakes.ads.interstitials.size(), 2u);
    auto second = r.fakes.ads.lastInterstitial();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->loads, 1);
    EXPECT_EQ(ic->interstitial, second);
    // the old one's notifications reach nobody
    for (eng::Ev ev : {eng::Ev::AdLoaded, eng::Ev::AdLoadFailed, eng::Ev::AdShown, eng::Ev::AdDismissed,
                       eng::Ev::AdFailedToShow}) {
        EXPECT_EQ(first->listenerCount(ev), 0u);
    }
    first->notify(eng::Ev::AdLoaded);
    first->notify(eng::Ev::AdDismissed);
    r.drain();
    // The loaded notification came from the dropped object. The second has only been asked to
    // load, so the flag must stay false.
    EXPECT_FALSE(ic->jflag);
    EXPECT_EQ(r.fakes.ads.interstitials.size(), 2u);

    // reSet() called on frame 1 starts over all the same
    ic->adStart();
    ic->reSet();
    // The adStart() just above must not count towards the next round, and a third advertisement
    // takes the place of the second.
    EXPECT_EQ(ic->icount, 0);
    EXPECT_EQ(r.fakes.ads.interstitials.size(), 3u);
    EXPECT_EQ(r.fakes.ads.lastInterstitial()->loads, 1);
}

TEST(InterstitialController, TheLoadedFlagIsTheAdvertisementsOwnAnswer) {
    StageRun r;
    r.start();
    auto* ic = dynamic_cast<stage::InterstitialController*>(r.at("mainMc.m55_736"));
    ASSERT_NE(ic, nullptr);
    auto ad = r.fakes.ads.lastInterstitial();
    // a loaded notification while the advertisement says it is not loaded
    r.rt->post([ad] { ad->dispatch(eng::Ev::AdLoaded); });
    r.drain();
    // The event alone is not believed: the controller asks the advertisement, which says no.
    EXPECT_FALSE(ic->jflag);
    for (int k = 0; k < 3; ++k) ic->adStart();
    // The same three calls started the lead-in in the test above. Without a loaded advertisement
    // the clip does not leave frame 1.
    EXPECT_EQ(ic->currentFrame(), 1);
}

// ---- web advertisement panel --------------------------------------------------------------------

TEST(WebAdPanel, ClosingDisposesTheViewAndEndsItsDiversions) {
    StageRun r;
    r.start();
    auto* panel = dynamic_cast<stage::WebAdPanel*>(r.at("mainMc.cmMc"));
    ASSERT_NE(panel, nullptr);
    panel->gotoAndStop(2);
    // Opening the panel is what creates the view, one for each visit to frame 2.
    ASSERT_EQ(r.fakes.web.views.size(), 1u);
    auto view = r.fakes.web.views[0];
    EXPECT_EQ(view->loadsAsked, 1);
    view->notify(eng::Ev::WebComplete);
    r.drain();
    panel->cmend();
    EXPECT_TRUE(view->disposed);
    EXPECT_FALSE(view->hasViewport);
    EXPECT_EQ(panel->cm1, nullptr);
    // A navigation in an open panel may be diverted to the browser. After closing, that link must
    // be cut, or a late page would open a browser over the game.
    view->navigate("https://late.example/");
    r.drain();
    EXPECT_TRUE(r.fakes.browser.urls.empty());

    // each opening has a view of its own; an error closes only when a view exists
    r.rt->advanceMs(40);
    panel->gotoAndStop(2);
    ASSERT_EQ(r.fakes.web.views.size(), 2u);
    auto second = r.fakes.web.views[1];
    EXPECT_NE(second->url, view->url);
    second->notify(eng::Ev::WebError);
    r.drain();
    EXPECT_TRUE(second->disposed);
    // No cmend() is called here. The error by itself disposes the view and takes the panel back to
    // its closed frame.
    EXPECT_EQ(panel->currentFrame(), 1);
    second->notify(eng::Ev::WebError);
    r.drain();
    EXPECT_EQ(panel->currentFrame(), 1);
}

// ---- share button --------------------------------------------------------------------------------

namespace {

// Keeps the pixels of every picture shared.
class KeepingShare : public eng::FakeShare {
public:
    using FakeShare::FakeShare;
    // Copies the picture before passing the call on, as the reference is only good for the call
    // and the button lets go of its own bitmap at the outcome.
    void share(std::string_view t, const eng::Bitmap& picture, std::string_view t2) override {
        pictures.push_back(picture);
        FakeShare::share(t, picture, t2);
    }
    std::vector<eng::Bitmap> pictures;
};

}  // namespace

TEST(ShareButton, TextsByLanguageCode) {
    struct Case {
        const char* lang;
        const char* text;
    };
    const std::string en = "Not just a cute dress up game. http://host.example/kav #VelvetThistle #DressUpGame";
    // The codes are matched exactly, with case and region: ja and zh-TW have their own texts,
    // while JA, zh-tw, ko-KR, plain zh and the empty code fall back to English. The pointers taken
    // from en stay valid because en lives as long as the table.
    const Case cases[] = {
        {"ja", "自分だけのドレスを作り出せる着せ替えゲーム http://host.example/kav #ナナカクローゼ #着せ替え"},
        {"ko", "귀여울 뿐만이 아닌 옷 갈아 입히기 게임 http://host.example/kav #VelvetThistle #옷갈아입히기"},
        {"zh-TW", "不僅僅是一個可愛的裝扮遊戲 http://host.example/kav #VelvetThistle #裝扮遊戲"},
        {"zh-CN", "不仅仅是一个可爱的装扮游戏 http://host.example/kav #VelvetThistle #装扮游戏"},
        {"en", en.c_str()},     {"fr", en.c_str()},    {"zh-HK", en.c_str()}, {"", en.c_str()},
        {"JA", en.c_str()},     {"zh-tw", en.c_str()}, {"ko-KR", en.c_str()}, {"zh", en.c_str()},
    };
    // A new run for each code, with the language set before start(), so no text or count is
    // carried over from the case before.
    for (const Case& c : cases) {
        StageRun r;
        r.fakes.device.lang = c.lang;
        r.settings.webHost = "host.example";
        r.start();
        eng::Clip* button = r.at("mainMc.m46_1278");
        r.tap(button);
        EXPECT_EQ(r.fakes.share.text, c.text) << "lang \"" << c.lang << "\"";
        EXPECT_EQ(r.fakes.share.text2, c.text) << "lang \"" << c.lang << "\"";
    }
}

TEST(ShareButton, PictureIsAnOpaqueDrawingOfCgMcReleasedAtTheOutcome) {
    for (eng::Ev outcome : {eng::Ev::ShareComplete, eng::Ev::ShareClosed, eng::Ev::ShareCancelled, eng::Ev::ShareFailed}) {
        // Declared before the run so that it is destroyed after it, because the run's services
        // hold a plain pointer to it.
        KeepingShare share;
        StageRun r;
        r.services.share = &share;
        r.start();
        // The fake needs the runtime to deliver its notifications through, so it is bound before
        // the first tap.
        share.bind(r.rt.get());
        auto* button = dynamic_cast<stage::ShareButton*>(r.at("mainMc.m46_1278"));
        ASSERT_NE(button, nullptr);
        r.tap(button);
        ASSERT_EQ(share.pictures.size(), 1u);
        // A reference into the vector, so it must not be used after the second tap below, whose
        // push_back may move the elements.
        const eng::Bitmap& pic = share.pictures[0];
        EXPECT_EQ(pic.width, 640);
        EXPECT_EQ(pic.height, 1138);
        EXPECT_TRUE(share.opaque);
        // The expected picture is made independently: a white, opaque sheet of the same size with
        // a newly created cgMc drawn on it. Comparing the pixels therefore also catches a wrong
        // background or offset.
        eng::Bitmap expected = eng::makeBitmap(640, 1138, 0xffffffff);
        eng::ClipPtr cg = r.rt->create("cgMc");
        eng::drawClip(*cg, expected, eng::Transform{});
        EXPECT_TRUE(pic.pixels == expected.pixels);
        EXPECT_NE(button->myBitmapData, nullptr);
        EXPECT_EQ(share.listenerCount(outcome), 1u);

        share.notify(outcome);
        r.drain();
        EXPECT_EQ(button->myBitmapData, nullptr) << eng::evName(outcome);
        // Whichever outcome arrives, listeners for the other three must go as well. One left
        // behind would answer a later share a second time.
        for (eng::Ev ev :
             {eng::Ev::ShareComplete, eng::Ev::ShareClosed, eng::Ev::ShareCancelled, eng::Ev::ShareFailed}) {
            EXPECT_EQ(share.listenerCount(ev), 0u) << eng::evName(ev);
        }
        // the core is initialised on every press, before the support test
        r.tap(button);
        // One initialisation for each press. The second picture shows that the button is ready to
        // share again after any of the four outcomes.
        EXPECT_EQ(share.inits, 2);
        EXPECT_EQ(share.pictures.size(), 2u);
    }
}

TEST(ShareButton, UnsupportedServiceIsStillInitialisedOnEveryPress) {
    StageRun r;
    r.fakes.share.isSupported = false;
    r.start();
    eng::Clip* button = r.at("mainMc.m46_1278");
    r.tap(button);
    r.tap(button);
    // The count rises although the service then proves unsupported. No share is made and no
    // listener is left waiting for an outcome, but each press still gives its click sound.
    EXPECT_EQ(r.fakes.share.inits, 2);
    EXPECT_EQ(r.fakes.share.count, 0);
    EXPECT_EQ(r.fakes.share.listenerCount(eng::Ev::ShareComplete), 0u);
    EXPECT_EQ(r.clicks(), 2);
}

// ---- link buttons ------------------------------------------------------------------------------

namespace {

// Notes, in one log, the clicks, the browser openings, the holder's reSet() and
// the language page's moves, each with the label the watched button shows then.
struct OrderLog {
    // Entries end with the label at that moment, as in "sound ClickSE (off)", so one comparison
    // checks both the order of events and when the button changed its look.
    std::vector<std::string> lines;
    eng::Clip* watched = nullptr;
    // Anything logged before build() has set watched gets a question mark instead of a label.
    std::string label() const { return watched ? watched->currentLabel() : std::string("?"); }
    void add(const std::string& s) { lines.push_back(s + " (" + label() + ")"); }
};

// Clips made by the library's factories are handed nothing from the fixture, so they reach the log
// through this pointer. Null means that nothing is logged.
OrderLog* gOrder = nullptr;

class LoggingBrowser : public eng::FakeBrowser {
public:
    // Logged before the call is passed on, so the label is the one showing when the button asked
    // for the page.
    void openURL(std::string_view url, std::string_view window) override {
        if (gOrder) gOrder->add("browser " + std::string(url) + " " + std::string(window));
        FakeBrowser::openURL(url, window);
    }
};

class LoggingSound : public eng::FakeSoundService {
public:
    using FakeSoundService::FakeSoundService;
    void playEffect(std::string_view name) override {
        if (gOrder) gOrder->add("sound " + std::string(name));
        FakeSoundService::playEffect(name);
    }
};

// Offers reSet as a named operation, the way a button under test expects to find it on its parent.
struct LoggingHolder : eng::Clip {
    LoggingHolder() {
        exposeOp("reSet", [] {
            if (gOrder) gOrder->add("holder reSet");
        });
    }
};

struct LoggingPage : eng::Clip {
    // Stops on whatever frame it is sent to. Frame 1 is left out of the log because the page lands
    // there on creation, without any button having moved it.
    void frameScript(int f) override {
        stop();
        if (gOrder && f != 1) gOrder->add("tyuMc " + std::to_string(f));
    }
};

struct LinksOrder : ::testing::Test {
    // the services outlive the run that uses them
    LoggingBrowser browser;
    LoggingSound sound;
    OrderLog log;
    StageRun r;
    eng::Clip* button = nullptr;

    // Set for the lifetime of the fixture only. A pointer left behind would have later tests write
    // into a log that no longer exists.
    LinksOrder() { gOrder = &log; }
    ~LinksOrder() override { gOrder = nullptr; }

    // mainMc > grand (with tyuMc) > holder > the button of that class
    void build(const std::string& buttonClass) {
        // Replaced before start(), so the stage works with the logging services from the
        // beginning. Device and settings changes by a test must likewise come before build().
        r.services.browser = &browser;
        r.services.sound = &sound;
        r.extraClasses = [](eng::Library& lib) {
            lib.setBehaviour("orderHolder", [] { return std::make_shared<LoggingHolder>(); });
            // Forty empty frames, enough for the language button to find the frame it jumps to,
            // such as 20 for zh-TW.
            std::vector<eng::FrameArt> frames(40);
            lib.setArt("orderPage", art::clip(frames));
            lib.setBehaviour("orderPage", [] { return std::make_shared<LoggingPage>(); });
            lib.setArt("orderGrand", art::clip({art::frame({}, {{"tyuMc", "orderPage"}, {"holder", "orderHolder"}})}));
        };
        r.start();
        sound.bind(r.rt.get());
        eng::ClipPtr grand = r.rt->create("orderGrand");
        r.main()->addChild(grand);
        eng::ClipPtr b = r.rt->create(buttonClass);
        b->setPos(200, 1000);
        grand->child("holder")->addChild(b);
        button = b.get();
        // Watching starts only after the button exists, and the raw pointer stays valid because
        // the holder keeps the clip.
        log.watched = button;
        r.drain();
    }
};

}  // namespace

TEST_F(LinksOrder, PrivacyOpensItsPageWithoutClickOrHolderReset) {
    build("m27_1276");
    r.press(button);
    // The label is still off in the entry, so the page opens before the button changes its look.
    // The entry being the only one rules out a click sound and a holder reset.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"browser https://www.example.com/android/privacy-policy.html _self (off)"}));
    EXPECT_EQ(button->currentLabel(), "on");
    // The work was done on the press. The release only puts the look back and adds nothing to the
    // log.
    r.release();
    EXPECT_EQ(button->currentLabel(), "off");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(LinksOrder, HomePageClicksFirstAndResetsItsHolderLast) {
    build("m44_1273");
    r.press(button);
    // The labels fix the turning point: click and browser come while the button is off, then it
    // turns on, and only then is the holder reset. Resetting earlier could take the button away in
    // the middle of its own press.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sound ClickSE (off)",
                                                   "browser https://www.example.com/android/index.html _self (off)",
                                                   "holder reSet (on)"}));
}

TEST_F(LinksOrder, ReviewClicksFirstAndResetsItsHolderLast) {
    // The maker selects the app store form of the address, into which the host and the id from the
    // settings are put, giving store.example/app/id42.
    r.fakes.device.maker = "iOS";
    r.settings.appStoreHost = "store.example";
    r.settings.appStoreId = "42";
    build("re51_729");
    r.press(button);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"sound ClickSE (off)",
                                        "browser https://store.example/app/id42?mt=8&action=write-review _self (off)",
                                        "holder reSet (on)"}));
}

TEST_F(LinksOrder, LanguagePageShowsOnBeforeItMovesThePage) {
    r.fakes.device.lang = "zh-TW";
    build("m45_1274");
    r.press(button);
    // Unlike the link buttons, this one turns on before its main action, so the page move is
    // already logged with on.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sound ClickSE (off)", "tyuMc 20 (on)", "holder reSet (on)"}));
    EXPECT_TRUE(browser.urls.empty());
}

TEST_F(LinksOrder, HomePagesOwnResetLeavesItDeafUntilSetUpAgain) {
    build("m44_1273");
    ASSERT_TRUE(button->callOp("reSet"));
    r.tap(button);
    // Not even the click sound is heard, so the button's own reSet() must have taken its touch
    // listening away. setup() is what brings it back.
    EXPECT_TRUE(log.lines.empty());
    ASSERT_TRUE(button->callOp("setup"));
    r.tap(button);
    EXPECT_EQ(browser.urls.size(), 1u);
}

// ---- language switch clips and one-shot clip -----------------------------------------------------

TEST(LanguageClips, ReadTheLanguageOnlyWhenShownAnew) {
    StageRun r;
    r.fakes.device.lang = "en";
    r.start();
    eng::Clip* panel = r.at("mainMc.m37_1270");
    panel->gotoAndStop(2);
    EXPECT_EQ(panel->child("titleMc")->currentFrame(), 5);
    r.fakes.device.lang = "ko";
    // Frames going by while the title stays on show must not make it look at the language again.
    r.frames(3);
    EXPECT_EQ(panel->child("titleMc")->currentFrame(), 5);
    // Closing and opening shows the title anew, and only then does ko take effect: frame 2 instead
    // of the 5 that en gave.
    panel->callOp("reSet");
    panel->gotoAndStop(2);
    EXPECT_EQ(panel->child("titleMc")->currentFrame(), 2);
}

TEST(LanguageClips, OneShotSendsItsHolderBackEachTimeItReachesFrameSix) {
    StageRun r;
    r.extraClasses = [](eng::Library& lib) {
        // the one-shot clip stays on both frames of this holder
        lib.setArt("shotHolder", art::clip({art::frame({}, {{"shot", "m13_762"}}), art::frame({}, {{"shot", "m13_762"}})}));
    };
    r.start();
    eng::ClipPtr holder = r.rt->create("shotHolder");
    // Starts on frame 2 so that being sent back to frame 1 can be seen.
    holder->gotoAndStop(2);
    r.main()->addChild(holder);
    eng::Clip* shot = holder->child("shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->currentFrame(), 1);
    // Counting from frame 1, four steps bring the clip to 5 and the fifth to 6. The holder must
    // still be on 2 until that last step.
    r.frames(4);
    EXPECT_EQ(shot->currentFrame(), 5);
    EXPECT_EQ(holder->currentFrame(), 2);
    r.frames(1);
    EXPECT_EQ(holder->currentFrame(), 1);
    EXPECT_EQ(shot->currentFrame(), 6);
    // The clip rests on frame 6 after its one run and does not loop round to send the holder back
    // again.
    r.frames(10);
    EXPECT_EQ(shot->currentFrame(), 6);

    // The clip was not replaced when the holder moved, so it has to be rewound by hand. Five more
    // frames take it from 1 to 6, and the holder goes back once more.
    holder->gotoAndStop(2);
    shot->gotoAndPlay(1);
    r.frames(5);
    EXPECT_EQ(holder->currentFrame(), 1);
}

// ---- category tab buttons ------------------------------------------------------------------------

namespace {

struct CategoryTabsTest : ::testing::Test {
    StageRun r;
    std::map<std::string, int> made;
    std::vector<int> seen;

    CategoryTabsTest() {
        // Both pointers are in place before start(), so that nothing created or reset during it is
        // missed.
        CountedWindow::made = &made;
        RecordingMenu::seen = &seen;
        // the hair windows' tabs (6 and 7) raise hcolor, as their rows say
        r.catalog.windows = {
            {5, "testWin5", "T5"}, {6, "testWin6", "T6", true}, {7, "testWin7", "T7", true}, {27, "testWin27", "T27"}};
        r.extraClasses = [](eng::Library& lib) {
            for (const char* cls : {"testWin5", "testWin6", "testWin7", "testWin27"}) {
                std::string name = cls;
                lib.setArt(name, art::clip({art::frame({art::rect(0, 0, 640, 200, 0xffeeeeee)})}));
                lib.setBehaviour(name, [name] { return std::make_shared<CountedWindow>(name); });
            }
            // Replaces the behaviour of the real menu class, so the stage builds its menu as a
            // RecordingMenu and the tabs reset that one.
            lib.setBehaviour("catMenu", [] { return std::make_shared<RecordingMenu>(); });
        };
        r.start();
    }
    // Members are destroyed in reverse order, so made and seen go before r. Clearing the pointers
    // here, ahead of that, keeps clips that outlive the two containers from writing into them.
    ~CategoryTabsTest() override {
        CountedWindow::made = nullptr;
        RecordingMenu::seen = nullptr;
    }

    // Looked up anew on each call, and null when no such clip is on the stage. tab() relies on it
    // being there.
    stage::CategoryMenu* menu() const { return dynamic_cast<stage::CategoryMenu*>(r.find("catMenu")); }
    stage::CategoryTab* tab(int n) const {
        return dynamic_cast<stage::CategoryTab*>(menu()->child("bt" + std::to_string(n)));
    }
    // The window now in the area, or null before a tab has been released.
    eng::Clip* shown() const {
        auto* area = dynamic_cast<stage::WindowArea*>(r.at("mainMc.winMc"));
        return area ? area->mc.get() : nullptr;
    }
    // A full press and release on the tab's inner clip, which is where the touches are heard.
    void releaseTab(int n) { r.tap(tab(n)->btMc()); }
};

}  // namespace

TEST_F(CategoryTabsTest, PressAndRollOutWritesOnlyBt2Nm) {
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(tab(6), nullptr);
    r.press(tab(6)->btMc());
    EXPECT_EQ(tab(6)->btMc()->currentFrame(), 2);
    // The press notes its number in bt2Nm straight away. btflag, the click sound, the reset and
    // the window all wait for a release on the tab.
    EXPECT_EQ(menu()->bt2Nm, 6);
    r.moveTo(320, 600);
    EXPECT_EQ(tab(6)->btMc()->currentFrame(), 1);
    // Let go away from the tab, so the release must do nothing and bt2Nm simply keeps its 6.
    r.release();
    EXPECT_EQ(menu()->bt2Nm, 6);
    EXPECT_EQ(menu()->btflag, 0);
    EXPECT_FALSE(menu()->hcolor);
    EXPECT_FALSE(tab(6)->onflag);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(r.clicks(), 0);
    EXPECT_TRUE(seen.empty());

    // the roll-out of a chosen tab leaves it on its chosen look
    releaseTab(5);
    r.press(tab(5)->btMc());
    r.moveTo(320, 600);
    r.release();
    // For a tab that is already chosen, frame 2 is its resting look, so rolling out must not drop
    // it to frame 1 as it did for tab 6.
    EXPECT_EQ(tab(5)->btMc()->currentFrame(), 2);
    EXPECT_EQ(menu()->btflag, 5);
}

TEST_F(CategoryTabsTest, ReleasesSetBtflagAndHcolorAndShowTheWindow) {
    releaseTab(6);
    EXPECT_EQ(menu()->btflag, 6);
    EXPECT_TRUE(menu()->hcolor);
    EXPECT_TRUE(tab(6)->onflag);
    EXPECT_EQ(tab(6)->btMc()->currentFrame(), 2);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->className(), "testWin6");
    EXPECT_EQ(shown()->parent(), r.at("mainMc.winMc"));
    EXPECT_EQ(r.clicks(), 1);

    // Moving on to a second tab has to undo the first: its flag and look go back and its window is
    // removed before the new one counts as shown.
    releaseTab(5);
    EXPECT_EQ(menu()->btflag, 5);
    EXPECT_TRUE(menu()->hcolor);  // tab 5 leaves it as it was
    EXPECT_TRUE(tab(5)->onflag);
    EXPECT_FALSE(tab(6)->onflag);
    EXPECT_EQ(tab(6)->btMc()->currentFrame(), 1);
    EXPECT_EQ(shown()->className(), "testWin5");
    // one window at a time, below the masks
    EXPECT_EQ(StageRun::count(r.root.get(), "testWin6"), 0u);
    eng::Clip* area = r.at("mainMc.winMc");
    // The window is inserted under the side masks. Added on top, it would cover leftMc and spill
    // past the edge the mask hides.
    EXPECT_LT(area->indexOf(shown()), area->indexOf(area->child("leftMc")));

    // the menu's reSet() ran before btflag changed, each time
    EXPECT_EQ(seen, (std::vector<int>{0, 6}));
}

TEST_F(CategoryTabsTest, Tab27LeavesHcolorAndAddsOnce) {
    releaseTab(27);
    EXPECT_EQ(menu()->btflag, 27);
    EXPECT_FALSE(menu()->hcolor);
    EXPECT_EQ(made["testWin27"], 1);
    EXPECT_EQ(shown()->className(), "testWin27");
    releaseTab(7);
    // Tab 27 left hcolor false and tab 7 raises it, so the flag depends on the fourth value of the
    // row and not on the order of the tabs.
    EXPECT_TRUE(menu()->hcolor);
    EXPECT_EQ(menu()->btflag, 7);
}

TEST_F(CategoryTabsTest, ReleasingTheChosenTabRunsTheWholeReleaseAgain) {
    releaseTab(7);
    releaseTab(7);
    // The second entry is 7 because the reset runs ahead of the write to btflag, even when the tab
    // is released again. There is no shortcut for a tab already chosen.
    EXPECT_EQ(seen, (std::vector<int>{0, 7}));
    EXPECT_EQ(made["testWin7"], 2);
    EXPECT_TRUE(tab(7)->onflag);
    EXPECT_EQ(tab(7)->btMc()->currentFrame(), 2);
    EXPECT_EQ(r.clicks(), 2);
    // Two windows were created but only one remains, so the earlier one is removed even though its
    // class is the same.
    EXPECT_EQ(StageRun::count(r.root.get(), "testWin7"), 1u);
}

TEST_F(CategoryTabsTest, ATabOverAMaskIsHiddenAndUntouchable) {
    stage::CategoryTab* t = tab(5);
    double x0 = t->x();
    r.frames(1);
    EXPECT_TRUE(t->visible());

    // slide it under the left mask
    t->setX(x0 - 60);
    // The overlap with the masks is worked out as frames pass, so a move shows its effect only
    // after one.
    r.frames(1);
    EXPECT_TRUE(t->lhit);
    EXPECT_FALSE(t->visible());
    EXPECT_FALSE(t->mouseEnabled());
    eng::Rect b = t->btMc()->bounds();
    r.rt->pointerDown(b.cx(), b.cy());
    r.rt->pointerUp(b.cx(), b.cy());
    r.drain();
    // A press that got through would have left 5 here, as bt2Nm is written before any release. Its
    // 0 shows that the hidden tab did not hear even the press.
    EXPECT_EQ(menu()->bt2Nm, 0);
    EXPECT_EQ(menu()->btflag, 0);

    // clear again: shown and touchable from the next frame
    t->setX(x0);
    r.frames(1);
    EXPECT_FALSE(t->lhit);
    EXPECT_TRUE(t->visible());
    releaseTab(5);
    EXPECT_EQ(menu()->btflag, 5);

    // and under the right mask
    eng::Rect right = r.at("mainMc.winMc.rightMc")->bounds();
    // Puts the tab's left edge 10 inside the mask. With the edge at 100 and the mask at 580 the
    // shift is 480 + 10, so the edge lands on 590, provided no parent scales the tab.
    t->setX(x0 + (right.x - t->bounds().x) + 10);
    r.frames(1);
    EXPECT_TRUE(t->rhit);
    EXPECT_FALSE(t->visible());
    t->setX(x0);
    r.frames(1);
    EXPECT_TRUE(t->visible());
    EXPECT_FALSE(t->rhit);
}
