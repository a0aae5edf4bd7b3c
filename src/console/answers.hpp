// Answers beyond the keyboard: where accepted answers are kept, and where answers kept from an
// earlier run are taken from. Every question names itself with a label, stable from version
// to version, so that a kept answer goes back to the question it answered.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// Keeps the answers of a run as they are judged.
class AnswerRecorder {
 public:
  virtual ~AnswerRecorder() = default;
  /// The question `label` took `answer`.
  virtual void accepted(const std::string& label, const std::string& answer) = 0;
  /// The question `label` refused `answer` and asks again.
  virtual void refused(const std::string& label, const std::string& answer) = 0;
};

/// Answers kept from an earlier run, handed out question by question.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  /// The kept answer to the question `label`; nothing once the replay has stopped, or when it
  /// follows the dialogue and holds no answer for this question (it then goes on after it).
  virtual std::optional<std::string> next(const std::string& label) = 0;
  /// The answer just handed out was refused: the replay stops there.
  virtual void refused(const std::string& answer) = 0;
  /// True once the replay has stopped for good.
  virtual bool stopped() const = 0;
  /// Why the replay stopped, once it has.
  virtual std::string whyStopped() const = 0;
  /// Every kept answer to the question `label`, in the order kept.
  virtual std::vector<std::string> answersTo(const std::string& label) const = 0;
};

/// The replayed answers ran out or were refused, and no keyboard takes over.
struct ReplayEnded : std::runtime_error {
  ReplayEnded() : std::runtime_error("replayed answers ended") {}
};
