#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/fakes.h"
#include "platform/sqlite_store.h"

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
    EXPECT_FALSE(h->flush());
    EXPECT_FALSE(h->flush());
    EXPECT_TRUE(h->get("a"));
    EXPECT_TRUE(svc.open("u")->get("b"));
    release();
    // One transaction: none of the keys of the failed flush reached the file.
    EXPECT_EQ(RawDb(path).rows(), (std::map<std::string, std::int64_t>{{"before", 1}}));

    h->set("c", true);
    EXPECT_TRUE(h->flush());
    EXPECT_EQ(RawDb(path).rows(), (std::map<std::string, std::int64_t>{{"before", 1}, {"a", 1}, {"b", 1}, {"c", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Provoked, SqliteStoreFlushFailure,
    ::testing::Values(
        FlushFailure{"LockHeldByAnotherConnection",
                     [](const std::string& path) -> std::function<void()> {
                         auto raw = std::make_shared<RawDb>(path);
                         EXPECT_TRUE(raw->exec("BEGIN EXCLUSIVE"));
                         return [raw] { EXPECT_TRUE(raw->exec("ROLLBACK")); };
                     }},
        // fails the second write inside the transaction, after the first went in
        FlushFailure{"WriteRejectedMidTransaction",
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

    {
        SqliteStoreService svc(dir.string());
        ::testing::internal::CaptureStderr();
        auto a = svc.open("u");
        auto b = svc.open("u");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(path.string()), std::string::npos) << err;

        ::testing::internal::CaptureStderr();
        a->set("x", true);
        EXPECT_TRUE(b->get("x"));
        EXPECT_FALSE(b->flush());
        EXPECT_TRUE(svc.open("u")->get("x"));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "said once";
    }
    EXPECT_EQ(snapshot(watched), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreFallback,
    ::testing::Values(
        BadFile{"Garbage",
                [](const fs::path&, const fs::path& p) {
                    std::mt19937 rng(7);
                    std::string bytes(8192, '\0');
                    for (char& c : bytes) c = static_cast<char>(rng());
                    writeBytes(p, bytes);
                }},
        BadFile{"Text", [](const fs::path&, const fs::path& p) { writeBytes(p, "unlocked=dress_1\n"); }},
        BadFile{"HeaderThenGarbage",
                [](const fs::path&, const fs::path& p) {
                    writeBytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
                }},
        BadFile{"DamagedPage",
                [](const fs::path&, const fs::path& p) {
                    {
                        RawDb db(p.string());
                        ASSERT_TRUE(db.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000)"
                                             " INSERT INTO kv SELECT printf('key_%06d_padding', i), 1 FROM n;"));
                    }
                    std::string bytes = readBytes(p);
                    ASSERT_GT(bytes.size(), 4u * 4096);
                    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = '\xa5';
                    writeBytes(p, bytes);
                }},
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

        {
            RawDb raw(SqliteStoreService(dir()).pathOf("u"));
            EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        }
        SqliteStoreService svc(dir());
        ::testing::internal::CaptureStderr();
        auto h = svc.open("u");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        int lost = 0;
        for (const auto& k : acked) lost += h->get(k) ? 0 : 1;
        EXPECT_EQ(lost, 0);
    }
    EXPECT_GT(acked.size(), 0u);
}

}  // namespace
