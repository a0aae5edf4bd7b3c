// The files the dialogue's options name beyond the report: the answers kept (--record) and played
// again (--replay), the results as data (--json) and as a page (--html).
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "console/console.hpp"
#include "files/answer_file.hpp"
#include "files/file_beside.hpp"
#include "files/output_files.hpp"
#include "outputs/annual_facts.hpp"
#include "outputs/comparison.hpp"
#include "outputs/results.hpp"
#include "run/facility_out.hpp"
#include "run/files_read.hpp"
#include "run/options.hpp"
#include "run/verdict_analyses.hpp"

/// An answers file holds at most this much: those of a thousand vents run to megabytes.
inline constexpr std::size_t kMaxAnswersFile = std::size_t{64} << 20;

/// The option files of a run, made ready before its first screen.
struct OptionFiles {
  explicit OptionFiles(bool force) : outputs(force) {}

  OutputFiles outputs;                           // --json, --html: all or nothing
  std::unique_ptr<AnswerFileRecorder> recorder;  // --record, written as the run goes
  std::optional<FileBeside> recordBeside;        // with --force: the kept answers, put in place at the end
  std::unique_ptr<AnswerReplay> replay;          // --replay
  std::unique_ptr<AcceptedAnswers> answered;     // --facility-out: what the run accepted
  AnalysesWanted analyses;                       // --sensitivity, --uncertainty, --jobs
  std::string recordName;
  std::string jsonName;
  std::string htmlName;
  std::string pdfName;
  std::string pdfPrinter;  // --pdf: the Chromium that prints the page
  std::string facilityOutName;
  std::string samplesName;   // --uncertainty-samples
  std::string answeredIn;    // the directory names answered are relative to: the one the run began in
  bool outputsKept = false;  // the outputs were put in place at the end
  std::unique_ptr<FilesRead> filesRead;  // with a results file or a page: the files the run read
  AnnualFacts annual;                    // what the facility adds to the annual report
  std::optional<EarlierResults> earlier;  // --compare: the earlier run's results, read at the start

  /// The files the options hold, which the report may not take.
  std::vector<FileIdentity> takenFiles() const;
};

/// With --pdf, the message that says Chromium is not there to print the page (the program then
/// ends with kCouldNotGoOn before any screen); nothing otherwise.
std::optional<std::string> pdfPrinterMissing(const Options& options);

/// Claims every output file the options name (a new file, never through a link; with --force a
/// regular file to replace) and reads the answers to play again; the message saying why not,
/// when one cannot be had, or when two options name the same file (the names claimed are then
/// removed again: nothing is left touched).
std::variant<std::unique_ptr<OptionFiles>, std::string> prepareOptionFiles(const Options& options);

/// After the run and before its last screen: works out the analyses of the verdict asked for
/// (`files.analyses`), then writes the results as data and as a page and the samples, all or
/// nothing, with the status they will say the program ends with; puts the kept answers in place
/// (with --force). What went wrong is shown on the console and said on `err`. The status the
/// program ends with: the run's, or kCouldNotGoOn when an output could not be written whole, or
/// 128 + N when a stop signal came meanwhile (the outputs then say so), or kDataRefused when the
/// uncertainty file's distributions do not fit the verdict pass (no output is then kept).
int finishOptionFiles(OptionFiles& files, RunResults& results, Console& con, std::FILE* err);

/// After the last screen, on `err`: the line that says what the comparison with the earlier run
/// found, when one was made.
void sayComparison(const RunResults& results, std::FILE* err);

/// After the last screen, on `err`: where the replay stopped, what it skipped and left unused, and what
/// became of the kept answers when they could not all be written.
void sayWhatBecameOfTheAnswers(OptionFiles& files, const RunResults& results, std::FILE* err);
