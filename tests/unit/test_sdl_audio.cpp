/*
 * Runs the audio service against SDL's dummy driver, so the tests need no sound hardware while
 * SDL_mixer still decodes and plays real files. A test builds a SdlAudio on the fixture's runtime,
 * loads a sound, plays it into a channel, and checks the channel beside the mixer's own global
 * state. A completion takes two steps: pump notices that the track has ended and queues the event,
 * then the runtime's drain delivers it to listeners. Because the mixer is global to the process,
 * each test ends its service before the next one starts, and tests that need several services put
 * them in nested scopes.
 */
#include "platform/sdl_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#include <SDL.h>
#include <SDL_mixer.h>
#pragma GCC diagnostic pop

#include "engine/runtime.h"

namespace fs = std::filesystem;
using platform::SdlAudio;

namespace {

// An environment setting that is present and not empty wins. Otherwise the folder is found from
// this source file's path: from tests/unit/test_sdl_audio.cpp three parents up is the project
// root, and assets lies below it. A relative __FILE__ is resolved against the current directory,
// so it then only works when run from the directory the compiler ran in.
std::string assetsDir() {
    if (const char* d = std::getenv("DRESSUP_ASSETS_DIR"); d && *d) return d;
    fs::path src(__FILE__);
    if (src.is_relative()) src = fs::current_path() / src;
    return (src.parent_path().parent_path().parent_path() / "assets").string();
}

// The length of bgm2.mp3 with some room for the encoder's padding.
constexpr double kTrackMaxMs = 21000;

// Fixture that names the driver before a test body runs. The variable has to be set before a
// SdlAudio is constructed, since SDL reads it when its audio starts.
class SdlAudioTest : public ::testing::Test {
protected:
    // The last argument lets this overwrite a driver already named in the caller's environment.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Pumps and drains until `done` or a generous bound; the bound only keeps a
    // broken build from hanging, nothing is asserted about the time taken.
    template <class F>
    static void pumpUntil(SdlAudio& audio, eng::Runtime& rt, F done) {
        // At 5 ms a round, 2000 rounds wait 10 seconds at least. The condition is checked after
        // the pump and the drain of the round before, so what a listener did in that drain already
        // counts.
        for (int i = 0; i < 2000 && !done(); ++i) {
            SDL_Delay(5);
            audio.pump();
            rt.drain();
        }
    }

    // A fixture member outlives the test body, so the runtime is still there while a local
    // SdlAudio holding its pointer is destroyed.
    eng::Runtime rt;
};

// A service that opens a device and plays a file.
void expectItPlays(SdlAudio& audio) {
    EXPECT_TRUE(audio.hasDevice());
    auto sound = audio.load("bgm2.mp3");
    // A failed ASSERT returns from this helper only; the calling test goes on, including any
    // cleanup after the call.
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->play(0), nullptr);
}

// Listener that counts deliveries and remembers who sent the last one. Tests register it by
// address and read the same object afterwards, so it has to stay alive for as long as a completion
// can still be delivered.
struct CompletionCounter {
    int count = 0;
    eng::EventTarget* target = nullptr;
    void operator()(eng::Event& e) {
        ++count;
        target = e.currentTarget;
    }
};

TEST_F(SdlAudioTest, OpensWithTheDummyDriver) {
    SdlAudio audio(&rt, assetsDir());
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.assetsDir(), assetsDir());
}

