// The SQLite unlock store: reading, writing, and keeping unlocks through a hostile file system.
#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/xdg_dirs.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value";
// For a key this run did not set: true wins, as an unlock once stored stays.
constexpr const char* kMerge =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value "
    "WHERE excluded.value <> 0";
constexpr const char* kLoad = "SELECT key, value FROM kv";

StmtPtr prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return StmtPtr(s);
}

// The first column of the first row, or nothing when the statement fails.
std::optional<std::string> queryText(sqlite3* db, const char* sql) {
    StmtPtr s = prepare(db, sql);
    if (!s) return std::nullopt;
    int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    std::string out = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s.get(), 0))) : "";
    while (rc == SQLITE_ROW) rc = sqlite3_step(s.get());
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

// Every row of the kv table's load statement; false when reading fails.
bool loadAll(sqlite3_stmt* load, std::map<std::string, bool, std::less<>>& into) {
    int rc;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        if (sqlite3_column_type(load, 0) == SQLITE_NULL) continue;
        const auto* k = static_cast<const char*>(sqlite3_column_blob(load, 0));
        std::string key = k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(load, 0))) : "";
        into[std::move(key)] = sqlite3_column_int64(load, 1) != 0;
    }
    return rc == SQLITE_DONE;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The message goes on one line whatever the directory is called.
std::string oneLine(std::string s) {
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return s;
}

}  // namespace

// ---- reports ----------------------------------------------------------------------

struct SqliteStoreService::Notices {
    std::deque<std::string> waiting;

    void say(const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        waiting.push_back(line);
        while (waiting.size() > kKeptNotices) waiting.pop_front();
    }
};

namespace {

std::string errorText(int err) { return std::error_code(err, std::generic_category()).message(); }

// The cause the player understands behind the system's error `err` about
// `subject` ("the file", "the folder"); `refused` says what a denied
// permission means there. Empty for an error without such a cause.
std::string causeOf(int err, const std::string& subject, const std::string& refused) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EFBIG:  // past the file size limit (ulimit -f, a sandbox's): as full as a disk
        return "the file size limit is reached";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return refused;
    case ENOENT:
        return subject + " was removed";
    case ENOTDIR:
    case EEXIST:  // (from making a folder)
        return "a file is in the way of the folder";
    default:
        return {};
    }
}

// Whose a file is, for a message: the user's name, else their number.
std::string ownerName(uid_t uid) {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name && *found->pw_name) {
        return found->pw_name;
    }
    return "user " + std::to_string(uid);
}

// What denied access to a file of owner `uid` means: another user's file is
// theirs, not merely read-only.
std::string refusedFor(uid_t uid, const std::string& subject, const std::string& mine, const char* verb, bool plural = false) {
    if (uid == ::geteuid()) return mine;
    return subject + (plural ? " belong to " : " belongs to ") + ownerName(uid) + " and may not be " + verb;
}

// What keeps this process from reading or writing the file, its -wal and
// -shm, or creating files beside it (the journal), or empty when nothing does.
std::string notWritable(const std::string& path) {
    // err: of the access() that failed, taken before anything else can move errno on
    auto because = [](int err, const std::string& subject, const std::string& refused) {
        std::string cause = causeOf(err, subject, refused);
        return cause.empty() ? subject + ": " + errorText(err) : cause;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (::access(path.c_str(), R_OK) != 0) {
            const int err = errno;
            return because(err, "the file", refusedFor(st.st_uid, "the file", "the file may not be read", "read"));
        }
        if (::access(path.c_str(), W_OK) != 0) {
            const int err = errno;
            return because(err, "the file", refusedFor(st.st_uid, "the file", "the file is read-only", "written"));
        }
    }
    // left by a run of another user (or made read-only): every write needs them
    std::string names;
    uid_t owner = ::geteuid();
    int err = 0;
    for (const char* side : {"-wal", "-shm"}) {
        const std::string p = path + side;
        struct stat ss {};
        if (::stat(p.c_str(), &ss) != 0 || ::access(p.c_str(), R_OK | W_OK) == 0) continue;
        err = errno;
        if (!names.empty()) names += " and ";
        names += fs::path(p).filename().string();
        if (ss.st_uid != ::geteuid()) owner = ss.st_uid;
    }
    if (!names.empty()) {
        const bool two = names.find(" and ") != std::string::npos;
        return because(err, names, refusedFor(owner, names, names + (two ? " are" : " is") + " read-only", "written", two));
    }
    std::string dir = fs::path(path).parent_path().string();
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return because(errno, "the folder", "the folder is read-only");
    return {};
}

