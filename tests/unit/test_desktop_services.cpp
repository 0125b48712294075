/*
 * Exercises the system browser, the share folder, the locale device and the simulated ads, with
 * environment tables, temporary folders and replaceable launchers in place of the user's own
 * settings. Shares and ads answer with events that wait in an eng::Runtime, so a test makes its
 * call, runs drain() or advanceMs(), and then compares the recorded event names in order. Report
 * lines do not wait for that loop: they come during the call itself or, for a child process that
 * failed, during reap(). Browser children are real processes, and the tests wait for their end
 * without collecting them so that reap() has something to find.
 */
#include <gtest/gtest.h>
#include <pwd.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/fakes.h"
#include "engine/raster.h"
#include "engine/runtime.h"
#include "platform/desktop_services.h"
#include "platform/xdg_dirs.h"
#include "png_decode.h"
#include "tests/unit/stderr_capture.h"

namespace fs = std::filesystem;
using platform::EnvLookup;
using Evs = std::vector<std::string>;

namespace {

// A lookup over a fixed table, as the process environment would answer.
EnvLookup envOf(std::map<std::string, std::string> vars) {
    // The lambda holds the table by shared pointer, so copies of the lookup share one map. The
    // c_str() pointers it hands out stay valid while any copy lives, because nothing changes the
    // map after this line.
    auto table = std::make_shared<std::map<std::string, std::string>>(std::move(vars));
    return [table](const char* name) -> const char* {
        auto it = table->find(name);
        // An unset name gives nullptr and a name set to "" gives an empty string, as getenv does.
        // The tables below rely on that difference, for instance LANGUAGE set but empty.
        return it == table->end() ? nullptr : it->second.c_str();
    };
}

// Binary mode keeps the PNG bytes as they are. A file that cannot be opened reads as an empty
// string, so callers compare with non-empty content or check the size before they index.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh directory under the test temp dir, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::path(::testing::TempDir()) / "desktop-services-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string. On failure the path stays empty, which is what the
        // ASSERT_FALSE(tmp.path.empty()) lines in the tests look for.
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // With an error_code, remove_all reports trouble through ec instead of throwing out of a
        // destructor. The check skips the removal when no directory was made.
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// ---- browser ---------------------------------------------------------------------

TEST(DesktopServicesBrowser, AllowsOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // An address passes when its scheme is http or https in any letter case, a host follows the
    // two slashes, and no blank, control character or non-ASCII byte occurs. Position matters for
    // the rest: %73 in the host is refused while %40 in the user part is accepted, and a backslash
    // is refused before the path but accepted within it.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"HTTPS://Example.COM/", true},
        {"hTtP://user@host:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"/relative/page.html", false},
        {"example.com", false},
        {"", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http://:80/", false},
        {"http:/example.com", false},
        {"https://x y", false},
        {"http://host/\n", false},
        {"http://host/\t", false},
        {"http://host/\x7f", false},
        {"https://h\xc3\xa9.example/", false},
        {" https://example.com", false},
        // URL parsers read '\\' as '/' here: these name no host, or another one
        {"http://\\etc\\passwd", false},
        {"https://\\\\server\\share", false},
        {"http://evil.example\\@good.example/", false},
        {"http://host:80\\x", false},
        {"http://user\\x@host/", false},
        // and decode %XX in a host
        {"http://%2F%2Fetc/passwd", false},
        {"http://ho%73t/", false},
        // beyond the authority they change nothing that matters
        {"https://example.com/a\\b", true},
        {"https://example.com/?q=a%2Fb\\c", true},
        {"https://us%40er@example.com/", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SystemBrowser::allowedUrl(c.url), c.allowed) << '"' << c.url << '"';
    }
}

TEST(DesktopServicesBrowser, LauncherGetsOpenerAndAddressOnly) {
    std::vector<std::vector<std::string>> calls;
    platform::SystemBrowser browser([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    // The window name "_blank" is not passed on: the expected command is just the opener and the
    // address, two separate arguments.
    browser.openURL("https://example.com/a?b=c", "_blank");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/a?b=c"}));

    // None of these may reach the launcher, so the call count stays at the one from above.
    // "--help" matters because an opener would read a leading dash as an option and not as an
    // address.
    for (const char* bad : {"file:///bin/sh", "javascript:x", "", "https://x y", "http://h/\n", "--help"}) {
        browser.openURL(bad, "_blank");
    }
    EXPECT_EQ(calls.size(), 1u);
}

TEST(DesktopServicesBrowser, SpawnStartsProgramWithStreamsOnDevNull) {
    // each standard stream of the child is /dev/null itself
    for (const char* fd : {"/proc/self/fd/0", "/proc/self/fd/1", "/proc/self/fd/2"}) {
        // The test program's -ef compares device and inode after following links, and /proc/self
        // is resolved inside the child, so this looks at the child's own stream. Exit status 0
        // means that the stream is /dev/null.
        pid_t pid = platform::SystemBrowser::spawn({"test", fd, "-ef", "/dev/null"});
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << fd;
    }
    // Arguments go through as they are: no shell reads them.
    pid_t pid = platform::SystemBrowser::spawn({"test", "a;b", "=", "a;b"});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // No arguments, an empty program name and a program that does not exist all give -1. The last
    // one shows that a failed start is known to the caller at once and is not left to look like a
    // child that exited.
    EXPECT_EQ(platform::SystemBrowser::spawn({}), -1);
    EXPECT_EQ(platform::SystemBrowser::spawn({""}), -1);
    EXPECT_EQ(platform::SystemBrowser::spawn({"no-such-program-for-desktop-services-test"}), -1);
}

TEST(DesktopServicesBrowser, EndedChildrenAreReapedWithoutWaiting) {
    platform::SystemBrowser browser;
    ASSERT_TRUE(browser.spawnTracked({"true"}));
    // A program that cannot be started must not enter the list of children, which therefore still
    // holds one pid below.
    EXPECT_FALSE(browser.spawnTracked({"no-such-program-for-desktop-services-test"}));
    ASSERT_EQ(browser.children().size(), 1u);
    pid_t pid = browser.children()[0];

    // wait for the end without collecting it, so reap() has a zombie to find
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
    browser.reap();
    EXPECT_TRUE(browser.children().empty());
    // errno is cleared first so that an old value cannot satisfy the check. Had reap() left the
    // zombie, waitpid would return its pid; -1 with ECHILD proves that the child has been
    // collected.
    errno = 0;
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(DesktopServicesBrowser, ALinkThatCannotBeOpenedIsReportedOnce) {
    std::vector<std::string> said;
    // A launcher returning false stands for an opener that could not be started. That is reported
    // within openURL(), so no reap() is needed here.
    platform::SystemBrowser missing([](const std::vector<std::string>&) { return false; });
    missing.setReport([&](const std::string& line) { said.push_back(line); });
    missing.openURL("https://example.com/", "_blank");
    missing.openURL("file:///etc/passwd", "_blank");  // refused before any opener: nothing to say
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot open https://example.com/"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("xdg-utils"), std::string::npos) << said[0];

    // the opener starts but fails: said once it has ended
    said.clear();
    platform::SystemBrowser failing;
    // The launcher is set after construction because it calls back into the same browser. It swaps
    // xdg-open for false, which ignores the address in argv[1] and exits with 1, the status the
    // message must quote.
    failing.setLauncher([&](const std::vector<std::string>& argv) { return failing.spawnTracked({"false", argv[1]}); });
    failing.setReport([&](const std::string& line) { said.push_back(line); });
    failing.openURL("https://example.com/b", "_blank");
    ASSERT_EQ(failing.children().size(), 1u);
    siginfo_t info{};
    // WNOWAIT waits for the end but leaves the child uncollected. Without this step reap(), which
    // does not wait, could run too early and report nothing.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(failing.children()[0]), &info, WEXITED | WNOWAIT), 0);
    failing.reap();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot open https://example.com/b: xdg-open failed (exit status 1)"), std::string::npos)
        << said[0];

    // the opener's own word for "no program for this address"
    said.clear();
    failing.setLauncher([&](const std::vector<std::string>& argv) {
        // After sh -c and its script, the next word becomes $0 and the address becomes $1. The
        // address is thus an ordinary argument and never part of the script text.
        return failing.spawnTracked({"sh", "-c", "exit 3", "sh", argv[1]});
    });
    failing.openURL("https://example.com/none", "_blank");
    ASSERT_EQ(failing.children().size(), 1u);
    // By now the list holds just the new child: the earlier one left it at the first reap(), so
    // index 0 is the right pid.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(failing.children()[0]), &info, WEXITED | WNOWAIT), 0);
    failing.reap();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot open https://example.com/none: the desktop has no program for it"), std::string::npos)
        << said[0];

    // one that succeeds says nothing
    said.clear();
    platform::SystemBrowser fine;
    fine.setLauncher([&](const std::vector<std::string>& argv) { return fine.spawnTracked({"true", argv[1]}); });
    fine.setReport([&](const std::string& line) { said.push_back(line); });
    fine.openURL("https://example.com/c", "_blank");
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(fine.children()[0]), &info, WEXITED | WNOWAIT), 0);
    fine.reap();
    EXPECT_TRUE(said.empty());
}

// ---- share ---------------------------------------------------------------------------

struct DesktopServicesShare : ::testing::Test {
    // Member order matters: the runtime is built from the fakes' services, so the fakes come first
    // and, as members are destroyed in reverse, outlive it.
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    TempDir tmp;
    std::vector<std::string> events;  // names, so failures read well
    // Listeners are registered with the address of this function object, so it has to be a member
    // that outlives the shares the tests create as locals.
    std::function<void(eng::Event&)> record = [this](eng::Event& e) { events.push_back(eng::evName(e.type)); };

    void listen(platform::FolderShare& s) {
        // Listening to all four outcomes, and not just the expected one, lets a stray cancel or
        // close event fail the comparison of the whole list.
        for (eng::Ev ev : {eng::Ev::ShareComplete, eng::Ev::ShareFailed, eng::Ev::ShareClosed, eng::Ev::ShareCancelled}) {
            s.on(ev, eng::callable(&record));
        }
    }
};

TEST_F(DesktopServicesShare, WritesPictureAndTextIntoNewFolder) {
    ASSERT_FALSE(tmp.path.empty());
    // Neither pics nor dressup exists yet, so the share has to create both levels itself.
    fs::path folder = tmp.path / "pics" / "dressup";
    platform::FolderShare share(&rt, folder.string());
    listen(share);
    EXPECT_TRUE(share.supported());
    share.initCore();

    share.share("My outfit", eng::makeBitmap(640, 1138, 0xff336699), "#dressup");
    EXPECT_TRUE(events.empty());  // told through the loop only
    rt.drain();
    EXPECT_EQ(events, Evs{"shareComplete"});

    fs::path pic = share.lastPicturePath(), txt = share.lastTextPath();
    EXPECT_EQ(pic.parent_path(), folder);
    EXPECT_TRUE(std::regex_match(pic.filename().string(), std::regex(R"(dressup-\d{8}-\d{6}\.png)")))
        << pic.filename();
    // Picture and text share one stem, which lets a player match the two files and lets the naming
    // treat them as a pair.
    EXPECT_EQ(txt.stem(), pic.stem());
    EXPECT_EQ(txt.extension(), ".txt");

    std::string png = readAll(pic);
    // A PNG starts with an 8-byte signature, then a 4-byte chunk length, the type IHDR at offset
    // 12, the width at 16 and the height at 20. The checks below therefore read up to byte 24.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Each byte goes through unsigned char because plain char may be signed. The width 640 is
    // stored as 00 00 02 80; a sign-extended 80 would turn into ffffff80 and spoil the sum.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 1138u);
    // compressed: a flat picture packs into a small fraction of its pixels
    EXPECT_LT(png.size(), 640u * 1138u * 4u / 100u);
    // Size and header alone would also fit a wrong picture, so the file is decoded and its pixels
    // are compared with those that went in.
    EXPECT_EQ(testpng::decode(png).pixels, eng::makeBitmap(640, 1138, 0xff336699).pixels);
    EXPECT_EQ(readAll(txt), "My outfit\n#dressup\n");
}

TEST_F(DesktopServicesShare, SaysWhereEachShareWent) {
    ASSERT_FALSE(tmp.path.empty());
    std::vector<std::string> said;
    platform::FolderShare share(&rt, tmp.path.string());
    share.setReport([&](const std::string& line) { said.push_back(line); });
    share.share("t", eng::makeBitmap(2, 2, 0xff000000), "t");
    // The line is there without a drain(): the report runs inside share(), while the shareComplete
    // event would still wait for the loop.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "shared: " + share.lastPicturePath() + " and " + share.lastTextPath());
    EXPECT_TRUE(fs::exists(share.lastPicturePath()));

    // A regular file in the place of a parent folder makes the folder impossible to create, even
    // for root, whom missing write permission would not stop.
    std::ofstream(tmp.path / "file") << "x";
    share.setFolder((tmp.path / "file" / "sub").string());
    share.share("t", eng::makeBitmap(2, 2, 0xff000000), "t");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[1].find("cannot write the picture into " + (tmp.path / "file" / "sub").string()), std::string::npos)
        << said[1];
}

TEST_F(DesktopServicesShare, SecondTextOnlyWhenItDiffers) {
    platform::FolderShare share(&rt, tmp.path.string());
    struct Case {
        const char* text;
        const char* text2;
        const char* file;
    };
    // Each text takes a line of its own, and the second is left out when it is empty or equal to
    // the first. An empty first text still keeps its line, hence the leading newline in the third
    // case.
    const Case cases[] = {
        {"same", "same", "same\n"},
        {"one", "", "one\n"},
        {"", "two", "\ntwo\n"},
    };
    for (const Case& c : cases) {
        share.share(c.text, eng::makeBitmap(2, 2, 0xffffffff), c.text2);
        EXPECT_EQ(readAll(share.lastTextPath()), c.file) << c.text << " / " << c.text2;
    }
}

TEST_F(DesktopServicesShare, NeverReplacesAnExistingFile) {
    platform::FolderShare share(&rt, tmp.path.string());
    listen(share);
    // The stem is made from date and time down to the second, so a fixed clock forces the shares
    // below to compete for one name.
    rt.setEpochBase(1700000000000);  // every share below gets the same second

    share.share("a", eng::makeBitmap(4, 4, 0xff000000), "a");
    fs::path first = share.lastPicturePath();
    std::string stem = first.stem().string();
    share.share("b", eng::makeBitmap(4, 4, 0xff000000), "b");
    EXPECT_EQ(fs::path(share.lastPicturePath()).stem().string(), stem + "-2");

    // a name is taken when either file of the pair exists
    {
        std::ofstream(tmp.path / (stem + "-3.txt")) << "not ours";
        std::ofstream(tmp.path / (stem + "-4.png")) << "not ours";
    }
    // The plain stem and -2 are taken by the shares above, -3 by a foreign text and -4 by a
    // foreign picture, so the search ends at -5. Checking just the picture's name would have
    // stopped at -3 and touched the foreign text.
    share.share("c", eng::makeBitmap(4, 4, 0xff000000), "c");
    EXPECT_EQ(fs::path(share.lastPicturePath()).stem().string(), stem + "-5");
    EXPECT_EQ(readAll(tmp.path / (stem + "-3.txt")), "not ours");
    EXPECT_EQ(readAll(tmp.path / (stem + "-4.png")), "not ours");
    EXPECT_FALSE(fs::exists(tmp.path / (stem + "-3.png")));
    EXPECT_FALSE(fs::exists(tmp.path / (stem + "-4.txt")));
    // replace_extension changes first itself, which does no harm here because its stem was copied
    // earlier and the path is not used again.
    EXPECT_EQ(readAll(first.replace_extension(".txt")), "a\n");

    rt.drain();
    // Parentheses select the vector constructor that takes a count and a value, which gives three
    // copies of the name.
    EXPECT_EQ(events, Evs(3, "shareComplete"));
}

TEST_F(DesktopServicesShare, FailuresAreReportedThroughTheLoop) {
    ASSERT_FALSE(tmp.path.empty());
    fs::path file = tmp.path / "file";
    std::ofstream(file) << "x";
    eng::Bitmap broken = eng::makeBitmap(4, 4, 0xff000000);
    // The picture still claims 4 by 4 but now holds 15 pixels instead of 16, so width times height
    // no longer matches the data.
    broken.pixels.pop_back();

    struct Case {
        const char* what;
        fs::path folder;
        eng::Bitmap picture;
    };
    const Case cases[] = {
        {"folder under a regular file", file / "sub", eng::makeBitmap(4, 4, 0xff000000)},
        {"folder is a regular file", file, eng::makeBitmap(4, 4, 0xff000000)},
        {"empty picture", tmp.path, eng::Bitmap{}},
        {"pixels missing", tmp.path, broken},
    };
    for (const Case& c : cases) {
        events.clear();
        // Each case gets a new share, so an empty lastPicturePath() really means that this attempt
        // wrote nothing and cannot come from an earlier success.
        platform::FolderShare share(&rt, c.folder.string());
        listen(share);
        share.share("t", c.picture, "u");
        // A failure takes the same route as a success: callers hear of it from the loop, never
        // from inside their own call to share().
        EXPECT_TRUE(events.empty()) << c.what;
        rt.drain();
        EXPECT_EQ(events, Evs{"shareFailed"}) << c.what;
        EXPECT_TRUE(share.lastPicturePath().empty()) << c.what;
    }
    // nothing half-written was left behind
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path)) ++entries;
    // The one entry is the regular file planted at the start. Two of the cases use this folder as
    // their target, so a partial picture or text would raise the count.
    EXPECT_EQ(entries, 1u);
}

