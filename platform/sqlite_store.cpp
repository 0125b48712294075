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
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store_lock.h"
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
using Keys = std::map<std::string, bool, std::less<>>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value";
// For a key this run did not set: true wins, as an unlock once stored stays.
constexpr const char* kMerge =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value "
    "WHERE excluded.value <> 0";
constexpr const char* kLoad = "SELECT key, value FROM kv";
// From the other end, for what lies past damage that stops the scan above.
constexpr const char* kLoadBackwards = "SELECT key, value FROM kv ORDER BY rowid DESC";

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
bool loadAll(sqlite3_stmt* load, Keys& into) {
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
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        const int denied = errno;
        // another user's folder (made by a run with sudo) is theirs, not merely read-only
        struct stat ds {};
        const uid_t folderOwner = ::stat(dir.c_str(), &ds) == 0 ? ds.st_uid : ::geteuid();
        return because(denied, "the folder", refusedFor(folderOwner, "the folder", "the folder is read-only", "written"));
    }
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

// The file at a path as it stands: which file, and what any write to it
// changes (its length, its times).
struct FileState {
    FileId id;
    off_t size = -1;
    timespec mtime{}, ctime{};
};

FileState stateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {{st.st_dev, st.st_ino, true}, st.st_size, st.st_mtim, st.st_ctim};
}

bool unchanged(const FileState& a, const FileState& b) {
    auto eq = [](const timespec& x, const timespec& y) { return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec; };
    return same(a.id, b.id) && a.size == b.size && eq(a.mtime, b.mtime) && eq(a.ctime, b.ctime);
}

bool emptyOrMissing(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 || st.st_size == 0;
}

// Commits in the -wal beside the store that no connection holds: whoever wrote
// them ended without closing (killed, a crash, a power cut). Such a log is
// laid over whatever file stands at the path as SQLite opens it.
bool leftLogBeside(const std::string& path) {
    struct stat wal {};
    constexpr off_t kHeader = 32;  // a log holding no frame holds no commit
    if (::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size <= kHeader) return false;
    const std::string shm = path + "-shm";
    const FileId shmId = idOf(shm);
    // every connection in WAL mode has the -shm open
    return !shmId.known || static_cast<bool>(NobodyHolds(shm, shmId));
}

struct SqliteFree {
    void operator()(void* p) const { sqlite3_free(p); }
};

// The store file read alone, as though no -wal stood beside it: its bytes
// copied into a memory database of their own, marked as a file of the
// rollback journal so that SQLite looks for no log. Nothing on disk is
// touched. Null when it cannot be read, or is larger than any store.
// Opening and closing the file drops this process's POSIX locks on it: only
// while no connection of this process has the store open.
DbPtr openAlone(const std::string& path) {
    constexpr off_t kLargest = off_t{64} << 20;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    std::unique_ptr<unsigned char, SqliteFree> bytes;
    sqlite3_int64 n = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargest) {
        bytes.reset(static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(st.st_size) + 1)));
        while (bytes && n < st.st_size) {
            const ssize_t got = ::pread(fd, bytes.get() + n, static_cast<size_t>(st.st_size - n), n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            n += got;
        }
    }
    ::close(fd);
    if (!bytes) return nullptr;
    if (n >= 20 && bytes.get()[18] == 2 && bytes.get()[19] == 2) bytes.get()[18] = bytes.get()[19] = 1;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK ||
        sqlite3_deserialize(raw, "main", bytes.release(), n, n,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

// What a connection finds of the store it opened, reading only.
struct Found {
    enum class Is { Sound, Damaged, Unusable };  // Unusable: for another reason than damage
    Is is = Is::Unusable;
    std::string why;     // when not sound, for "cannot use"
    std::string damage;  // when damaged, what the damage is
    // The kv table's rows when asked for and readable (none without a table).
    std::optional<Keys> keys;
};

// The kv table's rows; none when there is no kv table, nothing when it cannot be read.
std::optional<Keys> rowsOf(sqlite3* d) {
    Keys rows;
    if (StmtPtr load = prepare(d, kLoad)) {
        if (!loadAll(load.get(), rows)) return std::nullopt;
        return rows;
    }
    if (queryText(d, "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'") == std::optional<std::string>("0")) {
        return rows;
    }
    return std::nullopt;
}

// The whole check, not quick_check: a copy of the file taken while a
// checkpoint wrote it can hold a table and an index of different moments,
// which only this finds, and on which every upsert fails as damage.
Found examine(sqlite3* d, const std::string& path, bool withKeys) {
    Found f;
    const std::optional<std::string> check = queryText(d, "PRAGMA integrity_check");
    if (!check) {
        const int primary = sqlite3_extended_errcode(d) & 0xff;
        f.why = failureOf(d, path);
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
            f.is = Found::Is::Damaged;
            f.damage = f.why;
        }
        return f;
    }
    if (*check != "ok") {
        f.is = Found::Is::Damaged;
        f.why = "damaged: " + *check;
        // its first finding, without the heading naming the database
        f.damage = check->substr(check->find_last_of('\n') + 1);
        return f;
    }
    f.is = Found::Is::Sound;
    if (withKeys) f.keys = rowsOf(d);
    return f;
}

