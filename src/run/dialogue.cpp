#include "run/dialogue.hpp"

#include <sys/ioctl.h>  // for ioctl, TIOCGWINSZ
#include <unistd.h>     // for isatty, write, _exit, STDIN_FILENO, STDOUT_FILENO

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <variant>

#include "console/console.hpp"
#include "context/run_context.hpp"
#include "core/exit_status.hpp"
#include "core/memory_reserve.hpp"
#include "core/stop_signal.hpp"
#include "files/printer.hpp"
#include "run/option_files.hpp"
#include "run/options.hpp"
#include "run/radovex.hpp"
#include "run/self_test.hpp"
#include "run/summary.hpp"

namespace {
// Set once the terminal is drawn on, so that a signal can hand it back in order.
volatile std::sig_atomic_t terminalInUse = 0;

void writeOut(const char* bytes, std::size_t size) {
  [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, bytes, size);
}

// Hands the terminal back in order: normal attributes, the cursor shown and below the screen.
void restoreTerminal(int) {
  if (terminalInUse == 0) return;
  const char* restore = AnsiTerminal::restoreSequence();
  writeOut(restore, std::strlen(restore));
}

// Ctrl-\ ends the program at once, as it always does, with the terminal handed back.
void onQuit(int signal) {
  restoreTerminal(signal);
  _exit(signalStatus(signal));
}

// Ctrl-Z: hand the terminal back in order, stop, and on being continued draw the screen again.
void onSuspend(int) {
  if (terminalInUse == 0) {
    raise(SIGSTOP);
    return;
  }
  restoreTerminal(SIGTSTP);
  raise(SIGSTOP);
  if (const std::string* frame = AnsiTerminal::resumeFrame()) writeOut(frame->data(), frame->size());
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

std::unique_ptr<Terminal> terminalFor(FdSink& out, const FdKeyboard& keyboard, bool quiet) {
  if (quiet) return std::make_unique<NullTerminal>();
  if (!drawsOnTerminal()) return std::make_unique<TranscriptTerminal>(out);
  warnWhenTooSmall();
  terminalInUse = 1;
  return std::make_unique<AnsiTerminal>(out, keyboard.echoes(), std::max(terminalRows(), 24));
}

// The self-test plays runs of its own: any option beside it would be ignored, so it is refused.
bool onlySelfTest(const Options& options) {
  return options.recordFile.empty() && options.replayFile.empty() && options.jsonFile.empty() &&
         options.htmlFile.empty() && !options.showMargin && !options.force && !options.quiet;
}

NamedOutputs namedOutputs(const OptionFiles& files) {
  NamedOutputs named;
  if (!files.jsonName.empty()) named.emplace_back("results", files.jsonName);
  if (!files.htmlName.empty()) named.emplace_back("page", files.htmlName);
  if (files.answered) named.emplace_back("facility", files.facilityOutName);
  return named;
}

int play(const Options& options, OptionFiles& files, std::FILE* err) {
  RealDevices devices(options.quiet);
  Console con(devices.keyboard, *devices.terminal);
  if (files.recorder) con.recordInto(*files.recorder);
  if (files.answered) con.recordInto(*files.answered);
  // At a terminal the keyboard takes over where the kept answers stop; elsewhere the run ends.
  if (files.replay) con.replayFrom(*files.replay, devices.typedAtTerminal);
  SpoolerPrinter printer;
  RunContext run(con, printer, systemClock);
  run.reportNaming = {.replace = options.force, .taken = files.takenFiles()};
  RunResults results;
  const RunExtras extras{.results = &results,
                         .showMargin = options.showMargin,
                         .keepReportLines = !options.htmlFile.empty(),
                         .finishOutputs = [&](RunResults& r, Console& c) { return finishOptionFiles(files, r, c, err); }};
  const int status = RADOVEX(run, extras);
  sayWhatBecameOfTheAnswers(files, results, err);
  if (!devices.typedAtTerminal || files.replay || options.quiet) {
    std::fputs(summaryLine(results, namedOutputs(files), files.outputsKept, options.showMargin).c_str(), err);
  }
  return status;
}
}  // namespace

RealDevices::RealDevices(bool quiet)
    : out(STDOUT_FILENO),
      keyboard(STDIN_FILENO),
      terminal(terminalFor(out, keyboard, quiet)),
      typedAtTerminal(isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) {}

void handleSignals() {
  catchStopSignals(restoreTerminal);
  std::signal(SIGQUIT, onQuit);
  std::signal(SIGTSTP, onSuspend);
  // A reader of the screens that went away, or a file size limit, makes a write fail like any
  // other instead of ending the program: the report is then still finished or cut cleanly.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

int runDialogue(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  const std::variant<Options, int> commandLine = readCommandLine(argc, argv, out, err);
  if (const int* status = std::get_if<int>(&commandLine)) return *status;
  const Options& options = std::get<Options>(commandLine);
  if (options.selfTest && !onlySelfTest(options)) return refuseCommandLine("--self-test takes no other option", "", err);
  handleSignals();
  if (options.selfTest) return runSelfTest(referenceCases(), out);
  std::variant<std::unique_ptr<OptionFiles>, std::string> prepared = prepareOptionFiles(options);
  if (const std::string* problem = std::get_if<std::string>(&prepared)) return refuseCommandLine(*problem, "", err);
  try {
    return play(options, *std::get<std::unique_ptr<OptionFiles>>(prepared), err);
  } catch (const std::bad_alloc&) {
    releaseSetAsideMemory();
    std::fputs("radovex: the program ran out of memory; no output of this run was kept.\n", err);
    return kCouldNotGoOn;
  }
}
