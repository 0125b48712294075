// A request to stop from outside the game: SIGTERM, SIGINT or SIGHUP. The
// handler only records which signal came; the frame loops and the scenario
// runner look at it between frames and end as though the player had quit, so
// the unlock store is flushed and the sound stopped on the usual way out, and
// the program then exits with the status a signal gives (128 + its number).
#pragma once

#include <csignal>

namespace platform {

// Installs the handlers once, before anything else would install its own (SDL
// leaves a handler it finds in place). Each handler lasts for one signal: a
// second one of the same kind ends the process at once, as it would without
// them, so a run that does not stop can still be stopped.
void catchStopSignals();

// The signal that asked the run to stop; 0 while none has.
int stopSignal();

// A write past the file size limit (ulimit -f, a sandbox's) then fails with
// EFBIG, which the store says as a full store, instead of SIGXFSZ ending the
// program without a word. The signal is caught and nothing done, rather than
// ignored: the programs this one starts (a link's opener) get the default
// back when they exec, where an ignored signal would stay ignored in them.
void failWritesPastTheFileSizeLimit();

// While one lives, the calling thread takes no stop signal, and neither does
// a thread it starts meanwhile (which keeps the mask for good). Every thread
// but the one running the game is started so: the signal then reaches the
// game's own thread, and cuts short the call it waits in (a screenshot into a
// FIFO), instead of landing on a helper thread that is asleep.
class StopSignalsBlocked {
public:
    StopSignalsBlocked();
    ~StopSignalsBlocked();
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

private:
    sigset_t before_;
};

// The exit status of a run that a signal ended: 128 + its number; 0 for none.
constexpr int exitStatusForSignal(int sig) { return sig > 0 ? 128 + sig : 0; }

}  // namespace platform
