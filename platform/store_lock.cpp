// The lock that keeps a second game off a store in use.
#include "platform/store_lock.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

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

// Whom the name belongs to: connects to it and asks the kernel for the
// listener's credentials. False when nobody listens there (any more).
bool askHolder(const Address& a, ucred& who, bool& known) {
    known = false;
    const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (c < 0) return true;  // held, by whom cannot be known
    bool held = true;
    if (::connect(c, reinterpret_cast<const sockaddr*>(&a.addr), a.len) == 0) {
        socklen_t len = sizeof who;
        known = ::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &who, &len) == 0 && who.pid > 0;
    } else if (errno == ECONNREFUSED) {
        held = false;  // let go between our bind and this connect: try again
    }
    // EAGAIN: its queue is full of earlier askers; held all the same
    ::close(c);
    return held;
}

// Whether a process of user `uid` can be using the store at `folder` at all:
// not when the folder (or, while it does not exist, the nearest folder above
// it) is ours and no one else may write in it. Then a name held by that user
// is somebody else's socket, not a game on this store.
bool othersMayWrite(const std::string& folder) {
    fs::path p = folder;
    while (true) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            return st.st_uid != ::getuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        }
        if (!p.has_relative_path()) return true;
        p = p.parent_path();
    }
}

}  // namespace

std::string StoreLock::canonicalFolder(const std::string& dir) {
    // As the kernel walks a path, symlinks resolved where they stand (a
    // symlink to a folder not made yet too, unlike weakly_canonical) and ".."
    // taken after them; what does not exist yet is kept as written.
    std::error_code ec;
    fs::path rest = fs::absolute(dir, ec);
    if (ec) rest = dir;
    fs::path done = "/";
    for (int links = 0; links < 40;) {
        fs::path next;
        bool resolved = false;
        for (auto it = rest.begin(); it != rest.end(); ++it) {
            const fs::path part = *it;
            if (part == "/" || part == "." || part.empty()) continue;
            if (part == "..") {
                done = done.parent_path();
                continue;
            }
            const fs::path here = done / part;
            if (fs::is_symlink(fs::symlink_status(here, ec))) {
                const fs::path target = fs::read_symlink(here, ec);
                if (!ec) {
                    // the link's target, then what followed it
                    next = target.is_absolute() ? target : done / target;
                    for (++it; it != rest.end(); ++it) next /= *it;
                    done = "/";  // next is absolute: walked again from the top
                    resolved = true;
                    break;
                }
            }
            done = here;
        }
        if (!resolved) break;
        rest = next;
        ++links;
    }
    std::string s = done.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string StoreLock::nameFor(const std::string& canonical) {
    return std::string(1, '\0') + "app.dressup.game/store-lock/" + hex128(canonical);
}

StoreLock StoreLock::take(const std::string& dir, const std::function<int()>& openSocket) {
    StoreLock lock;
    lock.folder_ = canonicalFolder(dir);
    // close-on-exec: a program the game starts (a link opener) must not keep
    // the store locked after the game has ended
    const int fd = openSocket ? openSocket() : ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lock.why_ = "no lock socket: " + errorText(errno);
        return lock;
    }
    const Address a = addressOf(nameFor(lock.folder_));
    // A holder ending at this very moment refuses the connection; the name is
    // then free, and a few tries take it.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.len) == 0) {
            // Listening lets a refused game learn who holds the store. Without
            // it the name is held all the same.
            (void)::listen(fd, SOMAXCONN);
            lock.fd_ = fd;
            lock.state_ = State::Held;
            return lock;
        }
        if (errno != EADDRINUSE) {
            lock.why_ = "the lock cannot be taken: " + errorText(errno);
            ::close(fd);
            return lock;
        }
        ucred who{};
        bool known = false;
        if (!askHolder(a, who, known)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        ::close(fd);
        if (known && who.uid != ::getuid() && who.uid != 0 && !othersMayWrite(lock.folder_)) {
            lock.why_ = "another user's process " + std::to_string(who.pid) + " holds the lock's name";
            return lock;
        }
        lock.state_ = State::InUse;
        lock.holder_ = known ? who.pid : 0;
        lock.otherUser_ = known && who.uid != ::getuid();
        return lock;
    }
    ::close(fd);
    lock.state_ = State::InUse;  // held throughout, by whom cannot be known
    return lock;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

StoreLock::StoreLock(StoreLock&& o) noexcept
    : state_(o.state_),
      fd_(std::exchange(o.fd_, -1)),
      folder_(std::move(o.folder_)),
      holder_(o.holder_),
      otherUser_(o.otherUser_),
      why_(std::move(o.why_)) {
    o.state_ = State::Unavailable;
}

StoreLock& StoreLock::operator=(StoreLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        state_ = std::exchange(o.state_, State::Unavailable);
        fd_ = std::exchange(o.fd_, -1);
        folder_ = std::move(o.folder_);
        holder_ = o.holder_;
        otherUser_ = o.otherUser_;
        why_ = std::move(o.why_);
    }
    return *this;
}

std::string StoreLock::message(bool lines) const {
    switch (state_) {
    case State::Held:
        return {};
    case State::InUse: {
        std::string who = otherUser_ ? "another user's game" : "another game";
        if (holder_ > 0) who += " (process " + std::to_string(holder_) + ")";
        if (lines) {
            return "The unlock store " + oneLine(folder_) + " is in use by " + who +
                   ".\n\nOnly one game at a time can use a store, so this one does not start.\nClose the other game first.";
        }
        return "the unlock store " + oneLine(folder_) + " is in use by " + who +
               ": only one game at a time can use a store, so this one does not start; close the other game first";
    }
    case State::Unavailable:
        return "store: a second game on " + oneLine(folder_) + " would not be kept out (" + why_ + ")";
    }
    return {};
}

}  // namespace platform
