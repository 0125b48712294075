// A request to stop from outside the game: SIGTERM, SIGINT or SIGHUP. The
// handler only records which signal came; the frame loops and the scenario
// runner look at it between frames and end as though the player had quit, so
// the unlock store is flushed and the sound stopped on the usual way out, and
// the program then exits with the status a signal gives (128 + its number).
#pragma once

namespace platform {

// Installs the handlers once, before anything else would install its own (SDL
// leaves a handler it finds in place). Each handler lasts for one signal: a
// second one of the same kind ends the process at once, as it would without
// them, so a run that does not stop can still be stopped.
void catchStopSignals();

// The signal that asked the run to stop; 0 while none has.
int stopSignal();

// The exit status of a run that a signal ended: 128 + its number; 0 for none.
constexpr int exitStatusForSignal(int sig) { return sig > 0 ? 128 + sig : 0; }

}  // namespace platform