// Whether `with` lacks a key that `alone` holds (a game never removes a key).
bool dropsKeys(const Found& alone, const Found& with) {
    if (!alone.keys) return false;
    if (!with.keys) return !alone.keys->empty();
    return std::any_of(alone.keys->begin(), alone.keys->end(),
                       [&](const auto& kv) { return with.keys->count(kv.first) == 0; });
}

// Every row of the kv table that can still be read: a scan from the first
// row and, where damage stops it, one from the last. Where both hold a key,
// true wins.
void readWhatCan(sqlite3* d, Keys& into) {
    for (const char* sql : {kLoad, kLoadBackwards}) {
        StmtPtr scan = prepare(d, sql);
        if (!scan) return;
        Keys rows;
        const bool whole = loadAll(scan.get(), rows);
        for (const auto& [key, value] : rows) {
            auto [it, added] = into.emplace(key, value);
            if (!added && value) it->second = true;
        }
        if (whole) return;
    }
}

// Renames `from` to `to` unless a file is there.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // a file system that cannot say so itself (one game uses the folder)
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves `from + end` for each of `ends` that exists (the first must) to
// `base + end`, where base is `prefix` and the UTC time, with "-2", "-3", ...
// after it until none of the names is taken: a file is never replaced. The
// errno of the first rename, 0 once it is done; `to` is then where the first went.
int setAside(const std::string& from, const std::string& prefix, const std::vector<std::string>& ends, std::string& to) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    for (int n = 1; n < 1000; ++n) {
        const std::string base = prefix + stamp + (n == 1 ? "" : "-" + std::to_string(n));
        const bool taken = std::any_of(ends.begin(), ends.end(), [&](const std::string& end) {
            struct stat st {};
            return ::lstat((base + end).c_str(), &st) == 0;
        });
        if (taken) continue;
        if (const int err = renameNoReplace(from + ends.front(), base + ends.front())) {
            if (err == EEXIST) continue;
            return err;
        }
        // the rest go with it where they can: a -wal left behind is found beside the next store, and set aside then
        for (std::size_t i = 1; i < ends.size(); ++i) {
            struct stat st {};
            if (::lstat((from + ends[i]).c_str(), &st) == 0) (void)renameNoReplace(from + ends[i], base + ends[i]);
        }
        to = base + ends.front();
        return 0;
    }
    return EEXIST;
}

// Why a store at `file` cannot be opened when its path is too long for
// SQLite, in the player's words; empty when it fits. SQLite keeps room for
// "-journal" after the path, as it resolves it, within its longest path, and
// past that says only that it cannot open the file, with the errno of an
// earlier call ("the file was removed").
std::string tooLongFor(const std::string& file) {
    constexpr std::size_t kJournal = 8;  // "-journal"
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->mxPathname <= 0) return {};
    const std::size_t longest = static_cast<std::size_t>(vfs->mxPathname);
    const fs::path p(file);
    const std::size_t name = p.filename().string().size();
    std::string folder = p.parent_path().string();
    if (std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free); real) {
        folder = real.get();
    }
    if (folder.size() + 1 + name + kJournal <= longest) return {};
    const std::size_t most = longest > name + 1 + kJournal ? longest - name - 1 - kJournal : 0;
    return "the folder's path is too long for the store: " + std::to_string(folder.size()) + " bytes, where at most " +
           std::to_string(most) + " can be used";
}

