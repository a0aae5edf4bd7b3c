// A run's answers written as a facility file: last year's answers become this year's facility
// file, and `radovex assess` of it gives the run's report again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/answers.hpp"
#include "outputs/results.hpp"
#include "run/facility.hpp"

/// Keeps the answers a run accepted, in order, with their questions.
class AcceptedAnswers : public AnswerRecorder {
 public:
  void accepted(const std::string& label, const std::string& answer) override { answers_.emplace_back(label, answer); }
  void refused(const std::string&, const std::string&) override {}
  const std::vector<std::pair<std::string, std::string>>& answers() const { return answers_; }

 private:
  std::vector<std::pair<std::string, std::string>> answers_;
};

/// The names a facility file gives the files a run read: `nameOf` turns a name as answered into
/// the facility file's own (relative to its directory).
using FileNaming = std::function<std::string(const std::string& answered)>;

/// The facility of a run that reached its end: what was answered (`answers`), with the tables as
/// the run kept them after their review (`results`); nothing for a run that ended early.
std::optional<Facility> facilityOfRun(const std::vector<std::pair<std::string, std::string>>& answers,
                                      const RunResults& results, const FileNaming& nameOf);

/// The facility file's text.
std::string facilityText(const Facility& facility);