// Whether a file of the store stands at the process's file size limit
// (ulimit -f): SQLite reports a write past it as an I/O error whose errno is
// gone by then. A write stopped there leaves the -wal or the file at the
// limit, the -shm within one of its 32 KiB regions of it.
bool atFileSizeLimit(const std::string& path) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    constexpr rlim_t kRegion = 32 * 1024;
    for (const char* end : {"", "-wal", "-shm"}) {
        struct stat st {};
        if (::stat((path + end).c_str(), &st) == 0 && static_cast<rlim_t>(st.st_size) + kRegion >= limit.rlim_cur) {
            return true;
        }
    }
    return false;
}

// Why the last call on d failed: the file or its folder being read-only where
// that is the cause, else the system's reason where the failure came from a
// file operation, else SQLite's message.
std::string failureOf(sqlite3* d, const std::string& path) {
    const int code = sqlite3_extended_errcode(d);
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL) return "the disk is full";
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
        primary == SQLITE_IOERR) {
        if (std::string ro = notWritable(path); !ro.empty()) return ro;
    }
    if (primary == SQLITE_IOERR && atFileSizeLimit(path)) return "the file size limit is reached";
    std::string why = sqlite3_errmsg(d);
    const int sys = sqlite3_system_errno(d);
    // SQLite records the system's error only for these two, and a short read
    // is no failed call; otherwise it is stale.
    if (sys != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && code != SQLITE_IOERR_SHORT_READ) {
        std::string cause = causeOf(sys, "the file", "the file may not be written");
        return cause.empty() ? why + ": " + errorText(sys) : cause;
    }
    return why;
}

// The keys a notice names: a few, each cut short, and how many more.
std::string named(const std::set<std::string, std::less<>>& keys) {
    constexpr std::size_t kShown = 3, kLongest = 32;
    std::string out;
    std::size_t n = 0;
    for (const std::string& key : keys) {
        if (n == kShown) {
            out += " and " + std::to_string(keys.size() - kShown) + " more";
            break;
        }
        if (n++ > 0) out += ", ";
        if (key.empty()) {
            out += "\"\"";
        } else if (key.size() <= kLongest) {
            out += key;
        } else {
            std::size_t cut = kLongest;
            while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;  // whole code points
            out += key.substr(0, cut) + "\u2026";
        }
    }
    return out;
}

}  // namespace

// ---- one store's content ----------------------------------------------------------

namespace {

// Which file a name stands for, as the file system says now.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool known = false;
};

FileId idOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, true};
}

bool same(const FileId& a, const FileId& b) { return a.known && b.known && a.dev == b.dev && a.ino == b.ino; }

// A -wal as it stands: which file, how long, and its header, whose salts
// change whenever a writer starts the log over. Any commit into it changes
// its length or its salts.
struct WalMark {
    FileId id;
    off_t size = -1;
    std::array<unsigned char, 32> header{};

    bool operator==(const WalMark& o) const {
        return same(id, o.id) && size == o.size && header == o.header;
    }
};

// No SQLite connection keeps locks on a -wal, so opening and closing it here
// takes none from another connection of this process.
WalMark markOf(const std::string& wal) {
    WalMark m;
    int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return m;
    struct stat st {};
    if (::fstat(fd, &st) == 0 &&
        ::pread(fd, m.header.data(), m.header.size(), 0) == static_cast<ssize_t>(std::min<off_t>(st.st_size, 32))) {
        m.id = {st.st_dev, st.st_ino, true};
        m.size = st.st_size;
    }
    ::close(fd);
    return m;
}

