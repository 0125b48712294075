#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/fakes.h"
#include "platform/sqlite_store.h"
#include "platform/stop_signals.h"
#include "platform/store_lock.h"
#include "platform/xdg_dirs.h"
#include "tests/unit/another_user.h"
#include "tests/unit/stderr_capture.h"

namespace fs = std::filesystem;
using platform::SqliteStoreService;

namespace {

// A fresh directory, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "store_test_XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Straight to the file, past the service.
struct RawDb {
    sqlite3* db = nullptr;
    explicit RawDb(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        if (db) sqlite3_busy_timeout(db, 2000);
    }
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool exec(const std::string& sql) {
        return db && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::string text(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        std::string out = "<error>";
        if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(s);
        return out;
    }
    // key -> value as stored
    std::map<std::string, std::int64_t> rows() {
        std::map<std::string, std::int64_t> out;
        sqlite3_stmt* s = nullptr;
        if (db && sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                const auto* k = static_cast<const char*>(sqlite3_column_blob(s, 0));
                out[std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)))] =
                    sqlite3_column_int64(s, 1);
            }
        }
        sqlite3_finalize(s);
        return out;
    }
};

struct SqliteStoreTest : ::testing::Test {
    TempDir tmp;
    std::string dir() const { return (tmp.path / "store").string(); }
    void SetUp() override { ASSERT_FALSE(tmp.path.empty()); }
};

// ---- content ---------------------------------------------------------------------

TEST_F(SqliteStoreTest, ValuesSurviveARestart) {
    const std::string nested = (tmp.path / "a" / "b").string();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"dress_1", true},
        {"dress_2", false},  // present and false is not absent
        {"", true},
        {std::string("nul\0inside", 10), true},
        {"nul", false},  // must not meet the key above
        {"'); DROP TABLE kv; --", true},
        {"\xe6\x9c\x8d", true},
        {std::string(10000, 'k'), true},
    };
    {
        SqliteStoreService svc(nested);
        EXPECT_FALSE(fs::exists(nested)) << "the directory is made when a store opens";
        auto h = svc.open("unlocks");
        EXPECT_TRUE(fs::is_directory(nested));
        for (const auto& [k, v] : cases) h->set(k, v);
        EXPECT_TRUE(h->flush());
    }
    SqliteStoreService svc(nested);
    auto h = svc.open("unlocks");
    for (const auto& [k, v] : cases) {
        SCOPED_TRACE(k.substr(0, 40));
        EXPECT_TRUE(h->has(k));
        EXPECT_EQ(h->get(k), v);
    }
    EXPECT_FALSE(h->has("never_set"));
    EXPECT_FALSE(h->get("never_set"));
    EXPECT_FALSE(svc.open("other")->has("dress_1"));
    EXPECT_EQ(RawDb(svc.pathOf("unlocks")).rows().size(), cases.size());
}

TEST_F(SqliteStoreTest, HandlesOfOneNameShareContent) {
    std::shared_ptr<eng::StoreHandle> a, b;
    {
        SqliteStoreService svc(dir());
        a = svc.open("u");
        b = svc.open("u");
        auto other = svc.open("v");

        a->set("x", true);
        EXPECT_TRUE(b->get("x"));
        EXPECT_FALSE(other->has("x"));

        // b's flush writes what was set through a
        EXPECT_TRUE(b->flush());
        EXPECT_EQ(RawDb(svc.pathOf("u")).rows(), (std::map<std::string, std::int64_t>{{"x", 1}}));

        b->set("x", false);
        EXPECT_FALSE(a->get("x"));
        auto late = svc.open("u");
        EXPECT_TRUE(late->has("x"));
        EXPECT_FALSE(late->get("x"));
    }
    // Handles outlive their service and still write.
    a->set("y", true);
    EXPECT_TRUE(b->get("y"));
    EXPECT_TRUE(a->flush());
    SqliteStoreService fresh(dir());
    auto h = fresh.open("u");
    EXPECT_FALSE(h->get("x"));
    EXPECT_TRUE(h->get("y"));
}

// A flag read every frame keeps what it read, and reads again after any write to
// its store through any handle, on both backends.
TEST_F(SqliteStoreTest, FlagsSeeEveryWriteThroughAnyHandle) {
    SqliteStoreService sqlite(dir());
    eng::FakeStore fake;
    for (eng::StoreService* svc : {static_cast<eng::StoreService*>(&sqlite), static_cast<eng::StoreService*>(&fake)}) {
        SCOPED_TRACE(svc == &fake ? "fake" : "sqlite");
        auto a = svc->open("u"), b = svc->open("u"), other = svc->open("v");
        eng::StoreFlag flag(a, "k");
        EXPECT_FALSE(flag.get());
        b->set("k", true);
        EXPECT_TRUE(flag.get());
        other->set("k", false);  // another store
        EXPECT_TRUE(flag.get());
        b->set("j", false);
        EXPECT_TRUE(flag.get());
        svc->open("u")->set("k", false);  // a handle opened after the flag
        EXPECT_FALSE(flag.get());
        b->set("k", true);
        EXPECT_TRUE(b->flush());
        EXPECT_TRUE(flag.get());
        EXPECT_TRUE(eng::StoreFlag(other, "k").get() == false);
    }
    eng::StoreFlag flag(fake.open("u"), "k");
    ASSERT_TRUE(flag.get());
    fake.content("u")["k"] = false;  // the fake's content, changed in place
    EXPECT_FALSE(flag.get());
}

// Over a handle that keeps no write count, a flag reads through get() each time.
TEST(StoreFlag, WithoutAWriteCountItReadsEveryTime) {
    struct Counting : eng::StoreHandle {
        mutable int reads = 0;
        bool value = false;
        bool get(std::string_view) const override {
            ++reads;
            return value;
        }
        bool has(std::string_view) const override { return true; }
        void set(std::string_view, bool v) override { value = v; }
        bool flush() override { return true; }
    };
    auto h = std::make_shared<Counting>();
    eng::StoreFlag flag(h, "k");
    EXPECT_FALSE(flag.get());
    h->value = true;
    EXPECT_TRUE(flag.get());
    EXPECT_TRUE(flag.get());
    EXPECT_EQ(h->reads, 3);
    EXPECT_FALSE(eng::StoreFlag().get());
}

TEST_F(SqliteStoreTest, ContentIsLoadedOncePerService) {
    SqliteStoreService svc(dir());
    auto h = svc.open("u");
    h->set("seen", true);
    ASSERT_TRUE(h->flush());

    // Changed behind the service's back: its handles, new ones too, keep serving
    // what it loaded.
    ASSERT_TRUE(RawDb(svc.pathOf("u")).exec("INSERT INTO kv VALUES('outside', 1); DELETE FROM kv WHERE key='seen'"));
    EXPECT_TRUE(h->get("seen"));
    EXPECT_FALSE(svc.open("u")->has("outside"));

    SqliteStoreService other(dir());
    EXPECT_TRUE(other.open("u")->get("outside"));
    EXPECT_FALSE(other.open("u")->has("seen"));
}

// ---- failed flushes ------------------------------------------------------------------

struct FlushFailure {
    const char* name;
    const char* reason;  // as the report gives it
    // Makes flushes of the store at path fail; returns what undoes it.
    std::function<std::function<void()>(const std::string& path)> provoke;
};

void PrintTo(const FlushFailure& f, std::ostream* os) { *os << f.name; }

class SqliteStoreFlushFailure : public ::testing::TestWithParam<FlushFailure> {};

TEST_P(SqliteStoreFlushFailure, KeysStayPendingUntilAFlushSucceeds) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    SqliteStoreService svc(tmp.path.string(), 50);
    const std::string path = svc.pathOf("u");
    auto h = svc.open("u");
    h->set("before", true);
    ASSERT_TRUE(h->flush());

    auto release = GetParam().provoke(path);
    h->set("a", true);
    h->set("b", true);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(h->flush());
    EXPECT_FALSE(h->flush());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(h->get("a"));
    EXPECT_TRUE(svc.open("u")->get("b"));
    release();
    // One transaction: none of the keys of the failed flush reached the file.
    EXPECT_EQ(RawDb(path).rows(), (std::map<std::string, std::int64_t>{{"before", 1}}));
    // said once, naming the keys, the reason and the file
    std::vector<std::string> said = svc.takeNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(err, said[0] + "\n");
    EXPECT_EQ(said[0], std::string("store: a, b cannot be kept for now: ") + GetParam().reason + " (" + path + ")");

    h->set("c", true);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(h->flush());
    EXPECT_TRUE(h->flush());
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(RawDb(path).rows(), (std::map<std::string, std::int64_t>{{"before", 1}, {"a", 1}, {"b", 1}, {"c", 1}}));
    said = svc.takeNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(err, said[0] + "\n");
    EXPECT_NE(said[0].find("written after all"), std::string::npos) << said[0];
}

