// The 25 x 80 text screen: the model every question draws on and every test inspects.
#pragma once

#include <array>
#include <string>
#include <string_view>

/// The text screen with its cursor and bell count, and the screen services that act on it.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();

  /// Clears the whole screen and moves the cursor to (0, 0).
  void CLRSCR();
  /// Clears rows IROW to 24; the cursor does not move.
  void CLRROW(int IROW);
  /// Moves the cursor to (IROW, ICOL) and writes ICH through the console output.
  void PUTCHR(int IROW, int ICOL, int ICH);
  /// Sounds the bell.
  void BEEP();
  /// Moves the cursor.
  void SETCUR(int IROW, int ICOL);
  /// Writes TEXT from (IROW, ICOL), blanks the rest of the row, leaves the cursor after the text.
  void PSTRING(int IROW, int ICOL, std::string_view TEXT);

  /// Writes one character at the cursor as the console does (control characters act, the
  /// cursor moves on, wraps after column 79 and scrolls the screen below row 24).
  void consoleOut(unsigned char ch);
  /// Ordinary line output: TEXT at the cursor, then carriage return and line feed.
  void printLine(std::string_view TEXT);
  /// Shows a line the user typed at the cursor, then moves to column 0 of the next row.
  void echo(std::string_view line);
  /// Shows text the user is typing at the cursor, as echo does, and leaves the cursor after it.
  void echoTyped(std::string_view text);

  /// Row IROW as its 80 characters.
  std::string row(int IROW) const;
  char at(int IROW, int ICOL) const;
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  /// How many times the bell has sounded since the start.
  int bells() const { return bells_; }
  /// How many rows the screen has scrolled up since the start.
  int scrolls() const { return scrolls_; }
  /// The whole screen as 25 lines of 80 characters.
  std::string text() const;

 private:
  void scrollUp();
  void newLine();

  std::array<std::array<char, kCols>, kRows> cells_{};
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  int bells_ = 0;
  int scrolls_ = 0;
};