// Every connection to a store in WAL mode holds a read lock on byte 128 of
// its -shm from the moment it maps it until it closes (SQLite's unix "dead
// man's switch"): while this process holds a write lock there, no connection
// of any process has the -shm, nor therefore the -wal paired with it, open,
// and none can begin to. The lock is an open-file-description lock, which
// conflicts with the POSIX locks of this process's own connections too.
class NobodyHolds {
public:
    // Locks the -shm at path when it is `own` and no connection holds it.
    NobodyHolds(const std::string& shm, const FileId& own) {
#ifdef F_OFD_SETLK
        if (!same(idOf(shm), own)) return;
        fd_ = ::open(shm.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd_ < 0) return;
        struct stat st {};
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 128;
        lock.l_len = 1;
        locked_ = ::fstat(fd_, &st) == 0 && same(FileId{st.st_dev, st.st_ino, true}, own) &&
                  ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
#else
        (void)shm;
        (void)own;
#endif
    }
    ~NobodyHolds() {
        if (fd_ < 0) return;
        // Closing any descriptor of a file drops every POSIX lock this process
        // holds on it: while another connection of this process may hold the
        // -shm, the descriptor stays open for good. Holding the write lock
        // proves no connection anywhere does.
        if (locked_) ::close(fd_);
    }
    NobodyHolds(const NobodyHolds&) = delete;
    NobodyHolds& operator=(const NobodyHolds&) = delete;
    explicit operator bool() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

}  // namespace

struct SqliteStoreService::Store {
    std::map<std::string, bool, std::less<>> values;
    std::set<std::string, std::less<>> pending;
    // Keys set in this run: their values win over what a file holds.
    std::set<std::string, std::less<>> ran;
    std::uint64_t writes = 1;  // every change of values moves it on, for cached reads
    // Null while the store runs in memory. db outlives the statements.
    DbPtr db;
    StmtPtr upsert;
    StmtPtr mergeUp;  // for keys this run did not set
    std::string file;
    std::string shownPath;  // file, as messages name it
    int busyMs = 0;
    std::shared_ptr<Notices> notices;

    // What the player was last told: nothing to worry about, that the store
    // cannot be used (at start), or that an unlock cannot be kept (at a flush).
    enum class Told { Nothing, AtStart, AtFlush };
    Told told = Told::Nothing;
    std::string toldWhy;  // the reason given at the last flush that failed
    // Keys set since the last flush: what the next failed flush names.
    std::set<std::string, std::less<>> fresh;

    // The files db has open, as they were when it opened them: the store and,
    // in WAL mode, its -wal and -shm beside it.
    FileId ownMain, ownWal, ownShm;
    // The -wal as this connection last left it (opened, or after a commit).
    WalMark walLeft;

    void start();
    bool flush();
    // The game is closing: a last try for what a failed flush left pending,
    // and the content written again if the file went away.
    void lastTry();

private:
    enum class Where { Same, Gone, Other, Unknown };
    bool connect(std::string& why);
    void disconnect(Where w);
    Where where() const;
    bool recover(Where w, bool last);
    void merge(const std::map<std::string, bool, std::less<>>& loaded);
    bool write(std::string& why);
    // What is pending written on the open connection, or on a new one.
    bool writeNow(std::string& why);
    // Set when the last write was refused as read-only.
    bool refusedReadOnly = false;
    // what: how it came to that, before the reason
    void sayCannotKeep(const std::string& why, const std::string& what = {});
    void sayLost(const std::string& why);
    void sayWritten();
};

// What a file holds counts for this run, except where this run set a key itself;
// where both hold a key, true wins. What the file lacks of that is to be written.
void SqliteStoreService::Store::merge(const std::map<std::string, bool, std::less<>>& loaded) {
    bool changed = false;
    for (const auto& [key, value] : loaded) {
        if (ran.count(key) != 0) continue;
        auto [it, added] = values.emplace(key, value);
        if (!added && value && !it->second) {
            it->second = true;
            added = true;
        }
        changed = changed || added;
    }
    for (const auto& [key, value] : values) {
        auto f = loaded.find(key);
        if (f == loaded.end() || f->second != value) pending.insert(key);
    }
    if (changed) ++writes;
}

