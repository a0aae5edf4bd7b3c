// Keyboard input, a whole line at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// A source of typed lines; an empty optional means the input has ended.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// The next line without its line end, or nothing at the end of the input.
  virtual std::optional<std::string> readLine() = 0;
  /// True when the lines come from a terminal that shows what the user types.
  virtual bool echoes() const { return false; }
};

/// Longest line kept. A longer line keeps its first kMaxLine bytes followed by kCutMark, a
/// byte no typed line can hold, so that no answer can be read from a line that was cut.
constexpr std::size_t kMaxLine = 4096;
constexpr char kCutMark = '\n';

/// A line from elsewhere than the keyboard (a replayed answer) held to the same limit.
std::string withinLineLimit(std::string line);

/// Waits until `fd` has something to read (or has ended), at most `timeoutMs` milliseconds (-1:
/// no limit); false when the time ran out. A stop signal that comes meanwhile ends the wait with
/// StopRequested.
bool waitForInput(int fd, int timeoutMs = -1);

/// Reads lines from a file descriptor (standard input in the program). A stop signal that comes
/// while it waits ends the wait with StopRequested.
class FdKeyboard : public Keyboard {
 public:
  explicit FdKeyboard(int fd);
  std::optional<std::string> readLine() override;
  bool echoes() const override { return isTerminal_; }

 private:
  bool fill();

  int fd_;
  bool isTerminal_;
  bool ended_ = false;
  std::vector<char> buffer_;
  std::size_t next_ = 0;
};

/// Plays a fixed list of lines, then ends: the keyboard of tests and scripted runs.
class ScriptKeyboard : public Keyboard {
 public:
  explicit ScriptKeyboard(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::optional<std::string> readLine() override;
  /// How many lines have been read so far.
  std::size_t reads() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};