// Why a file could not be set aside, in the player's words.
std::string causeOfSetAside(int err) {
    std::string cause = causeOf(err, "the file", "the folder is read-only");
    return cause.empty() ? errorText(err) : cause;
}

}  // namespace

struct SqliteStoreService::Store {
    Keys values;
    std::set<std::string, std::less<>> pending;
    // Keys set in this run: their values win over what a file holds.
    std::set<std::string, std::less<>> ran;
    std::uint64_t writes = 1;  // every change of values moves it on, for cached reads
    // The game's claim on the file db has open (claims set), declared before
    // db so that it goes after it.
    StoreFileClaim claim;
    FileId claimed;  // the file claim holds
    bool claims = false;
    // Set when the store's folder may not be used: every connect fails so.
    std::string refused;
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
    // The store and its -wal as this connection last left them (opened, or
    // after a flush): a change since is another program's.
    FileState mainLeft;
    WalMark walLeft;

    // A damaged store this connection set aside to make a new one in its
    // place; said once the new one is written (or cannot be).
    struct Replaced {
        std::string damage;  // what was wrong with it
        std::string aside;   // where its file is now
        std::size_t unlocks = 0;  // read from it
    };
    std::optional<Replaced> replaced;

    ~Store();
    void start();
    bool flush();
    // The game is closing: a last try for what a failed flush left pending,
    // and the content written again if the file went away.
    void lastTry();

private:
    // Changed: the same file, written by another program since this
    // connection left it (a copy over it, say): its pages in SQLite's cache
    // may no longer be the file's.
    enum class Where { Same, Gone, Other, Changed, Unknown };
    bool connect(std::string& why);
    DbPtr openDb(std::string& why) const;
    // The game's claim on the file conn has just opened, before anything of
    // it is read; a file SQLite opened read-only is never written, and needs none.
    bool claimFile(sqlite3* conn, const FileId& main, std::string& why);
    bool settle(DbPtr conn, const FileId& main, bool sidecarsBefore, std::string& why);
    bool setAsideLog(const std::optional<Keys>& alone, std::string& why);
    bool replaceDamaged(DbPtr conn, DbPtr alone, const Found& found, std::string& why);
    void checkpoint();
    void disconnect(Where w);
    Where where() const;
    bool recover(Where w, bool last);
    void merge(const Keys& loaded);
    // What a file that cannot be used holds counts for this run, and is not pending.
    void keepForThisRun(const Keys& loaded);
    bool write(std::string& why);
    // What is pending written on the open connection, or on a new one.
    bool writeNow(std::string& why);
    // Set when the last write was refused as read-only.
    bool refusedReadOnly = false;
    // what: how it came to that, before the reason
    void sayCannotKeep(const std::string& why, const std::string& what = {});
    void sayLost(const std::string& why);
    void sayWritten();
    // kept: the new store holds what was read
    void sayReplaced(bool kept);
};

