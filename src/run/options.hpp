// The dialogue's command line: `radovex [OPTION]...`.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/exit_status.hpp"
#include "run/command_line.hpp"

/// What the command line asked for. Each option in the table of options.cpp sets one field.
struct Options {
  bool showHelp = false;
  bool showVersion = false;
  std::string recordFile;  // --record: keep the answers in this new file
  std::string replayFile;  // --replay: take the answers from this file
  bool resume = false;     // --resume: take up again the newest kept run that did not end normally
  bool noKeep = false;     // --no-keep: keep nothing of this run to take up again
  std::string jsonFile;    // --json: write the results as data to this new file
  std::string htmlFile;    // --html: write the report as a page to this new file
  std::string pdfFile;     // --pdf: write the page as PDF to this new file
  std::string facilityOutFile;  // --facility-out: write the facility file of what was answered
  bool showMargin = false;  // --margin: show the margin to the limit on the results screen
  bool sensitivity = false;  // --sensitivity: each input of the verdict pass varied alone
  std::string uncertaintyFile;         // --uncertainty: the distributions of the inputs
  std::string uncertaintySamplesFile;  // --uncertainty-samples: every sample, to this new file
  unsigned jobs = 0;                   // --jobs: threads for the samples; 0 for one per processor
  std::string compareFile;  // --compare: the results file of an earlier run to compare with
  std::string compareShown;  // how it is named in what the run says, when not as opened (by `assess`)
  bool selfTest = false;    // --self-test: check this program against its reference runs
  bool force = false;       // --force: replace the outputs (and the report) that exist
  bool quiet = false;       // --quiet: draw no screens
};

/// The rows of the analyses' options, the same for the dialogue and for `radovex assess`.
inline constexpr OptionRow kSensitivityRow{"sensitivity", 0, "", "vary each input of the verdict alone, and find where the verdict\n"
                                                                 "changes (in the results and the page: needs --json or --html)"};
inline constexpr OptionRow kUncertaintyRow{"uncertainty", 0, "FILE", "draw the inputs from the distributions of the TOML file FILE and\n"
                                                                     "give the chance that the dose exceeds the limit"};
inline constexpr OptionRow kUncertaintySamplesRow{"uncertainty-samples", 0, "FILE",
                                                  "write every sample's inputs and dose to the new file FILE (CSV)"};
inline constexpr OptionRow kJobsRow{"jobs", 0, "N", "work out the samples' doses on N threads (default: one for each\n"
                                                    "processor; the results are the same)"};

/// Sets the analyses' option `name` (a name of the rows above) from `value`: "" when done or
/// when `name` is no such option, otherwise what is wrong with the value.
std::string setAnalysesOption(Options& options, std::string_view name, const std::string& value);

/// True when any of the analyses' options is given.
bool analysesAsked(const Options& options);

/// --jobs N: the number of threads, from 1 to 1024, into `jobs`; "" when it is one, otherwise
/// the message.
std::string takeJobCount(unsigned& jobs, const std::string& value);

/// What the analyses' options need besides themselves (somewhere to show their findings, the
/// uncertainty file for --uncertainty-samples and --jobs); "" when they have it.
std::string analysesOptionsProblem(const Options& options);

/// The dialogue's options, in the order the help lists them.
std::span<const OptionRow> dialogueOptions();

/// Reads the options: `--name`, `--name=value`, `--name value`, an unambiguous abbreviation of
/// a name, and the short forms, in any order. The result is the options, or the one-line
/// message that names what is wrong (without the program's name).
std::variant<Options, std::string> parseOptions(int argc, char* argv[]);

/// Reads the command line and does what ends the program at once. The result is the options of
/// a run, or the status to exit with:
///   --help or --version: the text is written on `out`; 0, or kCouldNotGoOn (said on `err`)
///     when it could not be written;
///   a wrong command line: the message, then where to find help, on `err`; kUsageError.
std::variant<Options, int> readCommandLine(int argc, char* argv[], std::FILE* out, std::FILE* err);

/// The program's version, copyright and licence, as --version writes them.
extern const std::string_view kVersionText;
