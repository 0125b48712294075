// The lock that keeps a second game off a store in use.
#include "platform/store_lock.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/xdg_dirs.h"

namespace platform {

namespace {

std::string errorText(int err) { return std::error_code(err, std::generic_category()).message(); }

// A folder named in a message stays on one line whatever it is called.
std::string oneLine(std::string s) {
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return s;
}

// Two FNV-1a hashes of the path, from different starts: 128 bits, so two
// folders never share a name by chance.
std::string hex128(const std::string& s) {
    std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
    for (unsigned char c : s) {
        a = (a ^ c) * 0x100000001b3ull;
        b = (b ^ (c + 0x9e)) * 0x100000001b3ull;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint64_t v : {a, b}) {
        for (int shift = 60; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xf];
    }
    return out;
}

// ---- the folder as the kernel resolves it ---------------------------------------------

// The most symlinks the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::string joined(const std::string& base, const std::string& part) {
    return base == "/" ? "/" + part : base + "/" + part;
}

// The parts of a path, empty ones and "." left out.
std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(at, end - at);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        at = end + 1;
    }
    return parts;
}

std::string realPath(const std::string& path, int& err) {
    std::unique_ptr<char, decltype(&std::free)> r(::realpath(path.c_str(), nullptr), &std::free);
    if (!r) {
        err = errno;
        return {};
    }
    return r.get();
}

// Resolves `dir` part by part with realpath(3); the first part that does not
// exist ends what the kernel can say. A dangling symlink there is followed
// (its folder is made at its target); the parts after a missing one are kept
// as written, except "..", which the kernel cannot take out of a folder that
// is not there. Anything else the kernel refuses is the answer.
bool resolve(const std::string& dir, std::string& out, int& err) {
    if (dir.empty()) {
        err = ENOENT;
        return false;
    }
    std::string path = dir;
    if (path.front() != '/') {
        // fails for a working folder that was removed: never taken from "/"
        std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
        if (!cwd) {
            err = errno;
            return false;
        }
        path = joined(cwd.get(), path);
    }
    int links = 0;
    for (int round = 0; round < 2 * kMaxLinks + 8; ++round) {
        const std::vector<std::string> parts = partsOf(path);
        std::string base = "/";
        std::size_t i = 0;
        int failed = 0;
        for (; i < parts.size(); ++i) {
            std::string next = realPath(joined(base, parts[i]), failed);
            if (next.empty()) break;
            base = std::move(next);
        }
        if (i == parts.size()) {
            out = base;
            return true;
        }
        if (failed != ENOENT) {
            err = failed;
            return false;
        }
        const std::string here = joined(base, parts[i]);
        struct stat st {};
        if (::lstat(here.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) continue;  // made meanwhile: walked again
            if (++links > kMaxLinks) {
                err = ELOOP;
                return false;
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t n = ::readlink(here.c_str(), target.data(), target.size());
            if (n < 0) {
                err = errno;
                return false;
            }
            target.resize(static_cast<std::size_t>(n));
            path = target.starts_with('/') ? target : joined(base, target);
            for (std::size_t j = i + 1; j < parts.size(); ++j) path = joined(path, parts[j]);
            continue;
        }
        if (errno != ENOENT) {
            err = errno;
            return false;
        }
        out = here;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            if (parts[j] == "..") {
                err = ENOENT;
                return false;
            }
            out = joined(out, parts[j]);
        }
        // the parts not made yet may make it longer than any path the kernel takes
        if (out.size() >= PATH_MAX) {
            err = ENAMETOOLONG;
            return false;
        }
        return true;
    }
    err = ELOOP;
    return false;
}

// ---- the lock's name --------------------------------------------------------------------

struct Address {
    sockaddr_un addr{};
    socklen_t len = 0;
};

Address addressOf(const std::string& name) {
    Address a;
    a.addr.sun_family = AF_UNIX;
    // an abstract name starts with a NUL and is its bytes exactly, no terminator
    std::memcpy(a.addr.sun_path, name.data(), std::min(name.size(), sizeof a.addr.sun_path));
    a.len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + std::min(name.size(), sizeof a.addr.sun_path));
    return a;
}

