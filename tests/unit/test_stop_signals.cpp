// A stop signal (SIGTERM, SIGINT, SIGHUP) ends a headless game and a scenario
// run promptly and in order: the status is 128 + the signal, the unlock store
// is left whole with what the run stored, and the runner's temporary folder
// is gone. The programs run as real processes, as a service manager or a
// terminal would stop them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/programs.h"

namespace {

namespace fs = std::filesystem;
using programs::exitWithin;
using programs::holdsAFile;
using programs::program;
using programs::readAll;
using programs::start;
using programs::waitFor;

class StopSignals : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(program("dressup").empty()) << "the programs are not built next to the tests";
        ASSERT_FALSE(tmp_.path.empty());
    }
    programs::TempDir tmp_{"dressup-stop"};
    const fs::path& dir_ = tmp_.path;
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


// ---- a screenshot into a FIFO, stopped while it waits -------------------------------------

// Whether the process is blocked in the kernel waiting on a FIFO (opening it
// for a reader, or writing into a full one).
bool waitsOnTheFifo(pid_t pid) {
    const std::string wchan = readAll("/proc/" + std::to_string(pid) + "/wchan");
    return wchan.find("wait_for_partner") != std::string::npos || wchan.find("pipe_write") != std::string::npos ||
           wchan.find("pipe_wait") != std::string::npos;
}

// A signal that comes while the screenshot waits for the FIFO's reader, or
// for a reader that reads nothing, is the stop: its status and words, not a
// file that cannot be written.
TEST_F(StopSignals, AScreenshotWaitingOnAFifoEndsAsTheStop) {
    const fs::path fifo = dir_ / "shot.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path scn = dir_ / "shot.scn";
    std::ofstream(scn) << "start\nscreenshot " << fifo.string() << "\n";
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::string said;  // on stderr, before the signal's number
    };
    const Case cases[] = {
        {"the game", {program("dressup"), "--headless", "--frames", "3", "--screenshot", fifo.string(), "--store-dir", (dir_ / "s").string()},
         "dressup: stopped by signal "},
        {"the scenario runner", {program("dressup-scenario"), scn.string()}, "shot.scn:2: stopped by signal "},
    };
    for (const Case& c : cases) {
        for (bool reader : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reader ? ", a reader that reads nothing" : ", no reader yet"));
            // opened without blocking, never read: the picture fills the pipe and the write waits
            const int r = reader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
            pid_t pid = start(c.argv, dir_ / "log");
            ASSERT_GT(pid, 0);
            const bool waiting = waitFor([&] { return waitsOnTheFifo(pid); });
            if (!waiting) {
                // a kernel that names its waits otherwise: give it the time to get there
                std::this_thread::sleep_for(std::chrono::seconds(2));
            }
            kill(pid, SIGTERM);
            const int code = exitWithin(pid, std::chrono::seconds(10));
            if (r >= 0) close(r);
            const std::string log = readAll(dir_ / "log");
            EXPECT_EQ(code, 128 + SIGTERM) << log;
            EXPECT_NE(log.find(c.said + std::to_string(SIGTERM)), std::string::npos) << log;
            EXPECT_EQ(log.find("cannot write"), std::string::npos) << log;
        }
    }
}

}  // namespace
