#include "console/line_editor.hpp"

#include <utility>

#include "console/keyboard.hpp"

namespace {
// The bytes 0x80 to 0xBF continue a UTF-8 character begun before them.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

LineEditor::LineEditor(std::vector<std::string> earlier) : earlier_(std::move(earlier)), shown_(earlier_.size()) {}

std::size_t LineEditor::characterBefore(std::size_t at) const {
  if (at == 0) return 0;
  --at;
  while (at > 0 && continuesCharacter(text_[at])) --at;
  return at;
}

std::size_t LineEditor::characterAfter(std::size_t at) const {
  if (at == text_.size()) return at;
  ++at;
  while (at < text_.size() && continuesCharacter(text_[at])) ++at;
  return at;
}

void LineEditor::insert(char byte) {
  // A typed line holds no more than any line read: what would pass the limit is not taken.
  if (text_.size() >= kMaxLine) return;
  text_.insert(cursor_, 1, byte);
  ++cursor_;
}

// Shows the earlier answer `index` (or, at earlier_.size(), the line being typed again), with
// the cursor at its end.
void LineEditor::recall(std::size_t index) {
  if (shown_ == earlier_.size()) typed_ = text_;
  shown_ = index;
  text_ = index == earlier_.size() ? typed_ : earlier_[index];
  cursor_ = text_.size();
}

LineEditor::Outcome LineEditor::apply(const Key& key) {
  switch (key.kind) {
    case KeyKind::kText:
      insert(key.byte);
      break;
    case KeyKind::kEnter:
      return Outcome::kDone;
    case KeyKind::kLeft:
      cursor_ = characterBefore(cursor_);
      break;
    case KeyKind::kRight:
      cursor_ = characterAfter(cursor_);
      break;
    case KeyKind::kHome:
      cursor_ = 0;
      break;
    case KeyKind::kEnd:
      cursor_ = text_.size();
      break;
    case KeyKind::kBackspace: {
      const std::size_t from = characterBefore(cursor_);
      text_.erase(from, cursor_ - from);
      cursor_ = from;
      break;
    }
    case KeyKind::kDelete:
      text_.erase(cursor_, characterAfter(cursor_) - cursor_);
      break;
    case KeyKind::kKillLine:
      text_.clear();
      cursor_ = 0;
      break;
    case KeyKind::kUp:
      if (shown_ > 0) recall(shown_ - 1);
      break;
    case KeyKind::kDown:
      if (shown_ < earlier_.size()) recall(shown_ + 1);
      break;
    case KeyKind::kEndOfInput:
      if (text_.empty()) return Outcome::kEnded;
      break;
  }
  return Outcome::kEditing;
}
