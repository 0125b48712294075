#include "app/desktop_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/sdl_loop.h"
#include "platform/sqlite_store.h"
#include "platform/stage_canvas.h"
#include "tests/unit/stderr_capture.h"

namespace {

namespace fs = std::filesystem;

struct Parsed {
    bool ok = false;
    std::string error;
    app::CommandLine line;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "dressup");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    p.ok = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), p.line, p.error);
    return p;
}

TEST(DesktopRunCommandLine, OptionsAndTheirMistakes) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {{}, ""},
        {{"--store-dir", "/tmp/s", "--share-dir", "/tmp/p", "--lang", "ja", "--frames", "3", "--headless"}, ""},
        {{"--lang", ""}, ""},  // empty: from the locale, as documented
        // an empty folder would silently mean the player's own
        {{"--store-dir", ""}, "--store-dir needs a folder"},
        {{"--share-dir", ""}, "--share-dir needs a folder"},
        {{"--store-dir"}, "--store-dir needs a value"},
        {{"--frames", "-1"}, "--frames needs a number"},
        {{"--frames", "3x"}, "--frames needs a number"},
        {{"--headless"}, "--headless needs --frames"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Parsed p = parse(c.args);
        EXPECT_EQ(p.ok, *c.error == '\0') << p.error;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
    Parsed p = parse(cases[1].args);
    EXPECT_EQ(p.line.run.storeDir, "/tmp/s");
    EXPECT_EQ(p.line.run.shareDir, "/tmp/p");
    EXPECT_EQ(p.line.run.lang, "ja");
    EXPECT_EQ(p.line.frames, 3);
    EXPECT_TRUE(p.line.headless);
}

TEST(DesktopRunCommandLine, HelpListsTheKeysAndVersionSaysTheVersion) {
    for (const char* o : {"--help", "-h"}) {
        Parsed p = parse({"--lang", "ja", o});
        EXPECT_TRUE(p.ok && p.line.help && !p.line.version) << o;
    }
    // asked for the usage, a run's own requirements do not apply
    EXPECT_TRUE(parse({"--headless", "--help"}).ok);
    Parsed v = parse({"--version"});
    EXPECT_TRUE(v.ok && v.line.version && !v.line.help);
    EXPECT_FALSE(parse({"--versions"}).ok);

    const std::string usage = app::kUsage;
    for (const char* key : {"wheel", "Esc", "F11", "Alt+Enter", "--version", "--help", "--share-dir", "--store-dir"}) {
        EXPECT_NE(usage.find(key), std::string::npos) << key;
    }
    const std::string line = app::versionLine();
    ASSERT_EQ(line.rfind("dressup ", 0), 0u) << line;
    EXPECT_GT(line.size(), 8u);
    EXPECT_EQ(line.find_first_not_of("0123456789.", 8), std::string::npos) << line;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "desktop_run_test_XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A run on the desktop's services, with sound on SDL's dummy device.
struct DesktopRunStoreNotice : ::testing::Test {
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    // A run whose store lies at `store` under the folder and whose shares go beside it.
    static app::DesktopOptions optionsIn(const TempDir& tmp, const std::filesystem::path& store) {
        app::DesktopOptions o;
        o.storeDir = (tmp.path / store).string();
        o.shareDir = (tmp.path / "pictures").string();
        return o;
    }
};

// The player who starts the game from a menu sees no terminal: what the store
// has to say is shown over the stage, and said once on stderr.
TEST_F(DesktopRunStoreNotice, AnUnusableStoreIsShownInTheWindow) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    { std::ofstream(tmp.path / "file") << "a file where the store's folder goes"; }
    app::DesktopOptions o = optionsIn(tmp, std::filesystem::path("file") / "store");

    ::testing::internal::CaptureStderr();
    std::vector<std::string> shown;
    {
        app::DesktopRun run(o);
        platform::StageCanvas canvas;
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 5, &run.notice());
        shown = run.notice().messages();
        EXPECT_FALSE(run.notice().band().empty());
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 200, &run.notice());
        EXPECT_FALSE(run.notice().shown()) << "for a few seconds";
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("store: cannot use " + o.storeDir), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("cannot be kept"), std::string::npos) << shown[0];
    std::size_t said = 0;
    for (std::size_t at = err.find("store:"); at != std::string::npos; at = err.find("store:", at + 1)) ++said;
    EXPECT_EQ(said, 1u) << err;
    EXPECT_NE(err.find(shown[0] + "\n"), std::string::npos) << err;
}

eng::Clip* findClass(eng::Clip* c, const std::string& cls) {
    if (c->className() == cls) return c;
    for (const auto& ch : c->children()) {
        if (eng::Clip* f = findClass(ch.get(), cls)) return f;
    }
    return nullptr;
}

