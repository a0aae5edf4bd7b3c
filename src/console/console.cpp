#include "console/console.hpp"

#include <algorithm>

#include "console/edited_line.hpp"
#include "core/stop_signal.hpp"
#include "core/text.hpp"

// Tells the user, with the bell, what became of the replay, where the question's own messages
// (row 23) stay visible: on row 24, or on a terminal that shows only 24 rows over row 23 until
// the first key. The cursor stays at the question.
void Console::tellAboutReplay(const std::string& note) {
  BEEP();
  const std::string shown = note.substr(0, kCols - 1);
  if (terminal_.rowsShown() < kRows) {
    terminal_.showOnceOnLastRow(shown);
    return;
  }
  putOnLastRow(shown);
  noteShown_ = true;
}

// The note about the replay is for the question it was shown at: gone once that has its answer.
void Console::clearReplayNote() {
  if (!noteShown_) return;
  putOnLastRow("");
  noteShown_ = false;
}

// Writes `text` on row 24 in columns 0 to 78, blanks after it: a character in the last column
// would scroll the screen, as the console does. The cursor stays where it was.
void Console::putOnLastRow(const std::string& text) {
  const int row = cursorRow();
  const int col = cursorCol();
  for (int c = 0; c < kCols - 1; ++c) {
    const char ch = c < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(c)] : ' ';
    PUTCHR(kRows - 1, c, isControlByte(ch) ? ' ' : static_cast<unsigned char>(ch));
  }
  SETCUR(row, col);
}

// The answer the replay holds for the question `label`, while it lasts. A question the replay
// follows past is the keyboard's; the moment the replay stops, the keyboard takes over, or, when
// none can, the run ends.
std::optional<std::string> Console::replayed(const std::string& label) {
  if (replay_ == nullptr) return std::nullopt;
  if (std::optional<std::string> answer = replay_->next(label)) return withinLineLimit(std::move(*answer));
  if (!replay_->stopped()) {
    tellAboutReplay("*** No kept answer for this question: type it; the replay goes on after it.");
    return std::nullopt;
  }
  const std::string why = replay_->whyStopped();
  replay_ = nullptr;
  if (!handOver_) throw ReplayEnded();
  tellAboutReplay("*** Replay stopped: " + why + ".");
  return std::nullopt;
}

// The earlier answers to the question being asked, oldest first, each once: the kept ones, then
// those typed in this run.
std::vector<std::string> Console::earlierAnswers() const {
  std::vector<std::string> earlier = kept_ != nullptr ? kept_->answersTo(label_) : std::vector<std::string>{};
  if (const auto typed = typedAnswers_.find(label_); typed != typedAnswers_.end()) {
    earlier.insert(earlier.end(), typed->second.begin(), typed->second.end());
  }
  std::vector<std::string> once;
  for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
    if (!it->empty() && std::find(once.begin(), once.end(), *it) == once.end()) once.push_back(*it);
  }
  std::reverse(once.begin(), once.end());
  return once;
}

// A line from the person at the keyboard: edited in place at a terminal, read whole otherwise.
std::optional<std::string> Console::typed() {
  if (keys_ == nullptr) return keyboard_.readLine();
  std::optional<std::string> line = readEditedLine(*this, terminal_, *keys_, earlierAnswers());
  if (line) typedAnswers_[label_].push_back(*line);
  return line;
}

std::string Console::readLine(std::string_view label) {
  // Every answer is judged before the next is read, so that the record keeps them all.
  if (!judged_) accepted();
  // A stop signal is acted on before the next answer, replayed or typed.
  throwIfStopped();
  label_ = label;
  std::optional<std::string> line = replayed(label_);
  fromReplay_ = line.has_value();
  terminal_.beforeRead(*this);
  const int row = cursorRow();
  const int col = cursorCol();
  if (!line) line = typed();
  if (!line) throw InputEnded();
  clearReplayNote();
  ++reads_;
  echo(*line);
  terminal_.afterRead(*this, row, col, *line);
  answer_ = *line;
  judged_ = false;
  return *line;
}

void Console::accepted() {
  if (judged_) return;
  judged_ = true;
  for (AnswerRecorder* recorder : recorders_) recorder->accepted(label_, answer_);
}

void Console::refused() {
  if (judged_) return;
  judged_ = true;
  for (AnswerRecorder* recorder : recorders_) recorder->refused(label_, answer_);
  if (fromReplay_ && replay_ != nullptr) replay_->refused(answer_);
}