TEST_F(DesktopServicesShare, DestroyedBeforeTheLoopRunsIsNotTouched) {
    {
        platform::FolderShare share(&rt, tmp.path.string());
        listen(share);
        share.share("t", eng::makeBitmap(2, 2, 0xff000000), "t");
    }
    // The share was destroyed with its completion event still queued. The queued work must notice
    // that, or it would reach a dead object; record is still alive, so a delivered event would
    // show up in the list.
    rt.drain();
    EXPECT_TRUE(events.empty());
}

TEST(DesktopServicesShareFolder, DefaultFolderFromEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* folder;
    };
    // An absolute XDG_PICTURES_DIR wins, while a relative or empty one falls back to Pictures
    // under the home folder. A trailing slash in HOME must not be doubled in the result.
    const Case cases[] = {
        {{{"XDG_PICTURES_DIR", "/data/pics"}, {"HOME", "/home/u"}}, "/data/pics"},
        {{{"XDG_PICTURES_DIR", "pics"}, {"HOME", "/home/u"}}, "/home/u/Pictures"},
        {{{"XDG_PICTURES_DIR", ""}, {"HOME", "/home/u/"}}, "/home/u/Pictures"},
        {{{"HOME", "/root"}}, "/root/Pictures"},
        // a relative home would follow the folder the game was started from: the user's own
        {{{"HOME", "rel"}}, nullptr},
    };
    for (const Case& c : cases) {
        // no user-dirs.dirs of the machine's own in the way
        auto env = c.env;
        // emplace adds the variable only if the case has not set it. The path does not exist, so
        // no user-dirs.dirs can be found there.
        env.emplace("XDG_CONFIG_HOME", "/nonexistent-config-of-desktop-services-test");
        // For a relative HOME the answer depends on the account running the tests, so the expected
        // folder is taken from the password database and not written into the table.
        const passwd* pw = getpwuid(getuid());
        const std::string want = c.folder ? c.folder : std::string(pw ? pw->pw_dir : "?") + "/Pictures";
        EXPECT_EQ(platform::picturesDir(envOf(env)), want);
    }
}

