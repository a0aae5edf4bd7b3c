/*
 * Parses the dialogue's command line into `Options`: each row of `kOptions` names an option, and
 * the setter at the same index in `setters()` stores its value. `parseOptions` runs the setters in
 * the order the options were given, then checks that the analyses options make sense together.
 * `readCommandLine` answers --help and --version itself and hands every other run its options.
 */
#include "run/options.hpp"

#include <array>
#include <charconv>
#include <functional>

#include "run/commands.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

// Literal pieces joined with the build's version string at compile time; `readCommandLine` writes
// it for --version.
const std::string_view kVersionText =
    "radovex " RADOVEX_VERSION "\n"
    "Copyright (C) 2024 the RADOVEX authors\n"
    "License MIT: you may use, copy, change and pass on this program under its terms.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

namespace {

// A new option is one more row here, one more setter below in the same place, and a field of
// `Options` for it to set.
constexpr std::array<OptionRow, 19> kOptions = {{
    {"record", 0, "FILE", "keep every answer in the new file FILE, as it is given"},
    {"replay", 0, "FILE", "take the answers from FILE, kept by --record (edited or not);\n"
                          "at a terminal the keyboard takes over where they stop"},
    {"resume", 0, "", "take up again the newest run kept at a terminal that did not end\n"
                      "normally: in its directory, replaying its answers"},
    {"no-keep", 0, "", "keep nothing of this run to take up again (a run at a terminal\n"
                       "is otherwise kept, see Files)"},
    {"json", 0, "FILE", "write the results as data (JSON) to the new file FILE"},
    {"html", 0, "FILE", "write the report as a page with charts to the new file FILE"},
    {"pdf", 0, "FILE", "write the page as PDF to the new file FILE, printed by headless\n"
                       "Chromium (Debian's chromium)"},
    {"facility-out", 0, "FILE", "write the facility file of what was answered to the new file FILE,\n"
                                "for `radovex assess` to run again"},
    {"margin", 0, "", "show how far the release rates could go and still comply"},
    kSensitivityRow,
    kUncertaintyRow,
    kUncertaintySamplesRow,
    kJobsRow,
    {"compare", 0, "LAST.json", "compare this run with LAST.json, the results (--json) of an earlier\n"
                                "run: in the page, the results and one line on standard error"},
    {"force", 0, "", "replace the files named by the options, and the report named in\n"
                     "the dialogue, when they exist (regular files only)"},
    {"quiet", 0, "", "draw no screens: only the summary line, the report and the outputs"},
    {"self-test", 0, "", "check this program against its reference runs and exit\n"
                         "(0 all passed, 1 one or more failed, 3 could not run)"},
    {"help", 'h', "", "show this help and exit"},
    {"version", 0, "", "show the version and the licence and exit"},
}};


using Setter = std::function<std::string(Options&, const std::string&)>;

// Built once, on the first call. Entry i sets row i of `kOptions`, so a row and its setter must
// move together. A setter returns the message that refuses its value, or an empty string when the
// value is taken.
const std::array<Setter, kOptions.size()>& setters() {
  static const std::array<Setter, kOptions.size()> kSetters = {
      [](Options& o, const std::string& v) { return takeFileName(o.recordFile, "record", v); },
      [](Options& o, const std::string& v) { return takeFileName(o.replayFile, "replay", v); },
      [](Options& o, const std::string&) { o.resume = true; return std::string(); },
      [](Options& o, const std::string&) { o.noKeep = true; return std::string(); },
      [](Options& o, const std::string& v) { return takeFileName(o.jsonFile, "json", v); },
      [](Options& o, const std::string& v) { return takeFileName(o.htmlFile, "html", v); },
      [](Options& o, const std::string& v) { return takeFileName(o.pdfFile, "pdf", v); },
      [](Options& o, const std::string& v) { return takeFileName(o.facilityOutFile, "facility-out", v); },
      [](Options& o, const std::string&) { o.showMargin = true; return std::string(); },
      [](Options& o, const std::string& v) { return setAnalysesOption(o, kSensitivityRow.name, v); },
      [](Options& o, const std::string& v) { return setAnalysesOption(o, kUncertaintyRow.name, v); },
      [](Options& o, const std::string& v) { return setAnalysesOption(o, kUncertaintySamplesRow.name, v); },
      [](Options& o, const std::string& v) { return setAnalysesOption(o, kJobsRow.name, v); },
      [](Options& o, const std::string& v) { return takeFileName(o.compareFile, "compare", v); },
      [](Options& o, const std::string&) { o.force = true; return std::string(); },
      [](Options& o, const std::string&) { o.quiet = true; return std::string(); },
      [](Options& o, const std::string&) { o.selfTest = true; return std::string(); },
      [](Options& o, const std::string&) { o.showHelp = true; return std::string(); },
      [](Options& o, const std::string&) { o.showVersion = true; return std::string(); },
  };
  return kSetters;
}

// The help text: the rows of `kOptions` set out by `optionsHelp`, then the rules for output files,
// the commands, the files the run uses and the exit statuses.
std::string usage() {
  return "Usage: radovex [OPTION]...\n"
         "  or:  radovex COMMAND [OPTION]... [ARGUMENT]...\n"
         "\n"
         "Decides whether the radon released through the ventilation vents of an underground\n"
         "uranium mine complies with the Clean Air Act limit of 10 mrem/year. The program asks\n"
         "its questions screen by screen; answer each with one line and Enter. Answers can also\n"
         "come from a file: radovex < answers.txt > log.txt\n"
         "\n"
         "Options:\n" +
         optionsHelp(kOptions) +
         "\n"
         "A file named by an output option (--record, --json, --html, --pdf, --facility-out,\n"
         "--uncertainty-samples) must not exist yet (unless --force): it is created new,\n"
         "never through a link, and written whole or not at all.\n" +
         commandsHelp() +
         "\n"
         "Files: the compliance report (a new file you name, or the printer through lp), wind\n"
         "rose and receptor distance files, and the scratch file _STACKS.TMP in the current\n"
         "directory, deleted at the end of a normal run. A run at a terminal is kept, its\n"
         "answers as --record writes them, in $XDG_STATE_HOME/radovex (~/.local/state/radovex),\n"
         "the 20 newest, for --resume.\n"
         "\n" +
         std::string(kExitStatusHelp);
}

}  // namespace

