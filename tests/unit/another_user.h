// Test helpers: another local user (nobody, 65534) against the player's
// store, and the modes the store's files are found with. Playing another
// user needs root; the tests that do skip themselves elsewhere.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>

namespace another_user {

inline constexpr uid_t kNobody = 65534;

// In a forked child: this process becomes nobody, for good.
inline bool become() { return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0; }

// A process of nobody's that holds something (a socket, a lock) until it
// goes. `hold` runs in the child as nobody and returns 0 once it holds,
// else the child's exit status; the child then waits to be killed.
class Holder {
public:
    explicit Holder(const std::function<int()>& hold) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            if (!become()) _exit(1);
            if (const int failed = hold()) _exit(failed);
            (void)!write(ready[1], "r", 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char c = 0;
        ok_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
        close(ready[0]);
    }
    ~Holder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool ok() const { return ok_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool ok_ = false;
};

// What nobody meets opening `path` to read it: 0 when it opens, else the errno.
inline int opens(const std::filesystem::path& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!become()) _exit(255);
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        _exit(fd >= 0 ? 0 : errno);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The permission bits of what stands at `p`, in octal ("none" when nothing does).
inline std::string modeOf(const std::filesystem::path& p) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) return "none";
    char out[8];
    std::snprintf(out, sizeof out, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return out;
}

// The umask most desktops start with, while it lives: the modes found are
// then the store's own choice.
struct UsualUmask {
    mode_t was = umask(022);
    ~UsualUmask() { umask(was); }
    UsualUmask() = default;
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;
};

}  // namespace another_user