struct Name {
    enum Is { Ours, Game, InTheWay, None } is = None;
    int fd = -1;
    pid_t pid = 0;
    bool otherUser = false;  // Game: root's
    std::string why;         // InTheWay, None: what the name is or why none could be had
};

// Whom the name belongs to: connects to it and asks the kernel for the
// listener's credentials.
enum class Asked { Game, Other, NotListening, Full, Unknown };
Asked askHolder(const Address& a, ucred& who) {
    const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (c < 0) return Asked::Unknown;
    Asked out = Asked::Unknown;
    if (::connect(c, reinterpret_cast<const sockaddr*>(&a.addr), a.len) == 0) {
        socklen_t len = sizeof who;
        if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &who, &len) == 0 && who.pid > 0) {
            out = who.uid == ::geteuid() || who.uid == 0 ? Asked::Game : Asked::Other;
        }
    } else if (errno == ECONNREFUSED) {
        out = Asked::NotListening;  // bound without listening, or let go since
    } else if (errno == EAGAIN) {
        out = Asked::Full;  // its queue is full
    }
    ::close(c);
    return out;
}

Name takeName(const std::string& folder, const std::function<int()>& openSocket) {
    Name n;
    // close-on-exec: a program the game starts (a link opener) must not keep
    // the store locked after the game has ended
    const int fd = openSocket ? openSocket() : ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        n.why = "no lock socket: " + errorText(errno);
        return n;
    }
    const Address a = addressOf(StoreLock::nameFor(folder));
    // A holder ending at this very moment, or not listening yet, refuses the
    // connection; a few tries take the name once it is free.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.len) == 0) {
            // Listening lets a refused game learn who holds the store.
            (void)::listen(fd, SOMAXCONN);
            n.is = Name::Ours;
            n.fd = fd;
            return n;
        }
        if (errno != EADDRINUSE) {
            n.why = "the lock's name cannot be taken: " + errorText(errno);
            ::close(fd);
            return n;
        }
        ucred who{};
        const Asked asked = askHolder(a, who);
        if (asked == Asked::NotListening && attempt + 1 < 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        ::close(fd);
        n.is = asked == Asked::Game ? Name::Game : Name::InTheWay;
        switch (asked) {
        case Asked::Game:
            n.pid = who.pid;
            n.otherUser = who.uid != ::geteuid();
            break;
        case Asked::Other:
            n.why = "is taken by another user's process " + std::to_string(who.pid);
            break;
        case Asked::NotListening:
            n.why = "is bound by a process that does not listen";
            break;
        case Asked::Full:
            n.why = "is taken by a process that answers nobody (its queue is full)";
            break;
        case Asked::Unknown:
            n.why = "is taken by a process that cannot be known";
            break;
        }
        return n;
    }
    ::close(fd);
    n.is = Name::InTheWay;
    n.why = "is bound by a process that does not listen";
    return n;
}

// ---- the folder's lock file -------------------------------------------------------------

struct FileLock {
    enum Is { Ours, Game, InTheWay, None } is = None;
    int fd = -1;
    pid_t pid = 0;    // Game: as the holder wrote it
    std::string why;  // InTheWay
};

// The process id a holder wrote into its lock file; 0 when there is none.
pid_t pidIn(int fd) {
    char buf[24] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long v = std::strtol(buf, &end, 10);
    return end != buf && v > 0 && v <= INT_MAX ? static_cast<pid_t>(v) : 0;
}

// The kind of lock that keeps a lock of `type` on the bytes of fd from
// being taken (F_RDLCK, F_WRLCK): F_UNLCK when none does.
short lockOn(int fd, short type, off_t start, off_t len) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = start;
    l.l_len = len;
    return ::fcntl(fd, F_OFD_GETLK, &l) == 0 ? l.l_type : static_cast<short>(-1);
}

