// The dialogue as a program: `radovex [OPTION]...` wired to the real devices (terminal, keyboard,
// clock, printer), with the files its options name and the line that sums it up.
#pragma once

#include <cstdio>
#include <memory>

#include "console/keyboard.hpp"
#include "console/terminal.hpp"
#include "console/terminal_keys.hpp"

/// The devices of a run at the real terminal: the keyboard is standard input; the screens go to
/// standard output, drawn in place at a terminal and as a transcript elsewhere, or nowhere when
/// `quiet`. When the screens are drawn in place and the keyboard is that terminal, the program
/// reads the keys itself and edits each line in place.
struct RealDevices {
  explicit RealDevices(bool quiet);
  FdSink out;
  FdKeyboard keyboard;
  std::unique_ptr<TerminalKeys> keys;  // the keys, when lines are edited in place; null otherwise
  std::unique_ptr<Terminal> terminal;
  bool typedAtTerminal;  // standard input and output are both a terminal
};

/// Catches the stop signals (Ctrl-C, SIGTERM, a closed terminal) so that a run ends through its
/// early end, and handles Ctrl-Z, SIGPIPE and SIGXFSZ as a run at a terminal needs.
void handleSignals();

/// `radovex [OPTION]...`: reads the command line (help, version, the self-test), claims the
/// option files, plays the dialogue, writes the outputs and the summary line; the exit status.
int runDialogue(int argc, char* argv[], std::FILE* out, std::FILE* err);