// What a file holds counts for this run, except where this run set a key itself;
// where both hold a key, true wins. What the file lacks of that is to be written.
void SqliteStoreService::Store::merge(const Keys& loaded) {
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

void SqliteStoreService::Store::keepForThisRun(const Keys& loaded) {
    std::set<std::string, std::less<>> keep = pending;
    merge(loaded);
    pending = std::move(keep);
}

DbPtr SqliteStoreService::Store::openDb(std::string& why) const {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr conn(raw);
    if (rc != SQLITE_OK) {
        why = raw ? failureOf(raw, file) : sqlite3_errstr(rc);
        return nullptr;
    }
    // Before anything is read: closing a connection never moves its -wal into
    // the file nor deletes it, unless the store closes sound and in its place.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyMs);
    return conn;
}

bool SqliteStoreService::Store::claimFile(sqlite3* conn, const FileId& main, std::string& why) {
    if (!claims || sqlite3_db_readonly(conn, "main") != 0) return true;
    // Kept while it is this file's: closing its descriptor now would drop the
    // locks conn holds on the file.
    if (claim.held() && same(claimed, main)) return true;
    StoreFileClaim next;
    if (!next.take(file, main.dev, main.ino, why)) return false;
    // the claim it replaces is of a file no connection of this game has open
    claim = std::move(next);
    claimed = main;
    return true;
}

// Nothing is written to the file before it is known to be a sound database
// whose kv table takes our statements, read with a -wal beside it only when
// that log belongs to it. On success, pending holds what the file lacks of
// this run's content.
bool SqliteStoreService::Store::connect(std::string& why) {
    if (!refused.empty()) {
        why = refused;
        return false;
    }
    const std::string& path = file;
    const std::error_code ec = makeDataFolder(fs::path(path).parent_path().string());
    if (ec) {
        // nothing was removed here: the place does not take folders (/proc)
        why = ec.value() == ENOENT ? "the folder cannot be made there"
                                   : causeOf(ec.value(), "the folder", "the folder may not be made");
        if (why.empty()) why = "the folder cannot be made: " + ec.message();
        return false;
    }
    const bool sidecarsBefore = idOf(path + "-wal").known || idOf(path + "-shm").known;
    const bool leftLog = leftLogBeside(path);
    // SQLite deletes a -wal beside an empty file as it first reads it; ours
    // are never empty once they have a -wal
    if (leftLog && emptyOrMissing(path)) return setAsideLog(std::nullopt, why) && connect(why);
    // (read before the store opens: nothing of this process holds the file yet)
    DbPtr alone = leftLog ? openAlone(path) : nullptr;

    // SQLite would make the file with the umask's mode (0644 as a rule), and
    // gives its -wal and -shm the file's own: another user could then open
    // the -shm and, holding a lock in it, keep every write out. An empty
    // file is an empty database. (A new file: no lock of this process is on
    // it for the close to drop.) Nothing is made where SQLite will refuse
    // the path.
    const std::string tooLong = tooLongFor(path);
    if (tooLong.empty()) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) ::close(fd);
    }
    DbPtr conn = openDb(why);
    if (!conn) {
        if (!tooLong.empty()) why = tooLong;
        return false;
    }
    const FileId main = idOf(path);
    if (!claimFile(conn.get(), main, why)) return false;
    const Found found = examine(conn.get(), path, leftLog);
    // A log left by a game that did not close is laid over the file only when
    // it belongs to it: where the file alone is sound and the log makes it
    // fail its check or lose a key, the file was put in place of the one the
    // log was written for (a backup restored, a copy from elsewhere).
    if (leftLog && alone && found.is != Found::Is::Unusable) {
        const Found a = examine(alone.get(), path, true);
        if (a.is == Found::Is::Sound && (found.is == Found::Is::Damaged || dropsKeys(a, found))) {
            conn.reset();
            return setAsideLog(a.keys, why) && connect(why);
        }
    }
    if (found.is == Found::Is::Damaged) return replaceDamaged(std::move(conn), std::move(alone), found, why);
    if (found.is == Found::Is::Unusable) {
        why = found.why;
        return false;
    }
    return settle(std::move(conn), main, sidecarsBefore, why);
}