bool othersMayWrite(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// Whoever may write a file may lock it for writing, and a lock names no
// owner: a write lock is a game's only on a file of this user's that nobody
// else may write.
bool aGamesLock(int fd, const struct stat& st, off_t start, off_t len) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !othersMayWrite(st) && lockOn(fd, F_WRLCK, start, len) == F_WRLCK;
}

// The folder's lock: the lock file opened (made where missing) and locked
// for writing. None where there is nothing to lock and nothing to guard: no
// folder, or one this process may not write in.
FileLock lockFolder(const std::string& folder) {
    FileLock f;
    const std::string path = joined(folder, kLockFileName);
    const std::string named = "the lock file " + oneLine(path);
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_CREAT, 0600);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        const bool there = ::lstat(path.c_str(), &st) == 0;
        if (err == ENOENT || err == ENOTDIR || err == EROFS || ((err == EACCES || err == EPERM) && !there)) return f;
        f.is = FileLock::InTheWay;
        f.why = there && S_ISLNK(st.st_mode) ? named + " is a symbolic link"
                : there && st.st_uid != ::geteuid() ? named + " is another user's"
                                                    : named + " cannot be opened: " + errorText(err);
        return f;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 || othersMayWrite(st)) {
        f.is = FileLock::InTheWay;
        f.why = !S_ISREG(st.st_mode)        ? named + " is not a file"
                : st.st_uid != ::geteuid() ? named + " is another user's"
                : st.st_nlink != 1         ? named + " has other names (hard links)"
                                           : named + " may be written by other users";
        ::close(fd);
        return f;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &l) == 0) {
            // who holds it, for a game refused to name
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
            f.is = FileLock::Ours;
            f.fd = fd;
            return f;
        }
        if (errno != EAGAIN && errno != EACCES) {
            f.is = FileLock::InTheWay;
            f.why = named + " cannot be locked: " + errorText(errno);
            ::close(fd);
            return f;
        }
        const short held = lockOn(fd, F_WRLCK, 0, 0);
        if (held == F_WRLCK) {
            f.is = FileLock::Game;
            f.pid = pidIn(fd);
            ::close(fd);
            return f;
        }
        if (held != F_UNLCK) {
            // our games only ever take write locks
            f.is = FileLock::InTheWay;
            f.why = named + " is held by a process that is no game (a read lock)";
            ::close(fd);
            return f;
        }
        // let go between the two calls: try again
    }
    f.is = FileLock::InTheWay;
    f.why = named + " is taken and let go again and again";
    ::close(fd);
    return f;
}

// Whether a game holds the folder's lock file now, without making it.
bool folderHeld(const std::string& folder, pid_t& pid) {
    const std::string path = joined(folder, kLockFileName);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    const bool held = ::fstat(fd, &st) == 0 && aGamesLock(fd, st, 0, 0);
    if (held) pid = pidIn(fd);
    ::close(fd);
    return held;
}

// The byte a store file's claim locks: past SQLite's lock bytes
// (0x40000000 to 0x400001ff), which it locks with POSIX locks that an open
// file description lock would conflict with, even in this process.
constexpr off_t kClaimByte = 0x40000300;

// What holds the claim of the store file at `path` that is no game, to be
// said; empty when nothing does (or a game does).
std::string claimInTheWay(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {};
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !aGamesLock(fd, st, kClaimByte, 1)) {
        const short held = lockOn(fd, F_WRLCK, kClaimByte, 1);
        if (held == F_RDLCK) {
            why = "is held by a process that is no game (a read lock)";
        } else if (held == F_WRLCK) {
            why = st.st_uid != ::geteuid() ? "is another user's, and is held by a process that may be no game"
                                           : "may be written by other users, and is held by a process that may be no game";
        }
    }
    ::close(fd);
    return why;
}

}  // namespace

// ---- the lock ---------------------------------------------------------------------------

std::string StoreLock::canonicalFolder(const std::string& dir, int* err) {
    std::string out;
    int e = 0;
    if (!resolve(dir, out, e)) {
        if (err) *err = e;
        return {};
    }
    return out;
}

