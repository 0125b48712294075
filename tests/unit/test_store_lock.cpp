// One game per store: a game holds its store's lock for its whole run, and a
// second game started on that store (windowed, headless, or the scenario
// runner) is refused at once, touching nothing of it, however the folder is
// named and whatever happens to it; a game ended in any way, kill -9
// included, lets the next one start at once.
#include "platform/store_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_window.h"
#include "platform/stop_signals.h"
#include "tests/unit/programs.h"

namespace {

namespace fs = std::filesystem;
using platform::StoreLock;
using programs::exitWithin;
using programs::program;
using programs::readAll;
using programs::start;
using programs::waitFor;
using State = StoreLock::State;

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/dressup-lock-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// ---- the lock in one process -----------------------------------------------------------

// Every way of naming the folder takes the one lock; another folder has its
// own; the lock goes with its holder; nothing is made on the way.
TEST(StoreLock, EveryNameOfAFolderTakesOneLock) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path dir = tmp.path / "store";
    fs::create_directory(tmp.path / "other");
    fs::create_directory_symlink(dir, tmp.path / "link");
    fs::create_directory_symlink(tmp.path, tmp.path / "up");

    StoreLock held = StoreLock::take(dir.string());
    ASSERT_EQ(held.state(), State::Held) << held.message();
    EXPECT_EQ(held.folder(), dir.string());
    EXPECT_FALSE(fs::exists(dir)) << "taking the lock makes nothing";

    for (const std::string& name : {dir.string(), dir.string() + "/", (tmp.path / "link").string(),
                                    (tmp.path / "other" / ".." / "store").string(), (tmp.path / "up" / "store").string(),
                                    (tmp.path / "." / "store").string()}) {
        SCOPED_TRACE(name);
        const StoreLock again = StoreLock::take(name);
        EXPECT_EQ(again.state(), State::InUse);
        EXPECT_EQ(again.folder(), dir.string());
        EXPECT_EQ(again.holder(), getpid());
        EXPECT_NE(again.message().find("is in use by another game (process " + std::to_string(getpid()) + ")"),
                  std::string::npos)
            << again.message();
    }
    // from inside the folder's parent, by a relative name
    const fs::path was = fs::current_path();
    fs::current_path(tmp.path);
    EXPECT_EQ(StoreLock::take("store").state(), State::InUse);
    fs::current_path(was);

    // the folder made, removed and made again: the lock lives in no file
    fs::create_directory(dir);
    EXPECT_EQ(StoreLock::take(dir.string()).state(), State::InUse);
    fs::remove_all(dir);
    EXPECT_EQ(StoreLock::take(dir.string()).state(), State::InUse);
    fs::create_directory(dir);
    EXPECT_EQ(StoreLock::take(dir.string()).state(), State::InUse);

    EXPECT_EQ(StoreLock::take((tmp.path / "other").string()).state(), State::Held);
    StoreLock moved = std::move(held);
    EXPECT_EQ(StoreLock::take(dir.string()).state(), State::InUse) << "a moved lock is still held";
    moved = StoreLock();
    EXPECT_EQ(StoreLock::take(dir.string()).state(), State::Held) << "let go with its holder";
}

// A lock that cannot be taken for another reason than a game (no socket to be
// had) does not stop the game: it may run, and is told why nothing keeps a
// second game out.
TEST(StoreLock, ALockThatCannotBeTakenLetsTheGameRunAndSaysSo) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    for (int err : {EACCES, EMFILE, EAFNOSUPPORT}) {
        const StoreLock lock = StoreLock::take((tmp.path / "s").string(), [err] {
            errno = err;
            return -1;
        });
        EXPECT_EQ(lock.state(), State::Unavailable);
        EXPECT_EQ(lock.folder(), (tmp.path / "s").string());
        EXPECT_NE(lock.message().find("store: a second game on " + (tmp.path / "s").string() + " would not be kept out ("),
                  std::string::npos)
            << lock.message();
        EXPECT_NE(lock.message().find(std::error_code(err, std::generic_category()).message()), std::string::npos)
            << lock.message();
    }
}