// The rest of connect(), on a connection that passed its check.
bool SqliteStoreService::Store::settle(DbPtr conn, const FileId& main, bool sidecarsBefore, std::string& why) {
    const std::string& path = file;
    sqlite3* d = conn.get();
    // SQLite falls back to reading a file it may not write (mode 444, another
    // owner, a read-only file system) without saying so; every flush would fail.
    if (sqlite3_db_readonly(d, "main") == 1) {
        why = notWritable(path);
        if (why.empty()) why = "opened read-only";
        // What it holds still counts for this run.
        if (std::optional<Keys> loaded = rowsOf(d); loaded && prepare(d, kUpsert)) keepForThisRun(*loaded);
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
    // WAL keeps readers out of a writer's way, and a log left beside the file
    // is only read, where the first reader of a hot rollback journal writes
    // the file before any check. If the switch is refused (another process
    // holds the file in rollback mode) the rollback journal is as safe.
    const bool wal = queryText(d, "PRAGMA journal_mode=WAL") == std::optional<std::string>("wal");
    Keys loaded;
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
    // what a log found beside the file that belongs to it holds goes into the file now
    checkpoint();
    walLeft = wal ? markOf(path + "-wal") : WalMark{};
    mainLeft = stateOf(path);
    return true;
}

// A log beside the store that does not belong to it is moved aside, and the
// file is read without it; what the file alone holds counts for this run
// where the log cannot be moved.
bool SqliteStoreService::Store::setAsideLog(const std::optional<Keys>& alone, std::string& why) {
    std::string aside;
    if (const int err = setAside(file + "-wal", file + "-wal.stale-", {""}, aside)) {
        why = "the log beside it belongs to another file, and cannot be set aside: " + causeOfSetAside(err);
        if (alone) keepForThisRun(*alone);
        return false;
    }
    // The -shm stays: SQLite starts one that no connection holds afresh.
    notices->say("store: the log left beside " + shownPath + " belongs to another file: it is set aside as " +
                 oneLine(aside) + ", and the store is read without it");
    return true;
}

// A store that fails its check: what can still be read of it, with its log
// and without, is kept in a new store made in its place, and its file and
// log are set aside together (they still open as a pair). Where they cannot be moved,
// or another program has them open, the file is left as it is and what was
// read counts for this run alone.
bool SqliteStoreService::Store::replaceDamaged(DbPtr conn, DbPtr alone, const Found& found, std::string& why) {
    Keys read;
    readWhatCan(conn.get(), read);
    conn.reset();
    const std::string shm = file + "-shm";
    const FileId shmId = idOf(shm);
    std::string cannot;
    if (shmId.known && !NobodyHolds(shm, shmId)) {
        cannot = "another program has it open";
    } else {
        if (!alone) alone = openAlone(file);
        // A file cut short is read only where its schema may be written:
        // SQLite then takes the file's length over what its header says.
        // Nothing of the copy in memory reaches the disk.
        if (alone && exec(alone.get(), "PRAGMA writable_schema=ON")) readWhatCan(alone.get(), read);
        alone.reset();
        // The -shm is SQLite's to make anew, and an empty -wal holds nothing:
        // they go once the file is moved.
        struct stat wal {};
        const bool log = ::stat((file + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
        std::string aside;
        if (const int err = setAside(file, file + ".damaged-", log ? std::vector<std::string>{"", "-wal"}
                                                                   : std::vector<std::string>{""},
                                     aside)) {
            cannot = causeOfSetAside(err);
        } else {
            if (!log) ::unlink((file + "-wal").c_str());
            ::unlink(shm.c_str());
            const auto unlocks = static_cast<std::size_t>(
                std::count_if(read.begin(), read.end(), [](const auto& kv) { return kv.second; }));
            replaced = Replaced{found.damage, aside, unlocks};
        }
    }
    if (!cannot.empty()) {
        why = found.why + "; it cannot be set aside: " + cannot;
        keepForThisRun(read);
        return false;
    }
    merge(read);
    for (const auto& kv : values) pending.insert(kv.first);
    return connect(why);
}

// Nothing committed waits in the -wal alone between flushes: a -wal left by a
// game that ended without closing then holds nothing to lay over a file put
// in the store's place. A checkpoint that fails loses nothing (the commit is
// in the -wal) and is tried again after the next flush.
void SqliteStoreService::Store::checkpoint() {
    if (ownWal.known) sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// A store sound and in its place closes the usual way, which moves its -wal
// into the file and removes the -wal and -shm.
SqliteStoreService::Store::~Store() {
    if (!db) return;
    const Where w = where();
    if (w != Where::Same && w != Where::Unknown) {
        disconnect(w);
        return;
    }
    upsert.reset();
    mergeUp.reset();
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db.reset();
}

// Leaves the file that was at the path (w: it is gone, another stands there,
// or another program wrote it). SQLite's own rule for the -wal and -shm
// (checkpoint and delete them when closing with an exclusive lock on the
// database file) rests on every connection having the same database file
// open, which no longer holds: the file now at the path may already be open,
// with the same -wal and -shm, in another game. So closing moves nothing into
// the old file and deletes nothing, and afterwards:
// - gone: no file stands at the path, so whatever holds the -wal and -shm
//   holds them for a file that no longer stands there; left in place they
//   would be paired with the store made anew, and they go;
// - another file, or the file written: the -wal is emptied only when no
//   connection of any process holds it and it is as this connection left it,
//   so that all it holds is ours (this run holds it too and writes it
//   again); another game's commits in it, that game still running or killed
//   before they reached the file, are left for the next open to judge.
void SqliteStoreService::Store::disconnect(Where w) {
    if (!db) return;
    upsert.reset();
    mergeUp.reset();
    db.reset();  // (without a checkpoint since it opened)
    claim.release();
    const std::string wal = file + "-wal", shm = file + "-shm";
    if (w == Where::Gone) {
        if (!idOf(file).known) {
            if (same(idOf(wal), ownWal)) ::unlink(wal.c_str());
            if (same(idOf(shm), ownShm)) ::unlink(shm.c_str());
        }
    } else if (walLeft.id.known && walLeft.size > 0 && markOf(wal) == walLeft) {
        // truncated rather than removed: a game opening the store right now
        // may have opened this very file, and finds it empty
        if (NobodyHolds lock(shm, ownShm); lock && markOf(wal) == walLeft) (void)!::truncate(wal.c_str(), 0);
    }
    ownMain = ownWal = ownShm = {};
    mainLeft = {};
    walLeft = {};
}

SqliteStoreService::Store::Where SqliteStoreService::Store::where() const {
    if (!ownMain.known) return Where::Unknown;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Where::Gone : Where::Unknown;
    }
    if (st.st_dev != ownMain.dev || st.st_ino != ownMain.ino) return Where::Other;
    return unchanged(stateOf(file), mainLeft) ? Where::Same : Where::Changed;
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
    checkpoint();
    if (ownWal.known) walLeft = markOf(file + "-wal");
    mainLeft = stateOf(file);
    return true;
}

void SqliteStoreService::Store::start() {
    std::string why;
    const bool ok = connect(why) && (!replaced || write(why));
    if (replaced) sayReplaced(ok);
    if (ok) return;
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
    const bool ok = connect(why) && write(why);
    const bool saidReplaced = replaced.has_value();
    if (replaced) sayReplaced(ok);
    if (ok) {
        told = Told::Nothing;
        fresh.clear();
        // a file written by another program in place needs no word: all it held is kept
        if (!saidReplaced && w != Where::Changed) {
            notices->say("store: " + shownPath + " was removed while the game ran; written again" +
                         (w == Where::Other ? " (another store took its place; its keys are kept)" : ""));
        }
        return true;
    }
    const std::string what = w == Where::Gone    ? "the store was removed; "
                             : w == Where::Other ? "another file took its place; "
                                                 : "";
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
        claim.release();
        ownMain = ownWal = ownShm = {};
        mainLeft = {};
        walLeft = {};
    }
    // in memory so far: the store may have become usable
    const bool ok = (db || connect(why)) && write(why);
    if (replaced) sayReplaced(ok);
    return ok;
}

bool SqliteStoreService::Store::flush() {
    if (db) {
        if (Where w = where(); w != Where::Same && w != Where::Unknown) return recover(w, false);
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
        if (Where w = where(); w != Where::Same && w != Where::Unknown) {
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

// Where the new store cannot be written, what could not be kept is said next,
// by its keys.
void SqliteStoreService::Store::sayReplaced(bool kept) {
    const Replaced r = *replaced;
    replaced.reset();
    std::string line = "store: " + shownPath + " was damaged (" + oneLine(r.damage) + "); it is set aside as " +
                       oneLine(r.aside);
    if (kept) {
        const std::string n = std::to_string(r.unlocks);
        line += r.unlocks == 0 ? ", and a new store is made in its place (no unlock could be read from it)"
                : r.unlocks == 1 ? ", and the one unlock read from it is kept in a new store"
                                 : ", and the " + n + " unlocks read from it are kept in a new store";
    }
    notices->say(line);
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

std::string SqliteStoreService::fileNameOf(std::string_view name) { return safeFileName(name) + ".sqlite"; }

void SqliteStoreService::guardedBy(const StoreLock& lock) {
    if (lock.state() == StoreLock::State::Unreachable) {
        refused_ = lock.why();
        refusedFolder_ = lock.folder();
    } else {
        claimFiles_ = true;
    }
}

std::string SqliteStoreService::pathOf(std::string_view name) const {
    // Absolute, so that SQLite never reads a directory named "file:..." as a URI.
    fs::path p = fs::path(dir_) / fileNameOf(name);
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).string();
}

std::shared_ptr<eng::StoreHandle> SqliteStoreService::open(std::string_view name) {
    auto it = stores_.find(name);
    if (it == stores_.end()) {
        auto store = std::make_shared<Store>();
        store->file = pathOf(name);
        store->shownPath = oneLine(refused_.empty() ? store->file : refusedFolder_);
        store->refused = refused_;
        store->claims = claimFiles_;
        store->busyMs = busyTimeoutMs_;
        store->notices = notices_;
        store->start();
        it = stores_.emplace(std::string(name), std::move(store)).first;
    }
    return std::make_shared<Handle>(it->second);
}

}  // namespace platform
