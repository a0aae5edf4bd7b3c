/*
 * Reads the `assess` command line and then takes one of two paths: it plays a facility file
 * through the dialogue with no keyboard, or it plays kept answers in a temporary directory to
 * write a facility file. `apply` fills `AssessOptions` and makes every file name absolute, because
 * both paths later leave the current directory with `chdir`. `assess` reads the facility, enters
 * its directory, prepares and writes the tables' files, and hands over to `play`. `play` joins a
 * Console to `FacilityAnswers` and a null or transcript terminal, runs RADOVEX, and reports on
 * `err`. `facilityFromAnswers` wraps the kept replay in `ReplayFromElsewhere`, which copies in the
 * files it names, and records every answer.
 */
#include "run/assess_command.hpp"

#include <unistd.h>  // for chdir, isatty

#include <stdlib.h>  // for mkdtemp

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/terminal.hpp"
#include "context/run_context.hpp"
#include "core/exit_status.hpp"
#include "core/input_error.hpp"
#include "core/text.hpp"
#include "files/answer_file.hpp"
#include "files/file_beside.hpp"
#include "files/files.hpp"
#include "files/printer.hpp"
#include "run/command_support.hpp"
#include "run/dialogue.hpp"
#include "run/facility_answers.hpp"
#include "run/facility_file.hpp"
#include "run/facility_tables.hpp"
#include "run/option_files.hpp"
#include "run/radovex.hpp"
#include "run/summary.hpp"
#include "run/verdict_analyses.hpp"

