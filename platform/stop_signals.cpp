// Catching SIGTERM, SIGINT and SIGHUP as a request to stop.
#include "platform/stop_signals.h"

#include <pthread.h>

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t stopAsked = 0;

extern "C" void recordStop(int sig) { stopAsked = sig; }

extern "C" void writeFailsInstead(int) {}

}  // namespace

void catchStopSignals() {
    static const bool installed = [] {
        struct sigaction sa {};
        sa.sa_handler = recordStop;
        sigemptyset(&sa.sa_mask);
        // no SA_RESTART: a blocking wait returns early, so the loop sees the request now
        sa.sa_flags = SA_RESETHAND;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
        return true;
    }();
    (void)installed;
}

int stopSignal() { return stopAsked; }

void failWritesPastTheFileSizeLimit() {
    struct sigaction sa {};
    sa.sa_handler = writeFailsInstead;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &sa, nullptr);
}

StopSignalsBlocked::StopSignalsBlocked() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, sig);
    pthread_sigmask(SIG_BLOCK, &stops, &before_);
}

StopSignalsBlocked::~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace platform