TEST(DesktopServicesShareFolder, PicturesFolderOfUserDirs) {
    struct Case {
        const char* text;
        const char* folder;  // empty: none named
    };
    // The value must be quoted and either be absolute or start with $HOME followed by a slash, so
    // $HOMEX is not taken for $HOME plus a letter. Lines that break a rule are skipped without
    // cancelling an earlier good one, and a value that is just the home folder counts as none.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         "/home/u/Pictures"},
        {"XDG_PICTURES_DIR=\"/data/photos\"", "/data/photos"},                  // absolute; no newline at the end
        {"  XDG_PICTURES_DIR = \"$HOME/Images\"\r\n", "/home/u/Images"},       // blanks, CRLF
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/u/My \"Pics\""},  // escaped quotes
        {"XDG_PICTURES_DIR=\"$HOME/画像\"\n", "/home/u/画像"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/u/b"},  // the last one counts
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"relative\"\n", "/home/u/a"},  // a bad line changes nothing
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},     // the home folder: no pictures folder
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},   // relative: not allowed by the format
        {"XDG_PICTURES_DIR=\"$HOMEX/p\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/p\"\n", ""},
        {"XDG_PICTURES_DIRS=\"$HOME/p\"\n", ""},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::picturesDirFrom(c.text, "/home/u"), c.folder);
    }
    // Putting an empty home in place of $HOME would give /p, a folder at the root of the file
    // system, so the answer has to be empty instead.
    EXPECT_EQ(platform::picturesDirFrom("XDG_PICTURES_DIR=\"$HOME/p\"", ""), "") << "no home to expand";
}

