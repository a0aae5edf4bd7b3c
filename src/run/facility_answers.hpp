// A facility file played through the real dialogue: every question, named by its label, gets
// its answer from the facility, so that the report is the one the same answers typed would give.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/answers.hpp"
#include "run/facility.hpp"

/// The files the facility's tables are read from at the second level, where the facility gives
/// no file of its own (tables worked out from coordinates or hourly data, or given without a
/// name to save them under): written before the run, answered F.
struct PreparedFiles {
  std::optional<std::string> windRose;    // the wind rose file's name
  std::map<int, std::string> distances;  // each vent's distance file's name, by vent number
  /// The wind rose and distances as the files hold them, for the review's corrections.
  std::optional<WindRose> windRoseRead;
  std::map<int, DirectionArray> distancesRead;
};

/// Answers the dialogue's questions from a facility (checked before: every answer it gives is one
/// the question takes). A question the facility does not answer stops the replay, with the
/// question named.
class FacilityAnswers : public AnswerSource {
 public:
  FacilityAnswers(const Facility& facility, PreparedFiles files);
  std::optional<std::string> next(const std::string& label) override;
  void refused(const std::string& answer) override;
  bool stopped() const override { return stopped_; }
  std::string whyStopped() const override { return why_; }
  /// A facility plays with no keyboard behind it: no earlier answer is offered to edit.
  std::vector<std::string> answersTo(const std::string&) const override { return {}; }

 private:
  std::optional<std::string> answer(const std::string& label);
  std::optional<std::string> ventAnswer(int IVENT, const std::string& question);
  std::optional<std::string> windRoseAnswer(const std::string& question);
  std::optional<std::string> typed(const std::string& label, const Answered& value);
  const Answered* numberFor(const std::string& label) const;
  std::string changeAfterWarning(const std::string& question) const;
  std::optional<std::string> distanceReview(int IVENT, const std::string& question);
  std::optional<std::string> windRoseReview(const std::string& question);

  const Facility& facility_;
  PreparedFiles files_;
  std::map<std::string, std::size_t> typedSoFar_;  // how many values each question has been given
  std::map<int, std::vector<int>> distanceCorrections_;  // display numbers still to correct, by vent
  std::optional<std::vector<int>> windRoseCorrections_;  // entries still to correct (0 the calm)
  std::string lastLabel_;
  std::string why_;
  bool stopped_ = false;
};

/// The distance table a vent's answers give, by direction index: as given, or as its file holds it.
const DirectionArray* finalDistances(const Facility& facility, const PreparedFiles& files, int IVENT);
