// Wires the real devices (terminal, keyboard, clock, printer) into a run.
#include <sys/ioctl.h>  // for ioctl, TIOCGWINSZ
#include <unistd.h>     // for isatty, write, _exit, STDIN_FILENO, STDOUT_FILENO

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/printer.hpp"
#include "console/terminal.hpp"
#include "run/options.hpp"
#include "run/radovex.hpp"
#include "run/run.hpp"

namespace {
// Set once the terminal is drawn on, so that a signal can hand it back in order.
volatile std::sig_atomic_t terminalInUse = 0;

void writeOut(const char* bytes, std::size_t size) {
  [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, bytes, size);
}

void onSignal(int signal) {
  if (terminalInUse != 0) {
    const char* restore = AnsiTerminal::restoreSequence();
    writeOut(restore, std::strlen(restore));
  }
  _exit(128 + signal);
}

// Ctrl-Z: hand the terminal back in order, stop, and on being continued draw the screen again.
void onStop(int) {
  if (terminalInUse == 0) {
    raise(SIGSTOP);
    return;
  }
  const char* restore = AnsiTerminal::restoreSequence();
  writeOut(restore, std::strlen(restore));
  raise(SIGSTOP);
  if (const std::string* frame = AnsiTerminal::resumeFrame()) writeOut(frame->data(), frame->size());
}

void handleSignals() {
  for (int signal : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) std::signal(signal, onSignal);
  std::signal(SIGTSTP, onStop);
}

// A real terminal gets the screen drawn in place; anything else gets a readable transcript.
bool drawsOnTerminal() {
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) == 1 && !(term != nullptr && std::string(term) == "dumb");
}

// The screen needs 80 columns and 25 rows; a smaller terminal is warned about, and the run
// goes on.
void warnWhenTooSmall() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return;
  if (size.ws_col >= 80 && size.ws_row >= 25) return;
  std::fprintf(stderr, "radovex: the screens need 80x25; this terminal is %dx%d.\n", size.ws_col, size.ws_row);
  sleep(2);
}
}  // namespace

int main(int argc, char** argv) {
  const std::variant<Options, int> commandLine = readCommandLine(argc, argv, stdout, stderr);
  if (const int* status = std::get_if<int>(&commandLine)) return *status;
  handleSignals();
  FdSink out(STDOUT_FILENO);
  FdKeyboard keyboard(STDIN_FILENO);
  std::unique_ptr<Terminal> terminal;
  if (drawsOnTerminal()) {
    warnWhenTooSmall();
    terminal = std::make_unique<AnsiTerminal>(out, keyboard.echoes());
    terminalInUse = 1;
  } else {
    terminal = std::make_unique<TranscriptTerminal>(out);
  }
  Console con(keyboard, *terminal);
  SpoolerPrinter printer;
  Run run(con, printer, systemClock);
  return RADOVEX(run);
}