// Another user's process on the lock's name, where that user cannot write the
// store: it is no game on this store, and does not keep this game out. Where
// they could write it, it may be one.
TEST(StoreLock, AnotherUsersSocketOnTheNameKeepsNoGameOutOfAStoreTheyCannotWrite) {
    if (geteuid() != 0) GTEST_SKIP() << "a process of another user needs root";
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path mine = tmp.path / "mine", shared = tmp.path / "shared";
    fs::create_directory(mine);
    fs::create_directory(shared);
    fs::permissions(mine, fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(shared, fs::perms::all, fs::perm_options::replace);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t squatter = fork();
    if (squatter == 0) {
        close(ready[0]);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
        std::vector<int> held;
        for (const fs::path& d : {mine, shared}) {
            const std::string name = StoreLock::nameFor(StoreLock::canonicalFolder(d.string()));
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            std::copy(name.begin(), name.end(), a.sun_path);
            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
            if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size())) != 0 ||
                listen(s, 8) != 0) {
                _exit(2);
            }
            held.push_back(s);
        }
        char c = 'r';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1) << "the other user's process could not take the names";
    close(ready[0]);

    const StoreLock ours = StoreLock::take(mine.string());
    EXPECT_EQ(ours.state(), State::Unavailable);
    EXPECT_NE(ours.message().find("another user's process " + std::to_string(squatter)), std::string::npos) << ours.message();
    const StoreLock theirs = StoreLock::take(shared.string());
    EXPECT_EQ(theirs.state(), State::InUse);
    EXPECT_TRUE(theirs.holderIsOtherUser());
    EXPECT_NE(theirs.message().find("in use by another user's game (process " + std::to_string(squatter) + ")"),
              std::string::npos)
        << theirs.message();
    kill(squatter, SIGKILL);
    waitpid(squatter, nullptr, 0);
}

// ---- games as processes -----------------------------------------------------------------

// A statement's text rows, one after another.
int collectText(void* out, int, char** v, char**) {
    *static_cast<std::string*>(out) += v[0] ? v[0] : "";
    return 0;
}

// Everything a store folder holds: each file's name, size and a digest of its bytes.
std::map<std::string, std::string> contentOf(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string bytes = readAll(e.path());
        out[e.path().filename().string()] = std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return out;
}

// The processes under `pid` (its children, theirs, ...) that have not ended.
std::vector<pid_t> descendants(pid_t pid) {
    std::multimap<pid_t, pid_t> children;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string n = e.path().filename().string();
        if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const std::string stat = readAll(e.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 4 > stat.size()) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && state != 'Z') {
            children.emplace(ppid, std::stoi(n));
        }
    }
    std::vector<pid_t> out;
    std::vector<pid_t> todo = {pid};
    while (!todo.empty()) {
        const pid_t p = todo.back();
        todo.pop_back();
        for (auto [it, end] = children.equal_range(p); it != end; ++it) {
            out.push_back(it->second);
            todo.push_back(it->second);
        }
    }
    return out;
}

bool ended(pid_t pid) {
    const std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

class StoreLockGames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(program("dressup").empty() || program("dressup-scenario").empty())
            << "the programs are not built next to the tests";
        ASSERT_FALSE(tmp_.path.empty());
        store_ = tmp_.path / "store";
    }
    void TearDown() override {
        if (first_ > 0) {
            kill(first_, SIGKILL);
            waitpid(first_, nullptr, 0);
        }
    }
    // The first game: headless, for hours, on the store; back once it has made it.
    void startFirst() {
        first_ = start({program("dressup"), "--headless", "--frames", "100000000000", "--store-dir", store_.string()},
                       tmp_.path / "first.log");
        ASSERT_GT(first_, 0);
        // opened: in WAL mode once the store is read
        ASSERT_TRUE(waitFor([&] { return fs::exists(store_ / "app.dressup.game.sqlite-wal"); })) << readAll(tmp_.path / "first.log");
    }
    // The environment without a display, so a windowed game finds none.
    static std::vector<std::string> withoutDisplay(std::vector<std::string> extra = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") || v.starts_with("DRESSUP_STORE_DIR=")) continue;
            env.push_back(v);
        }
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }
    TempDir tmp_;
    fs::path store_;
    pid_t first_ = -1;
};

