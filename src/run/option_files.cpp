#include "run/option_files.hpp"

#include <unistd.h>  // for unlink

#include <cerrno>
#include <cstring>
#include <vector>

#include "context/abort.hpp"
#include "files/files.hpp"
#include "outputs/html_report.hpp"
#include "outputs/results_json.hpp"

namespace {
// Answers files of a thousand vents run to megabytes; much more than this is no answers file.
constexpr std::size_t kMaxAnswersFile = std::size_t{64} << 20;

// Creates `name` new for writing, never through a link; the reason when it cannot be.
std::variant<OwnedFd, std::string> createOutput(const char* option, const std::string& name) {
  Creation outcome = Creation::kNotValid;
  OwnedFd fd(openNewFile(name, outcome));
  if (fd.valid()) return fd;
  const std::string why = outcome == Creation::kExists ? "it exists (an existing file is never overwritten)" : std::strerror(errno);
  return std::string("--") + option + ": cannot create '" + name + "': " + why;
}

int writeOutput(const OwnedFd& fd, const std::string& name, const std::string& text, std::FILE* err) {
  const int error = writeAll(fd.get(), text);
  if (error == 0) return 0;
  std::fprintf(err, "radovex: %s could not be written: %s\n", name.c_str(), std::strerror(error));
  return kCouldNotGoOn;
}
}  // namespace

std::variant<OptionFiles, std::string> prepareOptionFiles(const Options& options) {
  OptionFiles files;
  std::vector<std::string> made;  // removed again if a later one fails
  const auto create = [&made](const char* option, const std::string& name, OwnedFd& into) -> std::string {
    if (name.empty()) return {};
    auto created = createOutput(option, name);
    if (auto* why = std::get_if<std::string>(&created)) return *why;
    into = std::move(std::get<OwnedFd>(created));
    made.push_back(name);
    return {};
  };
  OwnedFd record;
  std::string problem = create("record", options.recordFile, record);
  if (problem.empty()) problem = create("json", options.jsonFile, files.json);
  if (problem.empty()) problem = create("html", options.htmlFile, files.html);
  if (problem.empty() && !options.replayFile.empty()) {
    const std::optional<std::string> kept = readRegularFile(options.replayFile, kMaxAnswersFile);
    if (kept) {
      files.replay = std::make_unique<AnswerReplay>(parseAnswers(*kept));
    } else {
      problem = "--replay: cannot read '" + options.replayFile + "'";
    }
  }
  if (!problem.empty()) {
    for (const std::string& name : made) ::unlink(name.c_str());
    return problem;
  }
  if (record.valid()) files.recorder = std::make_unique<AnswerFileRecorder>(std::move(record));
  files.jsonName = options.jsonFile;
  files.htmlName = options.htmlFile;
  return files;
}

int finishOptionFiles(OptionFiles& files, const RunResults& results, int status, std::FILE* err) {
  int finished = status;
  if (files.replay) {
    if (!files.replay->detail().empty()) std::fprintf(err, "radovex: the replay stopped: %s.\n", files.replay->detail().c_str());
    const std::size_t unused = files.replay->unused();
    if (unused > 0 && !results.endedEarly) {
      std::fprintf(err, "radovex: %zu kept answer%s left unused at the end of the run.\n", unused, unused == 1 ? " was" : "s were");
    }
  }
  if (files.json.valid() && writeOutput(files.json, files.jsonName, resultsJson(results), err) != 0) finished = kCouldNotGoOn;
  if (files.html.valid() && writeOutput(files.html, files.htmlName, htmlReport(results), err) != 0) finished = kCouldNotGoOn;
  return finished;
}
