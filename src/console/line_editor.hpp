// The line being typed at a terminal: its text, the cursor within it, and the keys that edit
// it. Nothing here reads keys or draws: the caller feeds it keys and shows what it holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/keys.hpp"

/// A line edited key by key. Left, Right, Backspace and Delete move over or remove a whole
/// UTF-8 character; Up and Down step through the earlier answers to the same question.
class LineEditor {
 public:
  /// Where a key leaves the line.
  enum class Outcome { kEditing, kDone, kEnded };

  /// An empty line; `earlier` are the earlier answers to the same question, oldest first.
  explicit LineEditor(std::vector<std::string> earlier = {});

  /// Applies one key: kDone once Enter was pressed, kEnded once the input ended (Ctrl-D on an
  /// empty line), kEditing otherwise.
  Outcome apply(const Key& key);

  const std::string& text() const { return text_; }
  /// Where the cursor stands, as a byte offset into text(): one byte is one screen cell.
  std::size_t cursor() const { return cursor_; }

 private:
  void insert(char byte);
  void recall(std::size_t index);
  std::size_t characterBefore(std::size_t at) const;
  std::size_t characterAfter(std::size_t at) const;

  std::vector<std::string> earlier_;
  std::size_t shown_;   // the earlier answer shown, or earlier_.size() for the line being typed
  std::string typed_;   // the line being typed, kept while an earlier answer is shown
  std::string text_;
  std::size_t cursor_ = 0;
};