TEST_F(StoreLockGames, ASecondGameOnAStoreInUseIsRefusedAndTouchesNothing) {
    startFirst();
    fs::create_directory(tmp_.path / "elsewhere");
    fs::create_directory_symlink(store_, tmp_.path / "link");
    const fs::path scn = tmp_.path / "unlock.scn";
    std::ofstream(scn) << "start\nstore me1c3 true\n";
    const std::string dir = store_.string();
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::vector<std::string> env;
    };
    const std::vector<Case> cases = {
        {"a headless game", {program("dressup"), "--headless", "--frames", "3", "--store-dir", dir}, {}},
        {"a windowed game", {program("dressup"), "--store-dir", dir}, {}},
        {"a bounded windowed game", {program("dressup"), "--frames", "3", "--store-dir", dir}, {}},
        {"the scenario runner", {program("dressup-scenario"), "--store", dir, scn.string()}, {}},
        {"a game on the folder the environment names", {program("dressup"), "--headless", "--frames", "3"}, {"DRESSUP_STORE_DIR=" + dir}},
        {"a game through a symlink", {program("dressup"), "--headless", "--frames", "3", "--store-dir", (tmp_.path / "link").string()}, {}},
        {"the runner by another path", {program("dressup-scenario"), "--store", (tmp_.path / "elsewhere" / ".." / "store/").string(), scn.string()}, {}},
    };
    const auto before = contentOf(store_);
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t pid = start(c.argv, tmp_.path / "second.log", withoutDisplay(c.env));
        ASSERT_GT(pid, 0);
        const int code = exitWithin(pid, std::chrono::seconds(20));
        const std::string log = readAll(tmp_.path / "second.log");
        EXPECT_EQ(code, platform::kStoreInUseStatus) << log;
        EXPECT_NE(log.find("the unlock store " + dir + " is in use by another game (process " + std::to_string(first_) + ")"),
                  std::string::npos)
            << log;
        EXPECT_EQ(contentOf(store_), before) << "the store is left as it was";
    }
    EXPECT_EQ(exitWithin(first_, std::chrono::milliseconds(0)), -1) << "the first game runs on";
    first_ = -1;
}

// The store's folder removed and made again while the first game runs: the
// lock lives in no file, so a second game is still refused, and makes nothing.
TEST_F(StoreLockGames, AFolderRemovedAndMadeAgainIsStillInUse) {
    startFirst();
    for (bool remade : {false, true}) {
        SCOPED_TRACE(remade ? "made again, empty" : "removed");
        fs::remove_all(store_);
        if (remade) fs::create_directory(store_);
        const pid_t pid = start({program("dressup"), "--headless", "--frames", "3", "--store-dir", store_.string()},
                                tmp_.path / "second.log");
        ASSERT_GT(pid, 0);
        EXPECT_EQ(exitWithin(pid, std::chrono::seconds(20)), platform::kStoreInUseStatus) << readAll(tmp_.path / "second.log");
        EXPECT_EQ(fs::exists(store_), remade);
        if (remade) {
            EXPECT_TRUE(fs::is_empty(store_)) << "nothing was made";
        }
    }
}

// However the first game ends, the next one starts at once: no stale lock.
TEST_F(StoreLockGames, AGameKilledLetsTheNextOneStartAtOnce) {
    for (int sig : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(strsignal(sig));
        startFirst();
        kill(first_, sig);
        waitpid(first_, nullptr, 0);
        first_ = -1;
        const pid_t pid = start({program("dressup"), "--headless", "--frames", "3", "--store-dir", store_.string()},
                                tmp_.path / "second.log");
        ASSERT_GT(pid, 0);
        EXPECT_EQ(exitWithin(pid, std::chrono::seconds(20)), 0) << readAll(tmp_.path / "second.log");
    }
}

