// A signal that asks the run to stop (Ctrl-C, SIGTERM, a closed terminal): caught, kept, and
// acted on at the next safe point, so that the run ends through its own early end.
#pragma once

#include <signal.h>  // for sigset_t

#include <string>

/// Thrown at a safe point once a stop signal has come.
struct StopRequested {
  int signal;
};

/// Catches SIGINT, SIGTERM and SIGHUP: the first asks the run to stop; a second ends the
/// program at once with status 128 + its number, after `onHardStop` (which must be
/// async-signal-safe) and after removing the files registered with removeOnHardStop.
void catchStopSignals(void (*onHardStop)(int signal));

/// The signal that asked the run to stop; 0 while none has.
int stopSignal();

/// A descriptor that becomes readable once a stop is asked, for a wait that polls; -1 before
/// catchStopSignals.
int stopSignalFd();

/// Throws StopRequested once a stop has been asked.
void throwIfStopped();

/// Forgets a stop that was asked (for tests, and for a program that plays several runs).
void clearStopSignal();

/// The file of this name is removed should the program end at once on a second signal (a
/// temporary, or a name claimed for an output). The string must stay alive and unchanged until
/// keepOnHardStop.
void removeOnHardStop(const std::string& path);
/// The file is no longer removed on a second signal.
void keepOnHardStop(const std::string& path);

/// Holds the stop signals back while it lives: what must happen whole (renaming the outputs into
/// place) is not cut in the middle; a signal that came meanwhile is acted on afterwards.
class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};
