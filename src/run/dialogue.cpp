#include "run/dialogue.hpp"

#include <sys/ioctl.h>  // for ioctl, TIOCGWINSZ
#include <unistd.h>     // for chdir, isatty, write, _exit, STDIN_FILENO, STDOUT_FILENO

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <variant>

#include "console/console.hpp"
#include "console/terminal_mode.hpp"
#include "context/run_context.hpp"
#include "core/exit_status.hpp"
#include "core/input_error.hpp"
#include "core/memory_reserve.hpp"
#include "core/stop_signal.hpp"
#include "core/text.hpp"
#include "files/printer.hpp"
#include "run/kept_run.hpp"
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

// Hands the terminal back in order: its line settings, normal attributes, the cursor shown and
// below the screen.
void restoreTerminal(int) {
  leaveEditingMode();
  if (terminalInUse == 0) return;
  const char* restore = AnsiTerminal::restoreSequence();
  writeOut(restore, std::strlen(restore));
}

// Ctrl-\ ends the program at once, as it always does, with the terminal handed back.
void onQuit(int signal) {
  restoreTerminal(signal);
  _exit(signalStatus(signal));
}

// Ctrl-Z: hand the terminal back in order, stop, and on being continued take the keys again and
// draw the screen again.
void onSuspend(int) {
  restoreTerminal(SIGTSTP);
  raise(SIGSTOP);
  reenterEditingMode();
  if (terminalInUse == 0) return;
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

// The keys of the terminal the screens are drawn on, when it is the keyboard too and lets the
// program read its keys; null otherwise (lines are then read whole).
std::unique_ptr<TerminalKeys> editingKeys(bool quiet) {
  if (quiet || !drawsOnTerminal()) return nullptr;
  auto keys = std::make_unique<TerminalKeys>(STDIN_FILENO);
  return keys->editing() ? std::move(keys) : nullptr;
}

std::unique_ptr<Terminal> terminalFor(FdSink& out, const FdKeyboard& keyboard, bool edited, bool quiet) {
  if (quiet) return std::make_unique<NullTerminal>();
  if (!drawsOnTerminal()) return std::make_unique<TranscriptTerminal>(out);
  warnWhenTooSmall();
  terminalInUse = 1;
  // Lines the program edits itself are drawn by it; otherwise the terminal echoes what is typed.
  return std::make_unique<AnsiTerminal>(out, !edited && keyboard.echoes(), std::max(terminalRows(), 24));
}

// The self-test plays runs of its own: any option beside it would be ignored, so it is refused.
bool onlySelfTest(const Options& options) {
  return options.recordFile.empty() && options.replayFile.empty() && options.jsonFile.empty() &&
         options.htmlFile.empty() && options.pdfFile.empty() && !options.showMargin && !options.force && !options.quiet && !options.resume &&
         !options.noKeep && options.compareFile.empty();
}

// --resume: the run to take up, with the working directory made its own; the message saying
// why not. The option files are then named in that directory.
std::variant<RunToTakeUp, std::string> goBackToTheRunToTakeUp(const Options& options) {
  if (!options.replayFile.empty()) return std::string("--resume takes its answers from the kept run: it takes no --replay");
  std::variant<RunToTakeUp, std::string> found = findRunToTakeUp();
  if (const std::string* why = std::get_if<std::string>(&found)) return "--resume: " + *why;
  const std::string& directory = std::get<RunToTakeUp>(found).state.directory;
  if (::chdir(directory.c_str()) != 0) {
    return "--resume: the run's directory '" + directory + "' cannot be entered: " + std::strerror(errno);
  }
  return found;
}

NamedOutputs namedOutputs(const OptionFiles& files, const RunResults& results) {
  NamedOutputs named;
  if (!files.jsonName.empty()) named.emplace_back("results", files.jsonName);
  if (!files.htmlName.empty()) named.emplace_back("page", files.htmlName);
  if (!files.pdfName.empty()) named.emplace_back("PDF", files.pdfName);
  if (files.answered) named.emplace_back("facility", files.facilityOutName);
  if (!files.samplesName.empty() && results.analyses.uncertainty) named.emplace_back("samples", files.samplesName);
  return named;
}

// This run kept to be taken up again, at a terminal unless --no-keep; null, with `why` when it
// was wanted, when it is not kept.
std::unique_ptr<KeptRun> keepThisRun(const Options& options, const RealDevices& devices, const RunToTakeUp* takingUp,
                                     const AnswerSource* replay, std::string& why) {
  if (!devices.typedAtTerminal || options.noKeep) return nullptr;
  std::variant<std::unique_ptr<KeptRun>, std::string> kept = KeptRun::start(takingUp, replay);
  if (const std::string* problem = std::get_if<std::string>(&kept)) {
    why = "this run is not kept to be taken up again: " + *problem;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<KeptRun>>(kept));
}

// What the kept run came to, after the last screen: why the run was not kept, or was not kept
// whole.
void sayWhatBecameOfTheKeptRun(const KeptRun* kept, const std::string& notKept, std::FILE* err) {
  if (!notKept.empty()) std::fprintf(err, "radovex: %s.\n", escapedForTerminal(notKept).c_str());
  if (kept != nullptr && !kept->lost().empty()) std::fprintf(err, "radovex: %s.\n", escapedForTerminal(kept->lost()).c_str());
}

// The identities of the files a kept run made.
std::vector<FileIdentity> identities(const std::vector<MadeFile>& made) {
  std::vector<FileIdentity> files;
  for (const MadeFile& file : made) files.push_back(file.identity);
  return files;
}

int play(const Options& options, OptionFiles& files, RunToTakeUp* takingUp, std::FILE* err) {
  RealDevices devices(options.quiet);
  Console con(devices.keyboard, *devices.terminal);
  if (devices.keys) con.editLinesWith(*devices.keys);
  if (files.recorder) con.recordInto(*files.recorder);
  if (files.answered) con.recordInto(*files.answered);
  if (files.filesRead) con.recordInto(*files.filesRead);
  if (takingUp != nullptr) files.replay = std::make_unique<AnswerReplay>(std::move(takingUp->contents));
  if (files.replay) {
    // At a terminal the keyboard takes the questions the kept answers hold no answer for, and
    // takes over where they stop; elsewhere the run ends at the first such question.
    if (devices.typedAtTerminal) files.replay->followTheDialogue();
    con.replayFrom(*files.replay, devices.typedAtTerminal);
  }
  std::string notKept;
  const std::unique_ptr<KeptRun> kept = keepThisRun(options, devices, takingUp, files.replay.get(), notKept);
  if (kept) con.recordInto(*kept);
  SpoolerPrinter printer;
  RunContext run(con, printer, systemClock);
  run.reportNaming = {.replace = options.force, .taken = files.takenFiles()};
  if (takingUp != nullptr) run.newFiles.madeBefore = identities(takingUp->state.made);
  if (kept) run.newFiles.onMade = [&kept](const std::string& name, const FileIdentity& file) { kept->made(name, file); };
  RunResults results;
  const RunExtras extras{.results = &results,
                         .showMargin = options.showMargin,
                         .keepReportLines = !options.htmlFile.empty() || !options.pdfFile.empty(),
                         .finishOutputs = [&](RunResults& r, Console& c) { return finishOptionFiles(files, r, c, err); }};
  const int status = RADOVEX(run, extras);
  if (kept) kept->ended(status);
  sayWhatBecameOfTheAnswers(files, results, err);
  sayInputsNotUsed(results.analyses, err);
  sayComparison(results, err);
  sayWhatBecameOfTheKeptRun(kept.get(), notKept, err);
  if (!devices.typedAtTerminal || files.replay || options.quiet) {
    std::fputs(summaryLine(results, namedOutputs(files, results), files.outputsKept, options.showMargin).c_str(), err);
  }
  return status;
}
}  // namespace