// A virtual X display (Xvfb) for the scope, where the system has one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        std::string xvfb;
        const char* path = std::getenv("PATH");
        for (std::string rest = path ? path : ""; xvfb.empty() && !rest.empty();) {
            const std::size_t colon = rest.find(':');
            const fs::path p = fs::path(rest.substr(0, colon)) / "Xvfb";
            if (access(p.c_str(), X_OK) == 0) xvfb = p.string();
            rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        }
        if (xvfb.empty()) {
            why_ = "no Xvfb here";
            return;
        }
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        // the display's number comes on descriptor 3
        const int out = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
        close(fds[1]);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out, 3);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> argv = {xvfb, "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "800x600x24"};
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawn(&pid_, xvfb.c_str(), &fa, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(out);
        std::string number;
        for (char c; pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
        close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& display() const { return display_; }
    const std::string& why() const { return why_; }

private:
    pid_t pid_ = -1;
    std::string display_, why_;
};

// A windowed game refused shows the player a box; the first stop signal
// ends the game and the box, with everything that shows it, as it ends a game
// that runs.
TEST_F(StoreLockGames, ARefusedWindowedGameEndsWithItsBoxAtTheFirstStopSignal) {
    const VirtualDisplay x;
    if (x.display().empty()) GTEST_SKIP() << x.why();
    startFirst();
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        const fs::path log = tmp_.path / "second.log";
        const pid_t game = start({program("dressup"), "--store-dir", store_.string()}, log,
                                 withoutDisplay({"DISPLAY=" + x.display()}));
        ASSERT_GT(game, 0);
        // the box's process, and the one SDL shows it from
        const bool up = waitFor([&] { return !descendants(game).empty(); });
        for (int i = 0; i < 100 && descendants(game).size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::vector<pid_t> box = descendants(game);
        kill(game, sig);
        EXPECT_EQ(exitWithin(game, std::chrono::seconds(10)), 128 + sig) << readAll(log);
        ASSERT_TRUE(up) << "no box came up: " << readAll(log);
        EXPECT_NE(readAll(log).find("is in use by another game"), std::string::npos) << readAll(log);
        EXPECT_NE(readAll(log).find("dressup: stopped by signal " + std::to_string(sig)), std::string::npos) << readAll(log);
        for (pid_t p : box) EXPECT_TRUE(waitFor([&] { return ended(p); })) << "process " << p << " of the box stays";
    }
}

// The same without a display: the box's process (which, as SDL's, shows the
// box from a process it forks and waits for through every signal) and all
// it started end at the first stop signal, and the wait returns; a box the
// player closes returns what it showed.
TEST(StoreLockBox, TheFirstStopSignalEndsTheBoxAndAllItStarted) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t game = fork();
        if (game == 0) {
            close(ready[0]);
            platform::catchStopSignals();
            const bool shown = platform::runBoxProcess([&] {
                const pid_t box = fork();
                if (box == 0) {
                    (void)!write(ready[1], "r", 1);
                    pause();
                    _exit(0);
                }
                int status = 0;
                while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
                }
                return true;
            });
            _exit(shown ? 0 : platform::exitStatusForSignal(platform::stopSignal()));
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        const std::vector<pid_t> box = descendants(game);
        EXPECT_EQ(box.size(), 2u);
        kill(game, sig);
        EXPECT_EQ(exitWithin(game, std::chrono::seconds(10)), 128 + sig);
        for (pid_t p : box) EXPECT_TRUE(waitFor([&] { return ended(p); })) << "process " << p << " of the box stays";
    }
    for (bool closed : {true, false}) {
        const pid_t game = fork();
        if (game == 0) _exit(platform::runBoxProcess([closed] { return closed; }) ? 0 : 1);
        EXPECT_EQ(exitWithin(game, std::chrono::seconds(10)), closed ? 0 : 1);
    }
}

// A program the game starts (a link opener) does not inherit the lock: it
// goes when the game goes, whatever its children do.
TEST(StoreLock, IsNotPassedToProgramsTheGameStarts) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const StoreLock lock = StoreLock::take((tmp.path / "store").string());
    ASSERT_EQ(lock.state(), State::Held);
    const pid_t child = fork();
    if (child == 0) {
        // what exec does to a descriptor marked close-on-exec
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    // the child's descriptors as exec left them
    ASSERT_TRUE(waitFor([&] { return readAll("/proc/" + std::to_string(child) + "/comm").starts_with("sleep"); }));
    int sockets = 0;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", ec)) {
        sockets += fs::read_symlink(fd.path(), ec).string().starts_with("socket:");
    }
    EXPECT_EQ(sockets, 0);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The race that destroyed a store shared by two games: a sound copy of the
