// A stop signal (SIGTERM, SIGINT, SIGHUP) ends a headless game and a scenario
// run promptly and in order: the status is 128 + the signal, the unlock store
// is left whole with what the run stored, and the runner's temporary folder
// is gone. The programs run as real processes, as a service manager or a
// terminal would stop them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The programs are built next to the tests.
std::string program(const char* name) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path p = self.parent_path() / name;
    return !ec && fs::exists(p) ? p.string() : std::string();
}

// Starts argv with its output in `log`; -1 when it cannot be started.
pid_t start(const std::vector<std::string>& argv, const fs::path& log) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// The exit status within `limit`, or -1 (the process is then killed).
int exitWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits (a generous bound, for a loaded machine) until `ready` holds: the
// program has come far enough that its handlers are in place.
bool waitFor(const std::function<bool()>& ready) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool holdsAFile(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec) && !fs::is_empty(dir, ec);
}

class StopSignals : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(program("dressup").empty()) << "the programs are not built next to the tests";
        char tmpl[] = "/tmp/dressup-stop-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

TEST_F(StopSignals, AHeadlessGameEndsAtOnceWithTheSignalsStatus) {
    for (int sig : kSignals) {
        SCOPED_TRACE(strsignal(sig));
        const fs::path store = dir_ / ("store-" + std::to_string(sig));
        // frames enough for hours: only the signal ends it
        pid_t pid = start({program("dressup"), "--headless", "--frames", "100000000000", "--store-dir", store.string()},
                          dir_ / "log");
        ASSERT_GT(pid, 0);
        // the store is made once the game runs
        EXPECT_TRUE(waitFor([&] { return holdsAFile(store); }));
        kill(pid, sig);
        EXPECT_EQ(exitWithin(pid, std::chrono::seconds(10)), 128 + sig) << readAll(dir_ / "log");
    }
}

TEST_F(StopSignals, AScenarioEndsBetweenFramesItsStoreKeptAndItsTemporaryFolderGone) {
    const fs::path scn = dir_ / "long.scn";
    std::ofstream(scn) << "start\nstore kept true\nprint root\nfor i in 1..100000\n  frames 1000000\nend\n";
    const fs::path store = dir_ / "store";
    for (int sig : kSignals) {
        SCOPED_TRACE(strsignal(sig));
        pid_t pid = start({program("dressup-scenario"), "--store", store.string(), scn.string()}, dir_ / "log");
        ASSERT_GT(pid, 0);
        // past the key and into the frames
        EXPECT_TRUE(waitFor([&] { return readAll(dir_ / "log").find("root: ") != std::string::npos; }));
        kill(pid, sig);
        EXPECT_EQ(exitWithin(pid, std::chrono::seconds(10)), 128 + sig);
        EXPECT_NE(readAll(dir_ / "log").find("long.scn:5: stopped by signal " + std::to_string(sig)), std::string::npos)
            << readAll(dir_ / "log");
    }
    // what the stopped runs stored is there for the next one
    const fs::path check = dir_ / "check.scn";
    std::ofstream(check) << "expect store kept == true\n";
    pid_t pid = start({program("dressup-scenario"), "--store", store.string(), check.string()}, dir_ / "log");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(exitWithin(pid, std::chrono::seconds(10)), 0) << readAll(dir_ / "log");

    // without --store, the run's own temporary folder goes with it
    const char* tmp = std::getenv("TMPDIR");
    const fs::path own = dir_ / "tmp";
    fs::create_directory(own);
    setenv("TMPDIR", own.c_str(), 1);
    pid = start({program("dressup-scenario"), scn.string()}, dir_ / "log");
    if (tmp) {
        setenv("TMPDIR", tmp, 1);
    } else {
        unsetenv("TMPDIR");
    }
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitFor([&] { return readAll(dir_ / "log").find("root: ") != std::string::npos; }));
    EXPECT_TRUE(holdsAFile(own));
    kill(pid, SIGTERM);
    EXPECT_EQ(exitWithin(pid, std::chrono::seconds(10)), 128 + SIGTERM);
    EXPECT_TRUE(fs::is_empty(own));
}

}  // namespace
