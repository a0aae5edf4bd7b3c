#include "run/option_files.hpp"

#include <unistd.h>  // for dup

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "analysis/samples_csv.hpp"
#include "core/exit_status.hpp"
#include "core/input_error.hpp"
#include "core/stop_signal.hpp"
#include "core/text.hpp"
#include "files/files.hpp"
#include "outputs/html_report.hpp"
#include "outputs/results_json.hpp"
#include "run/forked_self_test.hpp"
#include "run/page_pdf.hpp"

namespace {
// The file the answers are kept in: a new file, or with --force a temporary beside the name.
std::string claimRecord(const Options& options, OptionFiles& files) {
  const std::string& name = options.recordFile;
  OwnedFd fd;
  if (options.force) {
    std::variant<FileBeside, std::string> beside = FileBeside::open(name);
    if (const std::string* why = std::get_if<std::string>(&beside)) return "--record: cannot create '" + name + "': " + *why;
    files.recordBeside.emplace(std::move(std::get<FileBeside>(beside)));
    fd = OwnedFd(::dup(files.recordBeside->fd()));
  } else {
    Creation outcome = Creation::kNotValid;
    fd = OwnedFd(openNewFile(name, outcome));
    if (!fd.valid()) {
      const std::string why = outcome == Creation::kExists
                                  ? "it exists (an existing file is never overwritten; --force replaces it)"
                                  : std::strerror(errno);
      return "--record: cannot create '" + name + "': " + why;
    }
  }
  files.recordName = name;
  files.recorder = std::make_unique<AnswerFileRecorder>(std::move(fd));
  return {};
}

std::string readReplay(const Options& options, OptionFiles& files) {
  std::string why;
  std::optional<std::string> kept = readWholeFile(options.replayFile, kMaxAnswersFile, why);
  if (!kept) return "--replay: cannot read '" + options.replayFile + "': " + why;
  files.replay = std::make_unique<AnswerReplay>(std::move(*kept));
  return {};
}

// Two options naming one file that is there already (compared by device and inode, so that
// links and other spellings are caught), before anything is made: named for what it is.
std::string sameFileAlready(const Options& options) {
  const std::pair<const char*, const std::string*> named[] = {
      {"--record", &options.recordFile}, {"--json", &options.jsonFile}, {"--html", &options.htmlFile}, {"--pdf", &options.pdfFile},
      {"--facility-out", &options.facilityOutFile}, {"--uncertainty-samples", &options.uncertaintySamplesFile},
      {"--replay", &options.replayFile}, {"--uncertainty", &options.uncertaintyFile}, {"--compare", &options.compareFile}};
  for (std::size_t i = 0; i < std::size(named); ++i) {
    const std::optional<FileIdentity> one = named[i].second->empty() ? std::nullopt : identityOf(*named[i].second);
    for (std::size_t j = i + 1; one && j < std::size(named); ++j) {
      if (!named[j].second->empty() && identityOf(*named[j].second) == one) {
        return std::string(named[i].first) + " and " + named[j].first + " name the same file ('" + *named[i].second + "')";
      }
    }
  }
  return {};
}

// --compare: the earlier run's results, read whole and checked now; refused when an output of
// this run is the same file.
std::string readEarlier(const Options& options, OptionFiles& files) {
  const std::string& name = options.compareFile;
  if (const std::optional<FileIdentity> earlier = identityOf(name)) {
    if (const std::optional<std::string> other = files.outputs.claimedBy(*earlier)) {
      return *other + " and --compare name the same file ('" + name + "')";
    }
  }
  std::string why;
  const std::optional<std::string> text = readWholeFile(name, kMaxAnswersFile, why);
  if (!text) return "--compare: cannot read '" + name + "': " + why;
  std::variant<EarlierResults, std::string> read =
      EarlierResults::read(options.compareShown.empty() ? name : options.compareShown, *text);
  if (const std::string* refused = std::get_if<std::string>(&read)) return "--compare: '" + name + "' is refused: " + *refused;
  files.earlier.emplace(std::move(std::get<EarlierResults>(read)));
  return {};
}

std::string prepare(const Options& options, OptionFiles& files) {
  std::string problem = sameFileAlready(options);
  if (problem.empty() && !options.recordFile.empty()) {
    problem = claimRecord(options, files);
    if (const std::optional<FileIdentity> record = identityOf(options.recordFile); problem.empty() && record) {
      files.outputs.holdElsewhere("--record", *record);
    }
  }
  if (problem.empty() && !options.jsonFile.empty()) problem = files.outputs.claim("--json", options.jsonFile);
  if (problem.empty() && !options.htmlFile.empty()) problem = files.outputs.claim("--html", options.htmlFile);
  if (problem.empty() && !options.pdfFile.empty()) {
    problem = files.outputs.claim("--pdf", options.pdfFile);
    files.pdfPrinter = findChromium().value_or("");
  }
  if (problem.empty() && !options.facilityOutFile.empty()) {
    problem = files.outputs.claim("--facility-out", options.facilityOutFile);
    files.answered = std::make_unique<AcceptedAnswers>();
  }
  if (problem.empty() && !options.uncertaintySamplesFile.empty()) {
    problem = files.outputs.claim("--uncertainty-samples", options.uncertaintySamplesFile);
  }
  for (const auto& [option, input] : {std::pair{"--replay", &options.replayFile}, std::pair{"--uncertainty", &options.uncertaintyFile}}) {
    if (!problem.empty() || input->empty()) continue;
    // A name that did not exist before may have been made just now under another spelling.
    if (const std::optional<FileIdentity> read = identityOf(*input)) {
      if (const std::optional<std::string> other = files.outputs.claimedBy(*read)) {
        problem = *other + " and " + option + " name the same file ('" + *input + "')";
      }
    }
  }
  if (problem.empty() && !options.replayFile.empty()) problem = readReplay(options, files);
  if (problem.empty() && !options.compareFile.empty()) problem = readEarlier(options, files);
  if (problem.empty() && (!options.jsonFile.empty() || !options.htmlFile.empty() || !options.pdfFile.empty())) {
    files.filesRead = std::make_unique<FilesRead>();
    if (!options.replayFile.empty()) files.filesRead->add("kept answers", options.replayFile);
  }
  files.jsonName = options.jsonFile;
  files.htmlName = options.htmlFile;
  files.pdfName = options.pdfFile;
  files.facilityOutName = options.facilityOutFile;
  files.samplesName = options.uncertaintySamplesFile;
  files.answeredIn = std::filesystem::current_path().string();
  return problem;
}

// A name the run read, relative to `answeredIn`, as the facility file in `facilityFile` names it:
// relative to its own directory.
FileNaming namedFromFacility(const std::string& facilityFile, const std::filesystem::path& answeredIn) {
  const std::filesystem::path directory = (answeredIn / facilityFile).lexically_normal().parent_path();
  return [directory, answeredIn](const std::string& answered) {
    const std::filesystem::path relative = (answeredIn / nameToOpen(answered)).lexically_normal().lexically_relative(directory);
    return relative.empty() ? nameToOpen(answered) : relative.string();
  };
}

// The annual report's facts, for a run that reached an assessment: the files read, and the
// self-test run now, in a child, before the outputs are written.
void gatherAnnualFacts(OptionFiles& files, RunResults& results) {
  if (!files.filesRead || results.passes.empty()) return;
  AnnualFacts facts = files.annual;
  for (const FileDigest& digest : files.filesRead->digests()) facts.filesRead.push_back(digest);
  for (const std::string& why : files.filesRead->notRead()) facts.filesNotRead.push_back(why);
  facts.selfTest = selfTestInChild(referenceCases());
  results.annual = std::move(facts);
}

// Writes each output to its temporary; the message of the first that failed.
std::string writeOutputs(OptionFiles& files, const RunResults& results) {
  std::string why;
  if (!files.jsonName.empty() &&
      !files.outputs.write("--json", [&](TextSink& out) { writeResultsJson(results, out); }, why)) {
    return "the results " + files.jsonName + " could not be written: " + why;
  }
  if (!files.htmlName.empty() &&
      !files.outputs.write("--html", [&](TextSink& out) { writeHtmlReport(results, out); }, why)) {
    return "the page " + files.htmlName + " could not be written: " + why;
  }
  if (!files.pdfName.empty()) {
    const std::optional<std::string> pdf = printPageToPdf(files.pdfPrinter, htmlReport(results), why);
    if (!pdf || !files.outputs.write("--pdf", [&](TextSink& out) { out.write(*pdf); }, why)) {
      return "the PDF " + files.pdfName + " could not be written: " + why;
    }
  }
  if (results.analyses.uncertainty && !files.samplesName.empty()) {
    const UncertaintyResult& uncertainty = *results.analyses.uncertainty;
    const auto samples = [&](TextSink& out) { writeSamplesCsv(uncertainty.samples, uncertainty.doses, out); };
    if (!files.outputs.write("--uncertainty-samples", samples, why)) {
      return "the samples " + files.samplesName + " could not be written: " + why;
    }
  }
  if (files.answered) {
    const std::optional<Facility> facility = facilityOfRun(files.answered->answers(), results, namedFromFacility(files.facilityOutName, files.answeredIn));
    if (!facility) return {};  // nothing to hold: finishOptionFiles gives the name up
    if (!files.outputs.write("--facility-out", [&](TextSink& out) { out.write(facilityText(*facility)); }, why)) {
      return "the facility file " + files.facilityOutName + " could not be written: " + why;
    }
  }
  return {};
}

// A stop signal that came after the run ended is the program's end all the same: the outputs
// then say so, with the status it exits with.
void takeLateStop(RunResults& results) {
  const int signal = stopSignal();
  if (signal == 0 || results.status == signalStatus(signal)) return;
  results.endedBecause("Problem stopped by signal " + std::to_string(signal) + ".");
  results.status = signalStatus(signal);
}

// The kept answers the replay passed over, following the dialogue: how many, and each with its
// question (the first hundred).
void saySkipped(const std::vector<KeptAnswer>& skipped, std::FILE* err) {
  constexpr std::size_t kMostListed = 100;
  if (skipped.empty()) return;
  std::fprintf(err, "radovex: the replay skipped %zu kept answer%s that the questions asked no longer reached:\n",
               skipped.size(), skipped.size() == 1 ? "" : "s");
  for (std::size_t i = 0; i < skipped.size() && i < kMostListed; ++i) {
    std::fprintf(err, "radovex:   \"%s\": %s\n", escapedForTerminal(skipped[i].label.value_or("")).c_str(),
                 escapedForTerminal(skipped[i].answer.value_or("")).c_str());
  }
  if (skipped.size() > kMostListed) std::fprintf(err, "radovex:   and %zu more.\n", skipped.size() - kMostListed);
}

// What went wrong, on the screen and on standard error; names and reasons may hold anything.
void say(Console& con, std::FILE* err, const std::string& text) {
  const std::string shown = "radovex: " + escapedForTerminal(text);
  con.printLine(" " + shown);
  std::fprintf(err, "%s\n", shown.c_str());
}

// The analyses of the verdict, on a run that reached its end. The status that ends the run
// otherwise, when the uncertainty file does not fit the pass; nothing to go on.
std::optional<int> analyse(OptionFiles& files, RunResults& results, Console& con, std::FILE* err) {
  if (!files.analyses.any()) return std::nullopt;
  if (results.endedEarly || results.passes.empty()) {
    if (!files.samplesName.empty()) files.outputs.release("--uncertainty-samples");
    say(con, err, "the verdict's sensitivity and uncertainty were not worked out: the run did not reach its end");
    return std::nullopt;
  }
  try {
    analyseVerdict(files.analyses, results);
  } catch (const InputError& refused) {
    files.outputs.abandon();
    say(con, err, std::string(refused.what()) + "; no output of this run was kept.");
    return kDataRefused;
  } catch (const StopRequested&) {
    // The outputs say the run was stopped, without analyses cut short.
    results.analyses = {};
    if (!files.samplesName.empty()) files.outputs.release("--uncertainty-samples");
    takeLateStop(results);
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> pdfPrinterMissing(const Options& options) {
  if (options.pdfFile.empty() || findChromium()) return std::nullopt;
  return "--pdf: Chromium prints the page as PDF, and there is no chromium on PATH (Debian's package chromium "
         "provides it); nothing was written";
}

std::vector<FileIdentity> OptionFiles::takenFiles() const {
  std::vector<FileIdentity> taken;
  for (const auto& [option, name] : outputs.claimed()) {
    if (const std::optional<FileIdentity> file = identityOf(name)) taken.push_back(*file);
  }
  for (const std::string* name : {&recordName}) {
    if (name->empty()) continue;
    if (const std::optional<FileIdentity> file = identityOf(*name)) taken.push_back(*file);
  }
  if (recordBeside) {
    if (const std::optional<FileIdentity> file = identityOf(recordBeside->temporary())) taken.push_back(*file);
  }
  return taken;
}

std::variant<std::unique_ptr<OptionFiles>, std::string> prepareOptionFiles(const Options& options) {
  auto files = std::make_unique<OptionFiles>(options.force);
  const std::string problem = prepare(options, *files);
  if (!problem.empty()) {
    files->outputs.abandon();
    if (!files->recordName.empty() && !options.force) ::unlink(files->recordName.c_str());
    return problem;
  }
  return files;
}

int finishOptionFiles(OptionFiles& files, RunResults& results, Console& con, std::FILE* err) {
  if (files.recordBeside) {
    if (const int error = files.recordBeside->commit(); error != 0) {
      say(con, err, "the kept answers " + files.recordName + " could not be put in place: " + std::strerror(error));
    }
  }
  takeLateStop(results);
  // The facility file holds a run that reached its end: after an early end it is not made.
  if (files.answered && (results.endedEarly || results.passes.empty())) {
    files.outputs.release("--facility-out");
    say(con, err, "no facility file was written: the run did not reach its end");
    files.answered.reset();
  }
  if (const std::optional<int> refused = analyse(files, results, con, err)) return *refused;
  gatherAnnualFacts(files, results);
  if (files.earlier && !results.passes.empty()) results.comparison = files.earlier->compareWith(results);
  std::string failed = writeOutputs(files, results);
  // A stop signal that came while they were written: written again, saying so.
  if (failed.empty() && stopSignal() != 0 && results.status != signalStatus(stopSignal())) {
    takeLateStop(results);
    failed = writeOutputs(files, results);
  }
  if (failed.empty()) failed = files.outputs.commit();
  files.outputsKept = failed.empty();
  if (failed.empty()) return results.status;
  files.outputs.abandon();
  say(con, err, failed + "; no output of this run was kept.");
  return kCouldNotGoOn;
}

void sayComparison(const RunResults& results, std::FILE* err) {
  if (results.comparison) std::fprintf(err, "radovex: %s\n", escapedForTerminal(comparisonLine(*results.comparison)).c_str());
}

void sayWhatBecameOfTheAnswers(OptionFiles& files, const RunResults& results, std::FILE* err) {
  if (files.replay) {
    if (!files.replay->detail().empty()) {
      std::fprintf(err, "radovex: the replay stopped: %s.\n", escapedForTerminal(files.replay->detail()).c_str());
    }
    saySkipped(files.replay->skipped(), err);
    const std::size_t unused = files.replay->unused();
    if (unused > 0 && !results.endedEarly) {
      std::fprintf(err, "radovex: %zu kept answer%s left unused at the end of the run.\n", unused, unused == 1 ? " was" : "s were");
    }
  }
  if (files.recorder && !files.recorder->lost().empty()) {
    std::fprintf(err, "radovex: %s: %s.\n", escapedForTerminal(files.recordName).c_str(), files.recorder->lost().c_str());
  }
}