TEST_F(SdlAudioTest, PlaysFromAnOffsetAndReportsThePosition) {
    SdlAudio audio(&rt, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(12500);
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ch->playing());
    // Read once, because the track runs on and a second call could give a different number for the
    // upper check.
    const double p = ch->position();
    EXPECT_GE(p, 12500);
    EXPECT_LE(p, kTrackMaxMs);
    // the stream really plays, from there on
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// Covers the channel's frozen position as well as the mixer: a stopped channel reports where it
// stopped, not where the clock would be by now.
TEST_F(SdlAudioTest, StopFreezesThePosition) {
    SdlAudio audio(&rt, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(12500);
    ASSERT_NE(ch, nullptr);
    SDL_Delay(30);
    ch->stop();
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    const double at = ch->position();
    EXPECT_GE(at, 12500);
    EXPECT_LE(at, kTrackMaxMs);
    SDL_Delay(60);
    // Exact equality is meant here: after 60 ms a position still derived from a running clock
    // would have moved.
    EXPECT_EQ(ch->position(), at);
    ch->stop();  // a second stop changes nothing
    EXPECT_EQ(ch->position(), at);
}

TEST_F(SdlAudioTest, AStoppedChannelSendsNoCompletion) {
    SdlAudio audio(&rt, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(0);
    ASSERT_NE(ch, nullptr);
    CompletionCounter done;
    // The listener is in place before the stop, and the sleep, pump and drain below give a late
    // completion its chance to arrive. Without them a count of 0 would prove nothing.
    ch->on(eng::Ev::SoundComplete, eng::callable(&done));
    ch->stop();
    SDL_Delay(20);
    audio.pump();
    rt.drain();
    EXPECT_EQ(done.count, 0);
}

TEST_F(SdlAudioTest, ATrackThatEndsByItselfCompletesOnceThroughTheQueue) {
    SdlAudio audio(&rt, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    // near the end, so the dummy device plays it out soon
    auto ch = sound->play(19900);
    ASSERT_NE(ch, nullptr);
    CompletionCounter done;
    ch->on(eng::Ev::SoundComplete, eng::callable(&done));

    // Waits on the channel's state and not on the count, so that the checks below can still fail
    // if the channel ends without its completion.
    pumpUntil(audio, rt, [&] { return !ch->playing(); });
    ASSERT_FALSE(ch->playing());
    // pump only queues: the listener hears it when the loop drains
    EXPECT_EQ(done.count, 1);
    // The event names the channel itself as its target, compared as a raw pointer with the handle
    // the test holds.
    EXPECT_EQ(done.target, ch.get());
    EXPECT_GE(ch->position(), 19900);
    EXPECT_LE(ch->position(), kTrackMaxMs);

    // Further rounds would show a second completion if pump reported the same end again.
    for (int i = 0; i < 5; ++i) {
        audio.pump();
        rt.drain();
    }
    EXPECT_EQ(done.count, 1);
}

TEST_F(SdlAudioTest, PumpQueuesWithoutCallingBack) {
    SdlAudio audio(&rt, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(19900);
    ASSERT_NE(ch, nullptr);
    CompletionCounter done;
    ch->on(eng::Ev::SoundComplete, eng::callable(&done));
    // This loop never drains, unlike pumpUntil. The completion therefore stays in the queue, which
    // is what hasPending sees, and the count has to be 0 in every round.
    for (int i = 0; i < 2000 && !rt.hasPending(); ++i) {
        SDL_Delay(5);
        audio.pump();
        EXPECT_EQ(done.count, 0);
    }
    ASSERT_TRUE(rt.hasPending());
    // By the time the event is queued the channel already reads as stopped, so a listener that
    // asks playing() gets false.
    EXPECT_FALSE(ch->playing());
    rt.drain();
    EXPECT_EQ(done.count, 1);
}

// Two sounds made from one file still share the mixer's single music stream, so starting either
// ends whatever channel was playing.
TEST_F(SdlAudioTest, ANewPlayStopsTheOldChannel) {
    SdlAudio audio(&rt, assetsDir());
    auto first = audio.load("bgm2.mp3");
    auto second = audio.load("bgm2.mp3");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto a = first->play(1000);
    ASSERT_NE(a, nullptr);
    CompletionCounter doneA;
    a->on(eng::Ev::SoundComplete, eng::callable(&doneA));
    auto b = second->play(5000);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->playing());
    EXPECT_TRUE(b->playing());
    const double aAt = a->position();
    EXPECT_GE(aAt, 1000);
    // The old channel keeps its own place, a little after 1000. A value of 5000 or more would mean
    // that it had taken over the start of the new one.
    EXPECT_LT(aAt, 5000);
    EXPECT_GE(b->position(), 5000);
    SDL_Delay(40);
    // The stream plays on for the new channel during the sleep, and the old position must not
    // follow it.
    EXPECT_EQ(a->position(), aAt);

    // the same sound again replaces its own channel too
    auto c = second->play(2000);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(b->playing());
    EXPECT_TRUE(c->playing());
    audio.pump();
    rt.drain();
    // Being replaced counts as a stop, not as an end, so the listener on the first channel hears
    // nothing.
    EXPECT_EQ(doneA.count, 0);
}

// 60000 ms lies far beyond the track, which is at most 21000 ms long. The play still returns a
// channel, its position is held to the track's length, and it completes once like a track that ran
// out.
TEST_F(SdlAudioTest, AStartPastTheEndCompletesAtTheEnd) {
    SdlAudio audio(&rt, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(60000);
    ASSERT_NE(ch, nullptr);
    EXPECT_LE(ch->position(), kTrackMaxMs);
    CompletionCounter done;
    ch->on(eng::Ev::SoundComplete, eng::callable(&done));
    pumpUntil(audio, rt, [&] { return done.count > 0; });
    EXPECT_EQ(done.count, 1);
    EXPECT_FALSE(ch->playing());
    EXPECT_LE(ch->position(), kTrackMaxMs);
}

TEST_F(SdlAudioTest, MusicKeepsPlayingWhenTheGameDropsItsHandles) {
    SdlAudio audio(&rt, assetsDir());
    {
        auto sound = audio.load("bgm2.mp3");
        ASSERT_NE(sound, nullptr);
        // The channel returned here is a temporary that is gone at the end of the statement, and
        // the sound goes at the closing brace. The stream must not depend on either.
        ASSERT_NE(sound->play(3000), nullptr);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.pump();
    rt.drain();
}

TEST_F(SdlAudioTest, AMissingFileGivesNull) {
    SdlAudio audio(&rt, assetsDir());
    // None of these may throw or crash: a name without a file, then an empty name and a dot, which
    // both lead to the folder itself.
    EXPECT_EQ(audio.load("no_such_tune.mp3"), nullptr);
    EXPECT_EQ(audio.load(""), nullptr);
    EXPECT_EQ(audio.load("."), nullptr);  // a folder is no music
}

TEST_F(SdlAudioTest, PathsLeavingTheAssetsFolderGiveNull) {
    SdlAudio audio(&rt, assetsDir());
    const std::string dirName = fs::path(assetsDir()).filename().string();
    // This path leaves the folder and comes back to a file that exists, so a null result is due to
    // the path's form and not to a missing file. The absolute path below works the same way.
    EXPECT_EQ(audio.load("../" + dirName + "/bgm2.mp3"), nullptr);
    EXPECT_EQ(audio.load("sub/../bgm2.mp3"), nullptr);
    EXPECT_EQ(audio.load((fs::path(assetsDir()) / "bgm2.mp3").string()), nullptr);
    EXPECT_NE(audio.load("./bgm2.mp3"), nullptr);  // staying inside is fine
}

// Checks the path rule alone, without a device or files. A component that is exactly two dots is
// refused wherever it stands, even in a/.. which would end up at the starting folder.
TEST(SdlAudioPath, SafeRelativePaths) {
    EXPECT_TRUE(SdlAudio::isSafeRelativePath("bgm2.mp3"));
    EXPECT_TRUE(SdlAudio::isSafeRelativePath("music/bgm2.mp3"));
    EXPECT_TRUE(SdlAudio::isSafeRelativePath("a..b.mp3"));  // dots inside a name are no parent
    EXPECT_FALSE(SdlAudio::isSafeRelativePath(""));
    EXPECT_FALSE(SdlAudio::isSafeRelativePath("/etc/passwd"));
    EXPECT_FALSE(SdlAudio::isSafeRelativePath(".."));
    EXPECT_FALSE(SdlAudio::isSafeRelativePath("../x.mp3"));
    EXPECT_FALSE(SdlAudio::isSafeRelativePath("a/../../x.mp3"));
    EXPECT_FALSE(SdlAudio::isSafeRelativePath("a/.."));
    // The explicit length of 3 keeps the zero byte in the view. Built from a plain C string, the
    // name would end after the a and would be accepted.
    EXPECT_FALSE(SdlAudio::isSafeRelativePath(std::string_view("a\0b", 3)));
}

TEST(SdlAudioPath, DefaultAssetsDirIsBesideTheProgram) {
    // On Linux this link points to the running test binary, so the expected folder follows the
    // build directory and not the current one.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fs::path(SdlAudio::defaultAssetsDir()), exe.parent_path() / "assets");
}

// Adds a scratch folder for tests that need files of their own making. The process id and the
// test's name are part of its name, so test processes running at the same time do not share one.
class SdlAudioFiles : public SdlAudioTest {
protected:
    void SetUp() override {
        SdlAudioTest::SetUp();
        dir_ = fs::temp_directory_path() /
               ("sdl_audio_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        SdlAudioTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the bytes are there before anything loads the file.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(SdlAudioFiles, AnUndecodableFileGivesNull) {
    write("junk.mp3", std::string(4096, 'x'));
    write("empty.mp3", "");
    SdlAudio audio(&rt, dir_.string());
    // Asserted first, so that the null results below come from the files' contents and not from
    // running without a device.
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.load("junk.mp3"), nullptr);
    EXPECT_EQ(audio.load("empty.mp3"), nullptr);
}

TEST_F(SdlAudioFiles, ABrokenEffectIsSkipped) {
    write("Broken.wav", "RIFF....WAVEjunk");
    SdlAudio audio(&rt, dir_.string());
    ASSERT_TRUE(audio.hasDevice());
    audio.playEffect("Broken");
    // Asked for twice so that a name that has already failed once is covered too, then a name with
    // no file at all.
    audio.playEffect("Broken");
    audio.playEffect("Absent");
    // Passing -1 asks for the number of channels without changing it. A null chunk on every
    // channel means that no effect was ever started.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) EXPECT_EQ(Mix_GetChunk(i), nullptr) << i;
}

TEST_F(SdlAudioTest, EffectsPlayOnMixerChannels) {
    SdlAudio audio(&rt, assetsDir());
    ASSERT_TRUE(audio.hasDevice());
    audio.playEffect("ClickSE");
    audio.playEffect("ClickSE");
    // A channel keeps its last chunk after it has played it out.
    Mix_Chunk* click = nullptr;
    // Compares each chunk found with the one before. Had the two calls loaded the file separately,
    // two channels would hold different pointers.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) {
        if (Mix_Chunk* c = Mix_GetChunk(i)) {
            if (click) {
                EXPECT_EQ(c, click) << "the effect is loaded once";
            }
            click = c;
        }
    }
    EXPECT_NE(click, nullptr);
    audio.playEffect("../assets/ClickSE");  // refused, and no crash
    audio.playEffect("");
}

TEST_F(SdlAudioTest, VolumeIsGlobalAndClamped) {
    SdlAudio audio(&rt, assetsDir());
    EXPECT_EQ(audio.volume(), 1.0);
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(0);
    ASSERT_NE(ch, nullptr);

    audio.setVolume(0.4);
    // The service returns the exact value it was given, not one worked back from the mixer's whole
    // steps, where 51 of 128 would be about 0.398.
    EXPECT_EQ(audio.volume(), 0.4);
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);  // 0.4 of 128, for the music playing now
    // With -1 as the channel the mixer gives the average over all channels, so a single one left
    // loud shows: seven at 51 and one at 128 would give 60.
    EXPECT_EQ(Mix_Volume(-1, -1), 51);   // and every effect channel
    audio.playEffect("ClickSE");
    EXPECT_EQ(Mix_Volume(-1, -1), 51);   // an effect started later plays at it too

    // music started later keeps it as well
    auto again = sound->play(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);

    audio.setVolume(1.7);
    EXPECT_EQ(audio.volume(), 1.0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio.setVolume(-0.5);
    EXPECT_EQ(audio.volume(), 0.0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // NaN compares false with both limits, so comparisons alone would let it through. The volume
    // is 0 going in and must be a plain 0 coming out.
    audio.setVolume(std::nan(""));
    EXPECT_EQ(audio.volume(), 0.0);
}

TEST_F(SdlAudioTest, ABadStartPositionPlaysFromTheStart) {
    SdlAudio audio(&rt, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(-250);
    ASSERT_NE(ch, nullptr);
    EXPECT_GE(ch->position(), 0);
    // A loose limit: it only rules out a start deep inside the track.
    EXPECT_LT(ch->position(), 12500);
}

TEST_F(SdlAudioTest, HandlesOutliveTheService) {
    // Both handles are declared outside the inner scope, so they are still held after the service
    // is destroyed. The channel then reads as stopped with its position frozen, and the sound
    // refuses to play.
    std::shared_ptr<eng::Sound> sound;
    std::shared_ptr<eng::SoundChannel> ch;
    {
        SdlAudio audio(&rt, assetsDir());
        sound = audio.load("bgm2.mp3");
        ASSERT_NE(sound, nullptr);
        ch = sound->play(12500);
        ASSERT_NE(ch, nullptr);
    }
    EXPECT_FALSE(ch->playing());
    const double at = ch->position();
    EXPECT_GE(at, 12500);
    ch->stop();
    EXPECT_EQ(ch->position(), at);
    EXPECT_EQ(sound->play(0), nullptr);
    // Runs whatever may still be queued now that the service is gone; nothing in it may reach the
    // destroyed object.
    rt.drain();
}

TEST_F(SdlAudioTest, ASecondServiceRunsSilentWhileTheFirstHoldsTheMixer) {
    SdlAudio first(&rt, assetsDir());
    ASSERT_TRUE(first.hasDevice());
    {
        SdlAudio second(&rt, assetsDir());
        // The mixer can belong to one service only, so the second gets no device although the
        // driver works.
        EXPECT_FALSE(second.hasDevice());
        auto s = second.load("bgm2.mp3");
        // Loading without a device may give a sound or null, and both are accepted. What is fixed
        // is that such a sound gives no channel.
        if (s) {
            EXPECT_EQ(s->play(0), nullptr);
        }
    }
    // the first is untouched by the second's end
    auto sound = first.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(12500);
    ASSERT_NE(ch, nullptr);
    EXPECT_GE(ch->position(), 12500);
}

TEST_F(SdlAudioTest, RunsSilentWithAnImpossibleDriver) {
    // Replaces the fixture's dummy driver before the service is built. The inner scope then ends
    // that service before the driver is changed back.
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    {
        SdlAudio audio(&rt, assetsDir());
        EXPECT_FALSE(audio.hasDevice());
        auto sound = audio.load("bgm2.mp3");
        if (sound) {
            EXPECT_EQ(sound->play(12500), nullptr);
        }
        EXPECT_EQ(audio.load("no_such_tune.mp3"), nullptr);
        EXPECT_EQ(audio.load("../assets/bgm2.mp3"), nullptr);
        audio.playEffect("ClickSE");
        audio.setVolume(0.4);
        // The volume is kept even though there is no mixer to apply it to.
        EXPECT_EQ(audio.volume(), 0.4);
        audio.pump();
        rt.drain();
    }
    // everything it took is given back: a later service opens normally
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(&rt, assetsDir());
    expectItPlays(audio);
}

// A driver that starts but opens no device (the disk driver with a file it cannot
// write): the service runs silent, and the next service starts afresh, with the
// driver the environment names then.
TEST_F(SdlAudioTest, AfterADriverWithoutADeviceTheNextServiceStartsAfresh) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-dir/for/sure/out.raw", 1);
    {
        SdlAudio audio(&rt, assetsDir());
        EXPECT_FALSE(audio.hasDevice());
        audio.playEffect("ClickSE");
        rt.drain();
    }
    // still unwritable: only a fresh start with the dummy driver opens
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudio audio(&rt, assetsDir());
        expectItPlays(audio);
    }
    // TearDown clears the driver's name only, so this variable has to be removed here or it would
    // stay set for later tests in the same process.
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(SdlAudioTest, WithoutARuntimeNothingIsPosted) {
    SdlAudio audio(nullptr, assetsDir());
    auto sound = audio.load("bgm2.mp3");
    ASSERT_NE(sound, nullptr);
    auto ch = sound->play(19900);
    ASSERT_NE(ch, nullptr);
    // With no runtime there is no queue to drain. The channel still has to notice its end through
    // pump alone, and pump must cope with the null pointer.
    for (int i = 0; i < 2000 && ch->playing(); ++i) {
        SDL_Delay(5);
        audio.pump();
    }
    EXPECT_FALSE(ch->playing());
}

}  // namespace