INSTANTIATE_TEST_SUITE_P(
    Provoked, SqliteStoreFlushFailure,
    ::testing::Values(
        FlushFailure{"LockHeldByAnotherConnection", "database is locked",
                     [](const std::string& path) -> std::function<void()> {
                         auto raw = std::make_shared<RawDb>(path);
                         EXPECT_TRUE(raw->exec("BEGIN EXCLUSIVE"));
                         return [raw] { EXPECT_TRUE(raw->exec("ROLLBACK")); };
                     }},
        // fails the second write inside the transaction, after the first went in
        FlushFailure{"WriteRejectedMidTransaction", "rejected",
                     [](const std::string& path) -> std::function<void()> {
                         EXPECT_TRUE(RawDb(path).exec("CREATE TRIGGER reject BEFORE INSERT ON kv WHEN NEW.key = 'b' "
                                                      "BEGIN SELECT RAISE(ABORT, 'rejected'); END"));
                         return [path] { EXPECT_TRUE(RawDb(path).exec("DROP TRIGGER reject")); };
                     }}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- unusable files ---------------------------------------------------------------------

struct BadFile {
    const char* name;
    // Spoils the store at path inside dir.
    std::function<void(const fs::path& dir, const fs::path& path)> make;
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

std::string snapshot(const fs::path& p) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) return "<directory>";
    if (!fs::exists(p, ec)) return "<missing>";
    return readBytes(p);
}

class SqliteStoreFallback : public ::testing::TestWithParam<BadFile> {};

// A sound database whose kv table is not ours, or no file at all where the
// store goes: the file is tried again at every flush and as the game closes,
// and each try leaves it as it is.
TEST_P(SqliteStoreFallback, RunsInMemoryAndLeavesTheFileAlone) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path dir = tmp.path / "store";
    fs::create_directories(dir);
    const fs::path path = fs::path(SqliteStoreService(dir.string()).pathOf("u"));
    GetParam().make(dir, path);
    // the nearest thing that exists: the file, or what stands where its directory should be
    fs::path watched = path;
    while (!fs::exists(watched) && watched.has_parent_path()) watched = watched.parent_path();
    const std::string before = snapshot(watched);

    StderrCapture capture;
    {
        SqliteStoreService svc(dir.string());
        auto a = svc.open("u");
        auto b = svc.open("u");
        std::vector<std::string> said = svc.takeNotices();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(said[0].starts_with("store: cannot use " + path.string() + " (")) << said[0];

        a->set("x", true);
        EXPECT_TRUE(b->get("x"));
        EXPECT_FALSE(b->flush());
        EXPECT_FALSE(a->flush());
        EXPECT_TRUE(svc.open("u")->get("x"));
        EXPECT_EQ(snapshot(watched), before);
        // said at the unlock, once
        said = svc.takeNotices();
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_TRUE(said[0].starts_with("store: x cannot be kept for now: ")) << said[0];
        EXPECT_TRUE(said[0].ends_with(" (" + path.string() + ")")) << said[0];
    }
    const std::vector<std::string> err = splitLines(capture.take());
    ASSERT_EQ(err.size(), 3u) << ::testing::PrintToString(err);
    EXPECT_TRUE(err[2].starts_with("store: x is lost: ")) << err[2];
    EXPECT_EQ(snapshot(watched), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreFallback,
    ::testing::Values(
        BadFile{"ForeignKvTable",
                [](const fs::path&, const fs::path& p) {
                    RawDb db(p.string());
                    ASSERT_TRUE(db.exec("CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2)"));
                }},
        BadFile{"KvWithoutKeyConstraint",
                [](const fs::path&, const fs::path& p) {
                    RawDb db(p.string());
                    ASSERT_TRUE(db.exec("CREATE TABLE kv(key TEXT, value INTEGER); INSERT INTO kv VALUES('k', 1)"));
                }},
        BadFile{"PathIsADirectory", [](const fs::path&, const fs::path& p) { fs::create_directories(p); }},
        BadFile{"DirectoryIsAFile",
                [](const fs::path& dir, const fs::path&) {
                    fs::remove_all(dir);
                    writeBytes(dir, "a file where the directory goes");
                }}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- names and places --------------------------------------------------------------------

TEST_F(SqliteStoreTest, NamesStayInsideTheDirectory) {
    const std::vector<std::string> names = {
        "../x", "..", ".", ".hidden", "a/b", "/abs", "", "%", "%25", std::string("a\0b", 3), "a", "a b", "a\\b",
        "\xe6\x9c\x8d", "x.sqlite-wal", "-",
    };
    {
        SqliteStoreService svc(dir());
        ::testing::internal::CaptureStderr();
        for (const auto& n : names) {
            auto h = svc.open(n);
            h->set("k", true);
            EXPECT_TRUE(h->flush()) << n;
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(dir())) {
        std::string f = e.path().filename().string();
        EXPECT_TRUE(e.is_regular_file()) << f;
        EXPECT_NE(f[0], '.') << f;
        EXPECT_EQ(f.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-%"),
                  std::string::npos)
            << f;
        if (f.ends_with(".sqlite")) files.insert(f);
    }
    EXPECT_EQ(files.size(), names.size()) << "one file per name";
    std::vector<std::string> outside;
    for (const auto& e : fs::directory_iterator(tmp.path)) {
        if (e.path().filename() != "store") outside.push_back(e.path());
    }
    EXPECT_EQ(outside, std::vector<std::string>{});

    SqliteStoreService svc(dir());
    for (const auto& n : names) EXPECT_TRUE(svc.open(n)->get("k")) << n;
}

struct SqliteStoreDefaultDir : ::testing::Test {
    std::map<std::string, std::optional<std::string>> saved;
    void SetUp() override {
        for (const char* v : {"DRESSUP_STORE_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* cur = std::getenv(v);
            saved[v] = cur ? std::optional<std::string>(cur) : std::nullopt;
        }
    }
    void TearDown() override {
        for (const auto& [k, v] : saved) v ? setenv(k.c_str(), v->c_str(), 1) : unsetenv(k.c_str());
    }
    static void put(const char* var, const char* value) { value ? setenv(var, value, 1) : unsetenv(var); }
};

TEST_F(SqliteStoreDefaultDir, FollowsTheEnvironment) {
    struct Case {
        const char* storeDir;
        const char* xdg;
        const char* home;
        std::string appId;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"/s/d", "/x", "/h", "app.id", "/s/d"},
        {"", "/x", "/h", "app.id", "/x/app.id"},
        {nullptr, "/x", "/h", "app.id", "/x/app.id"},
        {nullptr, nullptr, "/h", "app.id", "/h/.local/share/app.id"},
        {nullptr, "", "/h", "app.id", "/h/.local/share/app.id"},
        {nullptr, "relative/data", "/h", "app.id", "/h/.local/share/app.id"},
        {nullptr, "/x", "/h", "../evil", "/x/%2E.%2Fevil"},
        {nullptr, "/x", "/h", "", "/x/%"},
        {nullptr, "/x", "/h", ".app", "/x/%2Eapp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        put("DRESSUP_STORE_DIR", c.storeDir);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(platform::defaultStoreDir(c.appId), c.want);
    }
}

// A relative HOME or XDG_DATA_HOME would put the store under whatever folder
// the game was started from: ignored, the user's own home used instead, and
// said once however often the folders are looked up.
TEST_F(SqliteStoreDefaultDir, RelativeFoldersAreIgnoredAndSaidOnce) {
    passwd* pw = getpwuid(getuid());
    ASSERT_TRUE(pw && pw->pw_dir && pw->pw_dir[0] == '/');
    const std::string home = pw->pw_dir;
    put("DRESSUP_STORE_DIR", nullptr);
    struct Case {
        const char* xdg;
        const char* home;
        std::string want;
        const char* said;  // the one line on stderr
    };
    const Case cases[] = {
        {nullptr, "relative-home", home + "/.local/share/app.id", "HOME=relative-home is not an absolute path: it is ignored, and "},
        {"relative-data", "/h", "/h/.local/share/app.id", "XDG_DATA_HOME=relative-data is not an absolute path: it is ignored"},
        {"./data", "home-too", home + "/.local/share/app.id", "XDG_DATA_HOME=./data is not an absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        StderrCapture capture;
        EXPECT_EQ(platform::defaultStoreDir("app.id"), c.want);
        EXPECT_EQ(platform::defaultStoreDir("app.id"), c.want);
        const std::string err = capture.take();
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(err.find(c.said), err.rfind(c.said)) << "said once: " << err;
    }
}

TEST_F(SqliteStoreDefaultDir, ComputingThePathCreatesNothing) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    put("DRESSUP_STORE_DIR", nullptr);
    put("XDG_DATA_HOME", nullptr);
    put("HOME", tmp.path.c_str());
    std::string d = platform::defaultStoreDir("app.id");
    EXPECT_EQ(d, (tmp.path / ".local/share/app.id").string());
    EXPECT_FALSE(fs::exists(tmp.path / ".local"));
    SqliteStoreService svc(d);
    EXPECT_FALSE(fs::exists(tmp.path / ".local"));
    svc.open("u");
    EXPECT_TRUE(fs::is_regular_file(svc.pathOf("u")));
}

// ---- two processes on one store ---------------------------------------------------------

TEST_F(SqliteStoreTest, TwoServicesMergeTheirKeys) {
    {
        SqliteStoreService seed(dir());
        auto h = seed.open("u");
        h->set("shared", false);
        ASSERT_TRUE(h->flush());
    }
    SqliteStoreService one(dir());
    SqliteStoreService two(dir());
    auto a = one.open("u");
    auto b = two.open("u");  // both loaded shared=false

    a->set("shared", true);
    a->set("from_one", true);
    EXPECT_TRUE(a->flush());
    b->set("from_two", true);
    EXPECT_TRUE(b->flush());  // must not put back its stale shared=false

    SqliteStoreService after(dir());
    auto h = after.open("u");
    EXPECT_TRUE(h->get("shared"));
    EXPECT_TRUE(h->get("from_one"));
    EXPECT_TRUE(h->get("from_two"));
}

TEST_F(SqliteStoreTest, ConcurrentFlushesWaitForEachOther) {
    constexpr int kKeys = 40;
    SqliteStoreService one(dir());
    SqliteStoreService two(dir());
    std::shared_ptr<eng::StoreHandle> handles[] = {one.open("u"), two.open("u")};
    int failed[2] = {0, 0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kKeys; ++i) {
                handles[t]->set("t" + std::to_string(t) + "_" + std::to_string(i), true);
                if (!handles[t]->flush()) ++failed[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failed[0], 0);
    EXPECT_EQ(failed[1], 0);
    EXPECT_EQ(RawDb(one.pathOf("u")).rows().size(), 2u * kKeys);
}

// ---- killed mid-flush -----------------------------------------------------------------------

// The child: flushes one new key after another and reports each flush that
// returned. Never returns.
[[noreturn]] void flushUntilKilled(const std::string& dir, int round, int out) {
    SqliteStoreService svc(dir);
    auto h = svc.open("u");
    for (std::int32_t i = 0; i < 100000; ++i) {
        h->set("r" + std::to_string(round) + "_" + std::to_string(i), true);
        if (h->flush() && write(out, &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
}

TEST_F(SqliteStoreTest, FlushedKeysSurviveAKill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::set<std::string> acked;

    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            flushUntilKilled(dir(), round, fds[1]);
        }
        close(fds[1]);

        std::vector<std::int32_t> got;
        // Odd rounds may kill while the file is being created or opened; even
        // rounds wait for the first flush so the kill lands among flushes.
        if (round % 2 == 0) {
            pollfd p{fds[0], POLLIN, 0};
            std::int32_t i = -1;
            ASSERT_EQ(poll(&p, 1, 10000), 1) << "child made no progress";
            ASSERT_EQ(read(fds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
            got.push_back(i);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        std::int32_t i;
        while (read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) got.push_back(i);
        close(fds[0]);
        for (std::int32_t k : got) acked.insert("r" + std::to_string(round) + "_" + std::to_string(k));

        const std::string file = SqliteStoreService(dir()).pathOf("u");
        // what the kill left, as SQLite reads it: on a copy, as reading it
        // there moves the -wal into the copy, and the game is to find it as left
        {
            TempDir copy;
            for (const char* end : {"", "-wal"}) {
                if (fs::exists(file + end)) fs::copy_file(file + end, copy.path / (std::string("u.sqlite") + end));
            }
            RawDb raw((copy.path / "u.sqlite").string());
            EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        }
        {
            SqliteStoreService svc(dir());
            ::testing::internal::CaptureStderr();
            auto h = svc.open("u");
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing to say of what the kill left";
            int lost = 0;
            for (const auto& k : acked) lost += h->get(k) ? 0 : 1;
            EXPECT_EQ(lost, 0);
        }
        RawDb raw(file);
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    }
    EXPECT_GT(acked.size(), 0u);
}

// ---- storage failures: the unlock is kept, or the player is told -------------------------

// One run of the game in short: the store opens, an unlock is earned and flushed
// (twice: the next unlock flushes again); `between` happens; a second unlock is
// earned and flushed; the game closes and starts again.
struct Played {
    bool before = false;        // the key stored before this run read back during it
    bool flushed = false;       // the first unlock's flush returned true
    bool flushedAgain = false;  // the second unlock's flush returned true
    bool kept = false;          // the first unlock is there after the restart
    bool keptAgain = false;     // the second one
    bool beforeAfter = false;   // the key stored before the run is there after the restart
    std::vector<std::string> said;  // the run's notices, taken before it closed
};

std::string encode(const Played& p) {
    std::string s;
    for (bool b : {p.before, p.flushed, p.flushedAgain, p.kept, p.keptAgain, p.beforeAfter}) s += b ? "1" : "0";
    s += "\n";
    for (const auto& n : p.said) s += n + "\n";
    return s;
}

Played decode(const std::string& text) {
    Played p;
    std::istringstream in(text);
    std::string line;
    if (std::getline(in, line) && line.size() == 6) {
        bool* into[] = {&p.before, &p.flushed, &p.flushedAgain, &p.kept, &p.keptAgain, &p.beforeAfter};
        for (std::size_t i = 0; i < 6; ++i) *into[i] = line[i] == '1';
    }
    while (std::getline(in, line)) p.said.push_back(line);
    return p;
}

Played play(const std::string& dir, const std::function<void()>& between = [] {}) {
    Played p;
    {
        SqliteStoreService svc(dir, 50);
        auto h = svc.open("u");
        p.before = h->get("before");
        h->set("me1c3", true);
        p.flushed = h->flush();
        h->flush();
        between();
        h->set("me1c4", true);
        p.flushedAgain = h->flush();
        p.said = svc.takeNotices();
    }
    SqliteStoreService again(dir, 50);
    auto h = again.open("u");
    p.kept = h->get("me1c3");
    p.keptAgain = h->get("me1c4");
    p.beforeAfter = h->get("before");
    return p;
}

// The promise to the player: each unlock survives the restart, or the run
// said at it, naming it and the file, that it cannot be kept.
void expectKeptOrTold(const Played& p, const std::string& file) {
    for (const auto& unlock : {std::pair{"me1c3", p.kept}, std::pair{"me1c4", p.keptAgain}}) {
        if (unlock.second) continue;
        const std::string key = unlock.first;
        bool told = std::any_of(p.said.begin(), p.said.end(), [&](const std::string& n) {
            return n.starts_with(std::string("store: ") + key + " cannot be kept") && n.find(file) != std::string::npos;
        });
        EXPECT_TRUE(told) << key << " is lost and nobody said so";
    }
}

// Each line holds its fragment, where FILE stands for `file`.
void expectSaid(const std::vector<std::string>& said, const std::vector<std::string>& fragments,
                const std::string& file) {
    ASSERT_EQ(said.size(), fragments.size()) << ::testing::PrintToString(said);
    for (std::size_t i = 0; i < said.size(); ++i) {
        std::string want = fragments[i];
        if (auto at = want.find("FILE"); at != std::string::npos) want.replace(at, 4, file);
        EXPECT_NE(said[i].find(want), std::string::npos) << said[i] << "\n  wanted: " << want;
    }
}

// Writes all of `data` to fd.
void sendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

constexpr int kCannotDrop = 77;

struct ChildResult {
    int exitCode = -1;
    std::string out;  // what `work` returned, or why the child could not start it
    std::string err;  // its stderr
};

// Runs `work` in a child process that first calls `setup` (returns an empty
// text, or why it cannot go on: the child then exits with kCannotDrop). The
// child may call the function `work` is given to have the parent run `between`
// (as the parent's user) while the child waits.
using Between = std::function<void()>;
ChildResult inChild(const std::function<std::string()>& setup, const std::function<std::string(const Between&)>& work,
                    const Between& between = {}) {
    int out[2], err[2], ask[2], done[2];
    ChildResult r;
    if (pipe(out) != 0 || pipe(err) != 0 || pipe(ask) != 0 || pipe(done) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        close(err[0]);
        close(ask[0]);
        close(done[1]);
        dup2(err[1], STDERR_FILENO);
        std::string why = setup();
        if (!why.empty()) {
            sendAll(out[1], why);
            _exit(kCannotDrop);
        }
        Between askParent = [&] {
            char c = 'b';
            if (::write(ask[1], &c, 1) == 1) (void)!::read(done[0], &c, 1);
        };
        sendAll(out[1], work(askParent));
        _exit(0);
    }
    close(out[1]);
    close(err[1]);
    close(ask[1]);
    close(done[0]);
    if (pid < 0) {
        for (int fd : {out[0], err[0], ask[0], done[1]}) close(fd);
        return r;
    }
    // every pipe at once, so none fills while another is read
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {ask[0], POLLIN, 0}};
    std::string asked;
    std::string* into[3] = {&r.out, &r.err, &asked};
    int open = 3;
    while (open > 0 && poll(fds, 3, 20000) > 0) {
        for (int i = 0; i < 3; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, static_cast<std::size_t>(n));
                if (i == 2) {
                    if (between) between();
                    char c = 'd';
                    (void)!::write(done[1], &c, 1);
                }
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds) {
        if (f.fd >= 0) close(f.fd);
    }
    close(done[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The player: nobody when the tests run as root (who may write any file), the
// test's own user otherwise.
struct Player {
    uid_t uid = geteuid() == 0 ? 65534 : geteuid();
    gid_t gid = geteuid() == 0 ? 65534 : getegid();
    bool dropsRoot() const { return geteuid() == 0; }

    std::string become() const {
        if (!dropsRoot()) return {};
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            return std::string("cannot switch to an unprivileged user: ") + std::strerror(errno);
        }
        if (setuid(0) == 0) return "root could be regained";
        return {};
    }
};

void own(const fs::path& p, uid_t uid, gid_t gid) { ASSERT_EQ(lchown(p.c_str(), uid, gid), 0) << p; }

struct Situation {
    const char* name;
    // Spoils the player's store (their folder `dir` and file `file`, holding "before").
    std::function<void(const fs::path& dir, const fs::path& file, const Player& player)> arrange;
    // Undoes it while the game runs, as whoever caused it would.
    std::function<void(const fs::path& dir, const fs::path& file, const Player& player)> repair;
    bool needsRoot;  // it gives the file to another owner
    bool readable;   // what the file holds can be read during the run
    std::vector<std::string> said;  // fragments of the run's notices, in order
    // fragments of every line on stderr: the run's notices, what it says as it
    // closes, and what the restart says
    std::vector<std::string> err;
    std::vector<std::string> saidRepaired;  // the run's notices when the cause is undone between the unlocks
};

void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

class SqliteStorePermissions : public ::testing::TestWithParam<Situation> {
protected:
    const Situation& sit = GetParam();
    const Player player{};
    TempDir tmp;
    fs::path dir, file;
    std::string bytes;  // of the spoilt file

    void SetUp() override {
        if (sit.needsRoot && !player.dropsRoot()) GTEST_SKIP() << "giving a file to another owner needs root";
        ASSERT_FALSE(tmp.path.empty());
        dir = tmp.path / "store";
        file = SqliteStoreService(dir.string()).pathOf("u");
        {
            SqliteStoreService svc(dir.string());
            auto h = svc.open("u");
            h->set("before", true);
            ASSERT_TRUE(h->flush());
        }
        for (const fs::path& p : {tmp.path, dir, file}) own(p, player.uid, player.gid);
        sit.arrange(dir, file, player);
        bytes = readBytes(file);
    }
    // The game played as the player, with `between` done by the test's user.
    ChildResult playAsThePlayer(const Between& between) {
        ChildResult r = inChild([&] { return player.become(); },
                                [&](const Between& askParent) { return encode(play(dir.string(), askParent)); },
                                between);
        // the folder back to writable, so the temporary directory can go
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        return r;
    }
};

// The cause stays: every unlock lives in memory, each try leaves the file as it
// is, and the player is told at the start and at the unlock.
TEST_P(SqliteStorePermissions, TheUnlockIsKeptOrThePlayerIsTold) {
    ChildResult r = playAsThePlayer({});
    if (r.exitCode == kCannotDrop) GTEST_SKIP() << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.err;

    Played p = decode(r.out);
    SCOPED_TRACE(r.err);
    EXPECT_EQ(p.before, sit.readable) << "what the file held counts during the run when it can be read";
    EXPECT_FALSE(p.flushed);
    EXPECT_FALSE(p.flushedAgain);
    EXPECT_FALSE(p.kept);
    EXPECT_FALSE(p.keptAgain);
    expectKeptOrTold(p, file.string());
    expectSaid(p.said, sit.said, file.string());
    // on stderr too, as they happened
    for (const auto& n : p.said) EXPECT_NE(r.err.find(n + "\n"), std::string::npos) << n;
    expectSaid(splitLines(r.err), sit.err, file.string());
    EXPECT_EQ(readBytes(file), bytes) << "the file is left as it was";
}

// Undone between two unlocks: the next flush writes both, and says so once.
TEST_P(SqliteStorePermissions, UndoneDuringTheRunBothUnlocksSurviveARestart) {
    ChildResult r = playAsThePlayer([&] { sit.repair(dir, file, player); });
    if (r.exitCode == kCannotDrop) GTEST_SKIP() << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.err;

    Played p = decode(r.out);
    SCOPED_TRACE(r.err);
    EXPECT_FALSE(p.flushed);
    EXPECT_TRUE(p.flushedAgain);
    EXPECT_TRUE(p.kept);
    EXPECT_TRUE(p.keptAgain);
    EXPECT_TRUE(p.beforeAfter) << "what the file held is kept";
    expectSaid(p.said, sit.saidRepaired, file.string());
    // the same on stderr, and nothing more: the restart finds a sound store
    expectSaid(splitLines(r.err), sit.saidRepaired, file.string());
    EXPECT_EQ(RawDb(file.string()).text("PRAGMA integrity_check"), "ok");
}

// What a run says of a store it cannot use from the start, for that reason:
// at the start, and at each of its two unlocks.
std::vector<std::string> unusable(const std::string& why) {
    return {"store: cannot use FILE (" + why + "); unlocks cannot be kept for now",
            "store: me1c3 cannot be kept for now: " + why + " (FILE)",
            "store: me1c4 cannot be kept for now: " + why + " (FILE)"};
}
// ... and on stderr, with the restart that cannot use it either.
std::vector<std::string> unusableErr(const std::string& why) {
    std::vector<std::string> out = unusable(why);
    out.push_back("store: me1c3, me1c4 are lost: " + why + " (FILE)");
    out.push_back("store: cannot use FILE (" + why + ")");
    return out;
}
std::vector<std::string> unusableUntilRepaired(const std::string& why) {
    std::vector<std::string> out = unusable(why);
    out.back() = "store: FILE is written after all. Unlocks of this run are kept";
    return out;
}

constexpr const char* kRootsFile = "the file belongs to root and may not be written";
constexpr const char* kRootsUnreadable = "the file belongs to root and may not be read";
constexpr const char* kRootsFolder = "the folder belongs to root and may not be written";
constexpr const char* kRootsJournal = "u.sqlite-wal and u.sqlite-shm belong to root and may not be written";

// The store's -wal and -shm as a run killed in the middle leaves them, with a
// commit in the -wal.
void leaveJournal(const fs::path& file) {
    pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(1);
        const bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT OR REPLACE INTO kv VALUES('killed', 1)", nullptr,
                                     nullptr, nullptr) == SQLITE_OK;
        _exit(ok ? 0 : 1);  // never closed
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(file.string() + "-wal") && fs::exists(file.string() + "-shm"));
}

constexpr auto kNoWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr auto kReadWrite = fs::perms::owner_read | fs::perms::owner_write;
// 0644: a store others may read, as SQLite makes one under the usual umask
constexpr auto kReadable = kReadWrite | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadableFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;

INSTANTIATE_TEST_SUITE_P(
    Situations, SqliteStorePermissions,
    ::testing::Values(
        Situation{"FileNotWritable",
                  [](const fs::path&, const fs::path& file, const Player&) {
                      fs::permissions(file, kNoWrite, fs::perm_options::remove);
                  },
                  [](const fs::path&, const fs::path& file, const Player&) {
                      fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
                  },
                  false, true, unusable("the file is read-only"),
                  unusableErr("the file is read-only"),
                  unusableUntilRepaired("the file is read-only")},
        Situation{"FileNotReadable",
                  [](const fs::path&, const fs::path& file, const Player&) {
                      fs::permissions(file, fs::perms::none);
                  },
                  [](const fs::path&, const fs::path& file, const Player&) { fs::permissions(file, kReadWrite); },
                  false, false, unusable("the file may not be read"),
                  unusableErr("the file may not be read"),
                  unusableUntilRepaired("the file may not be read")},
        // one run with sudo made the file root's (mode 644: it reads, but is not the player's)
        Situation{"FileOwnedByRoot",
                  [](const fs::path&, const fs::path& file, const Player&) {
                      own(file, 0, 0);
                      fs::permissions(file, kReadable);
                  },
                  [](const fs::path&, const fs::path& file, const Player& player) {
                      own(file, player.uid, player.gid);
                  },
                  true, true, unusable(kRootsFile), unusableErr(kRootsFile), unusableUntilRepaired(kRootsFile)},
        // one run with sudo made the store: root's, and root's alone
        Situation{"FileMadeByRoot",
                  [](const fs::path&, const fs::path& file, const Player&) {
                      own(file, 0, 0);
                      fs::permissions(file, kReadWrite);
                  },
                  [](const fs::path&, const fs::path& file, const Player& player) {
                      own(file, player.uid, player.gid);
                  },
                  true, false, unusable(kRootsUnreadable), unusableErr(kRootsUnreadable),
                  unusableUntilRepaired(kRootsUnreadable)},
        Situation{"FolderAndFileOwnedByRoot",
                  [](const fs::path& dir, const fs::path& file, const Player&) {
                      own(file, 0, 0);
                      fs::permissions(file, kReadable);
                      own(dir, 0, 0);
                      fs::permissions(dir, kReadableFolder);
                  },
                  [](const fs::path& dir, const fs::path& file, const Player& player) {
                      own(file, player.uid, player.gid);
                      own(dir, player.uid, player.gid);
                  },
                  true, false, unusable(kRootsFile), unusableErr(kRootsFile), unusableUntilRepaired(kRootsFile)},
        // ... the folder too, which the player may not even enter
        Situation{"FolderAndFileMadeByRoot",
                  [](const fs::path& dir, const fs::path& file, const Player&) {
                      own(file, 0, 0);
                      fs::permissions(file, kReadWrite);
                      own(dir, 0, 0);
                      fs::permissions(dir, fs::perms::owner_all);
                  },
                  [](const fs::path& dir, const fs::path& file, const Player& player) {
                      own(file, player.uid, player.gid);
                      own(dir, player.uid, player.gid);
                  },
                  true, false, unusable(kRootsFolder), unusableErr(kRootsFolder), unusableUntilRepaired(kRootsFolder)},
        // a run with sudo was killed and left its -wal and -shm: the store reads,
        // and every write needs them
        Situation{"JournalLeftByRoot",
                  [](const fs::path&, const fs::path& file, const Player&) {
                      fs::permissions(file, kReadable);  // its -wal and -shm take its mode
                      leaveJournal(file);
                      own(file.string() + "-wal", 0, 0);
                      own(file.string() + "-shm", 0, 0);
                  },
                  [](const fs::path&, const fs::path& file, const Player& player) {
                      own(file.string() + "-wal", player.uid, player.gid);
                      own(file.string() + "-shm", player.uid, player.gid);
                  },
                  true, true,
                  {"store: me1c3 cannot be kept for now: " + std::string(kRootsJournal) + " (FILE)",
                   "store: me1c4 cannot be kept for now: " + std::string(kRootsJournal) + " (FILE)"},
                  {"me1c3 cannot be kept", "me1c4 cannot be kept",
                   "store: me1c3, me1c4 are lost: " + std::string(kRootsJournal) + " (FILE)"},
                  {"store: me1c3 cannot be kept for now: " + std::string(kRootsJournal) + " (FILE)",
                   "FILE is written after all"}},
        // the journal is a new file beside the store, and the folder takes none
        Situation{"RollbackStoreInReadOnlyFolder",
                  [](const fs::path& dir, const fs::path& file, const Player&) {
                      ASSERT_EQ(RawDb(file.string()).text("PRAGMA journal_mode=DELETE"), "delete");
                      fs::permissions(dir, kNoWrite, fs::perm_options::remove);
                  },
                  [](const fs::path& dir, const fs::path&, const Player&) {
                      fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
                  },
                  false, true,
                  {"store: me1c3 cannot be kept for now: the folder is read-only (FILE)",
                   "store: me1c4 cannot be kept for now: the folder is read-only (FILE)"},
                  // the restart says nothing: it opens, and nothing is flushed
                  {"me1c3 cannot be kept", "me1c4 cannot be kept",
                   "store: me1c3, me1c4 are lost: the folder is read-only (FILE)"},
                  {"store: me1c3 cannot be kept for now: the folder is read-only (FILE)", "FILE is written after all"}},
        Situation{"WalStoreInReadOnlyFolder",
                  [](const fs::path& dir, const fs::path&, const Player&) {
                      fs::permissions(dir, kNoWrite, fs::perm_options::remove);
                  },
                  [](const fs::path& dir, const fs::path&, const Player&) {
                      fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
                  },
                  false, false, unusable("the folder is read-only"), unusableErr("the folder is read-only"),
                  unusableUntilRepaired("the folder is read-only")},
        // a damaged store that cannot be set aside is left as it is; what can
        // be read of it counts for the run
        Situation{"DamagedStoreInReadOnlyFolder",
                  [](const fs::path& dir, const fs::path& file, const Player&) {
                      // (in rollback mode it opens without making a file beside it)
                      ASSERT_EQ(RawDb(file.string()).text("PRAGMA journal_mode=DELETE"), "delete");
                      std::string bytes = readBytes(file);
                      ASSERT_EQ(bytes.size(), 3u * 4096) << "the key's table, then its index";
                      std::fill(bytes.begin() + 2 * 4096, bytes.end(), '\xa5');
                      writeBytes(file, bytes);
                      fs::permissions(dir, kNoWrite, fs::perm_options::remove);
                  },
                  [](const fs::path& dir, const fs::path&, const Player&) {
                      fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
                  },
                  false, true,
                  {"; it cannot be set aside: the folder is read-only); unlocks cannot be kept for now",
                   "store: me1c3 cannot be kept for now: ", "store: me1c4 cannot be kept for now: "},
                  {"; it cannot be set aside: the folder is read-only); unlocks cannot be kept for now",
                   "me1c3 cannot be kept", "me1c4 cannot be kept", "store: me1c3, me1c4 are lost: ",
                   "store: cannot use FILE ("},
                  {"; it cannot be set aside: the folder is read-only); unlocks cannot be kept for now",
                   "store: me1c3 cannot be kept for now: ", "store: FILE was damaged (",
                   "store: FILE is written after all"}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- whose the store is ----------------------------------------------------------------

using another_user::modeOf;
using another_user::UsualUmask;

struct Privacy {
    const char* name;
    // What stands where the store goes (`dir`, under `top/app`) before the game.
    std::function<void(const fs::path& top, const fs::path& dir)> found;
    bool removed;  // everything from `top` down removed between two unlocks
    // while the store is open: top, top/app and dir; the file, its -wal and -shm
    std::vector<std::string> folders;
    std::string files;
};

void PrintTo(const Privacy& c, std::ostream* os) { *os << c.name; }

class SqliteStorePrivacy : public ::testing::TestWithParam<Privacy> {};

// The folders the store makes, and a store file it makes, are the player's
// alone: 0700 and 0600, the -wal and -shm taking the file's mode. Another
// user can open none of the files, so none can hold a lock in the -shm that
// keeps the player's writes out, even once the player opens the folders.
// What the store finds keeps its mode, and nothing is said of it.
TEST_P(SqliteStorePrivacy, WhatTheStoreMakesIsThePlayersAlone) {
    const Privacy& c = GetParam();
    const UsualUmask usual;
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    fs::permissions(tmp.path, kReadableFolder);  // the other user reaches whatever is made
    const fs::path top = tmp.path / "data", dir = top / "app" / "store";
    const std::vector<fs::path> folders = {top, top / "app", dir};
    c.found(top, dir);
    const fs::path file = SqliteStoreService(dir.string()).pathOf("u");
    const std::vector<fs::path> files = {file, file.string() + "-wal", file.string() + "-shm"};
    StderrCapture capture;
    {
        SqliteStoreService svc(dir.string());
        auto h = svc.open("u");
        h->set("me1c3", true);
        ASSERT_TRUE(h->flush());
        if (c.removed) {
            fs::remove_all(top);
            h->set("me1c4", true);
            ASSERT_TRUE(h->flush());
            EXPECT_EQ(svc.takeNotices(),
                      std::vector<std::string>{"store: " + file.string() + " was removed while the game ran; written again"});
        }
        for (std::size_t i = 0; i < folders.size(); ++i) EXPECT_EQ(modeOf(folders[i]), c.folders[i]) << folders[i];
        for (const fs::path& f : files) EXPECT_EQ(modeOf(f), c.files) << f;
        if (geteuid() == 0) {
            for (const fs::path& d : folders) fs::permissions(d, kReadableFolder);
            const int want = c.files == "0600" ? EACCES : 0;
            for (const fs::path& f : files) EXPECT_EQ(another_user::opens(f), want) << f;
        }
        EXPECT_TRUE(svc.takeNotices().empty());
    }
    capture.take();
    EXPECT_EQ(modeOf(file), c.files) << "as the store left it";
    EXPECT_EQ(RawDb(file.string()).rows().count("me1c3"), 1u);
    if (geteuid() != 0) GTEST_SKIP() << "another user's process needs root: only the modes were tried";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStorePrivacy,
    ::testing::Values(
        Privacy{"MadeWhereNothingIs", [](const fs::path&, const fs::path&) {}, false, {"0700", "0700", "0700"}, "0600"},
        Privacy{"MadeBelowAFolderFound",
                [](const fs::path& top, const fs::path&) {
                    fs::create_directory(top);
                    fs::permissions(top, kReadableFolder);
                },
                false, {"0755", "0700", "0700"}, "0600"},
        Privacy{"MadeAgainOnceRemoved", [](const fs::path&, const fs::path&) {}, true, {"0700", "0700", "0700"}, "0600"},
        Privacy{"FoundOpenedToOthers",
                [](const fs::path& top, const fs::path& dir) {
                    fs::create_directories(dir);
                    for (const fs::path& d : {top, top / "app", dir}) fs::permissions(d, kReadableFolder);
                    const fs::path file = SqliteStoreService(dir.string()).pathOf("u");
                    ASSERT_TRUE(RawDb(file.string()).exec(
                        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"));
                    fs::permissions(file, kReadable);
                },
                false, {"0755", "0755", "0755"}, "0644"}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- taken away while the game runs ------------------------------------------------------

// A file made elsewhere and moved to `to` in one step, as a sync tool or a copy would.
void moveInPlace(const fs::path& to, const std::function<void(const fs::path& p)>& make) {
    const fs::path made = to.parent_path().parent_path() / "incoming";
    make(made);
    fs::rename(made, to);
}

struct TakenAway {
    const char* name;
    // What happens to the store (folder `dir`, file `file`) between two unlocks.
    std::function<void(const fs::path& dir, const fs::path& file)> act;
    bool replaced;  // another store stands at the path afterwards
    bool inPlace;   // in the same file, written over: nothing of it needs a word
    // the keys it holds: after the run those true in either, or set by the run
    std::map<std::string, std::int64_t> theirs;
};

void PrintTo(const TakenAway& t, std::ostream* os) { *os << t.name; }

class SqliteStoreTakenAway : public ::testing::TestWithParam<TakenAway> {};

TEST_P(SqliteStoreTakenAway, BothUnlocksSurviveARestart) {
    const TakenAway& c = GetParam();
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path dir = tmp.path / "store";
    const std::string file = SqliteStoreService(dir.string()).pathOf("u");
    {
        SqliteStoreService seed(dir.string());
        auto h = seed.open("u");
        h->set("before", true);
        ASSERT_TRUE(h->flush());
    }
    std::vector<std::string> said;
    StderrCapture capture;
    {
        SqliteStoreService svc(dir.string(), 50);
        auto h = svc.open("u");
        h->set("me1c3", true);
        ASSERT_TRUE(h->flush());
        c.act(dir, file);
        h->set("me1c4", true);
        EXPECT_TRUE(h->flush());
        EXPECT_TRUE(h->flush());
        EXPECT_TRUE(h->get("before"));
        for (const auto& [key, value] : c.theirs) EXPECT_EQ(h->get(key), value != 0) << key << ": read at once";
        said = svc.takeNotices();
        // from now on the new file is the store
        h->set("me1c5", true);
        EXPECT_TRUE(h->flush());
        EXPECT_TRUE(svc.takeNotices().empty());
    }
    const std::vector<std::string> err = splitLines(capture.take());
    if (c.inPlace) {
        EXPECT_EQ(said, std::vector<std::string>{});
    } else {
        expectSaid(said,
                   {std::string("store: FILE was removed while the game ran; written again") +
                    (c.replaced ? " (another store took its place; its keys are kept)" : "")},
                   file);
    }
    EXPECT_EQ(err, said);

    std::map<std::string, std::int64_t> want = c.theirs;
    for (const char* k : {"before", "me1c3", "me1c4", "me1c5"}) want[k] = 1;
    {
        RawDb raw(file);
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.rows(), want);
    }
    SqliteStoreService again(dir.string());
    auto h = again.open("u");
    EXPECT_TRUE(again.takeNotices().empty());
    for (const auto& [key, value] : want) EXPECT_EQ(h->get(key), value != 0) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStoreTakenAway,
    ::testing::Values(
        // its -wal and -shm stay behind: they are not read into the new file
        TakenAway{"FileRemoved", [](const fs::path&, const fs::path& file) { fs::remove(file); }, false, false, {}},
        TakenAway{"FileAndItsSidecarsRemoved",
                  [](const fs::path&, const fs::path& file) {
                      for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
                  },
                  false, false, {}},
        TakenAway{"FolderRemoved", [](const fs::path& dir, const fs::path&) { fs::remove_all(dir); }, false, false, {}},
        TakenAway{"FileMovedAway",
                  [](const fs::path& dir, const fs::path& file) { fs::rename(file, dir / "old.sqlite"); }, false, false,
                  {}},
        TakenAway{"ReplacedByAnEmptyFile",
                  [](const fs::path&, const fs::path& file) {
                      moveInPlace(file, [](const fs::path& p) { writeBytes(p, ""); });
                  },
                  true, false, {}},
        // an older copy from elsewhere: it lacks this run's unlocks and holds one of its own
        TakenAway{"ReplacedByAnotherStore",
                  [](const fs::path&, const fs::path& file) {
                      moveInPlace(file, [](const fs::path& p) {
                          RawDb db(p.string());
                          ASSERT_TRUE(db.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                              "INSERT INTO kv VALUES('theirs', 1), ('before', 0), ('me1c3', 0),"
                                              " ('soundd', 1), ('off', 0)"));
                      });
                  },
                  true, false, {{"theirs", 1}, {"soundd", 1}, {"off", 0}}},
        // copied over the file the game has open (cp, a backup restored in
        // place): SQLite's cache of the pages it read is no longer the file's
        TakenAway{"CopiedOverByAnotherStore",
                  [](const fs::path&, const fs::path& file) {
                      TempDir elsewhere;
                      const fs::path other = elsewhere.path / "other.sqlite";
                      {
                          RawDb db(other.string());
                          ASSERT_TRUE(db.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                              "PRAGMA journal_mode=WAL;"
                                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300)"
                                              " INSERT INTO kv SELECT printf('theirs_%03d', i), 1 FROM n;"
                                              "INSERT INTO kv VALUES('before', 0), ('off', 0)"));
                      }
                      writeBytes(file, readBytes(other));
                  },
                  true, true, [] {
                      std::map<std::string, std::int64_t> theirs{{"off", 0}};
                      char key[16];
                      for (int i = 1; i <= 300; ++i) {
                          std::snprintf(key, sizeof key, "theirs_%03d", i);
                          theirs[key] = 1;
                      }
                      return theirs;
                  }()}),
    [](const auto& param) { return std::string(param.param.name); });

// Nothing flushes after it: the store is written again as the game closes, with
// what was flushed.
TEST_F(SqliteStoreTest, RemovedAfterTheLastUnlockItIsWrittenAgainAsTheGameCloses) {
    const std::string file = SqliteStoreService(dir()).pathOf("u");
    StderrCapture capture;
    {
        SqliteStoreService svc(dir(), 50);
        auto h = svc.open("u");
        h->set("me1c3", true);
        ASSERT_TRUE(h->flush());
        fs::remove_all(dir());
        h->set("unflushed", true);
    }
    const std::vector<std::string> err = splitLines(capture.take());
    expectSaid(err, {"store: FILE was removed while the game ran; written again"}, file);
    EXPECT_EQ(RawDb(file).rows(), (std::map<std::string, std::int64_t>{{"me1c3", 1}}));
}

// The folder cannot be made again (a file stands where it goes) until the file goes.
TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeAgainIsSaidAtTheUnlock) {
    const std::string file = SqliteStoreService(dir()).pathOf("u");
    std::vector<std::string> said;
    StderrCapture capture;
    {
        SqliteStoreService svc(dir(), 50);
        auto h = svc.open("u");
        h->set("me1c3", true);
        ASSERT_TRUE(h->flush());
        fs::remove_all(dir());
        writeBytes(dir(), "a file where the folder goes");
        h->set("me1c4", true);
        EXPECT_FALSE(h->flush());
        EXPECT_FALSE(h->flush());
        fs::remove(dir());
        h->set("me1c5", true);
        EXPECT_TRUE(h->flush());
        said = svc.takeNotices();
    }
    EXPECT_EQ(splitLines(capture.take()), said);
    expectSaid(said,
               {"store: me1c4 cannot be kept for now: the store was removed; a file is in the way of the folder (FILE)",
                "store: FILE is written after all"},
               file);
    EXPECT_EQ(RawDb(file).rows(), (std::map<std::string, std::int64_t>{{"me1c3", 1}, {"me1c4", 1}, {"me1c5", 1}}));
}

// Another program holds the file locked from before the start: nothing can be
// read until it lets go; then what the file held and this run's unlock go together.
TEST_F(SqliteStoreTest, ALockHeldFromTheStartIsWaitedOut) {
    const std::string file = SqliteStoreService(dir()).pathOf("u");
    {
        SqliteStoreService seed(dir());
        auto h = seed.open("u");
        h->set("before", true);
        ASSERT_TRUE(h->flush());
    }
    auto other = std::make_unique<RawDb>(file);
    // in rollback mode an exclusive lock keeps readers out too
    ASSERT_EQ(other->text("PRAGMA journal_mode=DELETE"), "delete");
    ASSERT_TRUE(other->exec("BEGIN EXCLUSIVE; INSERT INTO kv VALUES('theirs', 1)"));
    std::vector<std::string> said;
    StderrCapture capture;
    {
        SqliteStoreService svc(dir(), 50);
        auto h = svc.open("u");
        EXPECT_FALSE(h->get("before"));
        h->set("me1c3", true);
        EXPECT_FALSE(h->flush());
        ASSERT_TRUE(other->exec("COMMIT"));
        other.reset();
        h->set("me1c4", true);
        EXPECT_TRUE(h->flush());
        EXPECT_TRUE(h->get("before"));
        EXPECT_TRUE(h->get("theirs"));
        said = svc.takeNotices();
    }
    EXPECT_EQ(splitLines(capture.take()), said);
    expectSaid(said,
               {"store: cannot use FILE (database is locked)",
                "store: me1c3 cannot be kept for now: database is locked (FILE)", "store: FILE is written after all"},
               file);
    EXPECT_EQ(RawDb(file).rows(),
              (std::map<std::string, std::int64_t>{{"before", 1}, {"theirs", 1}, {"me1c3", 1}, {"me1c4", 1}}));
}

// ---- two games, and the file replaced under them ------------------------------------------

// Another game on the same store, in a process of its own: SQLite's locks
// belong to processes, so only another process shows what one game's files
// mean to the other. Forked before this process opens any store, it opens the
// store when told and flushes one unlock per command.
class OtherGame {
public:
    explicit OtherGame(const std::string& dir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(in[1]);
            close(out[0]);
            serve(dir, in[0], out[1]);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~OtherGame() {
        kill();
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
    }
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

    bool running() const { return pid_ > 0; }
    // "open", "unlock KEY" (true when its flush returned true), "quit"
    bool ask(const std::string& command) {
        if (pid_ <= 0) return false;
        sendAll(to_, command + "\n");
        std::string reply;
        char c;
        while (read(from_, &c, 1) == 1 && c != '\n') reply += c;
        if (command == "quit") reap();
        return reply == "ok";
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        reap();
    }

private:
    [[noreturn]] static void serve(const std::string& dir, int in, int out) {
        std::unique_ptr<SqliteStoreService> svc;
        std::shared_ptr<eng::StoreHandle> h;
        std::string line;
        char c;
        while (read(in, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            bool ok = true;
            if (line == "open") {
                svc = std::make_unique<SqliteStoreService>(dir);
                h = svc->open("u");
            } else if (line.starts_with("unlock ") && h) {
                h->set(line.substr(7), true);
                ok = h->flush();
            } else if (line == "quit") {
                h.reset();
                svc.reset();
            } else {
                ok = false;
            }
            sendAll(out, ok ? "ok\n" : "failed\n");
            if (line == "quit") _exit(0);
            line.clear();
        }
        _exit(0);
    }
    void reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

struct TwoGames {
    const char* name;
    // "X open", "X unlock KEY", "X quit" for a game X: A (open from the start)
    // and C in this process, B in another; "B kill"; and "replace": the
    // store's file written anew and renamed into place, as a restored backup
    // or a sync tool does, its -wal and -shm left as they are
    std::vector<std::string> steps;
};

void PrintTo(const TwoGames& t, std::ostream* os) { *os << t.name; }

class SqliteStoreTwoGames : public ::testing::TestWithParam<TwoGames> {};

// Every unlock a game was told is kept survives both games, whichever ends
// first and however.
TEST_P(SqliteStoreTwoGames, AFileReplacedUnderBothKeepsEveryAcknowledgedUnlock) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string dir = (tmp.path / "store").string();
    const std::string file = SqliteStoreService(dir).pathOf("u");
    OtherGame b(dir);
    ASSERT_TRUE(b.running());

    struct Here {
        std::unique_ptr<SqliteStoreService> svc;
        std::shared_ptr<eng::StoreHandle> h;
    };
    std::map<char, Here> here;
    std::set<std::string> acked;
    std::vector<std::string> said;
    {
        StderrCapture capture;
        auto start = [&](Here& g) {
            g.svc = std::make_unique<SqliteStoreService>(dir);
            g.h = g.svc->open("u");
        };
        auto quit = [&](Here& g) {
            if (!g.svc) return;
            for (std::string& n : g.svc->takeNotices()) said.push_back(std::move(n));
            g.h.reset();
            g.svc.reset();
        };
        start(here['A']);
        for (const std::string& step : GetParam().steps) {
            SCOPED_TRACE(step);
            const std::string what = step.substr(2);
            const std::string key = what.starts_with("unlock ") ? what.substr(7) : "";
            if (step == "replace") {
                moveInPlace(file, [&](const fs::path& p) { writeBytes(p, readBytes(file)); });
            } else if (step == "B kill") {
                b.kill();
            } else if (step[0] == 'B') {
                if (b.ask(what) && !key.empty()) acked.insert(key);
                EXPECT_TRUE(key.empty() || acked.count(key)) << "nothing keeps this flush from working";
            } else if (Here& g = here[step[0]]; what == "open") {
                start(g);
            } else if (what == "quit") {
                quit(g);
            } else {
                ASSERT_TRUE(g.h && !key.empty()) << "unknown step";
                g.h->set(key, true);
                if (g.h->flush()) acked.insert(key);
                EXPECT_TRUE(acked.count(key)) << "nothing keeps this flush from working";
            }
        }
        for (auto& [name, g] : here) quit(g);
        b.ask("quit");
        capture.take();
    }
    for (const std::string& n : said) EXPECT_EQ(n.find("cannot"), std::string::npos) << n;
    {
        RawDb raw(file);
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    }
    SqliteStoreService after(dir);
    auto h = after.open("u");
    for (const std::string& k : acked) EXPECT_TRUE(h->get(k)) << k << " was acknowledged and is lost";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SqliteStoreTwoGames,
    ::testing::Values(
        TwoGames{"BQuitsAfterASawTheNewFile",
                 {"A unlock a1", "replace", "B open", "B unlock b1", "B unlock b2", "B unlock b3", "A unlock a2",
                  "B unlock b4", "B quit"}},
        TwoGames{"BKilledAfterASawTheNewFile",
                 {"A unlock a1", "replace", "B open", "B unlock b1", "B unlock b2", "B unlock b3", "A unlock a2",
                  "B unlock b4", "B kill"}},
        // what B wrote is only in the -wal when A comes to the new file
        TwoGames{"BKilledBeforeASawTheNewFile",
                 {"A unlock a1", "replace", "B open", "B unlock b1", "B unlock b2", "B unlock b3", "B kill",
                  "A unlock a2"}},
        TwoGames{"BQuitsBeforeASawTheNewFile",
                 {"A unlock a1", "replace", "B open", "B unlock b1", "B unlock b2", "B unlock b3", "B quit",
                  "A unlock a2"}},
        // A sees the new file only as it closes
        TwoGames{"AQuitsFirstThenBIsKilled",
                 {"A unlock a1", "replace", "B open", "B unlock b1", "B unlock b2", "B unlock b3", "A quit",
                  "B unlock b4", "B kill"}},
        TwoGames{"AQuitsFirstThenBQuits",
                 {"A unlock a1", "replace", "B open", "B unlock b1", "B unlock b2", "B unlock b3", "A quit",
                  "B unlock b4", "B quit"}},
        // B holds the -wal but wrote nothing to it yet: all in it is A's
        TwoGames{"BOpenedButIdleWhenASawTheNewFile",
                 {"A unlock a1", "replace", "B open", "A unlock a2", "B unlock b1", "A unlock a3", "B unlock b2",
                  "B kill"}},
        TwoGames{"BOpenedButIdleWhenAQuits",
                 {"A unlock a1", "replace", "B open", "A quit", "B unlock b1", "B unlock b2", "B kill"}},
        // a second service of this process on the old file still holds its -wal
        TwoGames{"AnotherServiceOfThisProcessOnTheOldFile",
                 {"C open", "A unlock a1", "replace", "A unlock a2", "C unlock c1", "A unlock a3", "C unlock c2",
                  "B open", "B unlock b1", "C quit", "A unlock a4", "B kill"}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- a full disk ---------------------------------------------------------------------------

// A VFS over the default one, made the default while it lives: writes to the
// kinds of file in `failing` (SQLITE_OPEN_WAL, SQLITE_OPEN_MAIN_DB, ...) fail as
// on a full disk; everything else goes through.
class FullDisk {
public:
    static inline int failing = 0;
    // When not 0, files of those kinds cannot even be opened, as when open()
    // fails with this errno.
    static inline int error = 0;
    // Called as SQLite opens a file, with the kind of file.
    static inline std::function<void(int kind)> opening;
    // Called as SQLite writes to a file, before the write, with the kind of file.
    static inline std::function<void(int kind)> writing;

    FullDisk() : real_(sqlite3_vfs_find(nullptr)) {
        vfs_ = *real_;
        vfs_.zName = "fulldisk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = &FullDisk::open;
        vfs_.xGetLastError = [](sqlite3_vfs* vfs, int n, char* out) {
            auto* under = static_cast<sqlite3_vfs*>(vfs->pAppData);
            return error != 0 ? error : under->xGetLastError(under, n, out);
        };
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        failing = 0;
        error = 0;
        opening = nullptr;
        writing = nullptr;
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct File {
        sqlite3_file base;
        int kind;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }
    static const sqlite3_io_methods* m(sqlite3_file* f) { return real(f)->pMethods; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* under = static_cast<sqlite3_vfs*>(vfs->pAppData);
        File* file = of(f);
        file->base.pMethods = nullptr;
        file->kind = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_TEMP_DB |
                              SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_SUPER_JOURNAL);
        if (opening) opening(file->kind);
        if ((file->kind & failing) && error != 0) return SQLITE_CANTOPEN;
        int rc = under->xOpen(under, name, file->real(), flags, outFlags);
        if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
        return rc;
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return m(f)->xClose(real(f)); },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return m(f)->xRead(real(f), p, n, at); },
        [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            if (writing) writing(of(f)->kind);
            if (of(f)->kind & failing) return SQLITE_FULL;
            return m(f)->xWrite(real(f), p, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return m(f)->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) { return m(f)->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return m(f)->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return m(f)->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return m(f)->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return m(f)->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return m(f)->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return m(f)->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return m(f)->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return m(f)->xShmMap(real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return m(f)->xShmLock(real(f), offset, n, flags); },
        [](sqlite3_file* f) { m(f)->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int del) { return m(f)->xShmUnmap(real(f), del); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return m(f)->xFetch(real(f), at, n, out); },
        [](sqlite3_file* f, sqlite3_int64 at, void* p) { return m(f)->xUnfetch(real(f), at, p); },
    };

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
};

struct FullCase {
    const char* name;
    int failing;        // what cannot be written while the unlock is flushed
    bool roomAgain;     // room comes back before the next unlock's flush
    bool roomAtQuit;    // room comes back before the game closes
    bool flushed;       // the unlock's flush returns true
    bool kept;          // the unlock is there after the restart
    std::vector<std::string> said;  // the run's notices
    std::vector<std::string> err;   // every line on stderr
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class SqliteStoreFullDisk : public ::testing::TestWithParam<FullCase> {};

TEST_P(SqliteStoreFullDisk, TheUnlockIsKeptOrThePlayerIsTold) {
    const FullCase& c = GetParam();
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    FullDisk disk;
    const std::string dir = tmp.path.string();
    const std::string file = SqliteStoreService(dir).pathOf("u");
    Played p;
    ::testing::internal::CaptureStderr();
    {
        SqliteStoreService svc(dir, 50);
        auto h = svc.open("u");
        h->set("before", true);
        EXPECT_TRUE(h->flush());

        FullDisk::failing = c.failing;
        h->set("me1c3", true);
        p.flushed = h->flush();
        EXPECT_EQ(h->flush(), p.flushed) << "tried again at the next flush";
        if (c.roomAgain) FullDisk::failing = 0;
        h->set("me1c4", true);
        EXPECT_EQ(h->flush(), c.roomAgain || p.flushed);
        if (c.roomAtQuit) FullDisk::failing = 0;
        p.said = svc.takeNotices();
    }
    FullDisk::failing = 0;
    {
        SqliteStoreService again(dir, 50);
        auto h = again.open("u");
        p.kept = h->get("me1c3");
        p.keptAgain = h->get("me1c4");
        EXPECT_TRUE(h->get("before"));
        EXPECT_EQ(p.keptAgain, p.kept) << "the keys of one failed flush go in together";
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(RawDb(file).text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(p.flushed, c.flushed);
    EXPECT_EQ(p.kept, c.kept);
    expectKeptOrTold(p, file);
    expectSaid(p.said, c.said, file);
    expectSaid(splitLines(err), c.err, file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStoreFullDisk,
    ::testing::Values(
        // the -shm file fitted, the WAL frames do not
        FullCase{"WalFullThenRoomAgain", SQLITE_OPEN_WAL, true, true, false, true,
                 {"store: me1c3 cannot be kept for now: the disk is full (FILE)",
                  "store: FILE is written after all. Unlocks of this run are kept"},
                 {"me1c3 cannot be kept", "written after all"}},
        // each unlock is said
        FullCase{"WalFullUntilQuit", SQLITE_OPEN_WAL, false, true, false, true,
                 {"store: me1c3 cannot be kept for now: the disk is full (FILE)",
                  "store: me1c4 cannot be kept for now: the disk is full (FILE)"},
                 {"me1c3 cannot be kept", "me1c4 cannot be kept", "store: FILE is written after all"}},
        FullCase{"WalFullForGood", SQLITE_OPEN_WAL, false, false, false, false,
                 {"store: me1c3 cannot be kept for now: the disk is full (FILE)",
                  "store: me1c4 cannot be kept for now: the disk is full (FILE)"},
                 {"me1c3 cannot be kept", "me1c4 cannot be kept",
                  "store: me1c3, me1c4 are lost: the disk is full (FILE)"}},
        // the commit is in the WAL; only moving it into the file fails, and that waits
        FullCase{"DatabaseFileFullAtCheckpoint", SQLITE_OPEN_MAIN_DB, false, false, true, true, {}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Full before the store was ever made: the run goes on in memory and makes the
// store at the first unlock after room came back.
TEST(SqliteStoreFullDisk, FullAtTheStartThenRoomAgain) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    FullDisk disk;
    const std::string dir = (tmp.path / "store").string();
    const std::string file = SqliteStoreService(dir).pathOf("u");
    std::vector<std::string> said;
    StderrCapture capture;
    {
        FullDisk::failing = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL;
        SqliteStoreService svc(dir, 50);
        auto h = svc.open("u");
        h->set("me1c3", true);
        EXPECT_FALSE(h->flush());
        FullDisk::failing = 0;
        h->set("me1c4", true);
        EXPECT_TRUE(h->flush());
        said = svc.takeNotices();
    }
    EXPECT_EQ(splitLines(capture.take()), said);
    expectSaid(said,
               {"store: cannot use FILE (the disk is full)",
                "store: me1c3 cannot be kept for now: the disk is full (FILE)", "store: FILE is written after all"},
               file);
    RawDb raw(file);
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.rows(), (std::map<std::string, std::int64_t>{{"me1c3", 1}, {"me1c4", 1}}));
}

// For a child process: a tmpfs at mnt in a mount namespace of its own, so
// nothing outside it sees the mount. Empty, or why it cannot be made.
std::string mountTmpfs(const fs::path& mnt, const char* options) {
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("no user namespace: ") + std::strerror(errno);
        auto put = [](const char* f, const std::string& text) {
            int fd = ::open(f, O_WRONLY);
            bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) close(fd);
            return ok;
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return "cannot map the user namespace";
        }
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mnt.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    return {};
}

// The same through a real file system with little room.
TEST(SqliteStoreFullDisk, ThroughASmallFileSystem) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path mnt = tmp.path / "small";
    fs::create_directories(mnt);
    const std::string file = SqliteStoreService((mnt / "store").string()).pathOf("u");
    auto setup = [&] { return mountTmpfs(mnt, "size=256k"); };
    auto work = [&](const Between&) -> std::string {
        const std::string dir = (mnt / "store").string();
        std::string log;
        Played p;
        {
            SqliteStoreService svc(dir, 50);
            auto h = svc.open("u");
            h->set("before", true);
            if (!h->flush()) log += "first flush failed\n";
            // fill what is left
            int fd = ::open((mnt / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            std::string block(4096, 'x');
            while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
            }
            if (fd >= 0) close(fd);
            h->set("me1c3", true);
            p.flushed = h->flush();
            if (h->flush()) log += "second flush worked on a full disk\n";
            ::unlink((mnt / "filler").c_str());
            h->set("me1c4", true);
            if (!h->flush()) log += "flush with room again failed\n";
            p.said = svc.takeNotices();
        }
        SqliteStoreService again(dir, 50);
        p.kept = again.open("u")->get("me1c3");
        p.keptAgain = again.open("u")->get("me1c4");
        return encode(p) + log;
    };
    ChildResult r = inChild(setup, work);
    if (r.exitCode == kCannotDrop) GTEST_SKIP() << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Played p = decode(r.out);
    SCOPED_TRACE(r.out + r.err);
    EXPECT_FALSE(p.flushed);
    EXPECT_TRUE(p.kept);
    EXPECT_TRUE(p.keptAgain);
    expectKeptOrTold(p, file);
    expectSaid(p.said, {"store: me1c3 cannot be kept for now: the disk is full (FILE)", "written after all"}, file);
    expectSaid(splitLines(r.err), {"me1c3 cannot be kept", "written after all"}, file);
}

// A file size limit (ulimit -f) reached by the store: the game, which takes
// SIGXFSZ as the program does, lives on and says it as a full store.
TEST(SqliteStoreFullDisk, AFileSizeLimitIsSaidAsAFullStore) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string dir = (tmp.path / "store").string();
    const std::string file = SqliteStoreService(dir).pathOf("u");
    auto setup = [] {
        platform::failWritesPastTheFileSizeLimit();
        // room for the -shm (32 KiB) and a few pages more
        const rlimit limit{64 * 1024, 64 * 1024};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string() : std::string("no file size limit");
    };
    auto work = [&](const Between&) -> std::string {
        std::string out;
        SqliteStoreService svc(dir, 50);
        auto h = svc.open("u");
        for (int i = 0; i < 5000; ++i) {
            const std::string key = "unlock_" + std::to_string(i) + std::string(200, 'k');
            h->set(key, true);
            if (!h->flush()) break;
            out += key + "\n";
        }
        for (const std::string& n : svc.takeNotices()) out += "said: " + n + "\n";
        return out;
    };
    ChildResult r = inChild(setup, work);
    if (r.exitCode == kCannotDrop) GTEST_SKIP() << r.out;
    ASSERT_EQ(r.exitCode, 0) << "ended by the limit: " << r.err;
    std::vector<std::string> acked, said;
    for (const std::string& l : splitLines(r.out)) (l.starts_with("said: ") ? said : acked).push_back(l);
    ASSERT_GT(acked.size(), 0u);
    ASSERT_LT(acked.size(), 5000u) << "the limit was never reached";
    ASSERT_EQ(said.size(), 1u) << r.out;
    EXPECT_TRUE(said[0].ends_with(" cannot be kept for now: the file size limit is reached (" + file + ")")) << said[0];
    // every flush that returned is kept, in the file or in its -wal
    RawDb raw(file);
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    const auto rows = raw.rows();
    for (const std::string& key : acked) EXPECT_EQ(rows.count(key), 1u) << key.substr(0, 12);
}

// ---- a log that is not the store's own, and a store found damaged -----------------------------

// What is set aside beside `file`: the names that begin with its own and `mark`.
std::vector<fs::path> setAside(const fs::path& file, const std::string& mark) {
    std::vector<fs::path> out;
    const std::string prefix = file.filename().string() + mark;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec)) {
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string otherKey(int i) { return "other_" + std::to_string(1000 + i); }

// A sound store of `n` keys of its own, made by the game in a folder of its
// own and closed, as a backup or another machine holds it: its file's bytes.
std::string otherStore(int n) {
    TempDir elsewhere;
    {
        SqliteStoreService svc(elsewhere.path.string());
        auto h = svc.open("u");
        for (int i = 0; i < n; ++i) h->set(otherKey(i), true);
        EXPECT_TRUE(h->flush());
    }
    const std::string file = SqliteStoreService(elsewhere.path.string()).pathOf("u");
    EXPECT_FALSE(fs::exists(file + "-wal")) << "closed, it stands alone";
    return readBytes(file);
}

// The game in a child process, stopped by itself (SIGSTOP) with `key`
// committed to the -wal and not yet in the file: at the first write to the
// store file after the commit, its checkpoint's. -1 when it does not get there.
pid_t stoppedAfterCommit(const std::string& dir, const std::string& key) {
    pid_t pid = fork();
    if (pid == 0) {
        FullDisk disk;
        SqliteStoreService svc(dir);
        auto h = svc.open("u");
        h->set(key, true);
        FullDisk::writing = [](int kind) {
            if (kind == SQLITE_OPEN_MAIN_DB) raise(SIGSTOP);
        };
        h->flush();
        _exit(1);
    }
    int status = 0;
    if (pid > 0 && (waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status))) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return pid;
}

void killStopped(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Killed between the commit and the checkpoint, and nothing else happens: the
// next game reads the unlock from the -wal, moves it into the file at once and
// says nothing.
TEST_F(SqliteStoreTest, ALogLeftByAKilledGameIsReadIntoItsOwnFile) {
    const std::string file = SqliteStoreService(dir()).pathOf("u");
    {
        SqliteStoreService seed(dir());
        auto h = seed.open("u");
        h->set("before", true);
        ASSERT_TRUE(h->flush());
    }
    const pid_t pid = stoppedAfterCommit(dir(), "me1c3");
    ASSERT_GT(pid, 0);
    killStopped(pid);
    ASSERT_GT(fs::file_size(file + "-wal"), 32u) << "the unlock waits in the -wal";
    StderrCapture capture;
    {
        SqliteStoreService svc(dir());
        auto h = svc.open("u");
        EXPECT_TRUE(h->get("me1c3"));
        EXPECT_TRUE(h->get("before"));
        EXPECT_EQ(fs::file_size(file + "-wal"), 0u) << "moved into the file as the store opened";
    }
    EXPECT_EQ(capture.take(), "");
    EXPECT_EQ(setAside(fs::path(file), "-wal.stale-"), std::vector<fs::path>{});
    EXPECT_EQ(RawDb(file).rows(), (std::map<std::string, std::int64_t>{{"before", 1}, {"me1c3", 1}}));
}

struct LeftLog {
    const char* name;
    // Leaves a log with commits beside the store at `file` (in `dir`), and puts
    // `theirs`, another store's bytes, in the file's place.
    std::function<void(const std::string& dir, const fs::path& file, const std::string& theirs)> act;
};

void PrintTo(const LeftLog& c, std::ostream* os) { *os << c.name; }

class SqliteStoreLeftLog : public ::testing::TestWithParam<LeftLog> {};

// A store put in the place of one whose game ended without closing: the log
// that game left is not laid over it. The store in its place is read alone,
// every key kept, and the log is set aside as it was and said once.
TEST_P(SqliteStoreLeftLog, TheStoreInItsPlaceIsReadAloneAndTheLogSetAside) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string dir = (tmp.path / "store").string();
    const fs::path file = SqliteStoreService(dir).pathOf("u");
    {
        SqliteStoreService seed(dir);
        auto h = seed.open("u");
        h->set("before", true);
        ASSERT_TRUE(h->flush());
    }
    const std::string theirs = otherStore(300);
    GetParam().act(dir, file, theirs);
    const std::string log = readBytes(file.string() + "-wal");
    ASSERT_GT(log.size(), 32u) << "a log with commits stands beside the store";
    ASSERT_FALSE(HasFatalFailure());

    std::vector<std::string> said;
    StderrCapture capture;
    {
        SqliteStoreService svc(dir, 50);
        auto h = svc.open("u");
        int missing = 0;
        for (int i = 0; i < 300; ++i) missing += h->get(otherKey(i)) ? 0 : 1;
        EXPECT_EQ(missing, 0) << "read at once";
        h->set("next", true);
        EXPECT_TRUE(h->flush());
        said = svc.takeNotices();
    }
    EXPECT_EQ(splitLines(capture.take()), said);
    const std::vector<fs::path> aside = setAside(file, "-wal.stale-");
    ASSERT_EQ(aside.size(), 1u);
    expectSaid(said,
               {"store: the log left beside FILE belongs to another file: it is set aside as " + aside[0].string() +
                ", and the store is read without it"},
               file.string());
    EXPECT_EQ(readBytes(aside[0]), log) << "set aside as it was";

    std::map<std::string, std::int64_t> want{{"next", 1}};
    for (int i = 0; i < 300; ++i) want[otherKey(i)] = 1;
    {
        RawDb raw(file.string());
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.rows(), want) << "nothing of the log";
    }
    SqliteStoreService again(dir);
    EXPECT_TRUE(again.open("u")->get("next"));
    EXPECT_TRUE(again.takeNotices().empty());
}

void renamedOver(const fs::path& file, const std::string& theirs) {
    moveInPlace(file, [&](const fs::path& p) { writeBytes(p, theirs); });
}
void copiedOver(const fs::path& file, const std::string& theirs) { writeBytes(file, theirs); }

INSTANTIATE_TEST_SUITE_P(
    Orders, SqliteStoreLeftLog,
    ::testing::Values(
        LeftLog{"GameKilledThenFileRenamedOver",
                [](const std::string& dir, const fs::path& file, const std::string& theirs) {
                    const pid_t pid = stoppedAfterCommit(dir, "lost");
                    ASSERT_GT(pid, 0);
                    killStopped(pid);
                    renamedOver(file, theirs);
                }},
        LeftLog{"GameKilledThenFileCopiedOver",
                [](const std::string& dir, const fs::path& file, const std::string& theirs) {
                    const pid_t pid = stoppedAfterCommit(dir, "lost");
                    ASSERT_GT(pid, 0);
                    killStopped(pid);
                    copiedOver(file, theirs);
                }},
        LeftLog{"FileRenamedOverWhileTheGameRanThenKilled",
                [](const std::string& dir, const fs::path& file, const std::string& theirs) {
                    const pid_t pid = stoppedAfterCommit(dir, "lost");
                    ASSERT_GT(pid, 0);
                    renamedOver(file, theirs);
                    killStopped(pid);
                }},
        LeftLog{"FileCopiedOverWhileTheGameRanThenKilled",
                [](const std::string& dir, const fs::path& file, const std::string& theirs) {
                    const pid_t pid = stoppedAfterCommit(dir, "lost");
                    ASSERT_GT(pid, 0);
                    copiedOver(file, theirs);
                    killStopped(pid);
                }},
        // The log of a whole store (written again by VACUUM) laid over the new
        // file reads as a sound store, without the new file's keys.
        LeftLog{"ALogOfAWholeStoreThenFileRenamedOver",
                [](const std::string&, const fs::path& file, const std::string& theirs) {
                    pid_t pid = fork();
                    if (pid == 0) {
                        sqlite3* db = nullptr;
                        const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                                        sqlite3_exec(db,
                                                     "PRAGMA wal_autocheckpoint=0; INSERT INTO kv VALUES('lost', 1); "
                                                     "VACUUM",
                                                     nullptr, nullptr, nullptr) == SQLITE_OK;
                        _exit(ok ? 0 : 1);  // never closed
                    }
                    int status = 0;
                    ASSERT_EQ(waitpid(pid, &status, 0), pid);
                    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                    renamedOver(file, theirs);
                }}),
    [](const auto& param) { return std::string(param.param.name); });

// The store this test spoils: kHeld keys, made by the game.
constexpr int kHeld = 600;
std::string heldKey(int i) { return "held_" + std::to_string(1000 + i) + "_a_key_of_some_length"; }

// Overwrites every page of the file at p that holds `text` (the key's cell in
// the table, and in its index).
void garblePagesHolding(const fs::path& p, const std::string& text) {
    std::string bytes = readBytes(p);
    for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) {
        const std::size_t page = at / 4096 * 4096;
        for (std::size_t i = page; i < page + 4096 && i < bytes.size(); ++i) bytes[i] = '\xa5';
    }
    writeBytes(p, bytes);
}

struct DamagedStore {
    const char* name;
    // Spoils the store at `file` (in `dir`), holding every heldKey().
    std::function<void(const std::string& dir, const fs::path& file)> spoil;
    bool firstRead, lastRead;  // the keys read from it take in its first, its last
    bool withLog;              // its -wal has commits: it is only found at the start
};

void PrintTo(const DamagedStore& c, std::ostream* os) { *os << c.name; }

class SqliteStoreDamaged : public ::testing::TestWithParam<DamagedStore> {};

// A store that fails its check, found at the start, put in the store's place
// while the game runs, or only at its last try as it closes: its files are
// set aside as they were (never written, never checkpointed), what can still
// be read of it and the run's unlocks go into a new store, said once, and the
// next unlock is kept there.
TEST_P(SqliteStoreDamaged, ItIsSetAsideAsItWasAndANewStoreKeepsWhatCanBeRead) {
    const DamagedStore& c = GetParam();
    enum class When { AtStart, WhileItRuns, AtTheLastTry };
    for (When when : {When::AtStart, When::WhileItRuns, When::AtTheLastTry}) {
        if (c.withLog && when != When::AtStart) continue;
        SCOPED_TRACE(when == When::AtStart ? "at the start" : when == When::WhileItRuns ? "while it runs" : "at the last try");
        TempDir tmp;
        ASSERT_FALSE(tmp.path.empty());
        const std::string dir = (tmp.path / "store").string();
        const fs::path file = SqliteStoreService(dir).pathOf("u");
        // made and spoilt in a folder of its own
        const std::string made = (tmp.path / "made").string();
        const fs::path madeFile = SqliteStoreService(made).pathOf("u");
        {
            SqliteStoreService svc(made);
            auto h = svc.open("u");
            for (int i = 0; i < kHeld; ++i) h->set(heldKey(i), true);
            ASSERT_TRUE(h->flush());
        }
        c.spoil(made, madeFile);
        ASSERT_FALSE(HasFatalFailure());
        const std::string damaged = readBytes(madeFile);
        const std::string damagedLog = c.withLog ? readBytes(madeFile.string() + "-wal") : "";
        auto putInPlace = [&] {
            fs::create_directories(dir);
            fs::rename(madeFile, file);
            if (c.withLog) {
                fs::rename(madeFile.string() + "-wal", file.string() + "-wal");
                fs::rename(madeFile.string() + "-shm", file.string() + "-shm");
            }
        };

        std::map<std::string, std::int64_t> runs;  // what the run stores
        std::vector<std::string> said;
        StderrCapture capture;
        {
            if (when == When::AtStart) putInPlace();
            SqliteStoreService svc(dir, 50);
            auto h = svc.open("u");
            if (when != When::AtStart) {
                h->set("me1c3", true);
                ASSERT_TRUE(h->flush());
                runs["me1c3"] = 1;
                putInPlace();
            }
            if (when != When::AtTheLastTry) {
                h->set("next", true);
                EXPECT_TRUE(h->flush());
                runs["next"] = 1;
                said = svc.takeNotices();
            }
        }
        const std::vector<std::string> err = splitLines(capture.take());
        if (when == When::AtTheLastTry) said = err;
        EXPECT_EQ(err, said);

        // set aside as it was
        const std::vector<fs::path> aside = setAside(file, ".damaged-");
        ASSERT_EQ(aside.size(), c.withLog ? 2u : 1u) << ::testing::PrintToString(aside);
        EXPECT_EQ(readBytes(aside[0]), damaged);
        if (c.withLog) {
            EXPECT_EQ(aside[1], aside[0].string() + "-wal");
            EXPECT_EQ(readBytes(aside[1]), damagedLog);
        }
        // the new store
        RawDb raw(file.string());
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        std::map<std::string, std::int64_t> rows = raw.rows();
        for (const auto& [key, value] : runs) {
            EXPECT_EQ(rows[key], value) << key;
            rows.erase(key);
        }
        std::set<std::string> held;
        for (int i = 0; i < kHeld; ++i) held.insert(heldKey(i));
        if (c.withLog) held.insert("lost");  // read with its log
        for (const auto& [key, value] : rows) {
            EXPECT_EQ(held.count(key), 1u) << key << " was not in the damaged store";
            EXPECT_EQ(value, 1) << key;
        }
        EXPECT_EQ(rows.count(heldKey(0)), c.firstRead ? 1u : 0u);
        EXPECT_EQ(rows.count(heldKey(kHeld - 1)), c.lastRead ? 1u : 0u);
        const std::string kept = rows.empty() ? ", and a new store is made in its place (no unlock could be read from it)"
                                              : ", and the " + std::to_string(rows.size()) +
                                                    " unlocks read from it are kept in a new store";
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_TRUE(said[0].starts_with("store: " + file.string() + " was damaged (")) << said[0];
        EXPECT_TRUE(said[0].ends_with("); it is set aside as " + aside[0].string() + kept)) << said[0];

        SqliteStoreService again(dir);
        auto h = again.open("u");
        EXPECT_TRUE(again.takeNotices().empty());
        for (const auto& [key, value] : runs) EXPECT_TRUE(h->get(key)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteStoreDamaged,
    ::testing::Values(
        // a scan stops at the page either way: the keys before it and after it are read
        DamagedStore{"APageInTheMiddleGarbled",
                     [](const std::string&, const fs::path& file) { garblePagesHolding(file, heldKey(kHeld / 2)); },
                     true, true, false},
        DamagedStore{"CutShort",
                     [](const std::string&, const fs::path& file) {
                         fs::resize_file(file, fs::file_size(file) / 2 / 4096 * 4096);
                     },
                     true, false, false},
        // the index's root: the table reads whole
        DamagedStore{"TheIndexGarbled",
                     [](const std::string&, const fs::path& file) {
                         std::string bytes = readBytes(file);
                         std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xa5');
                         writeBytes(file, bytes);
                     },
                     true, true, false},
        DamagedStore{"RandomBytes",
                     [](const std::string&, const fs::path& file) {
                         std::mt19937 rng(7);
                         std::string bytes(8192, '\0');
                         for (char& c : bytes) c = static_cast<char>(rng());
                         writeBytes(file, bytes);
                     },
                     false, false, false},
        DamagedStore{"NotADatabase",
                     [](const std::string&, const fs::path& file) { writeBytes(file, "unlocked=dress_1\n"); }, false,
                     false, false},
        DamagedStore{"HeaderThenGarbage",
                     [](const std::string&, const fs::path& file) {
                         writeBytes(file, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
                     },
                     false, false, false},
        // a game killed with an unlock in the -wal, its file garbled since:
        // neither the file alone nor with its log passes
        DamagedStore{"GarbledWithALogBeside",
                     [](const std::string& dir, const fs::path& file) {
                         const pid_t pid = stoppedAfterCommit(dir, "lost");
                         ASSERT_GT(pid, 0);
                         killStopped(pid);
                         garblePagesHolding(file, heldKey(kHeld / 2));
                     },
                     true, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- what the player is told ----------------------------------------------------------------

struct OpenError {
    const char* name;
    int error;  // of the failing open() call
    const char* said;
};

void PrintTo(const OpenError& e, std::ostream* os) { *os << e.name; }

class SqliteStoreCause : public ::testing::TestWithParam<OpenError> {};

// The store cannot be opened for one cause while two unlocks are earned: it is
// said at the start, and each unlock is said by its key, all with the cause in
// the player's words.
TEST_P(SqliteStoreCause, EachUnlockThatCannotBeKeptIsSaidWithItsCause) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string dir = tmp.path.string();
    const std::string file = SqliteStoreService(dir).pathOf("u");
    {
        SqliteStoreService seed(dir);
        auto h = seed.open("u");
        h->set("before", true);
        ASSERT_TRUE(h->flush());
    }
    FullDisk disk;
    std::vector<std::string> said;
    StderrCapture capture;
    {
        FullDisk::failing = SQLITE_OPEN_MAIN_DB;
        FullDisk::error = GetParam().error;
        SqliteStoreService svc(dir, 50);
        auto h = svc.open("u");
        h->set("me1c3", true);
        EXPECT_FALSE(h->flush());
        EXPECT_FALSE(h->flush());  // nothing new: nothing said
        h->set("me1c4", true);
        EXPECT_FALSE(h->flush());
        said = svc.takeNotices();
        FullDisk::failing = 0;
        FullDisk::error = 0;
    }
    const std::string why = GetParam().said;
    EXPECT_EQ(said, (std::vector<std::string>{
                        "store: cannot use " + file + " (" + why + "); unlocks cannot be kept for now",
                        "store: me1c3 cannot be kept for now: " + why + " (" + file + ")",
                        "store: me1c4 cannot be kept for now: " + why + " (" + file + ")"}));
    expectSaid(splitLines(capture.take()), {"cannot use", "me1c3", "me1c4", "store: FILE is written after all"}, file);
    EXPECT_EQ(RawDb(file).rows(), (std::map<std::string, std::int64_t>{{"before", 1}, {"me1c3", 1}, {"me1c4", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SqliteStoreCause,
    ::testing::Values(OpenError{"NoSpaceLeft", ENOSPC, "the disk is full"},
                      OpenError{"OverQuota", EDQUOT, "the disk is full"},
                      OpenError{"ReadOnlyFileSystem", EROFS, "the disk is read-only"},
                      OpenError{"NotPermitted", EPERM, "the file may not be written"},
                      OpenError{"AccessDenied", EACCES, "the file may not be written"},
                      OpenError{"Removed", ENOENT, "the file was removed"},
                      // no cause of their own: the system's words
                      OpenError{"InputOutput", EIO, "unable to open database file: Input/output error"},
                      OpenError{"TooManyFiles", EMFILE, "unable to open database file: Too many open files"}),
    [](const auto& param) { return std::string(param.param.name); });

// A folder path of exactly `length` bytes below `base`, in parts of at most 100 bytes.
std::string folderOfLength(const fs::path& base, std::size_t length) {
    std::string dir = base.string();
    while (dir.size() + 1 < length) {
        std::size_t part = std::min<std::size_t>(100, length - dir.size() - 1);
        if (length - dir.size() - 1 - part == 1) --part;  // no "/" left alone at the end
        dir += "/" + std::string(part, 'd');
    }
    return dir;
}

struct LongFolder {
    const char* name;
    // The folder as the game is given it, where the longest folder SQLite
    // opens a store in has `most` bytes.
    std::function<std::string(const fs::path& tmp, std::size_t most)> make;
    bool fits;
};

void PrintTo(const LongFolder& c, std::ostream* os) { *os << c.name; }

class SqliteStoreLongFolder : public ::testing::TestWithParam<LongFolder> {};

// SQLite takes paths of a bounded length: a store folder past it is said to
// be too long, with the limit, and not removed or missing; the lock takes it
// like any other, and nothing of the store is made. The length is the
// path's as the kernel resolves it, whether the game was given the folder
// or the lock's name of it.
TEST_P(SqliteStoreLongFolder, AFolderPastTheLimitIsSaidToBeTooLong) {
    const LongFolder& c = GetParam();
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    // SQLite keeps room for "-journal" after the store's path
    const std::size_t most = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname) - 8 - 1 -
                             SqliteStoreService::fileNameOf("u").size();
    const std::string given = c.make(tmp.path, most);
    platform::StoreLock::Options o;
    o.makeFolder = true;
    o.storeFiles = {SqliteStoreService::fileNameOf("u")};
    const platform::StoreLock lock = platform::StoreLock::take(given, o);
    ASSERT_EQ(lock.state(), platform::StoreLock::State::Held) << lock.why();
    EXPECT_EQ(lock.note(), "");
    const std::string real = platform::StoreLock::canonicalFolder(given);
    const std::string why = "the folder's path is too long for the store: " + std::to_string(most + 1) +
                            " bytes, where at most " + std::to_string(most) + " can be used";
    for (bool guarded : {true, false}) {
        SCOPED_TRACE(guarded ? "in the lock's folder" : "in the folder as given");
        StderrCapture capture;
        std::vector<std::string> said;
        bool flushed = false;
        std::string file;
        {
            SqliteStoreService svc(guarded ? lock.folder() : given, 50);
            if (guarded) svc.guardedBy(lock);
            file = svc.pathOf("u");
            auto h = svc.open("u");
            h->set("me1c3", true);
            flushed = h->flush();
            said = svc.takeNotices();
        }
        capture.take();
        EXPECT_EQ(flushed, c.fits);
        if (c.fits) {
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_EQ(RawDb(file).rows(), (std::map<std::string, std::int64_t>{{"me1c3", 1}}));
            continue;
        }
        EXPECT_EQ(said, (std::vector<std::string>{
                            "store: cannot use " + file + " (" + why + "); unlocks cannot be kept for now",
                            "store: me1c3 cannot be kept for now: " + why + " (" + file + ")"}));
        std::vector<std::string> there;
        for (const auto& e : fs::directory_iterator(real)) there.push_back(e.path().filename().string());
        EXPECT_EQ(there, std::vector<std::string>{platform::kLockFileName}) << "nothing of the store is made";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SqliteStoreLongFolder,
    ::testing::Values(
        LongFolder{"AsLongAsCanBeUsed", [](const fs::path& tmp, std::size_t most) { return folderOfLength(tmp, most); },
                   true},
        LongFolder{"OneByteLonger", [](const fs::path& tmp, std::size_t most) { return folderOfLength(tmp, most + 1); },
                   false},
        // long only as written: ".." takes each part out again
        LongFolder{"ShortOnceResolved",
                   [](const fs::path& tmp, std::size_t most) {
                       fs::create_directory(tmp / "x");
                       std::string dir = tmp.string();
                       while (dir.size() <= most + 100) dir += "/x/..";
                       return dir + "/store";
                   },
                   true},
        LongFolder{"LongThroughASymlink",
                   [](const fs::path& tmp, std::size_t most) {
                       const std::string real = folderOfLength(tmp, most + 1);
                       fs::create_directories(fs::path(real).parent_path());
                       fs::create_directory_symlink(real, tmp / "link");
                       return (tmp / "link").string();
                   },
                   false}),
    [](const auto& param) { return std::string(param.param.name); });

// Many keys at one flush: a few are named, each cut short on a whole
// character, and the rest counted.
TEST(SqliteStoreCause, ANoticeNamesAFewKeysAndCountsTheRest) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    StderrCapture capture;  // (and what the service says as it goes)
    SqliteStoreService svc(tmp.path.string(), 50);
    const std::string file = svc.pathOf("u");
    auto h = svc.open("u");
    ASSERT_TRUE(h->flush());
    RawDb other(file);
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    std::string longKey = "a";
    for (int i = 0; i < 11; ++i) longKey += "\xe6\x9c\x8d";  // 34 bytes
    for (const std::string& key : {std::string("d"), std::string("c"), std::string("b\nb"), longKey}) h->set(key, true);
    EXPECT_FALSE(h->flush());
    std::string shown = "a";
    for (int i = 0; i < 10; ++i) shown += "\xe6\x9c\x8d";
    EXPECT_EQ(svc.takeNotices(), std::vector<std::string>{"store: " + shown +
                                                          "\u2026, b?b, c and 1 more cannot be kept for now: "
                                                          "database is locked (" + file + ")"});
    ASSERT_TRUE(other.exec("ROLLBACK"));
}

// The folder goes while the store is being opened: said as what happened, and
// the next unlock makes it again.
TEST(SqliteStoreCause, AFolderRemovedAsTheStoreOpensIsSaidToBeRemoved) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    FullDisk disk;
    const std::string dir = (tmp.path / "store").string();
    const std::string file = SqliteStoreService(dir).pathOf("u");
    FullDisk::opening = [&](int kind) {
        if (kind == SQLITE_OPEN_MAIN_DB) fs::remove_all(dir);
        FullDisk::opening = nullptr;
    };
    std::vector<std::string> said;
    StderrCapture capture;
    {
        SqliteStoreService svc(dir, 50);
        auto h = svc.open("u");
        h->set("me1c3", true);
        EXPECT_TRUE(h->flush());
        said = svc.takeNotices();
    }
    EXPECT_EQ(said, (std::vector<std::string>{
                        "store: cannot use " + file + " (the folder was removed); unlocks cannot be kept for now",
                        "store: " + file + " is written after all. Unlocks of this run are kept"}));
    EXPECT_EQ(splitLines(capture.take()), said);
    EXPECT_EQ(RawDb(file).rows(), (std::map<std::string, std::int64_t>{{"me1c3", 1}}));
}

// A place that takes no folders (mkdir says ENOENT there though nothing was
// removed): said as a folder that cannot be made.
TEST(SqliteStoreCause, AFolderThatCannotBeMadeThereIsSaidSo) {
    StderrCapture capture;
    SqliteStoreService svc("/proc/self/dressup-store", 50);
    auto h = svc.open("u");
    h->set("me1c3", true);
    EXPECT_FALSE(h->flush());
    const std::vector<std::string> said = svc.takeNotices();
    ASSERT_EQ(said.size(), 2u) << ::testing::PrintToString(said);
    EXPECT_NE(said[0].find("(the folder cannot be made there)"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("me1c3 cannot be kept for now: the folder cannot be made there"), std::string::npos) << said[1];
    capture.take();
}

// A file system mounted read-only under the store, in a child's namespace.
TEST(SqliteStoreCause, AReadOnlyFileSystemIsSaidToBeReadOnly) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path mnt = tmp.path / "disk";
    fs::create_directories(mnt);
    const std::string dir = (mnt / "store").string();
    const std::string file = SqliteStoreService(dir).pathOf("u");
    auto setup = [&]() -> std::string {
        if (std::string why = mountTmpfs(mnt, "size=1m"); !why.empty()) return why;
        {
            SqliteStoreService seed(dir);
            auto h = seed.open("u");
            h->set("before", true);
            if (!h->flush()) return "cannot seed the store";
        }
        if (mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
            return std::string("cannot mount it read-only: ") + std::strerror(errno);
        }
        return {};
    };
    ChildResult r = inChild(setup, [&](const Between&) { return encode(play(dir)); });
    if (r.exitCode == kCannotDrop) GTEST_SKIP() << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Played p = decode(r.out);
    SCOPED_TRACE(r.out + r.err);
    EXPECT_FALSE(p.flushed);
    EXPECT_FALSE(p.flushedAgain);
    expectKeptOrTold(p, file);
    expectSaid(p.said, unusable("the disk is read-only"), file);
}

}  // namespace
