#include "console/console.hpp"

#include "core/stop_signal.hpp"

// The answer the replay holds for the question `label`, while it lasts. The moment the replay
// stops, the user is told so where the question's messages go and the cursor goes back to the
// question; when no keyboard can take over, the run ends.
std::optional<std::string> Console::replayed(const std::string& label) {
  if (replay_ == nullptr) return std::nullopt;
  if (std::optional<std::string> answer = replay_->next(label)) return withinLineLimit(std::move(*answer));
  const std::string why = replay_->whyStopped();
  replay_ = nullptr;
  if (!handOver_) throw ReplayEnded();
  const int row = cursorRow();
  const int col = cursorCol();
  BEEP();
  PSTRING(23, 0, "*** Replay stopped: " + why + ".");
  SETCUR(row, col);
  return std::nullopt;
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
  if (!line) line = keyboard_.readLine();
  if (!line) throw InputEnded();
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
