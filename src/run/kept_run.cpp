/*
 * Finds a kept run to take up and starts a new kept run. findRunToTakeUp reads the kept runs in
 * the directory's order and picks the first that neither ended normally nor was taken up. It then
 * follows takesUp back to the run that holds the whole, collecting the names of partial copies on
 * the way. KeptRun::start opens the directory, creates a file, prunes, writes the first lines
 * naming the working directory and the run taken up, and notes again the files that run made. The
 * runs taken up are marked only once the replay stops or the run ends with status 0 or 1, and
 * replay_ is then cleared.
 */
#include "run/kept_run.hpp"

#include <unistd.h>  // for getcwd

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {
// A kept run read and checked; the reason (its path, the line and why) when it is refused.
std::variant<RunToTakeUp, std::string> readKeptRun(const KeptRuns& directory, const std::string& name) {
  const std::string path = directory.path() + "/" + name;
  std::string why;
  std::optional<std::string> contents = directory.read(name, why);
  // A read failure is reported with the full path.
  if (!contents) return path + ": " + why;
  std::variant<RunState, RunStateRefusal> read = readRunState(*contents);
  if (const RunStateRefusal* refusal = std::get_if<RunStateRefusal>(&read)) {
    return path + ", line " + std::to_string(refusal->line) + ": " + refusal->reason;
  }
  // The raw contents are kept beside the parsed state.
  return RunToTakeUp{name, std::move(*contents), std::move(std::get<RunState>(read)), {}};
}

// A run that took up another and never caught up with it holds only a part of it: the run it
// took up, when that is still to be taken up, is the one to take up (the part goes with it).
std::variant<RunToTakeUp, std::string> wholeRun(const KeptRuns& directory, RunToTakeUp run, std::size_t most) {
  // most bounds the steps, so a takesUp chain that loops still ends; findRunToTakeUp passes the
  // number of kept runs.
  for (std::size_t step = 0; step < most && !run.state.takesUp.empty(); ++step) {
    std::variant<RunToTakeUp, std::string> earlier = readKeptRun(directory, run.state.takesUp);
    if (std::holds_alternative<std::string>(earlier)) return earlier;
    RunToTakeUp& whole = std::get<RunToTakeUp>(earlier);
    // An earlier run that has ended or was taken up is not followed; the current run stays the one
    // to take up.
    if (whole.state.endedNormally() || whole.state.takenUp) break;
    // If C takes up B and B takes up A, all unfinished, two steps give A with partialCopies [C,
    // B].
    whole.partialCopies = std::move(run.partialCopies);
    whole.partialCopies.push_back(run.name);
    run = std::move(whole);
  }
  return run;
}

std::string currentDirectory() {
  std::string path(PATH_MAX, '\0');
  // An empty string signals failure; start turns it into an error using errno.
  if (::getcwd(path.data(), path.size()) == nullptr) return {};
  // Cut the buffer down to the name's real length.
  path.resize(std::strlen(path.c_str()));
  return path;
}
}  // namespace

std::variant<RunToTakeUp, std::string> findRunToTakeUp() {
  std::variant<KeptRuns, std::string> opened = KeptRuns::open(false);
  if (const std::string* why = std::get_if<std::string>(&opened)) return "no kept run can be read: " + *why;
  const KeptRuns& directory = std::get<KeptRuns>(opened);
  const std::vector<std::string> names = directory.names();
  for (const std::string& name : names) {
    std::variant<RunToTakeUp, std::string> run = readKeptRun(directory, name);
    // Any kept run that cannot be read ends the search with its reason instead of being skipped.
    if (std::holds_alternative<std::string>(run)) return run;
    const RunState& state = std::get<RunToTakeUp>(run).state;
    if (state.endedNormally() || state.takenUp) continue;
    return wholeRun(directory, std::move(std::get<RunToTakeUp>(run)), names.size());
  }
  // An empty directory is told apart from one where every run is finished.
  return names.empty() ? "no run is kept in " + directory.path()
                       : "every run kept in " + directory.path() + " ended with a verdict or was taken up again";
}

KeptRun::KeptRun(KeptRuns directory, std::string name, OwnedFd file, const std::string& firstLines)
    : directory_(std::move(directory)),
      name_(std::move(name)),
      recorder_(std::move(file), firstLines, "the kept run " + directory_.path() + "/" + name_) {}

std::variant<std::unique_ptr<KeptRun>, std::string> KeptRun::start(const RunToTakeUp* takingUp,
                                                                   const AnswerSource* replay) {
  const std::string here = currentDirectory();
  if (here.empty()) return std::string("the run's directory cannot be named: ") + std::strerror(errno);
  std::variant<KeptRuns, std::string> opened = KeptRuns::open(true);
  if (const std::string* why = std::get_if<std::string>(&opened)) return *why;
  KeptRuns& directory = std::get<KeptRuns>(opened);
  std::variant<std::pair<OwnedFd, std::string>, std::string> created = directory.create();
  if (const std::string* why = std::get_if<std::string>(&created)) return *why;
  auto& [file, name] = std::get<std::pair<OwnedFd, std::string>>(created);
  // Pruning happens after the new file is created.
  directory.prune(kRunsKept);
  // An empty name when nothing is taken up.
  const std::string firstLines = runStateFirstLines(here, takingUp != nullptr ? takingUp->name : "");
  std::unique_ptr<KeptRun> kept(new KeptRun(std::move(directory), std::move(name), std::move(file), firstLines));
  if (takingUp != nullptr) {
    // The files the earlier run made are noted again, so this run holds them too.
    for (const MadeFile& made : takingUp->state.made) kept->recorder_.note(madeNote(made));
    kept->replay_ = replay;
    // The partial copies and then the run itself; each gets kTakenUpNote later.
    kept->takenUp_ = takingUp->partialCopies;
    kept->takenUp_.push_back(takingUp->name);
  }
  return kept;
}

// Notes the runs this one took up as taken up again: from now on this run holds all they held.
void KeptRun::noteTakenUp() {
  // Clearing takenUp_ and replay_ means each name is marked once and the replay is not checked
  // again.
  for (const std::string& name : takenUp_) directory_.append(name, kTakenUpNote);
  takenUp_.clear();
  replay_ = nullptr;
}

void KeptRun::accepted(const std::string& label, const std::string& answer) {
  recorder_.accepted(label, answer);
  // Once the replay has stopped, this run holds everything the earlier runs held.
  if (replay_ != nullptr && replay_->stopped()) noteTakenUp();
}

void KeptRun::refused(const std::string& label, const std::string& answer) { recorder_.refused(label, answer); }

void KeptRun::made(const std::string& name, const FileIdentity& file) { recorder_.note(madeNote({file, name})); }

void KeptRun::ended(int status) {
  recorder_.note(endedNote(status));
  // Other statuses leave the earlier runs open to be taken up again.
  if (status == 0 || status == 1) noteTakenUp();
}
