// Finding the desktop's pictures and data folders.
#include "platform/xdg_dirs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

// ---- the environment's folders ----------------------------------------------------

namespace {

// Each variable and value said once in a run, however often it is looked up.
void sayIgnored(const char* name, const char* value, const std::string& instead) {
    static std::mutex lock;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> hold(lock);
    if (!said.insert(std::string(name) + "=" + value).second) return;
    std::cerr << "folders: " << name << "=" << value << " is not an absolute path: it is ignored, and " << instead
              << "\n";
}

// A folder from the environment counts only when absolute: the base-directory
// rules call a relative one invalid, and it would follow whatever folder the
// game was started from. A relative one is said, and ignored.
const char* absoluteFrom(const EnvLookup& env, const char* name, const char* instead) {
    const char* v = readEnv(env, name);
    if (!v || !*v) return nullptr;
    if (v[0] == '/') return v;
    sayIgnored(name, v, instead);
    return nullptr;
}

std::string passwdHome() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

// $HOME when absolute, else the home the user database gives.
std::string homeDir(const EnvLookup& env) {
    const char* v = readEnv(env, "HOME");
    if (!v || !*v) return passwdHome();
    if (v[0] == '/') return v;
    const std::string home = passwdHome();
    sayIgnored("HOME", v, home.empty() ? "there is no home folder" : home + " (the user's home) is used");
    return home;
}

}  // namespace

// ---- pictures ----------------------------------------------------------------------

namespace {

std::string_view trimSlashes(std::string_view p) {
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    return p;
}

// One line of user-dirs.dirs: the folder it gives XDG_PICTURES_DIR, or nothing.
std::optional<std::string> picturesLine(std::string_view line, std::string_view home) {
    auto skipBlanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    auto take = [&](std::string_view word) {
        if (line.substr(0, word.size()) != word) return false;
        line.remove_prefix(word.size());
        return true;
    };
    skipBlanks();
    if (!take("XDG_PICTURES_DIR")) return std::nullopt;
    skipBlanks();
    if (!take("=")) return std::nullopt;
    skipBlanks();
    if (!take("\"")) return std::nullopt;
    std::string out;
    if (take("$HOME")) {
        if (home.empty() || (!line.empty() && line.front() != '/' && line.front() != '"')) return std::nullopt;
        out = trimSlashes(home);
    } else if (line.empty() || line.front() != '/') {
        return std::nullopt;  // neither absolute nor under the home folder: not a value the format allows
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') return out;
        if (c == '\\' && i + 1 < line.size()) c = line[++i];
        out += c;
    }
    return std::nullopt;  // no closing quote
}

// What stands at a path that is not a regular file, for a message.
const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISDIR(mode)) return "a directory";
    return "not a regular file";
}

// The text of a settings file of a few lines; empty when there is none or it
// cannot be read. Opened without blocking and read only when it is a regular
// file: a FIFO would wait for a writer for ever, a device may never end. What
// is not a regular file is left unread, and `notFile` says what it is.
std::string readSmallFile(const std::string& path, const char*& notFile) {
    notFile = nullptr;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // a socket cannot be opened at all; a missing file is no news
        struct stat st {};
        if (errno != ENOENT && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) notFile = kindOf(st.st_mode);
        return {};
    }
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        if (stated) notFile = kindOf(st.st_mode);
        ::close(fd);
        return {};
    }
    std::string text;
    char buf[4096];
    // a settings file of a few lines; more than this is not one
    while (text.size() < (std::size_t{64} << 10)) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace

std::string picturesDirFrom(std::string_view text, std::string_view home) {
    std::string found;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (auto dir = picturesLine(line, home)) found = std::move(*dir);
    }
    if (!found.empty() && !home.empty() && trimSlashes(found) == trimSlashes(home)) return {};
    return found;
}

std::string picturesDir(const EnvLookup& env) {
    if (const char* pics = absoluteFrom(env, "XDG_PICTURES_DIR", "the pictures folder is looked for elsewhere")) return pics;
    const std::string h = homeDir(env);
    const char* config = absoluteFrom(env, "XDG_CONFIG_HOME", "~/.config is read");
    std::string dirs;
    if (config) {
        dirs = std::string(config) + "/user-dirs.dirs";
    } else if (!h.empty()) {
        dirs = std::string(trimSlashes(h)) + "/.config/user-dirs.dirs";
    }
    const char* notFile = nullptr;
    if (!dirs.empty()) {
        std::string named = picturesDirFrom(readSmallFile(dirs, notFile), h);
        if (!named.empty()) return named;
    }
    std::string folder = "Pictures";
    if (!h.empty()) {
        folder = h;
        if (folder.back() != '/') folder += '/';
        folder += "Pictures";
    }
    if (notFile) {
        std::cerr << "share: " << dirs << " is " << notFile << ", not a settings file: it is not read, and shared pictures go to "
                  << folder << "\n";
    }
    return folder;
}

// ---- data --------------------------------------------------------------------------

std::string safeFileName(std::string_view name) {
    if (name.empty()) return "%";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || (c == '.' && i > 0);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string defaultStoreDir(const std::string& appId) {
    if (const char* d = std::getenv("DRESSUP_STORE_DIR"); d && *d) return d;
    fs::path base;
    if (const char* x = absoluteFrom({}, "XDG_DATA_HOME", "~/.local/share is used")) {
        base = x;
    } else {
        // no home at all: the folder the game runs in is all there is
        const std::string home = homeDir({});
        base = fs::path(home.empty() ? "." : home) / ".local" / "share";
    }
    return (base / safeFileName(appId)).string();
}

namespace {

// `path` without its last part, as the kernel walks it ("a/b/.." -> "a/b");
// empty when nothing is above it.
std::string above(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return path == "." ? "" : ".";
    if (slash == 0) return path == "/" ? "" : "/";
    return path.substr(0, slash);
}

}  // namespace

std::error_code makeDataFolder(const std::string& dir) {
    auto error = [](int err) { return std::error_code(err, std::generic_category()); };
    if (dir.empty()) return error(ENOENT);
    // up to the nearest folder there, then down again making each: the kernel
    // walks every part, symlinks and ".." included, as it will for the store
    std::vector<std::string> missing;
    for (std::string at = dir;;) {
        struct stat st {};
        if (::stat(at.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return error(ENOTDIR);
            break;
        }
        if (errno != ENOENT) return error(errno);
        if (::lstat(at.c_str(), &st) == 0) return error(EEXIST);  // a dangling symlink
        std::string up = above(at);
        if (up.empty()) return error(ENOENT);
        missing.push_back(std::move(at));
        at = std::move(up);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) == 0) continue;
        const int err = errno;
        // made meanwhile (a second game starting at once): a folder will do
        struct stat st {};
        if (err != EEXIST || ::stat(it->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return error(err);
    }
    return {};
}

}  // namespace platform
