// One game per store: a game holds its store's lock for its whole run, and a
// second game started on that store (windowed, headless, or the scenario
// runner) is refused at once, touching nothing of it, however it reaches the
// folder or the file and whatever happens to them; a game ended in any way,
// kill -9 included, lets the next one start at once. Nobody else can hold
// the lock of the player's store, and a folder the kernel cannot resolve is
// used nowhere.
#include "platform/store_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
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
#include "platform/sqlite_store.h"
#include "platform/stop_signals.h"
#include "tests/unit/another_user.h"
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

using programs::TempDir;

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
    // Where the folder is there, its lock file keeps a second game out alone.
    StoreLock::Options o;
    o.makeFolder = true;
    o.openSocket = [] {
        errno = EACCES;
        return -1;
    };
    const StoreLock alone = StoreLock::take((tmp.path / "s").string(), o);
    EXPECT_EQ(alone.state(), State::Held);
    EXPECT_EQ(alone.note(), "store: the lock's name for " + (tmp.path / "s").string() +
                                " cannot be had (no lock socket: Permission denied), which does not stop this game: "
                                "the folder's lock file keeps a second game out");
    EXPECT_EQ(StoreLock::take((tmp.path / "s").string()).state(), State::InUse);
}

// The folder as the kernel walks it, and where the kernel cannot: refused
// with its cause and the folder as it was named, never walked elsewhere (the
// root least of all), and nothing made.
TEST(StoreLock, AFolderIsResolvedAsTheKernelWalksItOrRefusedWithItsCause) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path& t = tmp.path;
    fs::create_directories(t / "a" / "b");
    fs::create_directory_symlink(t / "a" / "b", t / "deep");
    fs::create_directory_symlink(t / "nowhere" / "deeper", t / "dangling");
    std::ofstream(t / "file") << "x";
    // a loop of 40 links, each to the next, the last to the first
    for (int i = 0; i < 40; ++i) fs::create_symlink("l" + std::to_string((i + 1) % 40), t / ("l" + std::to_string(i)));
    fs::create_symlink("self", t / "self");
    struct Case {
        std::string name;
        std::string resolved;  // empty: refused
        int err = 0;
    };
    const std::vector<Case> cases = {
        {(t / "deep" / ".." / "store").string(), (t / "a" / "store").string()},  // ".." after the link, not lexical
        {(t / "deep" / "new" / "store" / "").string() + "/", (t / "a" / "b" / "new" / "store").string()},
        {(t / "dangling").string(), (t / "nowhere" / "deeper").string()},  // made at its target
        {(t / "l0").string(), "", ELOOP},
        {(t / "l7" / "store").string(), "", ELOOP},
        {(t / "self").string(), "", ELOOP},
        {(t / "dangling" / ".." / "store").string(), "", ENOENT},
        {(t / "missing" / ".." / "store").string(), "", ENOENT},
        {(t / "file" / "store").string(), "", ENOTDIR},
    };
    auto everything = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(t)) all.push_back(e.path().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLock::Options o;
        o.makeFolder = true;
        o.storeFiles = {"app.dressup.game.sqlite"};
        StoreLock lock = StoreLock::take(c.name, o);
        if (c.err == 0) {
            EXPECT_EQ(lock.state(), State::Held) << lock.message();
            EXPECT_EQ(lock.folder(), c.resolved);
            EXPECT_TRUE(fs::is_directory(c.resolved)) << "made where the kernel would make it";
            lock = StoreLock();
            // what it made goes, deepest first, for the next case to start alike
            std::vector<std::string> made = everything();
            for (auto it = made.rbegin(); it != made.rend(); ++it) {
                if (!std::binary_search(before.begin(), before.end(), *it)) fs::remove(*it);
            }
        } else {
            EXPECT_EQ(lock.state(), State::Unreachable);
            EXPECT_EQ(lock.folder(), c.name);
            EXPECT_EQ(lock.why(), std::error_code(c.err, std::generic_category()).message());
            EXPECT_EQ(lock.message(), "") << "the store says what it cannot use";
        }
    }
    EXPECT_EQ(everything(), before) << "nothing else was made";
}