// Opens the settings panel and taps its mute button: a write and a flush of the store.
bool tapMute(app::DesktopRun& run) {
    eng::Clip* panel = findClass(run.root(), "m37_1270");
    if (!panel) return false;
    panel->gotoAndStop(2);
    eng::Clip* mute = panel->child("myuBtn");
    if (!mute) return false;
    eng::Rect b = mute->bounds();
    run.runtime().pointerDown(b.cx(), b.cy());
    run.runtime().drain();
    run.runtime().pointerUp(b.cx(), b.cy());
    run.runtime().drain();
    return true;
}

// The store opens fine but refuses the write of the mute setting: the report
// comes at the flush, and the notice shows it on the next frame.
TEST_F(DesktopRunStoreNotice, AFlushThatCannotWriteIsShownInTheWindow) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    app::DesktopOptions o = optionsIn(tmp, "store");
    const std::string file = platform::SqliteStoreService(o.storeDir).pathOf(stage::GameSettings::fromBuild().appId);
    {
        platform::SqliteStoreService seed(o.storeDir);
        auto h = seed.open(stage::GameSettings::fromBuild().appId);
        h->set("seed", true);
        ASSERT_TRUE(h->flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER reject BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused here'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ::testing::internal::CaptureStderr();
    {
        app::DesktopRun run(o);
        platform::StageCanvas canvas;
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 3, &run.notice());
        EXPECT_FALSE(run.notice().shown());

        ASSERT_TRUE(tapMute(run));
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 1, &run.notice());
        ASSERT_EQ(run.notice().messages().size(), 1u);
        EXPECT_EQ(run.notice().messages()[0], "store: soundd cannot be kept for now: refused here (" + file + ")");
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    // said at the flush, and once more as the game closes, with the write still refused
    EXPECT_NE(err.find("store: soundd cannot be kept for now: refused here (" + file + ")\n"), std::string::npos)
        << err;
    EXPECT_NE(err.find("store: soundd is lost: refused here (" + file + ")\n"), std::string::npos) << err;
}

// Said at the start for a few seconds, and shown again at the write that cannot be kept.
TEST_F(DesktopRunStoreNotice, AWriteToAStoreThatCannotBeUsedIsShownAgain) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    { std::ofstream(tmp.path / "file") << "a file where the store's folder goes"; }
    app::DesktopOptions o = optionsIn(tmp, std::filesystem::path("file") / "store");
    const std::string file = platform::SqliteStoreService(o.storeDir).pathOf(stage::GameSettings::fromBuild().appId);

    StderrCapture capture;
    {
        app::DesktopRun run(o);
        platform::StageCanvas canvas;
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 200, &run.notice());
        ASSERT_FALSE(run.notice().shown());
        ASSERT_TRUE(tapMute(run));
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 1, &run.notice());
        ASSERT_EQ(run.notice().messages().size(), 1u);
        EXPECT_EQ(run.notice().messages()[0],
                  "store: soundd cannot be kept for now: a file is in the way of the folder (" + file + ")");
    }
    std::string err = capture.take();
    EXPECT_NE(err.find("store: cannot use " + file), std::string::npos) << err;
    EXPECT_NE(err.find("store: soundd cannot be kept for now: "), std::string::npos) << err;
    EXPECT_NE(err.find("store: soundd is lost: "), std::string::npos) << err;
}