std::string StoreLock::nameFor(const std::string& canonical) {
    // A path names one folder only within a mount namespace and a root: a
    // sandbox may have another folder at the same path, and its game must
    // not find this one's name. Names are seen across both, so the name
    // carries them; a game that reaches this folder from another namespace
    // or root meets its lock file instead.
    std::string where;
    struct stat st {};
    const auto add = [&where](const struct stat& s) {
        where += std::to_string(s.st_dev);
        where += ':';
        where += std::to_string(s.st_ino);
    };
    if (::stat("/proc/self/ns/mnt", &st) == 0) add(st);
    where += '/';
    if (::stat("/", &st) == 0) add(st);
    return std::string(1, '\0') + "app.dressup.game/store-lock/" + hex128(where + "\n" + canonical);
}

StoreLock StoreLock::take(const std::string& dir, const std::function<int()>& openSocket) {
    Options o;
    o.openSocket = openSocket;
    return take(dir, o);
}

StoreLock StoreLock::take(const std::string& dir, const Options& options) {
    StoreLock lock;
    int err = 0;
    if (!resolve(dir, lock.folder_, err)) {
        lock.state_ = State::Unreachable;
        lock.folder_ = dir;
        lock.why_ = errorText(err);
        return lock;
    }
    // The name first: a game that holds it keeps this one out before
    // anything of the folder is opened or made.
    Name name = takeName(lock.folder_, options.openSocket);
    if (name.is == Name::Game) {
        lock.state_ = State::InUse;
        lock.holder_ = name.pid;
        lock.otherUser_ = name.otherUser;
        return lock;
    }
    lock.nameFd_ = name.fd;
    // A store file claimed by a game that the folder's lock does not name
    // is reached from another folder where the file has other names, and
    // otherwise holds a lock file removed or replaced since; nothing is made
    // here for it.
    for (const std::string& file : options.storeFiles) {
        const std::string path = joined(lock.folder_, file);
        if (!StoreFileClaim::heldElsewhere(path)) continue;
        lock.release();
        lock.state_ = State::InUse;
        struct stat st {};
        lock.elsewhere_ = !folderHeld(lock.folder_, lock.holder_) && ::stat(path.c_str(), &st) == 0 && st.st_nlink > 1;
        return lock;
    }
    if (options.makeFolder) {
        (void)makeDataFolder(lock.folder_);  // where it cannot be, the store says why
    }
    FileLock file = lockFolder(lock.folder_);
    if (file.is == FileLock::Game) {
        lock.release();
        lock.state_ = State::InUse;
        lock.holder_ = file.pid;
        return lock;
    }
    lock.fileFd_ = file.fd;
    if (file.is == FileLock::InTheWay) {
        lock.state_ = State::Unavailable;
        lock.why_ = file.why;
    } else if (file.is == FileLock::None && name.is != Name::Ours) {
        lock.state_ = State::Unavailable;
        lock.why_ = name.is == Name::None ? name.why : "the lock's name " + name.why;
    } else {
        lock.state_ = State::Held;
        if (name.is != Name::Ours) {
            const std::string why = name.is == Name::InTheWay ? name.why : "cannot be had (" + name.why + ")";
            lock.note_ = "store: the lock's name for " + oneLine(lock.folder_) + " " + why +
                         ", which does not stop this game: the folder's lock file keeps a second game out";
        }
    }
    for (const std::string& f : options.storeFiles) {
        struct stat st {};
        const std::string path = joined(lock.folder_, f);
        if (lock.state_ != State::Held) continue;
        // its claim will not be had, and the game runs unclaimed
        if (const std::string why = claimInTheWay(path); !why.empty()) {
            if (!lock.note_.empty()) lock.note_ += "\n";
            lock.note_ += "store: " + oneLine(path) + " " + why +
                          ", which does not stop this game: a game on another name of the file would not be kept out";
            continue;
        }
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) continue;
        if (!lock.note_.empty()) lock.note_ += "\n";
        lock.note_ += "store: " + oneLine(path) + " has " + std::to_string(st.st_nlink) +
                      " names (hard links): a game started on another of them is kept out while this one runs";
    }
    return lock;
}