namespace {
// A given option carries its index in this table as `GivenOption::row`, and `apply` turns that
// index back into the name, so rows can move without changing `apply`.
constexpr std::array<OptionRow, 17> kOptions = {{
    {"check", 0, "", "check the facility file and the files it names, and stop"},
    {"from-answers", 0, "FILE", "play the answers kept in FILE (by --record) in a private directory\n"
                                "instead of a facility file, to write their facility file"},
    {"facility-out", 0, "FILE", "write the facility file of what was answered to the new file FILE"},
    {"screens", 0, "", "draw the screens as a replay does (by default nothing is shown)"},
    {"json", 0, "FILE", "write the results as data (JSON) to the new file FILE"},
    {"html", 0, "FILE", "write the report as a page with charts to the new file FILE"},
    {"pdf", 0, "FILE", "write the page as PDF to the new file FILE (headless Chromium)"},
    {"margin", 0, "", "show how far the release rates could go and still comply"},
    kSensitivityRow,
    kUncertaintyRow,
    kUncertaintySamplesRow,
    kJobsRow,
    {"compare", 0, "LAST.json", "compare this run with LAST.json, the results (--json) of an earlier\n"
                                "run"},
    {"record", 0, "FILE", "keep every answer given in the new file FILE"},
    {"force", 0, "", "replace the files named by the options, the report and the tables'\nfiles when they exist (regular files only)"},
    {"quiet", 0, "", "show nothing but the summary line (the default)"},
    {"help", 'h', "", "show this help and exit"},
}};

/// What the command line asked for.
struct AssessOptions {
  // Made absolute by `apply`; it is read from before the chdir, and its parent is the directory
  // the run plays in.
  std::string facility;
  // Kept as typed, so that the note of files read can show the name the user gave.
  std::string facilityNamed;  // the facility file as the command line names it
  // Made absolute by `fromAnswersRules`; when it is not empty, `runAssess` takes the
  // `facilityFromAnswers` path instead of `assess`.
  std::string fromAnswers;  // --from-answers: kept answers to play instead
  bool check = false;
  bool screens = false;
  Options dialogue;  // --json, --html, --margin, --record, --force
  bool showHelp = false;
};

constexpr CommandHelp kHelp = {
    .name = "assess",
    .usage = "[OPTION]... FACILITY.toml",
    .description =
        "Runs a whole assessment from a facility file, with no question asked: the file becomes\n"
        "the answers of the real dialogue, so that the report is the one the same answers typed\n"
        "would give. The file is checked whole first.\n",
    .writes =
        "The report, the scratch file and the tables' files are made in the facility file's\n"
        "directory; the summary line ends the run on standard error.\n",
    .noPage = "",
};

// An empty name stays empty, so an option that was not given still reads as not given to every
// `empty()` test later on.
std::string absolute(const std::string& name) { return name.empty() ? name : std::filesystem::absolute(name).string(); }

std::string fromAnswersRules(const GivenArguments& given, AssessOptions& a);

// Applies the command line; the message of a wrong one.
std::string apply(const GivenArguments& given, AssessOptions& a) {
  // Each option is tested against every name and at most one test matches; the `problem` checks
  // come in a set order.
  for (const GivenOption& option : given.options) {
    const std::string_view name = kOptions[option.row].name;
    std::string problem;
    if (name == "check") a.check = true;
    if (name == "from-answers") problem = takeFileName(a.fromAnswers, "from-answers", option.value);
    if (name == "facility-out") problem = takeFileName(a.dialogue.facilityOutFile, "facility-out", option.value);
    if (name == "screens") a.screens = true;
    if (name == "json") problem = takeFileName(a.dialogue.jsonFile, "json", option.value);
    if (name == "html") problem = takeFileName(a.dialogue.htmlFile, "html", option.value);
    if (name == "pdf") problem = takeFileName(a.dialogue.pdfFile, "pdf", option.value);
    if (name == "record") problem = takeFileName(a.dialogue.recordFile, "record", option.value);
    if (name == "margin") a.dialogue.showMargin = true;
    // This runs only while no earlier name has reported a problem, so a file-name message from the
    // lines above is never overwritten.
    if (problem.empty()) problem = setAnalysesOption(a.dialogue, name, option.value);  // "" for other names
    if (name == "compare") problem = takeFileName(a.dialogue.compareFile, "compare", option.value);
    if (name == "force") a.dialogue.force = true;
    if (name == "quiet") a.dialogue.quiet = true;
    if (name == "help") a.showHelp = true;
    // The first wrong option stops the loop, so only that one is named.
    if (!problem.empty()) return problem;
  }
  // Help skips every other rule, so `assess --help` needs no facility file.
  if (a.showHelp) return {};
  // Kept answers follow their own rules and take no operand, so the operand count below does not
  // apply to them.
  if (!a.fromAnswers.empty()) return fromAnswersRules(given, a);
  // For example, `assess a.toml b.toml` is refused as "one facility file at a time", and `assess`
  // with no operand as "no facility file named".
  if (given.operands.size() != 1) return given.operands.empty() ? "no facility file named" : "one facility file at a time";
  a.facility = given.operands.front();
  a.facilityNamed = a.facility;
  // Copied before the names are made absolute below, so the comparison can still show the name as
  // it was typed.
  a.dialogue.compareShown = a.dialogue.compareFile;
  const Options& d = a.dialogue;
  if (a.check && (a.screens || !d.jsonFile.empty() || !d.htmlFile.empty() || !d.recordFile.empty() || !d.compareFile.empty() ||
                  !d.pdfFile.empty() || analysesAsked(d))) {
    return "--check writes nothing and shows nothing: it takes no other option";
  }
  // Problems found among the analyses options come after the --check rule, so --check with an
  // analysis is refused by that rule first.
  if (std::string problem = analysesOptionsProblem(d); !problem.empty()) return problem;
  // Names on the command line are the current directory's; the run plays in the facility's.
  for (std::string* name : {&a.dialogue.jsonFile, &a.dialogue.htmlFile, &a.dialogue.recordFile, &a.dialogue.facilityOutFile,
                            &a.dialogue.uncertaintyFile, &a.dialogue.uncertaintySamplesFile, &a.facility, &a.dialogue.compareFile,
                            &a.dialogue.pdfFile}) {
    *name = absolute(*name);
  }
  // All names are absolute from here on, so the chdir in `assess` does not change which files they
  // point to.
  return {};
}

// Kept answers instead of a facility file make a facility file and nothing else.
std::string fromAnswersRules(const GivenArguments& given, AssessOptions& a) {
  // Applies once `apply` has seen every option, so the operand and output rules cover the whole
  // command line.
  if (!given.operands.empty()) return "--from-answers plays kept answers: it takes no facility file";
  if (a.dialogue.facilityOutFile.empty()) return "--from-answers needs --facility-out: the facility file is all it writes";
  const Options& d = a.dialogue;
  if (a.check || a.screens || !d.jsonFile.empty() || !d.htmlFile.empty() || !d.recordFile.empty() || d.showMargin ||
      analysesAsked(d) || !d.compareFile.empty() || !d.pdfFile.empty()) {
    return "--from-answers writes the facility file alone: it takes no other output";
  }
  // The answers play in a directory of their own: the names given here are the current one's.
  a.dialogue.facilityOutFile = absolute(a.dialogue.facilityOutFile);
  // Made absolute before `facilityFromAnswers` moves into its temporary directory, where relative
  // names would point elsewhere.
  a.fromAnswers = absolute(a.fromAnswers);
  return {};
}

// Writes the tables' files the run reads, in "<stem>.d/"; the message when one cannot be.
std::string writeTables(const PreparedTables& tables) {
  // The files are written in the order of `toWrite`; the first failure returns at once and leaves
  // the later ones unwritten.
  for (const auto& [name, bytes] : tables.toWrite) {
    std::error_code ignored;
    // An error here is ignored: a missing directory shows up as the failure of `FileBeside::open`
    // on the next line, with its own message.
    std::filesystem::create_directories(std::filesystem::path(name).parent_path(), ignored);
    std::variant<FileBeside, std::string> beside = FileBeside::open(name);
    if (const std::string* why = std::get_if<std::string>(&beside)) return name + ": " + *why;
    FileBeside& file = std::get<FileBeside>(beside);
    // `commit` is reached only after a whole write, and the first nonzero error code is the one
    // shown through `strerror`.
    int error = writeAll(file.fd(), bytes);
    if (error == 0) error = file.commit();
    if (error != 0) return name + ": " + std::strerror(error);
  }
  return {};
}

// Names the outputs for the summary line. The samples file counts only when the uncertainty
// analysis actually ran, even if its option was given.
NamedOutputs namedOutputs(const Options& options, const RunResults& results) {
  NamedOutputs named;
  if (!options.jsonFile.empty()) named.emplace_back("results", options.jsonFile);
  if (!options.htmlFile.empty()) named.emplace_back("page", options.htmlFile);
  if (!options.uncertaintySamplesFile.empty() && results.analyses.uncertainty) named.emplace_back("samples", options.uncertaintySamplesFile);
  if (!options.pdfFile.empty()) named.emplace_back("PDF", options.pdfFile);
  return named;
}

// The facility played through the dialogue, with the option files made ready.
int play(const AssessOptions& a, const Facility& facility, PreparedTables tables, OptionFiles& files, std::FILE* err) {
  // The keyboard holds no keys, so every answer must come from the replay set on the console
  // below.
  ScriptKeyboard keyboard({});
  FdSink out(STDOUT_FILENO);
  std::unique_ptr<Terminal> terminal;
  // With --screens the screens are drawn on standard output as a transcript; otherwise they go to
  // a terminal that shows nothing.
  if (a.screens) {
    terminal = std::make_unique<TranscriptTerminal>(out);
  } else {
    terminal = std::make_unique<NullTerminal>();
  }
  Console con(keyboard, *terminal);
  // `tables` is taken by value so that its files can be moved into the answer source rather than
  // copied.
  FacilityAnswers answers(facility, std::move(tables.files));
  con.replayFrom(answers, false);
  if (files.recorder) con.recordInto(*files.recorder);
  if (files.filesRead) con.recordInto(*files.filesRead);
  SpoolerPrinter printer;
  RunContext run(con, printer, systemClock);
  // Report names follow --force and stay clear of the files the options already took.
  run.reportNaming = {.replace = a.dialogue.force, .taken = files.takenFiles()};
  RunResults results;
  // HTML and PDF need the report's lines. The lambda holds `files` and `err` by reference, and
  // both outlive the RADOVEX call.
  const RunExtras extras{.results = &results,
                         .showMargin = a.dialogue.showMargin,
                         .keepReportLines = !a.dialogue.htmlFile.empty() || !a.dialogue.pdfFile.empty(),
                         .finishOutputs = [&](RunResults& r, Console& c) { return finishOptionFiles(files, r, c, err); }};
  const int status = RADOVEX(run, extras);
  // The messages come in a set order, and the summary line is written last on `err`, as the help
  // promises.
  if (!answers.whyStopped().empty()) std::fprintf(err, "radovex: %s.\n", escapedForTerminal(answers.whyStopped()).c_str());
  sayWhatBecameOfTheAnswers(files, results, err);
  sayInputsNotUsed(results.analyses, err);
  sayComparison(results, err);
  std::fputs(summaryLine(results, namedOutputs(a.dialogue, results), files.outputsKept, a.dialogue.showMargin).c_str(), err);
  return status;
}

// What the facility adds to the annual report: its tables' facts, and the files it names that the
// dialogue does not read itself (the facility file, the hourly observations, the receptors).
void noteFacilityFiles(const AssessOptions& a, const Facility& facility, const PreparedTables& tables, OptionFiles& files) {
  // The tables' facts are noted even when no list of files read is kept.
  files.annual = tables.annual;
  if (!files.filesRead) return;
  // Given both the absolute name and the name as typed.
  files.filesRead->add("facility file", a.facility, a.facilityNamed);
  for (const std::string& name : tables.annual.hourlyFiles) files.filesRead->add("hourly observations", nameToOpen(name));
  if (facility.receptors) files.filesRead->add("receptors (coordinates)", nameToOpen(facility.receptors->file));
}

// A failure while reading the facility, entering its directory or preparing its tables is refused
// as input data with kDataRefused, and nothing has been written by then.
int assess(const AssessOptions& a, std::FILE* err) {
  Facility facility;
  PreparedTables tables;
  AnalysesWanted analyses;
  try {
    facility = readFacility(a.facility);
    analyses = wantedAnalyses(a.dialogue);
    // Names in the facility file are its own directory's.
    if (::chdir(std::filesystem::path(a.facility).parent_path().c_str()) != 0) {
      throw InputError(a.facility, 0, "its directory cannot be entered: " + std::string(std::strerror(errno)));
    }
    // Prepared only after the chdir, so the names inside the facility file resolve against its own
    // directory.
    tables = prepareTables(facility, a.dialogue.force);
  } catch (const InputError& refused) {
    std::fprintf(err, "radovex: %s\n", escapedForTerminal(refused.what()).c_str());
    return kDataRefused;
  }
  // --check stops after the facility is read and its tables prepared, before anything is written.
  // For example, one vent gives "1 vent" and three give "3 vents".
  if (a.check) {
    std::fprintf(err, "radovex: %s is ready to assess: %zu vent%s, levels %s\n", escapedForTerminal(a.facility).c_str(),
                 facility.vents.size(), facility.vents.size() == 1 ? "" : "s", std::string(levelsName(facility.levels)).c_str());
    return 0;
  }
  // The option files are prepared only on a real run; a problem with them is reported with the
  // status of a wrong command line.
  std::variant<std::unique_ptr<OptionFiles>, std::string> prepared = prepareOptionFiles(a.dialogue);
  if (const std::string* problem = std::get_if<std::string>(&prepared)) return refuseCommandLine(*problem, "assess", err);
  OptionFiles& files = *std::get<std::unique_ptr<OptionFiles>>(prepared);
  noteFacilityFiles(a, facility, tables, files);
  files.analyses = std::move(analyses);
  // The tables are written only after the option files are ready. If one cannot be written, the
  // dialogue is never started.
  if (const std::string problem = writeTables(tables); !problem.empty()) {
    std::fprintf(err, "radovex: the table file %s\n", escapedForTerminal(problem).c_str());
    return kCouldNotGoOn;
  }
  return play(a, facility, std::move(tables), files, err);
}
// A replay played in a directory of its own: each file it reads is brought from the directory the
// answers were kept in to the same name in this one, so that the answers stay as they were typed.
class ReplayFromElsewhere : public AnswerSource {
 public:
  // Holds `kept` by reference, so the source it wraps must outlive this object. `home_` is the
  // directory that relative names are read from.
  ReplayFromElsewhere(AnswerSource& kept, std::filesystem::path home) : kept_(kept), home_(std::move(home)) {}
  // The file is copied before the answer goes back, so the dialogue finds it when it opens the
  // name. For example, "rose.dat" copies home_/rose.dat to ./rose.dat.
  std::optional<std::string> next(const std::string& label) override {
    std::optional<std::string> answer = kept_.next(label);
    const bool readsFile = label == "wind rose file to read" || label.ends_with(": distance file to read");
    if (answer && readsFile) bring(nameToOpen(*answer));
    return answer;
  }
  // The remaining overrides pass straight through to the kept source.
  void refused(const std::string& answer) override { kept_.refused(answer); }
  bool stopped() const override { return kept_.stopped(); }
  std::string whyStopped() const override { return kept_.whyStopped(); }
  std::vector<std::string> answersTo(const std::string& label) const override { return kept_.answersTo(label); }