RealDevices::RealDevices(bool quiet)
    : out(STDOUT_FILENO),
      keyboard(STDIN_FILENO),
      keys(editingKeys(quiet)),
      terminal(terminalFor(out, keyboard, keys != nullptr, quiet)),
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
  std::optional<RunToTakeUp> takingUp;
  if (options.resume) {
    std::variant<RunToTakeUp, std::string> found = goBackToTheRunToTakeUp(options);
    if (const std::string* problem = std::get_if<std::string>(&found)) return refuseCommandLine(*problem, "", err);
    takingUp = std::move(std::get<RunToTakeUp>(found));
  }
  if (const std::optional<std::string> missing = pdfPrinterMissing(options)) {
    std::fprintf(err, "radovex: %s.\n", missing->c_str());
    return kCouldNotGoOn;
  }
  AnalysesWanted analyses;
  try {
    analyses = wantedAnalyses(options);
  } catch (const InputError& refused) {
    std::fprintf(err, "radovex: %s\n", escapedForTerminal(refused.what()).c_str());
    return kDataRefused;
  }
  std::variant<std::unique_ptr<OptionFiles>, std::string> prepared = prepareOptionFiles(options);
  if (const std::string* problem = std::get_if<std::string>(&prepared)) return refuseCommandLine(*problem, "", err);
  std::get<std::unique_ptr<OptionFiles>>(prepared)->analyses = std::move(analyses);
  try {
    return play(options, *std::get<std::unique_ptr<OptionFiles>>(prepared), takingUp ? &*takingUp : nullptr, err);
  } catch (const std::bad_alloc&) {
    releaseSetAsideMemory();
    std::fputs("radovex: the program ran out of memory; no output of this run was kept.\n", err);
    return kCouldNotGoOn;
  }
}
