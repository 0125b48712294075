// One game per store. SQLite cannot have a store's file swapped under two open
// games (a restored backup renamed into place would be laid over with the
// other game's log), nor one file opened by two games through two folders
// (each keeps its log beside the name it opened, and one game's commits are
// lost), so a game takes this lock before it opens, makes or reads anything of
// its store, and holds it for its whole run.
//
// The lock follows what the kernel knows the folder and its files to be, not
// how a path spells them, and the kernel lets all of it go the moment the
// process ends, kill -9 included, so a stale lock never blocks a start:
// - The folder: a write lock (an open file description lock) on the lock file
//   kLockFileName in the folder, made 0600. Locks follow the file, so every
//   path, bind mount, rename, symlink or network namespace that leads to the
//   folder meets the same lock, and only the player (and root) can open the
//   file for writing, so nobody else can hold it. A lock file that is not the
//   player's or that others may write, or a read lock on it (no game takes
//   one), is in the way: the game runs, and says that a second game would
//   not be kept out.
// - Each store file the game has open: claimed with a write lock on one byte
//   SQLite never locks (StoreFileClaim), so that a store file hard-linked into
//   a second folder is refused there. A file others may read (one the
//   player opened to them) may carry their read lock there, which is no
//   game's, nor is a lock on a file others may write: the game runs with
//   the file unclaimed, and says so.
// - An abstract socket name, named by the folder's resolved path and the
//   mount namespace and root it is resolved in: it lives in no file, so it
//   still holds while the folder is removed and made again. Any
//   process may bind any name, so a name held counts as a game only when the
//   kernel says its listener is the player's own process or root's; any other
//   holder is in the way, and the lock file decides alone. The socket listens
//   but is never accepted on: a game refused connects to it only to learn
//   the holder's credentials.
//
// The folder is resolved as the kernel walks it: symlinks where they stand (a
// symlink to a folder not made yet too), ".." after them. A folder the kernel
// cannot resolve (a symlink loop, a relative name from a removed working
// folder, ".." after a part that does not exist) is never walked elsewhere:
// the lock is Unreachable, with the kernel's cause, and nothing is made.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The exit status of a game or scenario run refused because its store is in use.
inline constexpr int kStoreInUseStatus = 4;

// The folder's lock file.
inline constexpr const char* kLockFileName = "dressup-store.lock";

class StoreLock {
public:
    enum class State {
        Held,         // this process holds the store
        InUse,        // another game holds it: this one must not open the store
        Unavailable,  // no lock could be had for another reason: the game may run, unguarded
        Unreachable,  // the kernel cannot resolve the folder: nothing of it may be used
    };

    struct Options {
        // Makes the folder (as the store would) once the lock's name is held,
        // so that the folder's own lock is held from the start.
        bool makeFolder = false;
        // The store files (names in the folder) whose claim another game may hold.
        std::vector<std::string> storeFiles;
        // Stands in for socket(2) in tests.
        std::function<int()> openSocket;
    };

    // Takes the lock of the store folder `dir`. Nothing is made unless the
    // lock's name is this process's (the folder, with makeFolder, and the
    // lock file in it). Called before this process opens the store's files.
    static StoreLock take(const std::string& dir, const Options& options);
    static StoreLock take(const std::string& dir, const std::function<int()>& openSocket = {});

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& o) noexcept;
    StoreLock& operator=(StoreLock&& o) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // The folder as the lock names it: absolute, symlinks and dots resolved
    // as far as it exists (Unreachable: as it was named). The store should be
    // opened there, so that a symlink pointed elsewhere during the run does
    // not move it.
    const std::string& folder() const { return folder_; }
    // InUse: the other game's process id (0 when it cannot be known), and
    // whether that process is another user's (root's).
    pid_t holder() const { return holder_; }
    bool holderIsOtherUser() const { return otherUser_; }
    // InUse: whether it is a store file's claim that is held, by a game that
    // reaches the file from another folder (the file has other names).
    bool fileReachedElsewhere() const { return elsewhere_; }
    // Unavailable and Unreachable: the reason.
    const std::string& why() const { return why_; }

    // What to tell the player: InUse, why this game will not start;
    // Unavailable, that a second game would not be kept out; Held and
    // Unreachable, nothing (the store says what it cannot use). One line, or
    // (`lines`) sentences on lines of their own, for a box.
    std::string message(bool lines = false) const;
    // Held: what stands in the way of the lock's name or is odd about the
    // store and keeps no game out, to be said once on stderr; empty when nothing.
    const std::string& note() const { return note_; }

    // The name the lock takes for a canonical folder in this process's mount
    // namespace and root (tests look at it).
    static std::string nameFor(const std::string& canonicalFolder);
    // The canonical form of a folder path, as take() computes it; empty when
    // the kernel cannot resolve it, with its error in `err`.
    static std::string canonicalFolder(const std::string& dir, int* err = nullptr);

private:
    void release();

    State state_ = State::Unavailable;
    int nameFd_ = -1;
    int fileFd_ = -1;
    std::string folder_;
    pid_t holder_ = 0;
    bool otherUser_ = false;
    bool elsewhere_ = false;
    std::string why_;
    std::string note_;
};

// A game's claim on a store file it has open: an open file description write
// lock on one byte that SQLite's own locks never cover, so it conflicts with
// no lock of SQLite's, in this process or another. Another game claiming the
// same file, by whatever folder it reaches it, finds it held. The claim must
// outlive the connection to the file: closing any descriptor of a file drops
// the POSIX locks the process holds on it, the connection's included, so the
// claim's descriptor is closed only when it goes (or release()).
class StoreFileClaim {
public:
    StoreFileClaim() = default;
    ~StoreFileClaim() { release(); }
    StoreFileClaim(StoreFileClaim&& o) noexcept;
    StoreFileClaim& operator=(StoreFileClaim&& o) noexcept;
    StoreFileClaim(const StoreFileClaim&) = delete;
    StoreFileClaim& operator=(const StoreFileClaim&) = delete;

    // Claims the file at `path`, which must be the file (dev, ino) just
    // opened. False, with the reason in `why`, when another game holds its
    // claim (or the path no longer leads to that file); where the system
    // takes no such lock, or a process that is no game holds the byte, true
    // without a claim.
    bool take(const std::string& path, dev_t dev, ino_t ino, std::string& why);
    void release();
    bool held() const { return held_; }

    // Whether another game holds the claim of the file at `path`.
    static bool heldElsewhere(const std::string& path);

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace platform