TEST(DesktopServicesShareFolder, DefaultFolderFromUserDirs) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string home = (tmp.path / "home").string();
    fs::create_directories(tmp.path / "home" / ".config");
    fs::create_directories(tmp.path / "config");
    // The two files name different folders, so the result tells which of them was read.
    std::ofstream(tmp.path / "home" / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(tmp.path / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/elsewhere/Fotos\"\n";
    const std::string config = (tmp.path / "config").string();
    struct Case {
        std::map<std::string, std::string> env;
        std::string folder;
    };
    // The variable XDG_PICTURES_DIR comes before any file, and an absolute XDG_CONFIG_HOME
    // replaces ~/.config entirely. The last case shows this: no file is found under nowhere, and
    // the answer is Pictures, not the Bilder named in ~/.config.
    const Case cases[] = {
        {{{"HOME", home}}, home + "/Bilder"},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", config}}, "/elsewhere/Fotos"},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", "config"}}, home + "/Bilder"},  // a relative one is ignored
        {{{"HOME", home}, {"XDG_PICTURES_DIR", "/set/here"}}, "/set/here"},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", home + "/nowhere"}}, home + "/Pictures"},  // no file: as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.env));
        EXPECT_EQ(platform::picturesDir(envOf(c.env)), c.folder);
    }
}