void StoreLock::release() {
    if (nameFd_ >= 0) ::close(nameFd_);
    if (fileFd_ >= 0) ::close(fileFd_);
    nameFd_ = fileFd_ = -1;
}

StoreLock::~StoreLock() { release(); }

StoreLock::StoreLock(StoreLock&& o) noexcept
    : state_(std::exchange(o.state_, State::Unavailable)),
      nameFd_(std::exchange(o.nameFd_, -1)),
      fileFd_(std::exchange(o.fileFd_, -1)),
      folder_(std::move(o.folder_)),
      holder_(o.holder_),
      otherUser_(o.otherUser_),
      elsewhere_(o.elsewhere_),
      why_(std::move(o.why_)),
      note_(std::move(o.note_)) {}

StoreLock& StoreLock::operator=(StoreLock&& o) noexcept {
    if (this != &o) {
        release();
        state_ = std::exchange(o.state_, State::Unavailable);
        nameFd_ = std::exchange(o.nameFd_, -1);
        fileFd_ = std::exchange(o.fileFd_, -1);
        folder_ = std::move(o.folder_);
        holder_ = o.holder_;
        otherUser_ = o.otherUser_;
        elsewhere_ = o.elsewhere_;
        why_ = std::move(o.why_);
        note_ = std::move(o.note_);
    }
    return *this;
}

std::string StoreLock::message(bool lines) const {
    switch (state_) {
    case State::Held:
    case State::Unreachable:
        return {};
    case State::InUse: {
        std::string who = otherUser_ ? "another user's game" : "another game";
        if (holder_ > 0) who += " (process " + std::to_string(holder_) + ")";
        const std::string store = oneLine(folder_);
        if (lines) {
            return "The unlock store " + store + " is in use by " + who + "." +
                   (elsewhere_ ? "\nIts file is also reached from another folder." : "") +
                   "\n\nOnly one game at a time can use a store, so this one does not start.\nClose the other game first.";
        }
        return "the unlock store " + store + " is in use by " + who +
               (elsewhere_ ? " (its file is also reached from another folder)" : "") +
               ": only one game at a time can use a store, so this one does not start; close the other game first";
    }
    case State::Unavailable:
        return "store: a second game on " + oneLine(folder_) + " would not be kept out (" + why_ + ")";
    }
    return {};
}

// ---- a store file's claim ---------------------------------------------------------------

StoreFileClaim::StoreFileClaim(StoreFileClaim&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), held_(std::exchange(o.held_, false)) {}

StoreFileClaim& StoreFileClaim::operator=(StoreFileClaim&& o) noexcept {
    if (this != &o) {
        release();
        fd_ = std::exchange(o.fd_, -1);
        held_ = std::exchange(o.held_, false);
    }
    return *this;
}

void StoreFileClaim::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = false;
}

bool StoreFileClaim::take(const std::string& path, dev_t dev, ino_t ino, std::string& why) {
    release();
    // the file as SQLite opened it, symlinks followed
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        why = "the file cannot be claimed for this game: " + errorText(errno);
        return false;
    }
    // kept open whatever comes, until the claim goes: see the class
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_dev != dev || st.st_ino != ino) {
        why = "another file took its place as it was opened";
        return false;
    }
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = kClaimByte;
    l.l_len = 1;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::fcntl(fd_, F_OFD_SETLK, &l) == 0) {
            held_ = true;
            return true;
        }
        if (errno != EAGAIN && errno != EACCES) return true;  // no such locks here: as unguarded as before
        if (aGamesLock(fd_, st, kClaimByte, 1)) {
            why = "another game uses the same file, reached from another folder";
            return false;
        }
        // a lock no game takes (another user may read the file): unclaimed,
        // as where there are no such locks
        if (lockOn(fd_, F_WRLCK, kClaimByte, 1) != F_UNLCK) return true;
        // let go between the two calls: try again
    }
    return true;
}

bool StoreFileClaim::heldElsewhere(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    const bool held = ::fstat(fd, &st) == 0 && aGamesLock(fd, st, kClaimByte, 1);
    ::close(fd);
    return held;
}

}  // namespace platform