// Nothing is written to the file before it is known to be a sound database
// whose kv table takes our statements. On success, pending holds what the
// file lacks of this run's content.
bool SqliteStoreService::Store::connect(std::string& why) {
    const std::string& path = file;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        // nothing was removed here: the place does not take folders (/proc)
        why = ec.value() == ENOENT ? "the folder cannot be made there"
                                   : causeOf(ec.value(), "the folder", "the folder may not be made");
        if (why.empty()) why = "the folder cannot be made: " + ec.message();
        return false;
    }
    const bool sidecarsBefore = idOf(path + "-wal").known || idOf(path + "-shm").known;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr conn(raw);
    if (rc != SQLITE_OK) {
        why = raw ? failureOf(raw, path) : sqlite3_errstr(rc);
        return false;
    }
    const FileId main = idOf(path);
    sqlite3* d = conn.get();
    sqlite3_extended_result_codes(d, 1);
    sqlite3_busy_timeout(d, busyMs);

    std::optional<std::string> check = queryText(d, "PRAGMA quick_check");
    if (check != "ok") {
        why = check ? "damaged: " + *check : failureOf(d, path);
        return false;
    }
    // SQLite falls back to reading a file it may not write (mode 444, another
    // owner, a read-only file system) without saying so; every flush would fail.
    if (sqlite3_db_readonly(d, "main") == 1) {
        why = notWritable(path);
        if (why.empty()) why = "opened read-only";
        // What it holds still counts for this run.
        StmtPtr load = prepare(d, kLoad);
        std::map<std::string, bool, std::less<>> loaded;
        if (load && prepare(d, kUpsert) && loadAll(load.get(), loaded)) {
            std::set<std::string, std::less<>> keep = pending;
            merge(loaded);
            pending = std::move(keep);
        }
        load.reset();
        conn.reset();
        // Reading a WAL store made an empty -wal and a -shm with the file's own
        // read-only mode, and closing leaves them: the file made writable again
        // would still refuse every write. They go when this read made them.
        if (!sidecarsBefore) {
            struct stat wal {};
            if (::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size == 0) {
                ::unlink((path + "-wal").c_str());
                ::unlink((path + "-shm").c_str());
            }
        }
        return false;
    }
    // FULL: a commit that returned survives power loss too, in either journal mode.
    // The schema goes in under the rollback journal, as switching to WAL would
    // rewrite the header of a file that may turn out not to be ours.
    if (!exec(d, "PRAGMA synchronous=FULL") || !exec(d, kSchema)) {
        why = failureOf(d, path);
        return false;
    }
    StmtPtr load = prepare(d, kLoad);
    StmtPtr up = prepare(d, kUpsert);
    StmtPtr merging = prepare(d, kMerge);
    if (!load || !up || !merging) {
        why = std::string("unexpected schema: ") + sqlite3_errmsg(d);
        return false;
    }
    // WAL keeps readers out of a writer's way. If the switch is refused (another
    // process holds the file in rollback mode) the rollback journal is as safe.
    const bool wal = queryText(d, "PRAGMA journal_mode=WAL") == std::optional<std::string>("wal");
    std::map<std::string, bool, std::less<>> loaded;
    if (!loadAll(load.get(), loaded)) {
        why = failureOf(d, path);
        return false;
    }
    load.reset();
    merge(loaded);
    upsert = std::move(up);
    mergeUp = std::move(merging);
    db = std::move(conn);
    ownMain = main;
    // (the read above made them)
    ownWal = wal ? idOf(path + "-wal") : FileId{};
    ownShm = wal ? idOf(path + "-shm") : FileId{};
    walLeft = wal ? markOf(path + "-wal") : WalMark{};
    return true;
}

// Leaves the file that was at the path (w: it is gone, or another stands
// there). SQLite's own rule for the -wal and -shm (checkpoint and delete them
// when closing with an exclusive lock on the database file) rests on every
// connection having the same database file open, which no longer holds: the
// file now at the path may already be open, with the same -wal and -shm, in
// another game. So closing moves nothing into the old file and deletes
// nothing, and afterwards:
// - gone: no file stands at the path, so whatever holds the -wal and -shm
//   holds them for a file that no longer stands there; left in place they
//   would be paired with the store made anew, and they go;
// - another file: the -wal is emptied only when no connection of any process
//   holds it and it is as this connection left it, so that all it holds is
//   ours (this run holds it too and writes it again); another game's commits
//   in it, that game still running or killed before they reached the file,
//   are left to SQLite, which reads them into the file at the next open.
void SqliteStoreService::Store::disconnect(Where w) {
    if (!db) return;
    upsert.reset();
    mergeUp.reset();
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.reset();
    const std::string wal = file + "-wal", shm = file + "-shm";
    if (w == Where::Gone) {
        if (!idOf(file).known) {
            if (same(idOf(wal), ownWal)) ::unlink(wal.c_str());
            if (same(idOf(shm), ownShm)) ::unlink(shm.c_str());
        }
    } else if (NobodyHolds lock(shm, ownShm); lock && walLeft.id.known && markOf(wal) == walLeft) {
        // truncated rather than removed: a game opening the store right now
        // may have opened this very file, and finds it empty
        (void)!::truncate(wal.c_str(), 0);
    }
    ownMain = ownWal = ownShm = {};
    walLeft = {};
}