 private:
  // A name that stays within the directory is copied there; any other is read where it points.
  void bring(const std::string& name) const {
    // Normalizing first catches names that only look local. For example, "a/../../x" becomes
    // "../x" and is not copied, while "data/w.txt" creates data/ and copies the file.
    const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
    if (name.empty() || path.is_absolute() || path.begin()->string() == "..") return;
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // Errors are ignored: a file that cannot be copied fails later, when the dialogue reads it.
    // With default options `copy_file` never replaces an existing file.
    std::filesystem::copy_file(home_ / path, path, ignored);
  }

  AnswerSource& kept_;
  std::filesystem::path home_;
};

// Removes the private directory of a replay, from outside it.
struct PrivateDirectory {
  std::string path;
  // An empty path means there is nothing to remove, which is why a failed creation clears it.
  ~PrivateDirectory() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// --from-answers: the kept answers played in a directory of their own (so that last year's
// report, which exists, is no obstacle), and their facility file written.
int facilityFromAnswers(const AssessOptions& a, std::FILE* err) {
  std::string why;
  // The kept answers are read whole, up to `kMaxAnswersFile`; `why` carries the reason when they
  // cannot be read.
  std::optional<std::string> kept = readWholeFile(a.fromAnswers, kMaxAnswersFile, why);
  if (!kept) return refuseCommandLine("--from-answers: cannot read '" + a.fromAnswers + "': " + why, "assess", err);
  // The option files are prepared before the move to the temporary directory, against the absolute
  // names from `fromAnswersRules`.
  std::variant<std::unique_ptr<OptionFiles>, std::string> prepared = prepareOptionFiles(a.dialogue);
  if (const std::string* problem = std::get_if<std::string>(&prepared)) return refuseCommandLine(*problem, "assess", err);
  OptionFiles& files = *std::get<std::unique_ptr<OptionFiles>>(prepared);
  // Taken before the chdir. Relative names in the kept answers are copied from here, and the run
  // returns here when it ends.
  const std::filesystem::path home = std::filesystem::current_path();
  const char* base = std::getenv("TMPDIR");
  // TMPDIR is used only when it is an absolute path, otherwise /tmp. `mkdtemp` replaces the XXXXXX
  // in place through `data()`.
  PrivateDirectory directory{std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/radovex-answers-XXXXXX"};
  if (::mkdtemp(directory.path.data()) == nullptr || ::chdir(directory.path.c_str()) != 0) {
    // Cleared so that the destructor removes nothing; `errno` is from whichever call failed.
    directory.path.clear();
    std::fprintf(err, "radovex: no private directory can be made to play the answers in: %s\n", std::strerror(errno));
    return kCouldNotGoOn;
  }
  AnswerReplay replay(std::move(*kept));
  ReplayFromElsewhere answers(replay, home);
  ScriptKeyboard keyboard({});
  NullTerminal terminal;
  Console con(keyboard, terminal);
  con.replayFrom(answers, false);
  // Every answer played is recorded into `files.answered`.
  con.recordInto(*files.answered);
  SpoolerPrinter printer;
  RunContext run(con, printer, systemClock);
  RunResults results;
  const RunExtras extras{.results = &results, .finishOutputs = [&](RunResults& r, Console& c) { return finishOptionFiles(files, r, c, err); }};
  const int status = RADOVEX(run, extras);
  // The result is ignored. Going back home comes before the messages and before the destructor
  // removes the directory from outside it.
  [[maybe_unused]] const int back = ::chdir(home.c_str());
  if (!replay.detail().empty()) std::fprintf(err, "radovex: the kept answers stopped: %s.\n", escapedForTerminal(replay.detail()).c_str());
  // A run that ended early gives kDataRefused even if its outputs were kept. Otherwise, outputs
  // that were not kept give the dialogue's own status.
  if (!files.outputsKept || results.endedEarly) return results.endedEarly ? kDataRefused : status;
  std::fprintf(err, "radovex: facility file written to %s from %s\n", escapedForTerminal(a.dialogue.facilityOutFile).c_str(),
               escapedForTerminal(a.fromAnswers).c_str());
  return 0;
}
}  // namespace

std::span<const OptionRow> assessOptions() { return kOptions; }

int runAssess(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  // `first` = 2 skips the program name and "assess"; operands are allowed, since the facility file
  // is one.
  std::variant<GivenArguments, std::string> read = readArguments(kOptions, argc, argv, 2, true);
  if (const std::string* problem = std::get_if<std::string>(&read)) return refuseCommandLine(*problem, "assess", err);
  AssessOptions a;
  if (const std::string problem = apply(std::get<GivenArguments>(read), a); !problem.empty()) {
    return refuseCommandLine(problem, "assess", err);
  }
  // Help is answered before the PDF printer check, so it works on a machine without one.
  if (a.showHelp) return writeText(commandHelpText(kHelp, kOptions), out, err);
  if (const std::optional<std::string> missing = pdfPrinterMissing(a.dialogue)) {
    std::fprintf(err, "radovex: %s.\n", missing->c_str());
    return kCouldNotGoOn;
  }
  // Signal handling starts only once the command line is accepted, just before any file can be
  // made.
  handleSignals();
  return a.fromAnswers.empty() ? assess(a, err) : facilityFromAnswers(a, err);
}