// The analyses show their findings in the results and the page, and read their distributions
// from a file: what each needs besides.
std::string takeJobCount(unsigned& jobs, const std::string& value) {
  // The stored count is 1 to 1024, so `jobs` stays 0 only when --jobs was not given, which
  // `analysesAsked` relies on.
  constexpr unsigned kMostJobs = 1024;
  unsigned n = 0;
  const char* end = value.data() + value.size();
  // `from_chars` takes no sign, space or prefix for an unsigned value, and reports a number too
  // large for `unsigned` as `result_out_of_range`.
  const auto [at, error] = std::from_chars(value.data(), end, n);
  // "8" fills the whole value with 8 and is taken. "8x" stops at 'x', so `at != end`. "0" is below
  // 1 and "2000" is above 1024. On refusal `jobs` is left as it was.
  if (error != std::errc() || at != end || n < 1 || n > kMostJobs) {
    return "--jobs: '" + value + "' is not a number of threads from 1 to " + std::to_string(kMostJobs);
  }
  jobs = n;
  return {};
}

// Shared by the four analyses rows, told apart by name. --sensitivity only sets its flag and
// ignores the value. A name of none of them changes nothing and returns an empty string.
std::string setAnalysesOption(Options& o, std::string_view name, const std::string& value) {
  if (name == kSensitivityRow.name) o.sensitivity = true;
  if (name == kUncertaintyRow.name) return takeFileName(o.uncertaintyFile, kUncertaintyRow.name, value);
  if (name == kUncertaintySamplesRow.name) return takeFileName(o.uncertaintySamplesFile, kUncertaintySamplesRow.name, value);
  if (name == kJobsRow.name) return takeJobCount(o.jobs, value);
  return {};
}

// Any one of the four options counts. A job count of 0 means --jobs was not given.
bool analysesAsked(const Options& o) {
  return o.sensitivity || !o.uncertaintyFile.empty() || !o.uncertaintySamplesFile.empty() || o.jobs != 0;
}

// Checked in this order, and the first message found is the one returned.
std::string analysesOptionsProblem(const Options& o) {
  // Only --json and --html count as a place to show findings; --pdf alone does not.
  const bool shown = !o.jsonFile.empty() || !o.htmlFile.empty();
  if (o.sensitivity && !shown) return "--sensitivity has nowhere to show its findings: give --json or --html as well";
  // --uncertainty with only --uncertainty-samples is accepted: the samples file is then where its
  // findings go.
  if (!o.uncertaintyFile.empty() && !shown && o.uncertaintySamplesFile.empty()) {
    return "--uncertainty has nowhere to show its findings: give --json, --html or --uncertainty-samples as well";
  }
  if (!o.uncertaintySamplesFile.empty() && o.uncertaintyFile.empty()) return "--uncertainty-samples writes the samples of --uncertainty: give it as well";
  if (o.jobs != 0 && o.uncertaintyFile.empty()) return "--jobs sets the threads of --uncertainty: give it as well";
  return {};
}

// The same rows that `usage` lists, so callers read the table that parsing uses.
std::span<const OptionRow> dialogueOptions() { return kOptions; }

// A message on the first option refused, whether by `readArguments` or by a setter. An option
// given twice runs its setter twice, and the later value is the one kept.
std::variant<Options, std::string> parseOptions(int argc, char* argv[]) {
  std::variant<GivenArguments, std::string> read = readArguments(kOptions, argc, argv, 1, false);
  if (const std::string* problem = std::get_if<std::string>(&read)) return *problem;
  Options options;
  for (const GivenOption& given : std::get<GivenArguments>(read).options) {
    const std::string problem = setters()[given.row](options, given.value);
    if (!problem.empty()) return problem;
  }
  // --help and --version skip the analyses checks, so `--help --sensitivity` still shows the help.
  if (options.showHelp || options.showVersion) return options;
  if (std::string problem = analysesOptionsProblem(options); !problem.empty()) return problem;
  return options;
}

// Either the options for the run, or an int from `refuseCommandLine` or `writeText` when the
// command line has already been answered.
std::variant<Options, int> readCommandLine(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  std::variant<Options, std::string> parsed = parseOptions(argc, argv);
  if (const std::string* problem = std::get_if<std::string>(&parsed)) return refuseCommandLine(*problem, "", err);
  const Options& options = std::get<Options>(parsed);
  // When both --help and --version are given, only the help is written.
  if (options.showHelp) return writeText(usage(), out, err);
  if (options.showVersion) return writeText(kVersionText, out, err);
  return options;
}