// The player clears the data folder while the game runs: the next write makes
// the store again with everything the run holds, and says so over the stage.
TEST_F(DesktopRunStoreNotice, AStoreFolderRemovedWhileTheGameRunsIsWrittenAgain) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    app::DesktopOptions o = optionsIn(tmp, "store");
    const std::string appId = stage::GameSettings::fromBuild().appId;
    const std::string file = platform::SqliteStoreService(o.storeDir).pathOf(appId);
    {
        platform::SqliteStoreService seed(o.storeDir);
        auto h = seed.open(appId);
        h->set("me1c3", true);
        ASSERT_TRUE(h->flush());
    }
    StderrCapture capture;
    {
        app::DesktopRun run(o);
        platform::StageCanvas canvas;
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 3, &run.notice());
        fs::remove_all(o.storeDir);
        ASSERT_TRUE(tapMute(run));
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 1, &run.notice());
        ASSERT_EQ(run.notice().messages().size(), 1u);
        EXPECT_EQ(run.notice().messages()[0], "store: " + file + " was removed while the game ran; written again");
    }
    std::string err = capture.take();
    EXPECT_NE(err.find("store: " + file + " was removed while the game ran; written again\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("store:"), err.rfind("store:")) << "said once: " << err;
    platform::SqliteStoreService after(o.storeDir);
    auto h = after.open(appId);
    EXPECT_TRUE(h->get("me1c3"));
    EXPECT_TRUE(h->get("soundd"));
}

// A link the desktop cannot open is said as soon as its opener has given up,
// naming that link, with no other link pressed and the game still running.
TEST_F(DesktopRunStoreNotice, ALinkThatCannotBeOpenedIsShownAtOnce) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    // an opener that knows no program for the privacy page and opens the rest
    const fs::path bin = tmp.path / "bin";
    fs::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\ncase \"$1\" in *privacy*) exit 3 ;; esac\nexit 0\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    app::DesktopOptions o = optionsIn(tmp, "store");
    StderrCapture capture;
    std::vector<std::string> shown;
    {
        app::DesktopRun run(o);
        platform::StageCanvas canvas;
        auto press = [&](eng::Clip* c) {
            ASSERT_NE(c, nullptr);
            eng::Rect b = c->bounds();
            run.runtime().pointerDown(b.cx(), b.cy());
            run.runtime().pointerUp(b.cx(), b.cy());
            run.runtime().drain();
        };
        // frames in real time until the notice shows (or a few seconds pass)
        auto framesUntilShown = [&](int maxFrames) {
            for (int i = 0; i < maxFrames && !run.notice().shown(); ++i) {
                platform::runHeadless(run.runtime(), &run.audio(), canvas, 1, &run.notice());
                usleep(10000);
            }
        };
        press(findClass(run.root(), "m27_1276"));
        framesUntilShown(500);
        shown = run.notice().messages();

        // a link that opens says nothing, and nothing old is said against it
        platform::runHeadless(run.runtime(), &run.audio(), canvas, 200, &run.notice());
        ASSERT_FALSE(run.notice().shown());
        eng::Clip* settings = findClass(run.root(), "m37_1270");
        ASSERT_NE(settings, nullptr);
        settings->gotoAndStop(2);
        press(settings->child("pBtn"));
        framesUntilShown(50);
        EXPECT_FALSE(run.notice().shown()) << run.notice().messages().front();
    }
    std::string err = capture.take();
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(shown.size(), 1u) << err;
    EXPECT_NE(shown[0].find("link: cannot open https://www.example.com/android/privacy-policy.html"), std::string::npos)
        << shown[0];
    EXPECT_EQ(err.find("index.html"), std::string::npos) << err;
}

TEST_F(DesktopRunStoreNotice, AUsableStoreShowsNothing) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    app::DesktopOptions o = optionsIn(tmp, "store");
    app::DesktopRun run(o);
    platform::StageCanvas canvas;
    platform::runHeadless(run.runtime(), &run.audio(), canvas, 5, &run.notice());
    EXPECT_FALSE(run.notice().shown());
    EXPECT_TRUE(fs::exists(tmp.path / "store"));
}

// The game leaves without taking the run apart: close() does what the end of
// a run must still do. A write that worked is in the file, which is closed as
// at a full teardown (nothing beside it); a write the file refuses gets its
// last try then and there; the sound is stopped and the run is still fit to
// be destroyed.
TEST_F(DesktopRunStoreNotice, ClosingWithoutTeardownStopsTheSoundAndMakesTheStoresLastTry) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the file refuses the write" : "the write works");
        TempDir tmp;
        ASSERT_FALSE(tmp.path.empty());
        app::DesktopOptions o = optionsIn(tmp, "store");
        const std::string appId = stage::GameSettings::fromBuild().appId;
        const std::string file = platform::SqliteStoreService(o.storeDir).pathOf(appId);
        if (refused) {
            {
                platform::SqliteStoreService seed(o.storeDir);
                auto h = seed.open(appId);
                h->set("seed", true);
                ASSERT_TRUE(h->flush());
            }
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER reject BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused here'); END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        std::string atClose, atTeardown;
        {
            auto run = std::make_unique<app::DesktopRun>(o);
            {
                StderrCapture capture;
                platform::StageCanvas canvas;
                platform::runHeadless(run->runtime(), &run->audio(), canvas, 3, &run->notice());
                ASSERT_TRUE(tapMute(*run));
                platform::runHeadless(run->runtime(), &run->audio(), canvas, 1, &run->notice());
                run->close();
                atClose = capture.take();
            }
            EXPECT_EQ(run->runtime().services().sound, nullptr);
            EXPECT_EQ(run->runtime().services().store, nullptr);
            StderrCapture capture;
            run.reset();
            atTeardown = capture.take();
        }
        EXPECT_EQ(atTeardown, "") << "nothing more was said at the teardown";
        if (refused) {
            EXPECT_NE(atClose.find("store: soundd is lost: refused here (" + file + ")"), std::string::npos)
                << atClose;
        } else {
            EXPECT_FALSE(fs::exists(file + "-wal")) << "the file was left open";
            platform::SqliteStoreService again(o.storeDir);
            EXPECT_TRUE(again.open(appId)->has("soundd"));
        }
    }
}

}  // namespace
