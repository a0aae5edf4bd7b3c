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
};

/// The kept answers of an answers file, in order.
std::vector<KeptAnswer> parseAnswers(std::string_view contents);

/// Writes each judged answer to an answers file as soon as it is judged.
class AnswerFileRecorder : public AnswerRecorder {
 public:
  /// Writes the file's first lines to `file`, a new file opened for writing.
  explicit AnswerFileRecorder(OwnedFd file);
  void accepted(const std::string& label, const std::string& answer) override;
  void refused(const std::string& label, const std::string& answer) override;

 private:
  void write(const std::string& lines);

  OwnedFd file_;
  bool lost_ = false;
};

/// Hands out the answers of an answers file to the questions they follow, until one is
/// missing, refused or follows another question's label.
class AnswerReplay : public AnswerSource {
 public:
  explicit AnswerReplay(std::vector<KeptAnswer> answers) : answers_(std::move(answers)) {}
  std::optional<std::string> next(const std::string& label) override;
  void refused(const std::string& answer) override;
  std::string whyStopped() const override { return why_; }
  /// Where it stopped, in more words, for standard error.
  const std::string& detail() const { return detail_; }
  /// How many kept answers were never handed out.
  std::size_t unused() const;

 private:
  void stop(std::string why, std::string detail);

  std::vector<KeptAnswer> answers_;
  std::size_t next_ = 0;
  bool stopped_ = false;
  std::string why_;
  std::string detail_;
  std::string label_;  // the question of the answer last handed out
};