// A user-dirs.dirs that is no regular file is not read: the default folder,
// at once (a FIFO opened for reading would wait for a writer for ever), and a
// warning naming the path and what stands there. Each lookup runs on a thread
// of its own so that one that blocks fails the test instead of hanging it.
TEST(DesktopServicesShareFolder, UserDirsThatIsNoRegularFileIsNotRead) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string home = (tmp.path / "home").string();
    fs::create_directories(tmp.path / "home");
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;  // puts it at the path
        std::string folder;
        const char* said;  // in the warning; empty: no warning
    };
    // Kept outside the table so that the socket stays open during its lookup and can be closed
    // once the loop is over.
    int socketFd = -1;
    // The device is made as a symbolic link to /dev/null, since creating a device node needs
    // privileges. Its expected warning names a character device, so the check has to look at the
    // link's target and not at the link.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, home + "/Pictures", "is a FIFO"},
        {"a socket",
         [&socketFd](const fs::path& p) {
             socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             // sun_path has a fixed size, 108 bytes on Linux, and strcpy also writes the ending
             // zero, so at most 107 characters fit. A longer temporary path makes this return
             // false, and the ASSERT_TRUE on make() then fails the test.
             if (socketFd < 0 || p.native().size() >= sizeof a.sun_path) return false;
             std::strcpy(a.sun_path, p.c_str());
             return ::bind(socketFd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
         },
         home + "/Pictures", "is a socket"},
        {"a directory", [](const fs::path& p) { return fs::create_directory(p); }, home + "/Pictures", "is a directory"},
        {"a device", [](const fs::path& p) { return ::symlink("/dev/null", p.c_str()) == 0; }, home + "/Pictures",
         "is a character device"},
        {"a regular file",
         [](const fs::path& p) { return static_cast<bool>(std::ofstream(p) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"); },
         home + "/Bilder", ""},
        {"nothing", [](const fs::path&) { return true; }, home + "/Pictures", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path config = tmp.path / ("config" + std::to_string(++n));
        fs::create_directories(config);
        const fs::path dirs = config / "user-dirs.dirs";
        ASSERT_TRUE(c.make(dirs));
        const EnvLookup env = envOf({{"HOME", home}, {"XDG_CONFIG_HOME", config.string()}});
        // The capture begins before the lookup thread starts, so a warning written by that thread
        // lands in it.
        StderrCapture err;
        // shared with the thread, which outlives this loop should it block
        auto answer = std::make_shared<std::promise<std::string>>();
        std::future<std::string> folder = answer->get_future();
        // Both captures are copies: a lookup that blocks keeps its own hold on the promise and the
        // environment table after the test has returned.
        std::thread lookup([answer, env] { answer->set_value(platform::picturesDir(env)); });
        const bool done = folder.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // Destroying a thread that is still joinable ends the whole program, so a blocked lookup
        // is detached. The assertion that follows must come before folder.get(), which would
        // otherwise wait for ever.
        done ? lookup.join() : lookup.detach();
        ASSERT_TRUE(done) << "the lookup blocked";
        EXPECT_EQ(folder.get(), c.folder);
        const std::string said = err.take();
        if (*c.said) {
            EXPECT_NE(said.find(dirs.string() + " " + c.said), std::string::npos) << said;
            // The warning must also name the folder used instead, so that the player knows where
            // the pictures go.
            EXPECT_NE(said.find(c.folder), std::string::npos) << said;
        } else {
            // A missing user-dirs.dirs is an ordinary situation, like a readable one, and must not
            // produce a warning.
            EXPECT_EQ(said, "");
        }
    }
    if (socketFd >= 0) ::close(socketFd);
}

TEST(DesktopServicesShareFolder, EmptyFolderMeansTheDefault) {
    platform::FolderShare share(nullptr, "/somewhere");
    EXPECT_EQ(share.folder(), "/somewhere");
    share.setFolder("");
    // Compared with picturesDir() for the real process environment, because this share was given
    // no lookup and the folder depends on the machine. The null runtime is fine here since nothing
    // is shared.
    EXPECT_EQ(share.folder(), platform::picturesDir());
}

// ---- device ------------------------------------------------------------------------

TEST(DesktopServicesLocale, LanguageFromEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* lang;
    };
    // Encoding and modifier are dropped, and the region is kept for Chinese alone, where it
    // selects the script: zh_hk.Big5 becomes zh-HK, while de_DE@euro becomes de. Letter case is
    // normalised, and when no variable names a language the answer is en.
    const Case cases[] = {
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "zh_TW"}}, "zh-TW"},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
        {{{"LANG", "zh_hk.Big5"}}, "zh-HK"},
        {{{"LANG", "zh"}}, "zh"},
        {{{"LANG", "ko_KR"}}, "ko"},
        {{{"LANG", "EN_us"}}, "en"},
        {{{"LANG", "de_DE@euro"}}, "de"},
        {{{"LANG", "sr_RS.UTF-8@latin"}}, "sr"},
        {{{"LANG", "fil_PH"}}, "fil"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "12_34"}}, "en"},
        {{}, "en"},
        // the first one set wins: LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, "fr"},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, "de"},
        {{{"LANGUAGE", "ko_KR:en_US"}, {"LC_ALL", "fr_FR"}}, "ko"},
        {{{"LANGUAGE", ":zh_TW:en"}, {"LANG", "ja_JP"}}, "zh-TW"},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pt_BR"}}, "pt"},
        {{{"LANGUAGE", ":"}, {"LANG", "it_IT"}}, "it"},
        // entries of LANGUAGE that name no language are passed over
        {{{"LANGUAGE", "C:ko_KR"}, {"LANG", "ja_JP"}}, "ko"},
        {{{"LANGUAGE", "12:POSIX::de"}, {"LANG", "ja_JP"}}, "de"},
        {{{"LANGUAGE", "C"}, {"LANG", "ja_JP"}}, "ja"},
        {{{"LANGUAGE", "x:C.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "fr"},
        {{{"LANGUAGE", "C"}}, "en"},
    };
    for (const Case& c : cases) {
        platform::LocaleDevice dev({}, {}, envOf(c.env));
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(dev.language(), c.lang) << shown;
    }
}

TEST(DesktopServicesLocale, OverridesWinWhenSet) {
    platform::LocaleDevice dev("fr", {}, envOf({{"LANG", "ja_JP.UTF-8"}}));
    EXPECT_EQ(dev.language(), "fr");
    // An empty override means none, so the device goes back to the environment lookup it was built
    // with, and LANG=ja_JP.UTF-8 gives ja.
    dev.setLanguageOverride("");
    EXPECT_EQ(dev.language(), "ja");
    dev.setLanguageOverride("zh-CN");
    EXPECT_EQ(dev.language(), "zh-CN");

    struct utsname u {};
    ASSERT_EQ(::uname(&u), 0);
    // Without an override the manufacturer is the system name from uname, so the expected value is
    // read from the same call at run time.
    EXPECT_EQ(dev.manufacturer(), u.sysname);
    dev.setManufacturerOverride("Maker");
    EXPECT_EQ(dev.manufacturer(), "Maker");
    EXPECT_EQ(platform::LocaleDevice("", "Other").manufacturer(), "Other");
}

// ---- advertising ------------------------------------------------------------------------

struct DesktopServicesAds : ::testing::Test {
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    platform::SimulatedAds ads{&rt};
    std::vector<std::string> events;  // names, so failures read well
    std::function<void(eng::Event&)> record = [this](eng::Event& e) { events.push_back(eng::evName(e.type)); };
    eng::ClipPtr root;

    DesktopServicesAds() {
        fakes.bind(&rt);
        root = rt.create("root");
        rt.setRoot(root);
    }

    void listen(eng::EventTarget& t) {
        for (eng::Ev ev : {eng::Ev::AdLoaded, eng::Ev::AdLoadFailed, eng::Ev::AdShown, eng::Ev::AdDismissed,
                           eng::Ev::AdFailedToShow, eng::Ev::AdReward}) {
            t.on(ev, eng::callable(&record));
        }
    }
    std::shared_ptr<platform::SimRewarded> rewarded() {
        // createRewarded() returns the general interface; the cast gives the tests overlay(),
        // closeButton() and secondsLeft(). Every ad made here is listened to from the start, so no
        // early event is missed.
        auto ad = std::dynamic_pointer_cast<platform::SimRewarded>(ads.createRewarded());
        if (ad) listen(*ad);
        return ad;
    }
    // Loaded (a simulated load takes a moment) and shown, its events run.
    void loadAndShow(platform::SimRewarded& v) {
        v.load("u");
        // 1500 ms is the default load delay. A test that changes the delay must load and show for
        // itself, as this helper would show the ad too early or wait too long.
        rt.advanceMs(1500);
        v.show();
        rt.drain();
    }
    std::shared_ptr<platform::SimInterstitial> interstitial() {
        auto ad = std::dynamic_pointer_cast<platform::SimInterstitial>(ads.createInterstitial());
        if (ad) listen(*ad);
        return ad;
    }
    void tap(double x, double y) {
        rt.pointerDown(x, y);
        rt.pointerUp(x, y);
        rt.drain();
    }
    void tap(const eng::Clip* c) {
        // ASSERT needs a function returning void and leaves just this one. After a null clip the
        // calling test goes on with the failure noted and no tap made.
        ASSERT_NE(c, nullptr);
        eng::Rect b = c->bounds();
        tap(b.cx(), b.cy());
    }
    std::string countdown(const eng::Clip* card) {
        const eng::Clip* label = card ? card->child("countdown") : nullptr;
        // A missing card, label or text all give an empty string, so a comparison fails with a
        // readable message instead of following a null pointer.
        return label && !label->extraShapes().empty() ? label->extraShapes()[0].text : "";
    }
    // a game clip under the ad, counting the touches it gets
    int underTouches = 0;
    std::function<void()> countUnder = [this] { ++underTouches; };
    void addGameButton() {
        eng::ClipPtr under = rt.create("under");
        eng::Shape s;
        // The shape covers the full 640 by 1138 stage, so a tap at any point counts unless
        // something above takes it. The tests add this clip before showing the ad, which puts the
        // card over it.
        s.r = {0, 0, 640, 1138};
        under->extraShapes().push_back(s);
        under->on(eng::Ev::TouchEnd, eng::callable(&countUnder));
        root->addChild(under);
    }
};

TEST_F(DesktopServicesAds, ServiceSettings) {
    EXPECT_TRUE(ads.supported());
    EXPECT_EQ(ads.implementationName(), "Android");
    ads.setImplementationName("iOS");
    ads.setSupported(false);
    EXPECT_EQ(ads.implementationName(), "iOS");
    EXPECT_FALSE(ads.supported());
}

TEST_F(DesktopServicesAds, LoadCompletesAfterTheDelayOnly) {
    auto video = rewarded();
    auto inter = interstitial();
    video->load("unit");
    inter->load(eng::AdRequest{});
    EXPECT_TRUE(video->isLoading());
    EXPECT_FALSE(video->isReady());
    EXPECT_FALSE(inter->isLoaded());

    rt.drain();
    // The drain shows that the load waits for the clock and not just for the queue. 1499 ms is one
    // short of the delay, and the single millisecond below completes both loads.
    rt.advanceMs(1499);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(video->isReady());
    EXPECT_FALSE(inter->isLoaded());

    rt.advanceMs(1);
    EXPECT_EQ(events, (Evs{"adLoaded", "adLoaded"}));
    EXPECT_TRUE(video->isReady());
    EXPECT_FALSE(video->isLoading());
    EXPECT_TRUE(inter->isLoaded());
    EXPECT_EQ(video->unitId(), "unit");
}

TEST_F(DesktopServicesAds, SecondLoadWhileLoadingIsAnsweredOnce) {
    ads.setLoadDelayMs(200);
    auto video = rewarded();
    video->load("u");
    rt.advanceMs(100);
    // Asked again at 100 of 200 ms. A restarted timer would leave the list empty at 200, and a
    // second timer would add another event at 300, which the later 1000 ms would reveal.
    video->load("u");
    rt.advanceMs(100);
    EXPECT_EQ(events, Evs{"adLoaded"});
    rt.advanceMs(1000);
    EXPECT_EQ(events, Evs{"adLoaded"});
}

TEST_F(DesktopServicesAds, FailedLoads) {
    struct Case {
        const char* what;
        bool failLoads;
        bool supported;
    };
    for (const Case& c : {Case{"fail loads", true, true}, Case{"unsupported", false, false}}) {
        events.clear();
        // The second case turns failing loads off again, so there the missing support alone must
        // cause the failure. Both kinds arrive after the usual delay.
        ads.setFailLoads(c.failLoads);
        ads.setSupported(c.supported);
        auto video = rewarded();
        auto inter = interstitial();
        video->load("u");
        inter->load(eng::AdRequest{});
        rt.advanceMs(1500);
        EXPECT_EQ(events, (Evs{"adLoadFailed", "adLoadFailed"})) << c.what;
        EXPECT_FALSE(video->isReady()) << c.what;
        EXPECT_FALSE(video->isLoading()) << c.what;
        EXPECT_FALSE(inter->isLoaded()) << c.what;
    }
}

TEST_F(DesktopServicesAds, FailedShows) {
    // not loaded
    auto video = rewarded();
    // Showing an ad that was never loaded is answered with an event through the loop, not by an
    // exception or by silence, and no card reaches the root.
    video->show();
    rt.drain();
    EXPECT_EQ(events, Evs{"adFailedToShow"});
    EXPECT_EQ(root->numChildren(), 0u);

    // shows set to fail: the ad stays loaded for a later try
    events.clear();
    auto inter = interstitial();
    inter->load(eng::AdRequest{});
    rt.advanceMs(1500);
    ads.setFailShows(true);
    inter->show();
    EXPECT_EQ(events, Evs{"adLoaded"});
    rt.drain();
    EXPECT_EQ(events, (Evs{"adLoaded", "adFailedToShow"}));
    // A failed show does not use up the load. The same ad is shown again below without reloading,
    // this time with no root to hold its card.
    EXPECT_TRUE(inter->isLoaded());
    EXPECT_EQ(root->numChildren(), 0u);

    // no screen to show on
    events.clear();
    ads.setFailShows(false);
    rt.clearRoot();
    inter->show();
    rt.drain();
    EXPECT_EQ(events, Evs{"adFailedToShow"});
    EXPECT_TRUE(inter->isLoaded());
}

TEST_F(DesktopServicesAds, RewardedVideoLeftAloneRewardsAfterCountdownThenCloses) {
    addGameButton();
    auto video = rewarded();
    video->load("u");
    rt.advanceMs(1500);
    events.clear();

    video->show();
    EXPECT_TRUE(events.empty());
    rt.drain();
    EXPECT_EQ(events, Evs{"adShown"});
    // Showing uses up the load, so the ad has to be loaded again before its next show.
    EXPECT_FALSE(video->isReady());
    eng::Clip* card = video->overlay();
    ASSERT_NE(card, nullptr);
    // The last child lies on top, which is how the card covers the game button and receives the
    // touches meant for it.
    EXPECT_EQ(root->childAt(root->numChildren() - 1), card);
    EXPECT_EQ(card->bounds().w, 640);
    EXPECT_EQ(card->bounds().h, 1138);
    EXPECT_EQ(countdown(card), "REWARD IN 5");

    // the close shows from the start, in the top right corner, clear of the
    // countdown and a phone's finger wide (44 px) even in the smallest window
    eng::Clip* close = video->closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->visible());
    const eng::Rect at = close->bounds();
    EXPECT_GT(at.x, 320);
    EXPECT_LT(at.y, 200);
    EXPECT_LE(at.x + at.w, 640);
    EXPECT_GE(at.y, 0);
    // At 388 pixels for 640 stage units the scale is 0.60625, so 44 pixels on screen need a button
    // of about 72.6 stage units in each direction.
    const double smallest = 388.0 / 640;
    EXPECT_GE(at.w * smallest, 44);
    EXPECT_GE(at.h * smallest, 44);
    const eng::Rect text = card->child("countdown")->bounds();
    EXPECT_TRUE(at.y + at.h < text.y || text.y + text.h < at.y) << "the close lies clear of the countdown";

    // the card takes every touch away from the game; only the close closes it
    tap(100, 900);
    tap(320, text.cy());
    EXPECT_EQ(events, Evs{"adShown"});
    EXPECT_EQ(underTouches, 0);
    ASSERT_EQ(video->overlay(), card);

    rt.advanceMs(1000);
    EXPECT_EQ(countdown(card), "REWARD IN 4");
    // 1000 + 3999 = 4999 ms have passed and secondsLeft() still says 1, so started seconds count
    // as whole ones. The next millisecond reaches 5000 and brings the reward.
    rt.advanceMs(3999);
    EXPECT_EQ(video->secondsLeft(), 1);
    EXPECT_EQ(events, Evs{"adShown"});
    rt.advanceMs(1);
    EXPECT_EQ(events, (Evs{"adShown", "adReward"}));
    EXPECT_EQ(countdown(card), "REWARD EARNED");
    // Earning the reward changes the label but must not replace the close button: the pointer
    // taken before the countdown is tapped next.
    EXPECT_EQ(video->closeButton(), close);

    tap(close);
    EXPECT_EQ(events, (Evs{"adShown", "adReward", "adDismissed"}));
    EXPECT_EQ(video->overlay(), nullptr);
    // The game button is still a child of the root, so the card is looked for by name and not by
    // an empty root.
    for (std::size_t i = 0; i < root->numChildren(); ++i) EXPECT_NE(root->childAt(i)->name(), "simAd");

    // the game is reachable again, and nothing more comes of the ad
    tap(100, 900);
    EXPECT_EQ(underTouches, 1);
    // Twice the countdown's length passes, so a timer left behind by the closed ad would show up
    // as a fourth event.
    rt.advanceMs(10000);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DesktopServicesAds, RewardedVideoClosedBeforeItsCountdownEndsGivesNoReward) {
    struct Case {
        const char* what;
        double watchedMs;
        std::function<void(platform::SimRewarded&)> leave;
    };
    auto tapClose = [this](platform::SimRewarded& v) { tap(v.closeButton()); };
    const Case cases[] = {
        {"its close tapped at once", 0, tapClose},
        {"its close tapped midway", 2000, tapClose},
        {"its close tapped a moment before the countdown ends", 4999, tapClose},
        {"left some other way", 2000, [](platform::SimRewarded& v) { v.dismiss(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto video = rewarded();
        loadAndShow(*video);
        rt.advanceMs(c.watchedMs);
        // Makes sure that each case leaves before the reward: even after 4999 of 5000 ms one
        // second is still shown.
        ASSERT_GE(video->secondsLeft(), 1);
        c.leave(*video);
        // dismiss() is not followed by a drain up to here, so these two checks show that the card
        // leaves the stage within the call, while the event may still be queued.
        EXPECT_EQ(video->overlay(), nullptr) << "closed at once";
        EXPECT_EQ(root->numChildren(), 0u);
        rt.drain();
        // Runs well past the five seconds. If closing did not stop the countdown, an adReward
        // would appear after adDismissed.
        rt.advanceMs(10000);
        EXPECT_EQ(events, (Evs{"adLoaded", "adShown", "adDismissed"}));

        // shown again once reloaded, with a fresh countdown that rewards
        events.clear();
        // The same ad object is loaded again, so seconds left over from the abandoned view would
        // show in the countdown label.
        loadAndShow(*video);
        EXPECT_EQ(countdown(video->overlay()), "REWARD IN 5");
        rt.advanceMs(5000);
        EXPECT_EQ(events, (Evs{"adLoaded", "adShown", "adReward"}));
    }
}

// A touch closes the ad only pressed and released on its close, as a phone's
// button does; any other touch leaves the video playing and its reward to come.
TEST_F(DesktopServicesAds, OnlyAPressAndAReleaseOnTheCloseCloseTheAd) {
    struct Case {
        const char* what;
        bool pressOnClose;
        bool releaseOnClose;
        bool lifted;  // the press leaves the stage (the window lost its focus)
    };
    const Case cases[] = {
        {"pressed on the card, released on the close", false, true, false},
        {"pressed on the close, slid off it", true, false, false},
        {"pressed on the close, lifted off the stage", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto video = rewarded();
        loadAndShow(*video);
        const eng::Rect b = video->closeButton()->bounds();
        rt.pointerDown(c.pressOnClose ? b.cx() : 320, c.pressOnClose ? b.cy() : 900);
        // Passing over a point away from the close makes the press slide off it in every case,
        // before the release that the case describes.
        rt.pointerMove(320, 900);
        if (c.lifted) {
            // A release at -1, -1 lies outside the stage. It must end the press without counting
            // as a tap on the close.
            rt.pointerUp(-1, -1);
        } else {
            rt.pointerMove(c.releaseOnClose ? b.cx() : 320, c.releaseOnClose ? b.cy() : 900);
            rt.pointerUp(c.releaseOnClose ? b.cx() : 320, c.releaseOnClose ? b.cy() : 900);
        }
        rt.drain();
        EXPECT_NE(video->overlay(), nullptr);
        // and no press is left half-made: a release alone does nothing
        rt.pointerUp(b.cx(), b.cy());
        rt.drain();
        EXPECT_NE(video->overlay(), nullptr);
        // The full countdown from show() still ends in a reward, so the failed attempts neither
        // stopped nor restarted it. The proper tap that follows shows that the close itself still
        // works.
        rt.advanceMs(5000);
        EXPECT_EQ(events, (Evs{"adLoaded", "adShown", "adReward"}));
        tap(video->closeButton());
        EXPECT_EQ(video->overlay(), nullptr);
    }
}

TEST_F(DesktopServicesAds, NoCountdownRewardsAtOnce) {
    ads.setRewardSeconds(0);
    auto video = rewarded();
    video->load("u");
    rt.advanceMs(1500);
    events.clear();
    video->show();
    rt.drain();
    // With zero seconds the reward comes in the same drain as adShown and right after it, without
    // the clock moving. The ad still stays open until its close is tapped.
    EXPECT_EQ(events, (Evs{"adShown", "adReward"}));
    ASSERT_NE(video->closeButton(), nullptr);
    EXPECT_TRUE(video->closeButton()->visible());
    tap(video->closeButton());
    EXPECT_EQ(events, (Evs{"adShown", "adReward", "adDismissed"}));
}

TEST_F(DesktopServicesAds, InterstitialClosesFromTheStart) {
    addGameButton();
    auto inter = interstitial();
    inter->load(eng::AdRequest{});
    rt.advanceMs(1500);
    inter->show();
    rt.drain();
    EXPECT_FALSE(inter->isLoaded());
    ASSERT_NE(inter->closeButton(), nullptr);
    EXPECT_TRUE(inter->closeButton()->visible());
    // An interstitial gives no reward, so its card has no countdown label.
    EXPECT_EQ(inter->overlay()->child("countdown"), nullptr);

    tap(100, 900);
    EXPECT_EQ(underTouches, 0);
    tap(inter->closeButton());
    EXPECT_EQ(events, (Evs{"adLoaded", "adShown", "adDismissed"}));
    EXPECT_EQ(inter->overlay(), nullptr);
    tap(100, 900);
    EXPECT_EQ(underTouches, 1);
}

TEST_F(DesktopServicesAds, ShowWhileShownFails) {
    auto inter = interstitial();
    inter->load(eng::AdRequest{});
    rt.advanceMs(1500);
    inter->show();
    // An ad can be loaded again while its card is up, and that load completes normally. It is the
    // second show() that fails, because the first card is still on the stage, and the root keeps
    // exactly one child.
    inter->load(eng::AdRequest{});
    rt.advanceMs(1500);
    inter->show();
    rt.drain();
    EXPECT_EQ(events, (Evs{"adLoaded", "adShown", "adLoaded", "adFailedToShow"}));
    EXPECT_EQ(root->numChildren(), 1u);
}

TEST_F(DesktopServicesAds, AdDroppedOrRootReplacedWhileShown) {
    // the ad goes away: its card goes with it, and a tap there is harmless
    {
        auto video = rewarded();
        loadAndShow(*video);
        ASSERT_EQ(root->numChildren(), 1u);
    }
    EXPECT_EQ(root->numChildren(), 0u);
    // The point lies in the top right area where the close was. The tap and the ten seconds after
    // it would reach a callback or timer that still pointed at the destroyed ad.
    tap(580, 60);
    rt.advanceMs(10000);

    // the root replaced under a shown ad: it no longer counts as shown
    events.clear();
    auto video = rewarded();
    loadAndShow(*video);
    // The old root goes away with the card in it, without dismiss() ever being called. The ad has
    // to notice this itself when overlay() is asked for.
    root = rt.create("root");
    rt.setRoot(root);
    EXPECT_EQ(video->overlay(), nullptr);
    rt.advanceMs(10000);
    loadAndShow(*video);
    // The first view ends without adReward or adDismissed although ten seconds passed, so its
    // countdown died with the old root. The second pair shows that the ad can be loaded and shown
    // on the new one.
    EXPECT_EQ(events, (Evs{"adLoaded", "adShown", "adLoaded", "adShown"}));
    EXPECT_NE(video->overlay(), nullptr);
}

}  // namespace
