#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/scenario/finger.h"
#include "app/scenario/runner.h"
#include "png_decode.h"
#include "widget_fixture.h"

namespace {

struct Outcome {
    int code = -1;
    std::string out, err;
};

Outcome run(const std::string& text, const std::string& storeDir = {}, bool artFirst = false) {
    scn::RunOptions o;
    o.file = "t.scn";
    o.storeDir = storeDir;
    o.artFirst = artFirst;
    std::ostringstream out, err;
    Outcome r;
    r.code = scn::runScenario(text, o, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace

TEST(ScenarioRunner, ExpectsThatHoldExitZeroAndSayNothing) {
    Outcome r = run(
        "start\n"
        "expect volume == 0.40\n"
        "expect volume >= 0.39995\n"  // within the tolerance
        "expect mainMc.noSuchClip.exists == false\n"
        "expect @m55_736.icount == 0\n"
        "expect menu.exists == true\n"
        "expect mainMc.m46_1278.snstext ~ DressUpGame\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST(ScenarioRunner, AFailingExpectExitsOneNamingItsLineAndValues) {
    Outcome r = run(
        "start\n"
        "\n"
        "# comment\n"
        "expect volume == 1   # wrong\n"
        "tap mainMc.noSuchClip\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("t.scn:4:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("expect volume == 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("got 0.4"), std::string::npos) << r.err;
    // the run ends there: the bad tap after it is never reached
    EXPECT_EQ(r.err.find("noSuchClip"), std::string::npos) << r.err;
}

TEST(ScenarioRunner, CommandsThatCannotBeCarriedOutExitTwoNamingTheLine) {
    struct Case {
        const char* text;
        const char* where;  // "t.scn:LINE:"
        const char* says;
    };
    const Case cases[] = {
        {"start\njump mainMc\n", "t.scn:2:", "jump"},
        {"start\nframes many\n", "t.scn:2:", "many"},
        {"start\nframes 1.5\n", "t.scn:2:", "1.5"},
        {"start\ntap mainMc.noSuchClip\n", "t.scn:2:", "mainMc.noSuchClip"},
        {"start\nexpect mainMc.noSuchClip.frame == 1\n", "t.scn:2:", "mainMc.noSuchClip"},
        {"start\nshow @m37_1270 2\nshow mainMc.cmMc 2\ntap @m37_1270.myuBtn\n", "t.scn:4:", "covered"},
        {"start\ntap mainMc.mm.loMc.cmm\n", "t.scn:2:", "mainMc.mm.loMc.cmm"},
        {"start\nopen meWin\nframes 1\ntap mainMc.winMc.mc.swMc.bt17\n", "t.scn:4:", "hidden"},
        {"tap mainMc.setBtn\n", "t.scn:1:", "start"},
        {"start\nstart\n", "t.scn:2:", "restart"},
        {"start\nshare complete\n", "t.scn:2:", "shared"},
        {"start\nvideo ready\nvideo reward\n", "t.scn:3:", "shown"},
        {"unsupported ads\nstart\ninter loaded\n", "t.scn:3:", "interstitial"},
        {"start\nweb complete\n", "t.scn:2:", "web view"},
        {"start\ncall bgmc bgmStop\nmusic complete\n", "t.scn:3:", "music"},
        {"start\nshow @m37_1270 3\n", "t.scn:2:", "frame 3"},
        {"start\ncall bgmc noSuchOp\n", "t.scn:2:", "noSuchOp"},
        {"start\nexpect bgmc.noSuchField == 1\n", "t.scn:2:", "noSuchField"},
        {"setting noSuchSetting 1\n", "t.scn:1:", "noSuchSetting"},
        {"start\nrelease\n", "t.scn:2:", "finger"},
        {"start\nexpect share.text < 3\n", "t.scn:2:", ""},
        // the cover is named by class and path
        {"start\nshow @m37_1270 2\nshow mainMc.cmMc 2\ntap @m37_1270.myuBtn\n", "t.scn:4:",
         "covered by m4_60 (mainMc.cmMc) at "},
        {"start\ntap mainMc.mm.loMc.cmm\n", "t.scn:2:", "its bounds are empty"},
        // one finger: a tap or an open while it is down would be a second one
        {"start\npress 10 10\ntap mainMc.m27_1276\nrelease\n", "t.scn:3:", "the finger is down already"},
        {"start\npress 10 10\nopen meWin\nrelease\n", "t.scn:3:", "the finger is down already"},
        {"start\nopen meWin\nframes 1\npress 10 10\nreveal mainMc.winMc.mc.swMc.bt20\n", "t.scn:5:",
         "the finger is down already"},
        // a strip under an overlay: what covers it is named
        {"start\nopen meWin\nframes 1\ntap mainMc.winMc.mc.swMc.bt10\nframes 1\ntap mainMc.winMc.mc.mc.swMc.bt1\n"
         "reveal mainMc.winMc.mc.swMc.bt20\n",
         "t.scn:7:", "no place on the strip to press: it is covered by modalMc (mainMc.modalMc) at "},
        {"start\nopen meWin\nframes 1\nshow mainMc.cmMc 2\nreveal mainMc.winMc.mc.swMc.bt20\n", "t.scn:5:",
         "it is covered by m4_60 (mainMc.cmMc) at "},
        // a page or panel of the shell dims the stage and takes the presses meant for the strip
        {"start\nopen meWin\nframes 1\nshow mainMc.tyuMc 2\nreveal mainMc.winMc.mc.swMc.bt20\n", "t.scn:5:",
         "no place on the strip to press: it is covered by tyuPage (mainMc.tyuMc) at "},
        {"start\nopen meWin\nframes 1\nshow mainMc.tyuMc 2\nconceal mainMc.winMc.mc.swMc.bt3\n", "t.scn:5:",
         "no place on the strip to press: it is covered by tyuPage (mainMc.tyuMc) at "},
        {"start\nopen meWin\nframes 1\nshow @m37_1270 2\nreveal mainMc.winMc.mc.swMc.bt20\n", "t.scn:5:",
         "no place on the strip to press: it is covered by m37_1270 (mainMc.m37_1270) at "},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.text);
        EXPECT_EQ(r.code, 2) << c.text << r.err;
        EXPECT_NE(r.err.find(c.where), std::string::npos) << c.text << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.text << r.err;
    }
}

// A tap is refused only where another clip that takes touches covers the
// point; a clip with nothing above it is tapped, and what lies there hears it.
TEST(ScenarioRunner, ATapOnAClipThatNothingCoversIsCarriedOut) {
    Outcome r = run(
        "start\n"
        "expect mainMc.bgMc.tappable == false\n"  // nothing of it takes the touch at its centre
        "mark\n"
        "tap mainMc.bgMc\n"
        "expect sounds.clicks.since == 0\n"
        "tap mainMc.bgMc\n"  // the finger was lifted: a second tap is fine
        "press mainMc.m27_1276\n"
        "release\n"
        "expect browser.count == 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// The fakes keep only their newest records: counters still count everything.
TEST(ScenarioRunner, CountersHoldOverLongRuns) {
    std::string text = "start\n";
    for (int i = 0; i < 100; ++i) text += "tap mainMc.m27_1276\n";
    text += "expect browser.count == 100\n"
            "expect browser.last == https://www.example.com/android/privacy-policy.html\n";
    Outcome r = run(text);
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ScenarioRunner, AFileThatDoesNotParseRunsNothing) {
    // the failing expect on line 2 would give 1 if the file ran at all
    Outcome r = run("start\nexpect volume == 1\nexpect volume == \"open\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("t.scn:3:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("got"), std::string::npos) << r.err;
}

// A loop's commands run as they expand; a failure names the body's line, the
// command with its values in, and the row that gave them.
TEST(ScenarioRunner, FailuresInsideALoopNameTheRowThatRan) {
    struct Case {
        const char* text;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"start\n"
         "for v in 0.4, 0.40, 1\n"
         "  expect volume == $v\n"
         "end\n",
         1, "t.scn:3: expect volume == 1: expected volume == 1, got 0.4 (with v = 1 from line 2)\n"},
        {"start\n"
         "for p in\n"
         "    mainMc,\n"
         "    mainMc.noSuchClip\n"
         "  for f in frame\n"
         "    expect $p.$f >= 1\n"
         "  end\n"
         "end\n",
         2,
         "t.scn:6: expect mainMc.noSuchClip.frame >= 1: no clip at mainMc.noSuchClip "
         "(with p = mainMc.noSuchClip from line 4; f = frame from line 5)\n"},
        // a line without variables fails for a row all the same
        {"for n in 1, 2\n"
         "  start\n"
         "end\n",
         2, "t.scn:2: start: the game has started already (use restart) (with n = 2 from line 1)\n"},
        // a bad value rejects the file before its first line runs
        {"start\n"
         "expect volume == 1\n"
         "for n in 1, x\n"
         "  frames $n\n"
         "end\n",
         2, "t.scn:4: frames: expected a whole number, got \"x\" (with n = x from line 3)\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.text);
        EXPECT_EQ(r.code, c.code) << c.text << r.err;
        EXPECT_EQ(r.err, c.says) << c.text;
    }
}

TEST(ScenarioRunner, PrintAndTreeWriteToTheOutput) {
    Outcome r = run("start\nprint bgmc\ntree mainMc.mm\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("bgmc: m21_55 frame 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("loMc : loMc frame 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cmm"), std::string::npos) << r.out;
}

TEST(ScenarioRunner, EachRunHasAFreshStoreUnlessOneIsGiven) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("dressup-runner-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    EXPECT_EQ(run("store me3c4 true\nstart\n", dir.string()).code, 0);
    Outcome kept = run("start\nexpect store me3c4 == true\n", dir.string());
    EXPECT_EQ(kept.code, 0) << kept.err;
    Outcome fresh = run("start\nexpect store me3c4 == absent\n");
    EXPECT_EQ(fresh.code, 0) << fresh.err;
    // the shell's own writes land in the given store too
    EXPECT_EQ(run("start\nshow @m37_1270 2\ntap @m37_1270.myuBtn\n", dir.string()).code, 0);
    Outcome muted = run("start\nexpect volume == 0\nexpect store soundd == true\n", dir.string());
    EXPECT_EQ(muted.code, 0) << muted.err;

    fs::remove_all(dir);
}

TEST(ScenarioRunner, ConfigurationBeforeRestartCarriesOver) {
    Outcome r = run(
        "lang ko\n"
        "start\n"
        "expect @g2_mc_59.frame == 2\n"
        "manufacturer iOS\n"
        "restart\n"
        "expect @g2_mc_59.frame == 2\n"  // the language carried over
        "show mainMc.cmMc 2\n"
        "expect webview.url ~ /ad/ios/\n"
        "expect sounds.clicks == 0\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// Random input never crashes the runner: bytes of every kind, and files built
// from the scenario language (most of them valid) that drive the shell at random.
TEST(ScenarioRunner, RandomInputNeverCrashes) {
    std::mt19937 gen(1234567);
    auto pick = [&](const std::vector<std::string>& v) { return v[gen() % v.size()]; };
    const std::vector<std::string> paths = {
        "mainMc",          "@m37_1270",        "@m37_1270.myuBtn",  "@m37_1270.hitMc",  "@m37_1270.pBtn",
        "@m37_1270.lpBtn", "@m37_1270.rebBtn", "mainMc.setBtn",     "mainMc.cmBtn",     "mainMc.cmMc",
        "mainMc.cmMc.hitMc", "mainMc.m46_1278", "mainMc.m27_1276",  "@m55_736",         "bgmc",
        "root",            "menu",             "mainMc.logoMc",     "mainMc.logoMc.flash", "mainMc.tyuMc",
        "mainMc.tyuMc.hitMc", "mainMc.mm.loMc", "mainMc.mm.loMc.cmm", "mainMc.winMc",   "mainMc.kyaraMc.meMc",
        "@g2_mc_59",       "@g76_mc_1275",     "mainMc.noSuchClip", "@kaiMe",
    };
    const std::vector<std::string> ops = {"adStart", "bgmStop", "bgmStart", "Reset",  "cmend", "SoundSwich",
                                          "reSet",   "rewreq",  "re2Set",   "meAdd",  "twdd",  "seni",
                                          "setup",   "hcset",   "bodyset",  "nothing"};
    const std::vector<std::string> fields = {"frame", "label",  "visible", "tappable", "exists", "icount",
                                             "jflag", "rflag",  "btSet",   "lang",     "sound",  "pausePosition",
                                             "stopflag", "cm1_URL", "children", "i"};
    const std::vector<std::string> numbers = {"0", "1", "2", "3", "6", "30", "40", "-50", "320", "700", "1200"};
    const std::vector<std::string> lefts = {"volume", "dialogs", "music.playing", "music.position", "music.channels",
                                            "sounds.clicks", "browser.last", "share.text", "webview.url",
                                            "inter.shows.since", "count m55_736"};
    const std::vector<std::string> cmpOps = {"==", "!=", "<", ">=", "~"};
    const std::vector<std::string> fixed = {
        "restart",         "release",         "mark",            "tree",            "keys",
        "app activate",    "app deactivate",  "music complete",  "music at 12500",  "video ready",
        "video loadfail",  "video shown",     "video reward",    "video dismissed", "video showfail",
        "inter loaded",    "inter error",     "inter shown",     "inter dismissed", "inter showfail",
        "share complete",  "share cancelled", "web complete",    "web error",       "lang ja",
        "lang \"\"",       "manufacturer iOS", "unsupported ads", "unsupported share", "unsupported webview",
        "adimpl iOS",      "setting webHost h.example", "store soundd true", "store me3c4 false", "open meWin",
        "web navigate https://x.example/a", "move +20", "move -20", "set root.btSet 12", "set menu.btflag 6",
    };
    auto line = [&]() -> std::string {
        switch (gen() % 14) {
            case 0: return "tap " + pick(paths);
            case 1: return "press " + (gen() % 2 ? pick(paths) : pick(numbers) + " " + pick(numbers));
            case 2: return "move " + pick(numbers) + " " + pick(numbers);
            case 3: return "release " + pick(paths);
            case 4: return "show " + pick(paths) + " " + pick({"1", "2", "6", "30"});
            case 5: return "call " + pick(paths) + " " + pick(ops);
            case 6: return "expect " + pick(paths) + "." + pick(fields) + " " + pick(cmpOps) + " " + pick(numbers);
            case 7: return "expect " + pick(lefts) + " == " + pick(numbers);
            case 8: return "print " + pick(paths);
            case 9: return "frames " + pick({"1", "5", "28", "40"});
            case 10: return "wait " + pick({"100", "1500", "10000"});
            case 11: return "reveal " + pick(paths);
            default: return pick(fixed);
        }
    };
    int ran = 0;
    for (int k = 0; k < 300; ++k) {
        std::string text;
        if (k % 4 == 0) {
            // raw bytes, with some newlines among them
            std::size_t n = gen() % 200;
            for (std::size_t i = 0; i < n; ++i) {
                auto b = static_cast<char>(gen() % 256);
                text.push_back(gen() % 12 == 0 ? '\n' : b);
            }
        } else {
            if (gen() % 8 != 0) text += "start\n";
            std::size_t lines = 1 + gen() % 30;
            for (std::size_t i = 0; i < lines; ++i) {
                std::string l = line();
                // now and then a line the parser refuses
                if (gen() % 60 == 0) l += " " + pick(paths);
                text += l + "\n";
            }
        }
        Outcome r = run(text);
        ASSERT_TRUE(r.code == 0 || r.code == 1 || r.code == 2) << "input " << k << ":\n" << text;
        if (r.code != 0) {
            EXPECT_NE(r.err.find("t.scn"), std::string::npos) << "input " << k << ":\n" << text << "\n" << r.err;
        }
        // most generated files parse and drive the game some way before they stop
        if (k % 4 != 0 && r.err.find("usage") == std::string::npos) ++ran;
    }
    EXPECT_GT(ran, 150);
}

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

}  // namespace

// A screenshot of one clip: a whole row of buttons, the ones its strip's
// masks hide drawn too, at the scale asked; the game is left as it was.
TEST(ScenarioRunner, AScreenshotOfAClipDrawsItAloneWholeAtItsScale) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("dressup-clip-shot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string row = "mainMc.winMc.mc.swMc";
    Outcome r = run("start\nopen capeWin\nframes 3\n"
                    "expect " + row + ".bt16.visible == false\n"  // under the right mask
                    "screenshot " + (dir / "row.png").string() + " " + row + "\n"
                    "screenshot " + (dir / "half.png").string() + " " + row + " 0.5\n"
                    "expect " + row + ".bt16.visible == false\nexpect " + row + ".bt3.visible == true\n"
                    "screenshot " + (dir / "no.png").string() + " mainMc.nothingHere\n");
    EXPECT_EQ(r.code, 2) << r.err;  // the last line: no such clip
    EXPECT_NE(r.err.find("t.scn:9: screenshot"), std::string::npos) << r.err;
    const eng::Bitmap whole = testpng::decode(readAll(dir / "row.png")), half = testpng::decode(readAll(dir / "half.png"));
    ASSERT_GT(whole.width, 640) << "the row is wider than the stage";
    EXPECT_NEAR(half.width, whole.width / 2.0, 1.0);
    EXPECT_NEAR(half.height, whole.height / 2.0, 1.0);
    // no tile left out: nowhere a stretch of blank columns as wide as a tile
    int blank = 0, longest = 0;
    for (int x = 0; x < whole.width; ++x) {
        bool any = false;
        for (int y = 0; y < whole.height && !any; ++y) any = whole.pixels[static_cast<std::size_t>(y * whole.width + x)] != 0xffffffff;
        blank = any ? 0 : blank + 1;
        longest = std::max(longest, blank);
    }
    EXPECT_LT(longest, 12) << "a tile is missing from the row's picture";
    EXPECT_FALSE(fs::exists(dir / "no.png"));
    fs::remove_all(dir);
}

TEST(ScenarioRunner, WindowsOpenedFirstLateDrawAsThoughAllTheirArtWasMadeAtStart) {
    // every window opened for the first time after a reward, then again after
    // a restart in another language; each picture against the same road with
    // every class's art made as the run started
    std::string road =
        "start\n"
        "open topsWin\nframes 2\ntap mainMc.winMc.mc.swMc.bt3\nframes 3\n"
        "tap mainMc.winMc.mc.mc.swMc.bt4\nvideo ready\nframes 1\ntap @kaiTops1.mMc.moveBtn\n"
        "video shown\nvideo reward\nvideo dismissed\nframes 2\ntap @kaiTops1.hitMc\nframes 2\n"
        "expect store tops1d2c4 == true\n";
    auto everyWindow = [&](const std::string& tag) {
        for (const auto& w : game::catalog().windows) {
            road += "open " + w.windowClass + "\nframes 2\nscreenshot @DIR@/" + tag + "-" + w.windowClass + ".png\n";
        }
    };
    everyWindow("reward");
    road += "lang ko\nrestart\n";
    everyWindow("restart");
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("dressup-late-art-" + std::to_string(getpid()));
    std::vector<std::string> names;
    for (bool artFirst : {false, true}) {
        const fs::path dir = base / (artFirst ? "first" : "late");
        fs::create_directories(dir);
        std::string text = road;
        for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, dir.string());
        Outcome r = run(text, {}, artFirst);
        ASSERT_EQ(r.code, 0) << r.err;
    }
    int compared = 0;
    for (const auto& e : fs::directory_iterator(base / "late")) {
        const std::string name = e.path().filename().string();
        const std::string late = readAll(e.path()), first = readAll(base / "first" / name);
        EXPECT_FALSE(late.empty()) << name;
        EXPECT_TRUE(late == first) << name << " draws otherwise when its art is made late";
        ++compared;
    }
    EXPECT_EQ(compared, 2 * static_cast<int>(game::catalog().windows.size()));
    fs::remove_all(base);
}

namespace {

void classesUnder(const eng::Clip& c, std::set<std::string>& out) {
    out.insert(c.className());
    for (const auto& ch : c.children()) classesUnder(*ch, out);
}

// The classes a category's window shows once it is open, its first panel too.
std::set<std::string> windowClasses(const std::string& window) {
    widget_test::WidgetRun run;
    scn::Finger finger(*run.rt, *run.root);
    finger.openWindow(window);
    run.rt->drain();
    run.rt->advanceFrames(2);
    eng::Clip* shown = run.main()->child("winMc")->child(window);
    finger.tap(shown->child("swMc")->child("bt2"), "bt2");
    run.rt->drain();
    run.rt->advanceFrames(2);
    std::set<std::string> out;
    classesUnder(*shown, out);
    return out;
}

}  // namespace

TEST(ScenarioRunner, TheStartScreenLeavesTheArtOfTheWindowsToTheirFirstOpening) {
    const std::set<std::string> tops = windowClasses("topsWin");
    widget_test::WidgetRun run;
    run.rt->advanceFrames(2);
    const eng::Library& lib = run.rt->library();
    std::size_t withArt = 0, made = 0;
    lib.forEachClass([&](const std::string& cls, bool, bool hasArt) {
        withArt += hasArt ? 1 : 0;
        made += hasArt && lib.artMade(cls) ? 1 : 0;
    });
    EXPECT_LT(made * 5, withArt) << made << " of " << withArt << " classes' art made at start";
    // a window's frame, its tabs and the badges every window shares are cheap
    // and made with the set-up (as is the colour the figure wears); its tiles
    // and panels are not
    std::string early;
    int madeEarly = 0;
    for (const std::string& cls : tops) {
        if (!lib.artMade(cls)) continue;
        early += " " + cls;
        ++madeEarly;
    }
    EXPECT_LE(madeEarly, 8) << "the tops window's art made before it opened:" << early;
    scn::Finger(*run.rt, *run.root).openWindow("topsWin");
    run.rt->drain();
    run.rt->advanceFrames(2);
    std::size_t made2 = 0;
    for (const std::string& cls : tops) made2 += lib.artMade(cls) ? 1 : 0;
    EXPECT_GT(made2, tops.size() / 2) << "opening the window made little of its art";
}