// A lock file that is not the player's or that others may write, or a read
// lock on it, is in the way but is no game: the game may run, and is told
// that a second game would not be kept out. A symlink there is never
// followed, a file of another owner never written.
TEST(StoreLock, ALockFileInTheWayStopsNoGameAndIsNotFollowed) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path target = tmp.path / "target";
    struct Case {
        const char* what;
        std::function<void(const fs::path& lockFile)> make;
        const char* says;
        bool needsRoot = false;
    };
    int readLocked = -1;
    const std::vector<Case> cases = {
        {"a symlink", [&](const fs::path& f) { fs::create_symlink(target, f); }, "is a symbolic link"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "cannot be opened: Is a directory"},
        {"another user's file",
         [](const fs::path& f) {
             std::ofstream(f) << "1\n";
             ASSERT_EQ(chown(f.c_str(), 65534, 65534), 0);
         },
         "is another user's", true},
        {"a file with a second name",
         [&](const fs::path& f) {
             std::ofstream(f) << "1\n";
             fs::create_hard_link(f, tmp.path / "second-name");
         },
         "has other names (hard links)"},
        {"a file others may write",
         [](const fs::path& f) {
             std::ofstream(f) << "1\n";
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
         },
         "may be written by other users"},
        {"a file read-locked",
         [&](const fs::path& f) {
             std::ofstream(f) << "1\n";
             readLocked = open(f.c_str(), O_RDONLY | O_CLOEXEC);
             struct flock l {};
             l.l_type = F_RDLCK;
             l.l_whence = SEEK_SET;
             ASSERT_EQ(fcntl(readLocked, F_OFD_SETLK, &l), 0);
         },
         "is held by a process that is no game (a read lock)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0) continue;
        const fs::path dir = tmp.path / ("store" + std::to_string(++n));
        fs::create_directory(dir);
        const fs::path lockFile = dir / platform::kLockFileName;
        c.make(lockFile);
        const std::string content = fs::is_regular_file(lockFile) ? readAll(lockFile) : "";
        const StoreLock lock = StoreLock::take(dir.string());
        EXPECT_EQ(lock.state(), State::Unavailable);
        EXPECT_EQ(lock.message(), "store: a second game on " + dir.string() + " would not be kept out (the lock file " +
                                      lockFile.string() + " " + c.says + ")");
        EXPECT_FALSE(fs::exists(target)) << "a symlink is not followed";
        if (fs::is_regular_file(lockFile)) {
            EXPECT_EQ(readAll(lockFile), content) << "not written";
        }
    }
    if (readLocked >= 0) close(readLocked);
}

// A write lock on the lock file is a game's, wherever it came from (another
// network namespace, another name of the folder): refused, naming the process
// the holder wrote there. Gone with its holder.
TEST(StoreLock, AWriteLockOnTheLockFileIsAGame) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path dir = tmp.path / "store";
    fs::create_directory(dir);
    const int other = open((dir / platform::kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(write(other, "4242\n", 5), 5);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(other, F_OFD_SETLK, &l), 0);
    const StoreLock refused = StoreLock::take(dir.string());
    EXPECT_EQ(refused.state(), State::InUse);
    EXPECT_EQ(refused.holder(), 4242);
    EXPECT_NE(refused.message().find("is in use by another game (process 4242)"), std::string::npos) << refused.message();
    close(other);
    const StoreLock held = StoreLock::take(dir.string());
    EXPECT_EQ(held.state(), State::Held) << held.message();
    EXPECT_EQ(readAll(dir / platform::kLockFileName), std::to_string(getpid()) + "\n") << "the holder is named for the next";
}

// Two games on one store file through two folders, the second started before
// the first has claimed the file: the second's store finds the claim taken
// when it opens the file, and is not used while it is (as a store that cannot
// be used), writing nothing; once the claim is let go, the next flush writes.
TEST(StoreLock, AStoreFileClaimedFromAnotherFolderIsNotUsed) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path x = tmp.path / "x", y = tmp.path / "y";
    std::string file;
    {
        platform::SqliteStoreService seed(x.string());
        auto h = seed.open("app.game");
        h->set("seeded", true);
        ASSERT_TRUE(h->flush());
        file = seed.pathOf("app.game");
    }
    fs::create_directory(y);
    fs::create_hard_link(file, y / fs::path(file).filename());
    StoreLock::Options o;
    o.storeFiles = {fs::path(file).filename().string()};
    const StoreLock lock = StoreLock::take(y.string(), o);
    ASSERT_EQ(lock.state(), State::Held) << lock.message();
    EXPECT_NE(lock.note().find("has 2 names (hard links)"), std::string::npos) << lock.note();

    // the first game's claim, taken after the lock above
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    std::string why;
    platform::StoreFileClaim first;
    ASSERT_TRUE(first.take(file, st.st_dev, st.st_ino, why)) << why;
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(platform::StoreFileClaim::heldElsewhere((y / fs::path(file).filename()).string()));

    const std::string yFile = (y / fs::path(file).filename()).string();
    const std::string says = "another game uses the same file, reached from another folder";
    {
        platform::SqliteStoreService svc(y.string());
        svc.guardedBy(lock);
        auto h = svc.open("app.game");
        EXPECT_FALSE(h->has("seeded")) << "not read";
        h->set("second", true);
        EXPECT_FALSE(h->flush());
        const std::vector<std::string> told = svc.takeNotices();
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0], "store: cannot use " + yFile + " (" + says + "); unlocks cannot be kept for now");
        EXPECT_EQ(told[1], "store: second cannot be kept for now: " + says + " (" + yFile + ")");
        EXPECT_FALSE(fs::exists(yFile + "-wal")) << "nothing of it opened";
        first.release();
        EXPECT_TRUE(h->flush());
        EXPECT_TRUE(h->get("seeded"));
    }
    platform::SqliteStoreService after(x.string());
    EXPECT_TRUE(after.open("app.game")->get("second"));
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

