// The desktop unlock store: one SQLite file per store name, read once into memory.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services.h"

namespace platform {

// A file name that stays where it is put: bytes outside [A-Za-z0-9._-], and a
// leading '.', become %XX; the empty name becomes "%". Distinct names give
// distinct results, so two stores never share a file.
std::string safeFileName(std::string_view name);

// DRESSUP_STORE_DIR when set and not empty; else $XDG_DATA_HOME/<appId>, where
// XDG_DATA_HOME defaults to $HOME/.local/share. Only computes the path: the
// service creates the directories when a store opens.
std::string defaultStoreDir(const std::string& appId);

// Stores live at <dir>/<safeFileName(name)>.sqlite. A file that cannot be opened
// or is not a usable store is left untouched, reported once on stderr, and the
// store of that name runs in memory for the life of the service.
//
// Use from one thread. Values set but not flushed are not written at teardown.
class SqliteStoreService : public eng::StoreService {
public:
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // busyTimeoutMs: how long a flush waits for another process's write lock.
    explicit SqliteStoreService(std::string dir, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~SqliteStoreService() override;
    SqliteStoreService(const SqliteStoreService&) = delete;
    SqliteStoreService& operator=(const SqliteStoreService&) = delete;

    std::shared_ptr<eng::StoreHandle> open(std::string_view name) override;

    // The file that holds the store of that name.
    std::string pathOf(std::string_view name) const;

private:
    struct Store;
    class Handle;

    std::string dir_;
    int busyTimeoutMs_;
    // Kept for the life of the service, so a name is loaded (and a bad file
    // reported) once, and pending values survive their handles.
    std::map<std::string, std::shared_ptr<Store>, std::less<>> stores_;
};

}  // namespace platform
