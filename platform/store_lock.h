// One game per store. SQLite cannot have a store's file swapped under two open
// games (a restored backup renamed into place would be laid over with the
// other game's log), so a game takes this lock on its store's folder before it
// opens, makes or reads anything there, and holds it for its whole run.
//
// The lock is an abstract socket name (Linux), named by the folder's canonical
// path: the kernel lets it go the moment the process ends, kill -9 included,
// so a stale lock never blocks a start and there is nothing to clean up. It
// lives in no file, so it holds while the store's folder is removed and made
// again, and the canonical path makes a symlink, "..", or a relative path to
// the same folder take the same lock. The socket listens but is never
// accepted on: a game refused connects to it only to learn the holder's
// process id.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace platform {

// The exit status of a game or scenario run refused because its store is in use.
inline constexpr int kStoreInUseStatus = 4;

class StoreLock {
public:
    enum class State {
        Held,         // this process holds the store
        InUse,        // another game holds it: this one must not open the store
        Unavailable,  // no lock could be taken for another reason: the game may run, unguarded
    };

    // Takes the lock of the store folder `dir` (which need not exist: nothing
    // is made). `openSocket` stands in for socket(2) in tests.
    static StoreLock take(const std::string& dir, const std::function<int()>& openSocket = {});

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& o) noexcept;
    StoreLock& operator=(StoreLock&& o) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // The folder as the lock names it: absolute, symlinks and dots resolved
    // as far as it exists. The store should be opened there, so that a
    // symlink pointed elsewhere during the run does not move it.
    const std::string& folder() const { return folder_; }
    // InUse: the other game's process id (0 when it cannot be known), and
    // whether that process is another user's.
    pid_t holder() const { return holder_; }
    bool holderIsOtherUser() const { return otherUser_; }

    // What to tell the player: InUse, why this game will not start;
    // Unavailable, that a second game would not be kept out; Held, nothing.
    // One line, or (`lines`) sentences on lines of their own, for a box.
    std::string message(bool lines = false) const;

    // The name the lock takes for a canonical folder (tests look at it).
    static std::string nameFor(const std::string& canonicalFolder);
    // The canonical form of a folder path, as take() computes it.
    static std::string canonicalFolder(const std::string& dir);

private:
    State state_ = State::Unavailable;
    int fd_ = -1;
    std::string folder_;
    pid_t holder_ = 0;
    bool otherUser_ = false;
    std::string why_;  // Unavailable: the reason
};

}  // namespace platform