// ---- processes started in a changed world -----------------------------------------------

// A program started as `start` starts it, once `setup` has run in its process
// (a namespace entered, a working folder removed) and, with `gate`, once a
// byte could be read from it: two such programs start at one instant.
struct Spawned {
    pid_t pid = -1;
    int report = -1;  // where the child writes the errno of what failed before the program ran
};

Spawned spawn(const std::vector<std::string>& argv, const fs::path& log, const std::vector<std::string>& env = {},
              const std::function<int()>& setup = {}, int gate = -1) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        char c;
        while (gate >= 0 && read(gate, &c, 1) < 0 && errno == EINTR) {
        }
        int err = setup ? setup() : 0;
        if (err == 0) {
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) {
                err = errno;
            } else {
                execve(args[0], args.data(), env.empty() ? environ : envp.data());
                err = errno;
            }
        }
        (void)!write(report[1], &err, sizeof err);
        _exit(127);
    }
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return {};
    }
    return {pid, report[0]};
}

// 0 once the program runs; else the errno of what failed before (the child is then gone).
int started(Spawned& s) {
    if (s.pid < 0) return EAGAIN;
    int err = 0;
    const ssize_t n = read(s.report, &err, sizeof err);
    close(s.report);
    s.report = -1;
    if (n != static_cast<ssize_t>(sizeof err)) return 0;
    waitpid(s.pid, nullptr, 0);
    s.pid = -1;
    return err == 0 ? EIO : err;
}

int intoAnotherNetworkNamespace() { return unshare(CLONE_NEWNET) == 0 ? 0 : errno; }

// Where a namespace cannot be had, the test says why it skipped it.
bool cannotHave(int err) { return err == EPERM || err == EINVAL || err == ENOSYS || err == EACCES || err == ENOSPC; }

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

// A folder and a file the player opened to others to read (0755, 0644).
constexpr auto kOpenFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec;
constexpr auto kOpenFile =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

enum class Holds { Bound, Listening, FullQueue };

// Nobody's process on the lock's name of `folder`.
another_user::Holder squatter(const fs::path& folder, Holds holds) {
    const std::string name = StoreLock::nameFor(StoreLock::canonicalFolder(folder.string()));
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::copy(name.begin(), name.end(), a.sun_path);
    const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
    return another_user::Holder([=] {
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        if (s < 0 || bind(s, reinterpret_cast<const sockaddr*>(&a), len) != 0) return 2;
        if (holds != Holds::Bound && listen(s, holds == Holds::FullQueue ? 0 : 8) != 0) return 3;
        while (holds == Holds::FullQueue) {
            const int c = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (connect(c, reinterpret_cast<const sockaddr*>(&a), len) == 0) continue;
            if (errno == EAGAIN) break;  // full
            return 4;
        }
        return 0;
    });
}

