// The user's folders as the desktop names them: the pictures folder, where
// shared pictures go, and the data folder, where the unlock store lives.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "platform/env_lookup.h"

namespace platform {

// The desktop's pictures folder: $XDG_PICTURES_DIR when set to an absolute
// path, else the one the user's user-dirs.dirs names (in $XDG_CONFIG_HOME,
// or ~/.config), else $HOME/Pictures. A user-dirs.dirs that is not a regular
// file (a FIFO, a socket, a device, a directory) is not read: standard error
// says what it is and which folder is used.
std::string picturesDir(const EnvLookup& env = {});

// The pictures folder named in the text of a user-dirs.dirs file, as
// xdg-user-dir reads it: XDG_PICTURES_DIR="$HOME/..." or "/...", the last
// such line counting. Empty when it names none, or only the home folder
// itself (which the file's format takes for "no such folder").
std::string picturesDirFrom(std::string_view userDirs, std::string_view home);

// DRESSUP_STORE_DIR when set and not empty; else $XDG_DATA_HOME/<appId>, where
// XDG_DATA_HOME defaults to $HOME/.local/share. Only computes the path: the
// store creates the directories when it opens.
std::string defaultStoreDir(const std::string& appId);

// Makes the folder `dir` and each missing folder above it 0700, as the
// desktop's rules ask of a data folder made where none is; folders already
// there keep their modes. The error of what kept a folder from being made
// (ENOTDIR where a file is in the way, EEXIST where a dangling symlink is),
// none once the folder is there.
std::error_code makeDataFolder(const std::string& dir);

// A file name that stays where it is put: bytes outside [A-Za-z0-9._-], and a
// leading '.', become %XX; the empty name becomes "%". Distinct names give
// distinct results, so two names never share a file (the application's
// folder under the data folder, each store's file in it).
std::string safeFileName(std::string_view name);

}  // namespace platform
