// Runs that can be taken up again: this run kept as it goes, and the kept run that --resume
// takes up (the newest that did not end normally).
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "console/answers.hpp"
#include "files/answer_file.hpp"
#include "files/kept_runs.hpp"
#include "files/run_state.hpp"

/// A kept run to take up again.
struct RunToTakeUp {
  std::string name;      // its file's name in the kept runs' directory
  std::string contents;  // its file's bytes: the answers to replay
  RunState state;
  /// Runs that took it up before and ended or stopped before they had caught up with it: they
  /// hold only a part of it, and are taken up along with it.
  std::vector<std::string> partialCopies;
};

/// The newest kept run that neither ended with a verdict nor was taken up again. The reason
/// when there is none, or when a kept run's file is refused (its path, the line and why).
std::variant<RunToTakeUp, std::string> findRunToTakeUp();

/// This run, kept in the kept runs' directory as it goes: its first lines, each answer as it is
/// judged, each file it makes, and how it ended.
class KeptRun : public AnswerRecorder {
 public:
  /// Starts keeping this run, which works in the current directory. When it takes up `takingUp`
  /// (replayed by `replay`), the files that run made go with it, so that a run taking this one
  /// up may replace them in turn; that run (and its partial copies) is noted as taken up again
  /// once this one has caught up with it (the replay has stopped and an answer was taken after
  /// it) or ended with a verdict. The reason when the run cannot be kept.
  static std::variant<std::unique_ptr<KeptRun>, std::string> start(const RunToTakeUp* takingUp,
                                                                    const AnswerSource* replay);

  void accepted(const std::string& label, const std::string& answer) override;
  void refused(const std::string& label, const std::string& answer) override;
  /// The dialogue made the file `name` (relative to the run's directory).
  void made(const std::string& name, const FileIdentity& file);
  /// The run ended with the exit status `status`.
  void ended(int status);
  /// Once a write failed: what became of the kept run, for the end of the run; empty before.
  const std::string& lost() const { return recorder_.lost(); }

 private:
  KeptRun(KeptRuns directory, std::string name, OwnedFd file, const std::string& firstLines);
  void noteTakenUp();

  KeptRuns directory_;
  std::string name_;
  AnswerFileRecorder recorder_;
  const AnswerSource* replay_ = nullptr;  // the replay of the run taken up, while it is not caught up
  std::vector<std::string> takenUp_;      // the runs to note as taken up again once caught up
};
