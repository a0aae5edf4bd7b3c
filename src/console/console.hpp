// The console: the screen model, the keyboard and the terminal that shows the model.
#pragma once

#include <stdexcept>
#include <string>

#include "console/keyboard.hpp"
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

  /// Reads one line at the cursor, echoes it and moves to the next row; throws InputEnded
  /// at the end of the input, so that no question can wait for an answer that never comes.
  std::string readLine();
  /// Shows the final screen and hands the terminal back.
  void finish() { terminal_.finish(*this); }
  /// How many lines have been read.
  long reads() const { return reads_; }

 private:
  Keyboard& keyboard_;
  Terminal& terminal_;
  long reads_ = 0;
};