SqliteStoreService::Store::Where SqliteStoreService::Store::where() const {
    if (!ownMain.known) return Where::Unknown;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Where::Gone : Where::Unknown;
    }
    return st.st_dev == ownMain.dev && st.st_ino == ownMain.ino ? Where::Same : Where::Other;
}

bool SqliteStoreService::Store::write(std::string& why) {
    sqlite3* d = db.get();
    bool ok = exec(d, "BEGIN IMMEDIATE");
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const std::string& key = *it;
        auto v = values.find(key);
        sqlite3_stmt* s = ran.count(key) != 0 ? upsert.get() : mergeUp.get();
        ok = v != values.end() &&
             sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
             sqlite3_bind_int(s, 2, v->second ? 1 : 0) == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
        if (!ok) why = failureOf(d, file);  // before reset() moves the error on
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    if (ok) {
        ok = exec(d, "COMMIT");
        if (!ok) why = failureOf(d, file);
    } else if (why.empty()) {
        why = failureOf(d, file);  // BEGIN failed
    }
    if (!ok) {
        refusedReadOnly = (sqlite3_extended_errcode(d) & 0xff) == SQLITE_READONLY;
        // Some errors roll back by themselves; a failed COMMIT leaves the
        // transaction open.
        if (!sqlite3_get_autocommit(d)) exec(d, "ROLLBACK");
        return false;
    }
    refusedReadOnly = false;
    pending.clear();
    if (ownWal.known) walLeft = markOf(file + "-wal");
    return true;
}

void SqliteStoreService::Store::start() {
    std::string why;
    if (connect(why)) return;
    told = Told::AtStart;
    notices->say("store: cannot use " + shownPath + " (" + oneLine(why) + "); unlocks cannot be kept for now");
}

// Everything this run holds goes into the file that stands at the path now,
// made again where it is missing. Nothing unflushed goes in at the last try.
bool SqliteStoreService::Store::recover(Where w, bool last) {
    if (last && told != Told::AtFlush) {
        for (const std::string& key : pending) {
            values.erase(key);
            ran.erase(key);
        }
        pending.clear();
    }
    disconnect(w);
    // nothing to lose: the next flush makes the file again
    if (values.empty()) return true;
    for (const auto& kv : values) pending.insert(kv.first);
    std::string why;
    if (connect(why) && write(why)) {
        told = Told::Nothing;
        fresh.clear();
        notices->say("store: " + shownPath + " was removed while the game ran; written again" +
                     (w == Where::Other ? " (another store took its place; its keys are kept)" : ""));
        return true;
    }
    const std::string what = w == Where::Gone ? "the store was removed; " : "another file took its place; ";
    if (last) {
        sayLost(what + why);
    } else {
        sayCannotKeep(why, what);
    }
    return false;
}

// A connection that found the -wal or -shm read-only (another user's, left
// by a run with sudo) reads them so for good, and refuses every write even
// once they may be written again: after such a refusal the store is opened
// anew before the next try.
bool SqliteStoreService::Store::writeNow(std::string& why) {
    if (db && refusedReadOnly) {
        upsert.reset();
        mergeUp.reset();
        db.reset();
        ownMain = ownWal = ownShm = {};
        walLeft = {};
    }
    // in memory so far: the store may have become usable
    return (db || connect(why)) && write(why);
}

bool SqliteStoreService::Store::flush() {
    if (db) {
        if (Where w = where(); w == Where::Gone || w == Where::Other) return recover(w, false);
    }
    if (pending.empty()) {
        fresh.clear();
        return true;
    }
    std::string why;
    if (!writeNow(why)) {
        sayCannotKeep(why);
        return false;
    }
    fresh.clear();
    if (told != Told::Nothing) sayWritten();
    return true;
}

