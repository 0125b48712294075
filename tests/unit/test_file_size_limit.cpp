// Under a file size limit (ulimit -f, a limits.conf entry, a sandbox) the
// game and the scenario runner live on: a write past it fails and is said,
// where SIGXFSZ would end them without a word. The programs run as real
// processes under the limit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/unit/programs.h"

namespace {

namespace fs = std::filesystem;
using programs::exitWithin;
using programs::program;
using programs::readAll;

// Starts argv with a file size limit of `bytes` (which its own programs
// inherit), its output in `log`; -1 when it cannot be started.
pid_t startLimited(const std::vector<std::string>& argv, const fs::path& log, rlim_t bytes) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const rlimit limit{bytes, bytes};
        if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

class FileSizeLimit : public ::testing::Test {
protected:
    // room for the store's -shm (32 KiB) and a few pages more
    static constexpr rlim_t kLimit = 64 * 1024;

    void SetUp() override {
        ASSERT_FALSE(program("dressup").empty()) << "the programs are not built next to the tests";
        ASSERT_FALSE(tmp_.path.empty());
    }
    programs::TempDir tmp_{"dressup-fsize"};
    const fs::path& dir_ = tmp_.path;
};

// Unlock after unlock until the store reaches the limit: the runner says the
// store is full as it says a full disk, and fails the command that could not
// be carried out, as any store that cannot be written.
TEST_F(FileSizeLimit, TheScenarioRunnerSaysTheStoreIsFull) {
    const fs::path scn = dir_ / "many.scn";
    std::ofstream(scn) << "for i in 1..3000\n  store unlock_" << std::string(200, 'k') << "-$i true\nend\n";
    const pid_t pid = startLimited({program("dressup-scenario"), "--store", (dir_ / "store").string(), scn.string()},
                                   dir_ / "log", kLimit);
    ASSERT_GT(pid, 0);
    const int code = exitWithin(pid, std::chrono::seconds(60));
    const std::string log = readAll(dir_ / "log");
    EXPECT_EQ(code, 2) << log;
    EXPECT_NE(log.find(" cannot be kept for now: the file size limit is reached ("), std::string::npos) << log;
    EXPECT_NE(log.find(": the store could not be written"), std::string::npos) << log;
}

// The game's screenshot past the limit: said, and the game ends as after any
// file it cannot write.
TEST_F(FileSizeLimit, TheGameSaysAFileItCannotWrite) {
    const fs::path shot = dir_ / "shot.png";
    const pid_t pid = startLimited({program("dressup"), "--headless", "--frames", "3", "--screenshot", shot.string(),
                                    "--store-dir", (dir_ / "store").string()},
                                   dir_ / "log", kLimit);
    ASSERT_GT(pid, 0);
    const int code = exitWithin(pid, std::chrono::seconds(60));
    const std::string log = readAll(dir_ / "log");
    EXPECT_EQ(code, 1) << log;
    EXPECT_NE(log.find("dressup: cannot write " + shot.string()), std::string::npos) << log;
}

}  // namespace
