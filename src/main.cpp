// Wires the real devices (terminal, keyboard, clock, printer) into a run.
#include <sys/ioctl.h>  // for ioctl, TIOCGWINSZ
#include <unistd.h>     // for isatty, write, _exit, STDIN_FILENO, STDOUT_FILENO

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "files/printer.hpp"
#include "console/terminal.hpp"
#include "run/options.hpp"
#include "run/option_files.hpp"
#include "run/self_test.hpp"
#include "run/standard_descriptors.hpp"
#include "run/radovex.hpp"
#include "context/run_context.hpp"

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
  // A reader of the screens that went away, or a file size limit, makes a write fail like any
  // other instead of ending the program: the report is then still finished or cut cleanly.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

// A real terminal gets the screen drawn in place; anything else gets a readable transcript.
bool drawsOnTerminal() {
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) == 1 && !(term != nullptr && std::string(term) == "dumb");
}

// The terminal's height; 25, the screen's own, when it cannot be read.
int terminalRows() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return 25;
  return size.ws_row;
}

// Every screen fits 80 columns and 24 rows (nothing is written on the model's last row); a
// smaller terminal is warned about, and the run goes on.
void warnWhenTooSmall() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return;
  if (size.ws_col >= 80 && size.ws_row >= 24) return;
  std::fprintf(stderr, "radovex: the screens need 80x24; this terminal is %dx%d.\n", size.ws_col, size.ws_row);
  sleep(2);
}
}  // namespace

int main(int argc, char** argv) {
  openClosedStandardDescriptors();
  const std::variant<Options, int> commandLine = readCommandLine(argc, argv, stdout, stderr);
  if (const int* status = std::get_if<int>(&commandLine)) return *status;
  const Options& options = std::get<Options>(commandLine);
  if (options.selfTest) return runSelfTest(referenceCases(), stdout);
  std::variant<OptionFiles, std::string> prepared = prepareOptionFiles(options);
  if (const std::string* problem = std::get_if<std::string>(&prepared)) {
    std::fprintf(stderr, "radovex: %s\nTry 'radovex --help' for more information.\n", problem->c_str());
    return kUsageError;
  }
  OptionFiles& files = std::get<OptionFiles>(prepared);
  handleSignals();
  FdSink out(STDOUT_FILENO);
  FdKeyboard keyboard(STDIN_FILENO);
  std::unique_ptr<Terminal> terminal;
  if (drawsOnTerminal()) {
    warnWhenTooSmall();
    terminal = std::make_unique<AnsiTerminal>(out, keyboard.echoes(), std::max(terminalRows(), 24));
    terminalInUse = 1;
  } else {
    terminal = std::make_unique<TranscriptTerminal>(out);
  }
  Console con(keyboard, *terminal);
  if (files.recorder) con.recordInto(*files.recorder);
  // At a terminal the keyboard takes over where the kept answers stop; elsewhere the run ends.
  if (files.replay) con.replayFrom(*files.replay, isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1);
  SpoolerPrinter printer;
  RunContext run(con, printer, systemClock);
  RunResults results;
  const int status = RADOVEX(run, RunExtras{.results = &results, .showMargin = options.showMargin});
  return finishOptionFiles(files, results, status, stderr);
}