void SqliteStoreService::Store::lastTry() {
    if (db) {
        if (Where w = where(); w == Where::Gone || w == Where::Other) {
            recover(w, true);
            return;
        }
    }
    if (told != Told::AtFlush || pending.empty()) return;
    std::string why;
    if (writeNow(why)) {
        sayWritten();
    } else {
        sayLost(why);
    }
}

// At every flush that fails with keys set since the last one, naming them;
// without such keys only when the reason changed.
void SqliteStoreService::Store::sayCannotKeep(const std::string& why, const std::string& what) {
    std::set<std::string, std::less<>> keys;
    for (const std::string& key : fresh) {
        if (pending.count(key) != 0) keys.insert(key);
    }
    fresh.clear();
    if (keys.empty()) {
        if (told == Told::AtFlush && why == toldWhy) return;
        keys = pending;
    }
    told = Told::AtFlush;
    toldWhy = why;
    notices->say("store: " + oneLine(named(keys)) + " cannot be kept for now: " + oneLine(what + why) + " (" +
                 shownPath + ")");
}

// The game is closing with keys that could not be written.
void SqliteStoreService::Store::sayLost(const std::string& why) {
    notices->say("store: " + oneLine(named(pending)) + (pending.size() == 1 ? " is" : " are") +
                 " lost: " + oneLine(why) + " (" + shownPath + ")");
}

void SqliteStoreService::Store::sayWritten() {
    told = Told::Nothing;
    toldWhy.clear();
    notices->say("store: " + shownPath + " is written after all. Unlocks of this run are kept");
}

// ---- handles and the service --------------------------------------------------------

class SqliteStoreService::Handle : public eng::StoreHandle {
public:
    explicit Handle(std::shared_ptr<Store> s) : s_(std::move(s)) {}
    bool get(std::string_view key) const override {
        auto it = s_->values.find(key);
        return it != s_->values.end() && it->second;
    }
    bool has(std::string_view key) const override { return s_->values.find(key) != s_->values.end(); }
    void set(std::string_view key, bool value) override {
        // Marked pending even when unchanged: another process may have written
        // the other value since this one loaded.
        auto it = s_->values.find(key);
        if (it == s_->values.end()) it = s_->values.emplace(std::string(key), value).first;
        it->second = value;
        s_->pending.emplace(key);
        s_->ran.emplace(key);
        s_->fresh.emplace(key);
        ++s_->writes;
    }
    bool flush() override { return s_->flush(); }
    const std::uint64_t* writeCount() const override { return &s_->writes; }

private:
    std::shared_ptr<Store> s_;
};

SqliteStoreService::SqliteStoreService(std::string dir, int busyTimeoutMs)
    : dir_(std::move(dir)),
      busyTimeoutMs_(busyTimeoutMs < 0 ? 0 : busyTimeoutMs),
      notices_(std::make_shared<Notices>()) {}

SqliteStoreService::~SqliteStoreService() {
    for (auto& [name, store] : stores_) store->lastTry();
}

std::vector<std::string> SqliteStoreService::takeNotices() {
    std::vector<std::string> out(std::make_move_iterator(notices_->waiting.begin()),
                                 std::make_move_iterator(notices_->waiting.end()));
    notices_->waiting.clear();
    return out;
}

std::string SqliteStoreService::pathOf(std::string_view name) const {
    // Absolute, so that SQLite never reads a directory named "file:..." as a URI.
    fs::path p = fs::path(dir_) / (safeFileName(name) + ".sqlite");
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).string();
}

std::shared_ptr<eng::StoreHandle> SqliteStoreService::open(std::string_view name) {
    auto it = stores_.find(name);
    if (it == stores_.end()) {
        auto store = std::make_shared<Store>();
        store->file = pathOf(name);
        store->shownPath = oneLine(store->file);
        store->busyMs = busyTimeoutMs_;
        store->notices = notices_;
        store->start();
        it = stores_.emplace(std::string(name), std::move(store)).first;
    }
    return std::make_shared<Handle>(it->second);
}

}  // namespace platform
