// The desktop unlock store: one SQLite file per store name, read once into memory.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"
#include "platform/store_lock.h"

namespace platform {

// Stores live at <dir>/<safeFileName(name)>.sqlite (platform/xdg_dirs.h), in
// WAL mode. The folders the service makes for them (<dir> and any missing
// above it) are made 0700 and a file it makes 0600, its -wal and -shm taking
// the file's mode: no other user can open them, nor so hold a lock in the
// -shm that keeps the game's writes out. Folders and files found there keep
// their modes. Nothing is written to a file before it passes SQLite's integrity
// check as a database whose kv table takes our statements, and no connection
// that has not passed it moves its -wal into the file or deletes it as it
// closes.
//
// Each flush is one transaction, moved into the file right after (a
// checkpoint that fails is tried again after the next flush): between
// flushes nothing committed waits in the -wal alone. A -wal with commits that
// no connection holds (its game ended without closing) is laid over the file
// only when it belongs to it: where the file read alone is sound and the log
// makes it fail its check or lose keys, the file was put in place of the one
// the log was written for, and the log is set aside as
// <file>-wal.stale-<UTC time>, said once.
//
// A file that fails its check (damaged, or not a database) is never written:
// what can still be read of it, with its -wal and without, goes into a new
// store made in its place, holding this run's keys too; the file and its
// -wal are set aside as <file>.damaged-<UTC time> (and -wal), as they were,
// and that is said once. A name set aside never replaces a file. Where they
// cannot be moved (a read-only folder), or another program has them open,
// the file is left as it is, and what could be read counts for this run.
//
// A file that cannot be opened, is not a store of ours, or can only be read
// is left untouched and reported once (a folder whose path, as the kernel
// resolves it, is longer than SQLite takes for a store's is said to be, with
// the limit, and nothing is made in it); the store of that name then runs in
// memory (with what a read-only file holds) and tries the file again at
// every flush and as the game closes, writing all it holds once the file can
// be used.
//
// A flush that cannot write keeps its keys pending for the next flush and is
// reported, naming the keys set since the last flush, the reason and the file;
// a flush with no such keys is reported only when the reason changes. The
// first flush that works again says so. When the service is
// destroyed (the game closing) a store whose last flush failed is flushed once
// more. Values set but never flushed are not written at teardown. A store
// sound and in its place then closes the usual way, leaving no -wal or -shm.
//
// Before each flush and at teardown the file at the path is checked to be the
// one open, as it was left: when it was removed (or its folder) or another
// file took its place, the store is opened there again and everything this
// run holds is written into it, keeping the keys of a file found there, and
// that is said. A file written over in place (a copy onto it) is opened
// again the same way, without a word, as SQLite's cache of it is stale.
//
// One game uses a folder's stores at a time: the game takes the folder's
// StoreLock (platform/store_lock.h) before it makes this service, and hands
// it to guardedBy(). SQLite cannot have a file swapped under two open games,
// nor one file opened through two folders. What else may hold the
// files (a tool reading the store, a service of a test) is still treated
// with care: a -wal and -shm beside a file that took the place of ours are
// emptied only when no connection anywhere holds them, never deleted, and
// nothing another program has open is set aside.
//
// Reports go to stderr as they happen and wait in takeNotices() for whoever
// shows them to the player.
//
// Use from one thread.
class SqliteStoreService : public eng::StoreService {
public:
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // busyTimeoutMs: how long a flush waits for another process's write lock.
    explicit SqliteStoreService(std::string dir, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~SqliteStoreService() override;
    SqliteStoreService(const SqliteStoreService&) = delete;
    SqliteStoreService& operator=(const SqliteStoreService&) = delete;

    std::shared_ptr<eng::StoreHandle> open(std::string_view name) override;

    // The file that holds the store of that name, and its name in the folder.
    std::string pathOf(std::string_view name) const;
    static std::string fileNameOf(std::string_view name);

    // The game's lock on the folder, before the first open(): each file is
    // claimed for this game while it is open (StoreFileClaim), and a store
    // whose claim another game holds is not used, as any store that cannot be;
    // a folder the lock found Unreachable is never touched, every store
    // running in memory with the lock's reason, named by the folder as given.
    void guardedBy(const StoreLock& lock);

    // The reports not taken yet, oldest first (the last kKeptNotices), one line each.
    static constexpr std::size_t kKeptNotices = 8;
    std::vector<std::string> takeNotices();

private:
    struct Store;
    struct Notices;
    class Handle;

    std::string dir_;
    int busyTimeoutMs_;
    bool claimFiles_ = false;
    std::string refused_, refusedFolder_;
    std::shared_ptr<Notices> notices_;
    // Kept for the life of the service, so a name is loaded (and a bad file
    // reported) once, and pending values survive their handles.
    std::map<std::string, std::shared_ptr<Store>, std::less<>> stores_;
};

}  // namespace platform
