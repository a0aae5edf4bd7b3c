// The answers file: a run's accepted answers, each after a line naming its question, kept by
// --record and played again by --replay.
//
//   #! notes, never replayed (the file's first lines, and each refused answer)
//   # <label of the question>
//   <the answer as typed>
//
// An answer that starts with # or \, or holds a control byte, is written with a leading \ and
// its control bytes and backslashes as \xHH.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/answers.hpp"
#include "core/fd.hpp"

/// The line an answer is written as.
std::string encodeAnswer(std::string_view answer);
/// The answer a line holds.
std::string decodeAnswer(std::string_view line);

/// One kept answer: the question it follows, when one is named, and the answer, when one follows.
struct KeptAnswer {
  std::optional<std::string> label;
  std::optional<std::string> answer;
  bool operator==(const KeptAnswer&) const = default;
};

/// Reads the kept answers of an answers file one at a time from the file's bytes, which stay its
/// caller's, so that a long file costs its own size and no more. A byte-order mark at its start is
/// skipped; CR LF line ends are taken too (the file may have been edited elsewhere).
class KeptAnswerReader {
 public:
  explicit KeptAnswerReader(std::string_view contents);
  /// The next kept answer; nothing at the end of the file.
  std::optional<KeptAnswer> next();
  /// How many answers the rest of the file holds, read without keeping them.
  std::size_t answersLeft();

 private:
  std::optional<std::string_view> nextLine();

  std::string_view contents_;
  std::size_t at_ = 0;
  std::optional<std::string> label_;  // a question line read, its answer not yet
};

/// The kept answers of an answers file, in order.
std::vector<KeptAnswer> parseAnswers(std::string_view contents);

/// The first lines of an answers file kept by --record: what it is and how to read it.
extern const std::string kAnswersFileFirstLines;

/// Writes each judged answer to an answers file as soon as it is judged.
class AnswerFileRecorder : public AnswerRecorder {
 public:
  /// Writes `firstLines` to `file`, a new file opened for writing; `what` names the file in
  /// what is said when it cannot be written ("the answers file").
  explicit AnswerFileRecorder(OwnedFd file, const std::string& firstLines = kAnswersFileFirstLines,
                              std::string what = "the answers file");
  void accepted(const std::string& label, const std::string& answer) override;
  void refused(const std::string& label, const std::string& answer) override;
  /// Writes a note line ("#! ..."), whole or not at all, as the answers are.
  void note(const std::string& line);
  /// Once a write failed: what became of the file, for the end of the run; empty before.
  const std::string& lost() const { return lostBecause_; }
  /// The file, to be closed (and with --force put in place) at the end of the run.
  OwnedFd& file() { return file_; }

 private:
  void write(const std::string& lines);

  OwnedFd file_;
  std::string what_;
  std::size_t keptBytes_ = 0;  // the length of the file's whole answers
  bool lost_ = false;
  std::string lostBecause_;
};

/// Hands out the answers of an answers file to the questions they follow, until one is
/// missing, refused or follows another question's label. One that follows the dialogue goes on
/// past a question whose answer is not where it was kept: it finds the answer further on, or
/// leaves the question to the keyboard.
class AnswerReplay : public AnswerSource {
 public:
  /// The answers of the file whose bytes are `contents`, read as they are wanted.
  explicit AnswerReplay(std::string contents);
  /// The answers as given.
  explicit AnswerReplay(std::vector<KeptAnswer> answers);
  /// From now on a question that is not the next kept answer's takes the next answer kept for
  /// it further on within the same vent or section (the next kept answer's vent, or the run of
  /// questions of no vent it stands in, and never past the next vent's first question), skipping
  /// those in between; with none there it is left to the keyboard and the replay goes on after
  /// it. So does a question kept with no answer.
  void followTheDialogue() { follows_ = true; }
  std::optional<std::string> next(const std::string& label) override;
  void refused(const std::string& answer) override;
  bool stopped() const override { return stopped_; }
  std::string whyStopped() const override { return why_; }
  std::vector<std::string> answersTo(const std::string& label) const override { return answersTo_(label); }
  /// Where it stopped, in more words, for standard error.
  const std::string& detail() const { return detail_; }
  /// The kept answers passed over to reach one further on, in the order kept.
  const std::vector<KeptAnswer>& skipped() const { return skipped_; }
  /// How many kept answers were never handed out (once the run is over: it reads the rest).
  std::size_t unused();

 private:
  void stop(std::string why, std::string detail);
  const KeptAnswer* ahead(std::size_t n);
  std::optional<std::size_t> keptFurtherOn(const std::string& label);
  std::optional<std::string> take(const std::string& label);

  std::function<std::optional<KeptAnswer>()> source_;
  std::function<std::size_t()> countRest_;  // the answers left in the source
  std::function<std::vector<std::string>(const std::string&)> answersTo_;
  std::deque<KeptAnswer> ahead_;  // kept answers read ahead, the next first
  bool follows_ = false;
  bool stopped_ = false;
  std::string why_;
  std::string detail_;
  std::string label_;  // the question of the answer last handed out
  std::vector<KeptAnswer> skipped_;
};

/// The vent a question belongs to, as its label names it: "Vent 2" for "Vent 2: release height
/// (meters)"; empty for a question of no one vent.
std::string_view ventOf(std::string_view label);
