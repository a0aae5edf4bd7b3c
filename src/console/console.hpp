// The console: the screen model, the keyboard and the terminal that shows the model.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/answers.hpp"
#include "console/keyboard.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"

/// The keyboard input ended while a question waited for its answer.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("keyboard input ended") {}
};

/// The screen services plus the keyboard: everything a question needs.
class Console : public Screen {
 public:
  Console(Keyboard& keyboard, Terminal& terminal) : keyboard_(keyboard), terminal_(terminal) {}

  /// Keeps every judged answer in `recorder` from now on (beside any recorder given before).
  void recordInto(AnswerRecorder& recorder) { recorders_.push_back(&recorder); }
  /// Takes answers from `source` before the keyboard; when the replay stops, the keyboard takes
  /// over if `handOver`, with the bell and the reason on the last row shown, and otherwise the
  /// run ends. Its answers are also the earlier answers the line editor offers.
  void replayFrom(AnswerSource& source, bool handOver) {
    replay_ = &source;
    kept_ = &source;
    handOver_ = handOver;
  }
  /// Reads each line from `keys` through the line editor, drawn in place on the terminal,
  /// instead of whole from the keyboard.
  void editLinesWith(KeySource& keys) { keys_ = &keys; }
  /// True while answers still come from the replay.
  bool replaying() const { return replay_ != nullptr; }

  /// Reads the answer to the question `label` at the cursor, echoes it and moves to the next
  /// row; throws InputEnded at the end of the input, so that no question can wait for an answer
  /// that never comes. The question then judges the answer with accepted() or refused().
  std::string readLine(std::string_view label);
  /// The answer just read is taken.
  void accepted();
  /// The answer just read is refused; the question will ask again.
  void refused();

  /// Shows the final screen and hands the terminal back.
  void finish() { terminal_.finish(*this); }
  /// How many lines have been read.
  long reads() const { return reads_; }

 private:
  std::optional<std::string> replayed(const std::string& label);
  std::optional<std::string> typed();
  void tellAboutReplay(const std::string& note);
  void clearReplayNote();
  void putOnLastRow(const std::string& text);
  std::vector<std::string> earlierAnswers() const;

  Keyboard& keyboard_;
  Terminal& terminal_;
  std::vector<AnswerRecorder*> recorders_;
  AnswerSource* replay_ = nullptr;  // while answers come from it
  AnswerSource* kept_ = nullptr;    // the answers replayed, for the line editor
  KeySource* keys_ = nullptr;
  bool handOver_ = false;
  bool noteShown_ = false;   // a note about the replay stands on row 24
  bool fromReplay_ = false;  // the answer just read came from the replay
  bool judged_ = true;       // the answer just read has been accepted or refused
  std::string label_;       // the question of the answer just read
  std::string answer_;
  std::map<std::string, std::vector<std::string>> typedAnswers_;  // by question, for the line editor
  long reads_ = 0;
};
