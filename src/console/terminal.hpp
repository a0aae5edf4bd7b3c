// Terminal back ends: how the screen model reaches the person at the other end.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "console/screen.hpp"

/// Shows the screen model; told before and after every keyboard read and at the end.
class Terminal {
 public:
  virtual ~Terminal() = default;
  /// The program is about to wait for a line: bring the display up to date.
  virtual void beforeRead(const Screen& screen) = 0;
  /// A line was read and echoed into the model, starting at (row, col) before the read.
  virtual void afterRead(const Screen& screen, int row, int col, const std::string& line) = 0;
  /// The run is over: show the last screen and leave the terminal ready for the shell.
  virtual void finish(const Screen& screen) = 0;
  /// A line is being typed and edited by the program itself: show the screen as it now stands.
  virtual void whileTyping(const Screen&) {}
  /// How many rows of the screen model the user sees: all 25, or 24 on a terminal of 24 rows.
  virtual int rowsShown() const { return Screen::kRows; }
  /// Shows `text` on the last row the user sees, over what the model holds there, at the next
  /// update only: for a message a terminal too short for the model's last row must still show.
  virtual void showOnceOnLastRow(const std::string&) {}
};

/// Shows nothing: for tests and for runs nobody watches.
class NullTerminal : public Terminal {
 public:
  void beforeRead(const Screen&) override {}
  void afterRead(const Screen&, int, int, const std::string&) override {}
  void finish(const Screen&) override {}
};

/// Where a back end sends its bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const std::string& bytes) = 0;
};

/// Writes to a file descriptor, retrying short writes. When the descriptor can no longer be
/// written, says so once on standard error and drops what follows.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void write(const std::string& bytes) override;
  /// True once a write failed.
  bool lost() const { return lost_; }

 private:
  int fd_;
  bool lost_ = false;
};

/// Draws the model on an ANSI/VT100 terminal as the difference from what the terminal shows.
/// A terminal of 24 rows shows rows 0 to 23, which hold every screen (no question writes on
/// row 24), or the last 24 rows once the model itself has scrolled; the drawing never makes
/// the terminal scroll.
class AnsiTerminal : public Terminal {
 public:
  /// `typedEchoes`: the terminal itself echoes what the user types (a tty on standard input).
  /// `rows`: the terminal's height, 24 or more.
  AnsiTerminal(ByteSink& out, bool typedEchoes, int rows = Screen::kRows);
  void beforeRead(const Screen& screen) override;
  void afterRead(const Screen& screen, int row, int col, const std::string& line) override;
  void finish(const Screen& screen) override;
  void whileTyping(const Screen& screen) override { beforeRead(screen); }
  int rowsShown() const override { return shownRows_; }
  void showOnceOnLastRow(const std::string& text) override { lastRowNote_ = text; }
  /// The bytes that undo everything this back end may have changed and put the cursor below
  /// the last row used, for a signal handler.
  static const char* restoreSequence();
  /// While the program waits for a line: the bytes that draw the whole screen again, for a
  /// program continued after a stop; otherwise nothing.
  static const std::string* resumeFrame();

 private:
  void flush(const Screen& screen);
  void drawRow(const Screen& screen, int r, std::string& out);
  void moveTo(int r, int c, std::string& out);
  int topFor(const Screen& screen) const;
  void prepareHandBack(const Screen& screen);
  void drawLastRowNote(std::string& out);

  ByteSink& out_;
  bool typedEchoes_;
  int rows_;        // the terminal's height
  int shownRows_;   // how many model rows it shows: 24 or all 25
  int top_ = 0;     // the model row on the terminal's first row
  std::string resumeFrame_;
  std::string handBack_;
  std::string lastRowNote_;  // shown over the last row at the next update
  std::array<std::string, Screen::kRows> shown_;  // by terminal row
  std::array<bool, Screen::kRows> known_{};
  int shownRow_ = -1;  // -1: the terminal cursor position is not known
  int shownCol_ = -1;
  int bellsShown_ = 0;
  bool started_ = false;
};

/// Prints the screen as plain text before every read, and the line read after it: a log that
/// a person can follow.
class TranscriptTerminal : public Terminal {
 public:
  explicit TranscriptTerminal(ByteSink& out) : out_(out) {}
  void beforeRead(const Screen& screen) override;
  void afterRead(const Screen& screen, int row, int col, const std::string& line) override;
  void finish(const Screen& screen) override;

 private:
  static std::string render(const Screen& screen);
  void frame(const Screen& screen);

  ByteSink& out_;
  int bellsShown_ = 0;
  std::string lastFrame_;
};