// store renamed into place again and again while a game stores unlocks. Every
// second game that tries to join is refused, and the one game loses nothing
// and damages nothing.
TEST_F(StoreLockGames, AStoreReplacedAgainAndAgainUnderOneGameLosesNothing) {
    constexpr int kKeys = 4000;
    const fs::path seed = tmp_.path / "seed.scn", scn = tmp_.path / "unlocks.scn";
    std::ofstream(seed) << "start\n";
    // a mark on stdout once it runs (and holds the lock), the unlocks, a
    // second mark, then a wait for the stop: no copy
    // is restored once the game is done (a backup restored after the game
    // ended replaces what it wrote, as it should)
    std::ofstream(scn) << "start\nprint root\nfor i in 1.." << kKeys
                       << "\n  store k$i true\n  frames 1\nend\nprint root\nfor j in 1..1000\n  frames 1000000\nend\n";
    const fs::path file = store_ / "app.dressup.game.sqlite";
    // the store made first, so there is a file to copy from the start
    ASSERT_EQ(exitWithin(start({program("dressup-scenario"), "--store", store_.string(), seed.string()}, tmp_.path / "seed.log"),
                         std::chrono::seconds(20)),
              0);
    first_ = start({program("dressup-scenario"), "--store", store_.string(), scn.string()}, tmp_.path / "first.log");
    ASSERT_GT(first_, 0);
    int status = -1;
    auto ended = [&] {
        if (first_ > 0 && waitpid(first_, &status, WNOHANG) == first_) first_ = -1;
        return first_ < 0;
    };
    std::mt19937 rng(42);
    int replaced = 0, refused = 0;
    auto marks = [&] {
        const std::string log = readAll(tmp_.path / "first.log");
        int n = 0;
        for (std::size_t at = log.find("root: "); at != std::string::npos; at = log.find("root: ", at + 1)) ++n;
        return n;
    };
    auto done = [&] { return marks() >= 2; };
    ASSERT_TRUE(waitFor([&] { return marks() >= 1 || ended(); })) << readAll(tmp_.path / "first.log");
    for (int round = 0; !ended() && !done(); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 300)(rng)));
        // A backup restored: the store's file as it stands, copied byte for
        // byte (no connection of its own on the live store, which would be a
        // second SQLite client on it), and renamed over it when the copy is sound.
        const fs::path incoming = tmp_.path / "incoming";
        std::error_code ec;
        fs::copy_file(file, incoming, fs::copy_options::overwrite_existing, ec);
        sqlite3* db = nullptr;
        bool sound = false;
        if (!ec && sqlite3_open(incoming.c_str(), &db) == SQLITE_OK) {
            std::string check;
            sqlite3_exec(db, "PRAGMA quick_check", collectText, &check, nullptr);
            sound = check == "ok";
        }
        sqlite3_close(db);
        if (sound) {
            fs::rename(incoming, file, ec);
            replaced += !ec;
        }
        if (round % 3 != 0) continue;
        const pid_t second = start({program("dressup"), "--headless", "--frames", "3", "--store-dir", store_.string()},
                                   tmp_.path / "second.log");
        const int code = exitWithin(second, std::chrono::seconds(20));
        EXPECT_EQ(code, platform::kStoreInUseStatus) << readAll(tmp_.path / "second.log");
        ++refused;
    }
    ASSERT_FALSE(ended()) << "every unlock was stored: " << readAll(tmp_.path / "first.log");
    kill(first_, SIGTERM);
    EXPECT_EQ(exitWithin(first_, std::chrono::seconds(20)), 128 + SIGTERM) << readAll(tmp_.path / "first.log");
    first_ = -1;
    EXPECT_GT(replaced, 0);
    EXPECT_GT(refused, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string check;
    sqlite3_exec(db, "PRAGMA integrity_check", collectText, &check, nullptr);
    EXPECT_EQ(check, "ok");
    int kept = 0;
    sqlite3_exec(
        db, "SELECT count(*) FROM kv WHERE key GLOB 'k*' AND value = 1",
        [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            return 0;
        },
        &kept, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(kept, kKeys) << "every unlock the game stored is in the store";
}

}  // namespace