// Nobody's process holding a lock of `type` on bytes of the file at `path`,
// opened as the lock needs (for reading or writing) with nobody's rights.
another_user::Holder foreignLock(const fs::path& path, short type, off_t start, off_t len) {
    return another_user::Holder([=] {
        const int fd = open(path.c_str(), (type == F_WRLCK ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        struct flock l {};
        l.l_type = type;
        l.l_whence = SEEK_SET;
        l.l_start = start;
        l.l_len = len;
        return fd < 0 || fcntl(fd, F_OFD_SETLK, &l) != 0 ? 2 : 0;
    });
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
        // and done opening: the open still moves what the -wal holds into the
        // file after the -wal appears, and the tests compare the files with
        // how they stand from here
        auto last = contentOf(store_);
        ASSERT_TRUE(waitFor([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            auto now = contentOf(store_);
            const bool still = now == last;
            last = std::move(now);
            return still;
        })) << readAll(tmp_.path / "first.log");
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

// One store is one store whatever leads to it: a second game that reaches
// the first one's folder from another network namespace (where the lock's
// name is not seen), through a bind mount, by its old name after a rename
// (a symlink left there), its store file hard-linked into another folder,
// or, its lock file removed, from another network namespace, is refused,
// says only what it knows of the first game, and touches nothing.
TEST_F(StoreLockGames, ASecondGameByAnyOtherWayToTheStoreIsRefused) {
    struct Case {
        const char* what;
        // Prepares the way once the first game runs on store_; the folder
        // the second game names, and the one the refusal names.
        std::function<std::pair<fs::path, fs::path>(const fs::path& base)> prepare;
        std::function<int()> setup;  // in the second game's process
        // how the refusal names the first game: its process, or not at all
        // where only the store file's claim is found (with the file's other
        // name, where it has one)
        enum Names { Process, OtherName, Nobody } names = Process;
    };
    std::string bindFrom, bindTo;
    const std::vector<Case> cases = {
        {"another network namespace", [&](const fs::path&) { return std::pair{store_, store_}; }, intoAnotherNetworkNamespace},
        {"a bind mount of the folder",
         [&](const fs::path& base) {
             fs::create_directory(base / "mount");
             bindFrom = store_.string();
             bindTo = (base / "mount").string();
             return std::pair{base / "mount", base / "mount"};
         },
         [&] {
             if (unshare(CLONE_NEWNS) != 0) return errno;
             if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
             return mount(bindFrom.c_str(), bindTo.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
         }},
        {"the folder renamed, a symlink left at its name",
         [&](const fs::path& base) {
             fs::rename(store_, base / "moved");
             fs::create_directory_symlink("moved", store_);
             return std::pair{store_, base / "moved"};
         },
         {}},
        {"the store file hard-linked into another folder",
         [&](const fs::path& base) {
             fs::create_directory(base / "other");
             fs::create_hard_link(store_ / "app.dressup.game.sqlite", base / "other" / "app.dressup.game.sqlite");
             return std::pair{base / "other", base / "other"};
         },
         {}, Case::OtherName},
        {"the lock file removed, from another network namespace",
         [&](const fs::path&) {
             fs::remove(store_ / platform::kLockFileName);
             return std::pair{store_, store_};
         },
         intoAnotherNetworkNamespace, Case::Nobody},
    };
    std::string skipped;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path base = tmp_.path / ("case" + std::to_string(++n));
        fs::create_directory(base);
        store_ = base / "store";
        startFirst();
        const auto [named, refused] = c.prepare(base);
        const auto before = contentOf(store_), beside = contentOf(refused);
        Spawned second = spawn({program("dressup"), "--headless", "--frames", "3", "--store-dir", named.string()},
                               base / "second.log", {}, c.setup);
        if (const int err = started(second); err != 0) {
            ASSERT_TRUE(cannotHave(err)) << std::error_code(err, std::generic_category()).message();
            skipped += std::string(c.what) + ": " + std::error_code(err, std::generic_category()).message() + "; ";
        } else {
            EXPECT_EQ(exitWithin(second.pid, std::chrono::seconds(20)), platform::kStoreInUseStatus) << readAll(base / "second.log");
            const std::string by = c.names == Case::OtherName ? "another game (its file is also reached from another folder)"
                                   : c.names == Case::Nobody  ? "another game: only one game"
                                                              : "another game (process " + std::to_string(first_) + ")";
            EXPECT_NE(readAll(base / "second.log").find("the unlock store " + refused.string() + " is in use by " + by),
                      std::string::npos)
                << readAll(base / "second.log");
            EXPECT_EQ(contentOf(store_), before) << "the store is left as it was";
            EXPECT_EQ(contentOf(refused), beside) << "nothing is made there";
            EXPECT_EQ(exitWithin(first_, std::chrono::milliseconds(0)), -1) << "the first game runs on";
        }
        kill(first_, SIGKILL);
        waitpid(first_, nullptr, 0);
        first_ = -1;
    }
    if (!skipped.empty()) GTEST_SKIP() << "not tried here: " << skipped;
}

// A sandbox (another mount namespace) may show another folder at the path of
// the first game's store: a game there plays on that folder, and is not
// refused for a store it cannot see. One that sees the same folder is.
TEST_F(StoreLockGames, AnotherFolderAtTheSamePathInASandboxIsAnotherStore) {
    const fs::path sandboxed = tmp_.path / "sandboxed";
    fs::create_directory(sandboxed);
    store_ = sandboxed / "store";
    startFirst();
    const auto before = contentOf(store_);
    struct Case {
        const char* what;
        bool overlaid;  // a tmpfs over the store's parent in the second game's namespace
    };
    std::string skipped;
    for (const Case& c : {Case{"the same folder", false}, Case{"another folder at its path", true}}) {
        SCOPED_TRACE(c.what);
        const fs::path log = tmp_.path / "second.log";
        Spawned second = spawn({program("dressup"), "--headless", "--frames", "3", "--store-dir", store_.string()}, log, {}, [&] {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
            if (c.overlaid && mount("tmpfs", sandboxed.c_str(), "tmpfs", 0, nullptr) != 0) return errno;
            return 0;
        });
        if (const int err = started(second); err != 0) {
            ASSERT_TRUE(cannotHave(err)) << std::error_code(err, std::generic_category()).message();
            skipped += std::string(c.what) + ": " + std::error_code(err, std::generic_category()).message() + "; ";
            continue;
        }
        const int code = exitWithin(second.pid, std::chrono::seconds(20));
        if (c.overlaid) {
            EXPECT_EQ(code, 0) << readAll(log);
            EXPECT_EQ(readAll(log).find("in use"), std::string::npos) << readAll(log);
        } else {
            EXPECT_EQ(code, platform::kStoreInUseStatus) << readAll(log);
            EXPECT_NE(readAll(log).find("is in use by another game (process " + std::to_string(first_) + ")"), std::string::npos)
                << readAll(log);
        }
        EXPECT_EQ(contentOf(store_), before) << "the first game's store is left as it was";
        EXPECT_EQ(waitpid(first_, nullptr, WNOHANG), 0) << "the first game runs on";
    }
    if (!skipped.empty()) GTEST_SKIP() << "not tried here: " << skipped;
}

// A chroot shows another folder at the same path, in the same mount
// namespace and with the system's /proc: its game takes that folder's lock,
// not this one's. Without the chroot, the path is this folder again.
TEST(StoreLock, TheSamePathUnderAnotherRootIsAnotherFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "a chroot needs root";
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path folder = tmp.path / "store", jail = tmp.path / "jail";
    fs::create_directories(jail / fs::path(folder).relative_path());
    fs::create_directory(jail / "proc");
    // everything in a process with a mount namespace of its own, so that the
    // bind mount of /proc into the jail goes with it
    const pid_t holder = fork();
    if (holder == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("/proc", (jail / "proc").c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
            _exit(cannotHave(errno) ? 77 : 70);
        }
        StoreLock::Options o;
        o.makeFolder = true;
        const StoreLock held = StoreLock::take(folder.string(), o);
        if (held.state() != State::Held) _exit(71);
        int failed = 0;
        for (bool chrooted : {true, false}) {
            const pid_t taker = fork();
            if (taker == 0) {
                if (chrooted && (chroot(jail.c_str()) != 0 || chdir("/") != 0)) _exit(72);
                const StoreLock l = StoreLock::take(folder.string(), o);
                if (chrooted) _exit(l.state() == State::Held && fs::exists(folder / platform::kLockFileName) ? 0 : 73);
                _exit(l.state() == State::InUse && l.holder() == getppid() ? 0 : 74);
            }
            int status = 0;
            waitpid(taker, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = WIFEXITED(status) ? WEXITSTATUS(status) : 75;
        }
        _exit(failed);
    }
    ASSERT_GT(holder, 0);
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
    const int code = WEXITSTATUS(status);
    EXPECT_EQ(code, 0) << (code == 73   ? "the chrooted game did not take the jail's folder"
                           : code == 74 ? "a game outside the jail was not refused"
                                        : "the processes could not be set up");
    EXPECT_TRUE(fs::exists(jail / fs::path(folder).relative_path() / platform::kLockFileName));
}

// Another user may bind the lock's name of the player's store (anyone can
// compute it), listen there or let its queue fill: the player's game runs on
// its store all the same, wherever its folder was made, and says so once. A
// second game of the player's is still refused.
TEST_F(StoreLockGames, AnotherUsersProcessOnTheLocksNameNeverStopsTheGame) {
    if (geteuid() != 0) GTEST_SKIP() << "a process of another user needs root";
    struct Holding {
        Holds holds;
        std::string says;  // after "the lock's name for <folder> "
    };
    const std::vector<Holding> holdings = {
        {Holds::Bound, "is bound by a process that does not listen"},
        {Holds::Listening, "is taken by another user's process "},
        {Holds::FullQueue, "is taken by a process that answers nobody (its queue is full)"},
    };
    int n = 0;
    for (const Holding& h : holdings) {
        for (int mode : {0700, 0775, -1}) {
            const fs::path dir = tmp_.path / ("store" + std::to_string(++n));
            SCOPED_TRACE(h.says + (mode < 0 ? " (no folder yet)" : " (folder mode " + std::to_string(mode) + ")"));
            if (mode >= 0) {
                fs::create_directory(dir);
                fs::permissions(dir, static_cast<fs::perms>(mode), fs::perm_options::replace);
            }
            const auto other = squatter(dir, h.holds);
            ASSERT_TRUE(other.ok()) << "the other user's process could not take the name";
            const pid_t game = start({program("dressup"), "--headless", "--frames", "3", "--store-dir", dir.string()},
                                     tmp_.path / "game.log");
            EXPECT_EQ(exitWithin(game, std::chrono::seconds(20)), 0) << readAll(tmp_.path / "game.log");
            const std::string log = readAll(tmp_.path / "game.log");
            std::string says = "store: the lock's name for " + dir.string() + " " + h.says;
            if (h.holds == Holds::Listening) says += std::to_string(other.pid());
            EXPECT_NE(log.find(says + ", which does not stop this game"), std::string::npos) << log;
            EXPECT_TRUE(fs::exists(dir / "app.dressup.game.sqlite")) << "the game used its store";
        }
    }
    const auto other = squatter(store_, Holds::Listening);
    ASSERT_TRUE(other.ok());
    startFirst();
    const pid_t second = start({program("dressup"), "--headless", "--frames", "3", "--store-dir", store_.string()},
                               tmp_.path / "second.log");
    EXPECT_EQ(exitWithin(second, std::chrono::seconds(20)), platform::kStoreInUseStatus) << readAll(tmp_.path / "second.log");
    EXPECT_NE(readAll(tmp_.path / "second.log").find("in use by another game (process " + std::to_string(first_) + ")"),
              std::string::npos)
        << readAll(tmp_.path / "second.log");
}

// Another user who may read the store file (the player opened it and its
// folder to others) or write a file of the store that was opened up to
// others can lock it as a game would, but a lock names no owner: the
// player's game neither is refused nor loses its store for it. It runs,
// keeps its unlocks, and says once that a second game would not be kept out.
TEST_F(StoreLockGames, AnotherUsersLockOnTheStoresFilesNeverStopsTheGame) {
    if (geteuid() != 0) GTEST_SKIP() << "a process of another user needs root";
    // the other user reaches the store's folder
    fs::permissions(tmp_.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    const std::string storeFile = "app.dressup.game.sqlite";
    struct Case {
        const char* what;
        const char* file;  // in the store's folder
        bool openedUp;     // made writable by others first
        short type;
        off_t start, len;
        std::string says;  // after "<the file's path> " or, with `unguarded`, in "would not be kept out (...)"
        bool unguarded = false;
    };
    const std::vector<Case> cases = {
        {"a read lock on the store file's claim", "app.dressup.game.sqlite", false, F_RDLCK, 0x40000300, 1,
         "is held by a process that is no game (a read lock), which does not stop this game"},
        {"a write lock on the claim of a store file others may write", "app.dressup.game.sqlite", true, F_WRLCK, 0x40000300, 1,
         "may be written by other users, and is held by a process that may be no game, which does not stop this game"},
        {"a write lock on a lock file others may write", platform::kLockFileName, true, F_WRLCK, 0, 0, "may be written by other users",
         true},
    };
    const fs::path seed = tmp_.path / "seed.scn", scn = tmp_.path / "unlock.scn";
    std::ofstream(seed) << "start\n";
    std::ofstream(scn) << "start\nstore me1c3 true\nexpect store me1c3 == true\n";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = tmp_.path / ("store" + std::to_string(++n)), file = dir / c.file;
        ASSERT_EQ(exitWithin(start({program("dressup-scenario"), "--store", dir.string(), seed.string()}, tmp_.path / "seed.log"),
                             std::chrono::seconds(20)),
                  0)
            << readAll(tmp_.path / "seed.log");
        fs::permissions(dir, kOpenFolder);
        fs::permissions(dir / storeFile, kOpenFile);
        if (c.openedUp) fs::permissions(file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
        const auto other = foreignLock(file, c.type, c.start, c.len);
        ASSERT_TRUE(other.ok()) << "the other user's process could not lock " << file;
        const fs::path log = tmp_.path / "game.log";
        const pid_t game = start({program("dressup-scenario"), "--store", dir.string(), scn.string()}, log);
        EXPECT_EQ(exitWithin(game, std::chrono::seconds(20)), 0) << readAll(log);
        const std::string said = c.unguarded ? "store: a second game on " + dir.string() + " would not be kept out (the lock file " +
                                                   file.string() + " " + c.says + ")"
                                             : "store: " + file.string() + " " + c.says;
        EXPECT_NE(readAll(log).find(said), std::string::npos) << readAll(log);
        EXPECT_EQ(readAll(log).find("in use"), std::string::npos) << readAll(log);
        EXPECT_EQ(readAll(log).find("cannot"), std::string::npos) << readAll(log);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / storeFile).c_str(), &db), SQLITE_OK);
        std::string kept;
        sqlite3_exec(db, "SELECT value FROM kv WHERE key = 'me1c3'", collectText, &kept, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(kept, "1") << "the unlock is in the store";
    }
}

using another_user::modeOf;
using another_user::UsualUmask;

// A store the game makes, and every folder it makes for it, is the
// player's alone: another user can open none of its files, so none can hold
// a lock in its -shm that keeps the player's writes out, even once the
// player opens the folders. A store and folders found opened to others keep
// their modes, and work as they did.
TEST_F(StoreLockGames, TheStoreAGameMakesIsThePlayersAlone) {
    const UsualUmask usual;
    const bool asRoot = geteuid() == 0;
    // the other user reaches whatever the game makes
    fs::permissions(tmp_.path, kOpenFolder);
    const fs::path data = tmp_.path / "data";
    store_ = data / "app";
    const fs::path file = store_ / "app.dressup.game.sqlite";
    const fs::path wal = file.string() + "-wal", shm = file.string() + "-shm", lockFile = store_ / platform::kLockFileName;
    const fs::path seed = tmp_.path / "seed.scn", scn = tmp_.path / "unlock.scn";
    std::ofstream(seed) << "start\n";
    std::ofstream(scn) << "start\nstore me1c3 true\nexpect store me1c3 == true\n";
    struct Case {
        const char* what;
        bool found;  // a store there, opened to others (folders 0755, file 0644)
        const char* folders;  // their modes while the game runs
        const char* files;
    };
    for (const Case& c : {Case{"made by the game", false, "0700", "0600"}, Case{"found opened to others", true, "0755", "0644"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        if (c.found) {
            ASSERT_EQ(exitWithin(start({program("dressup-scenario"), "--store", store_.string(), seed.string()}, tmp_.path / "seed.log"),
                                 std::chrono::seconds(20)),
                      0)
                << readAll(tmp_.path / "seed.log");
            for (const fs::path& d : {data, store_}) fs::permissions(d, kOpenFolder);
            fs::permissions(file, kOpenFile);
        }
        startFirst();
        ASSERT_TRUE(waitFor([&] { return fs::exists(shm); }));
        for (const fs::path& d : {data, store_}) EXPECT_EQ(modeOf(d), c.folders) << d;
        for (const fs::path& f : {file, wal, shm}) EXPECT_EQ(modeOf(f), c.files) << f;
        EXPECT_EQ(modeOf(lockFile), "0600");
        if (asRoot) {
            // the player opens the folders: the files still keep others out
            for (const fs::path& d : {data, store_}) fs::permissions(d, kOpenFolder);
            for (const fs::path& f : {file, wal, shm}) {
                const auto other = foreignLock(f, F_RDLCK, 120, 1);
                EXPECT_EQ(other.ok(), c.found) << f;
            }
        }
        kill(first_, SIGTERM);
        EXPECT_EQ(exitWithin(first_, std::chrono::seconds(20)), 128 + SIGTERM) << readAll(tmp_.path / "first.log");
        first_ = -1;
        EXPECT_EQ(readAll(tmp_.path / "first.log").find("store:"), std::string::npos) << readAll(tmp_.path / "first.log");

        const std::string folders = modeOf(store_), files = modeOf(file);
        const fs::path log = tmp_.path / "game.log";
        EXPECT_EQ(exitWithin(start({program("dressup-scenario"), "--store", store_.string(), scn.string()}, log), std::chrono::seconds(20)), 0)
            << readAll(log);
        EXPECT_EQ(readAll(log).find("store:"), std::string::npos) << readAll(log);
        EXPECT_EQ(modeOf(store_), folders) << "left as it was";
        EXPECT_EQ(modeOf(file), files) << "left as it was";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::string kept;
        sqlite3_exec(db, "SELECT value FROM kv WHERE key = 'me1c3'", collectText, &kept, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(kept, "1") << "the unlock is in the store";
    }
    if (!asRoot) GTEST_SKIP() << "another user's process needs root: only the modes were tried";
}

// Whatever decides (the lock's name, the lock file, the folder made by both
// at once), of two games started at one instant on one store exactly one
// runs; the other is refused.
TEST_F(StoreLockGames, OfTwoGamesStartedAtOneInstantOneRuns) {
    struct Way {
        const char* what;
        bool made;     // the folder is there before
        bool viaLink;  // the second names it through a symlink
        int (*setup)();  // in the second's process
    };
    const std::vector<Way> ways = {
        {"one folder, one name", true, false, nullptr},
        {"through a symlink", true, true, nullptr},
        {"the folder not made yet", false, false, nullptr},
        {"one in another network namespace", false, false, intoAnotherNetworkNamespace},
        // where the lock's name is another's too
        {"one in another mount namespace", false, false, [] { return unshare(CLONE_NEWNS) == 0 ? 0 : errno; }},
    };
    std::string skipped;
    int n = 0;
    for (const Way& w : ways) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(w.what) + ", round " + std::to_string(round));
            const fs::path dir = tmp_.path / ("race" + std::to_string(++n)), link = tmp_.path / ("link" + std::to_string(n));
            if (w.made) fs::create_directory(dir);
            fs::create_directory_symlink(dir, link);
            int gate[2];
            ASSERT_EQ(pipe2(gate, O_CLOEXEC), 0);
            const std::string frames = "100000000000";
            Spawned games[2] = {
                spawn({program("dressup"), "--headless", "--frames", frames, "--store-dir", dir.string()}, tmp_.path / "a.log", {}, {}, gate[0]),
                spawn({program("dressup"), "--headless", "--frames", frames, "--store-dir", (w.viaLink ? link : dir).string()},
                      tmp_.path / "b.log", {}, w.setup ? std::function<int()>(w.setup) : nullptr, gate[0]),
            };
            // whatever fails below, neither game outlives the round
            struct KillAll {
                Spawned* games;
                ~KillAll() {
                    for (int i = 0; i < 2; ++i) {
                        if (games[i].pid > 0) kill(games[i].pid, SIGKILL), waitpid(games[i].pid, nullptr, 0);
                    }
                }
            } killAll{games};
            ASSERT_EQ(write(gate[1], "ab", 2), 2);
            close(gate[0]);
            close(gate[1]);
            const int errs[2] = {started(games[0]), started(games[1])};
            if (errs[0] != 0 || errs[1] != 0) {
                const int err = errs[0] != 0 ? errs[0] : errs[1];
                ASSERT_TRUE(cannotHave(err)) << std::error_code(err, std::generic_category()).message();
                skipped += std::string(w.what) + ": " + std::error_code(err, std::generic_category()).message() + "; ";
                break;
            }
            int refused = -1, code = -1;
            ASSERT_TRUE(waitFor([&] {
                for (int i = 0; i < 2; ++i) {
                    int status = 0;
                    if (waitpid(games[i].pid, &status, WNOHANG) == games[i].pid) {
                        refused = i;
                        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                        games[i].pid = -1;
                        return true;
                    }
                }
                return false;
            })) << "neither game was refused";
            EXPECT_EQ(code, platform::kStoreInUseStatus) << readAll(tmp_.path / (refused == 0 ? "a.log" : "b.log"));
            const Spawned& runs = games[1 - refused];
            EXPECT_TRUE(waitFor([&] { return fs::exists(dir / "app.dressup.game.sqlite-wal"); })) << "the other runs on the store";
            EXPECT_EQ(waitpid(runs.pid, nullptr, WNOHANG), 0) << "and is still running";
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "not tried here: " << skipped;
}

// A store folder the kernel cannot resolve (a symlink loop; a relative name,
// from the game's folder or the environment, in a working folder that was
// removed; a path too long) is never walked elsewhere: the game says so with
// the kernel's cause and the folder as it was named, runs with its store in
// memory, and makes nothing anywhere, the root least of all.
TEST_F(StoreLockGames, AFolderTheKernelCannotResolveIsUsedNowhere) {
    for (int i = 0; i < 40; ++i) fs::create_symlink("loop" + std::to_string((i + 1) % 40), tmp_.path / ("loop" + std::to_string(i)));
    const fs::path scn = tmp_.path / "start.scn";
    std::ofstream(scn) << "start\n";
    const std::string name = "dressup-lock-test-" + std::to_string(getpid());
    const std::string loop = (tmp_.path / "loop3").string();
    // every part short enough, the whole not: none of it is there yet
    std::string tooLong = tmp_.path.string();
    while (tooLong.size() < PATH_MAX) tooLong += "/" + std::string(200, 'x');
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::vector<std::string> env;
        bool removedCwd;
        std::string named;
        int err;
    };
    const std::vector<Case> cases = {
        {"a symlink loop", {program("dressup"), "--headless", "--frames", "3", "--store-dir", loop}, {}, false, loop, ELOOP},
        {"a folder in a loop, for the runner", {program("dressup-scenario"), "--store", loop + "/store", scn.string()}, {}, false,
         loop + "/store", ELOOP},
        {"a relative folder from a removed folder", {program("dressup"), "--headless", "--frames", "3", "--store-dir", name}, {}, true, name,
         ENOENT},
        {"the environment's relative folder from a removed folder", {program("dressup"), "--headless", "--frames", "3"},
         {"DRESSUP_STORE_DIR=" + name}, true, name, ENOENT},
        {"the runner's relative folder from a removed folder", {program("dressup-scenario"), "--store", name, scn.string()}, {}, true,
         name, ENOENT},
        {"a folder longer than any path", {program("dressup"), "--headless", "--frames", "3", "--store-dir", tooLong}, {}, false, tooLong,
         ENAMETOOLONG},
    };
    auto everything = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(tmp_.path)) {
            if (e.path().extension() != ".log") all.push_back(e.path().string());
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    const bool rootHadStore = fs::exists("/app.dressup.game.sqlite"), rootHadLock = fs::exists(fs::path("/") / platform::kLockFileName);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string gone = (tmp_.path / ("gone" + std::to_string(++n))).string();
        if (c.removedCwd) fs::create_directory(gone);
        const auto before = everything();
        Spawned game = spawn(c.argv, tmp_.path / "game.log", withoutDisplay(c.env), [&]() -> int {
            if (!c.removedCwd) return 0;
            if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) return errno;
            return 0;
        });
        ASSERT_EQ(started(game), 0);
        EXPECT_EQ(exitWithin(game.pid, std::chrono::seconds(20)), 0) << readAll(tmp_.path / "game.log");
        const std::string log = readAll(tmp_.path / "game.log");
        EXPECT_NE(log.find("store: cannot use " + c.named + " (" + std::error_code(c.err, std::generic_category()).message() +
                           "); unlocks cannot be kept for now"),
                  std::string::npos)
            << log;
        std::vector<std::string> after = everything(), expected = before;
        if (c.removedCwd) expected.erase(std::find(expected.begin(), expected.end(), gone));
        EXPECT_EQ(after, expected) << "nothing was made";
        EXPECT_FALSE(fs::exists("/" + name));
        EXPECT_EQ(fs::exists("/app.dressup.game.sqlite"), rootHadStore);
        EXPECT_EQ(fs::exists(fs::path("/") / platform::kLockFileName), rootHadLock);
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
        const bool up = read(ready[0], &c, 1) == 1;
        close(ready[0]);
        if (!up) kill(game, SIGKILL), waitpid(game, nullptr, 0);
        ASSERT_TRUE(up) << "the box's process did not start";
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
    StoreLock::Options o;
    o.makeFolder = true;
    const StoreLock lock = StoreLock::take((tmp.path / "store").string(), o);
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
    int sockets = 0, lockFiles = 0;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", ec)) {
        const std::string to = fs::read_symlink(fd.path(), ec).string();
        sockets += to.starts_with("socket:");
        lockFiles += to == (tmp.path / "store" / platform::kLockFileName).string();
    }
    EXPECT_EQ(sockets, 0);
    EXPECT_EQ(lockFiles, 0);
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
