// The exit statuses of the program and of its commands: one table, the same in --help, the
// manual page and the README.
#pragma once

/// How the program ends.
enum ExitStatus : int {
  kComplies = 0,        // the facility complies; a command: done
  kDoesNotComply = 1,   // the facility does not comply
  kEndedEarly = 2,      // the run ended early: a bad data file, the keyboard input ended
  kCouldNotGoOn = 3,    // the run could not go on: an I/O failure, an output not written whole
  kUsageError = 64,     // a wrong command line
  kDataRefused = 65,    // a command's input data refused
};

/// The status of a run stopped by signal `signal`: 128 + its number.
constexpr int signalStatus(int signal) { return 128 + signal; }
