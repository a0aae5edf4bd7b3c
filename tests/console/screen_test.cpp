/*
 * Exercises the screen model directly. PSTRING writes at a row and column and blanks the rest of
 * the row, CLRROW and CLRSCR clear rows, PUTCHR writes like console output with scrolling and the
 * bell, and echo puts a typed line after the prompt.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

TEST(Screen, PstringBlanksTheRestOfTheRowAndLeavesTheCursorAfterTheText) {
  Screen s;
  s.PSTRING(5, 8, std::string(70, 'x'));  // an earlier, longer text on the row
  s.PSTRING(5, 8, "Please type in a Y OR S: ");
  EXPECT_ROW(s, 5, 8, "Please type in a Y OR S: ");
  EXPECT_EQ(s.cursorRow(), 5);
  EXPECT_EQ(s.cursorCol(), 33);
}

TEST(Screen, PstringAtTheEndOfTheRowKeepsColumn79Blank) {
  Screen s;
  const std::string text(78, 'a');
  // Of the 78 characters starting at column 8, only 71 are stored, in columns 8 to 78. The cursor
  // still stops at 79, and a later PSTRING starts afresh at its own column.
  s.PSTRING(3, 8, text);
  EXPECT_EQ(s.row(3), std::string(8, ' ') + std::string(71, 'a') + " ");
  EXPECT_EQ(s.cursorCol(), 79);
  s.PSTRING(4, 8, " ");
  EXPECT_EQ(s.cursorCol(), 9);
}

TEST(Screen, ClrrowClearsFromTheRowDownAndLeavesTheCursor) {
  Screen s;
  for (int r = 0; r < 25; ++r) s.PSTRING(r, 0, "text");
  s.SETCUR(10, 12);
  s.CLRROW(23);
  EXPECT_ROW(s, 22, 0, "text");
  EXPECT_ROW(s, 23, 0, "");
  EXPECT_ROW(s, 24, 0, "");
  s.CLRROW(0);
  EXPECT_ROW(s, 0, 0, "");
  EXPECT_EQ(s.cursorRow(), 10);
  EXPECT_EQ(s.cursorCol(), 12);
  s.CLRSCR();
  EXPECT_EQ(s.cursorRow(), 0);
  EXPECT_EQ(s.cursorCol(), 0);
}

TEST(Screen, ConsoleOutputWrapsScrollsAndActsOnControlCharacters) {
  Screen s;
  s.PSTRING(0, 0, "top");
  s.PUTCHR(24, 79, 'z');  // the bottom-right corner scrolls the screen up one row
  EXPECT_EQ(s.at(23, 79), 'z');
  EXPECT_ROW(s, 24, 0, "");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorCol(), 0);
  s.PUTCHR(2, 5, 7);  // the bell is sounded, not shown
  EXPECT_EQ(s.bells(), 1);
  EXPECT_EQ(s.at(2, 5), ' ');
  s.BEEP();
  EXPECT_EQ(s.bells(), 2);
}

TEST(Screen, ControlBytesInAShownTextAreBlanksAndDoNotAct) {
  Screen s;
  // The 11 bytes hold four control bytes, each shown as one blank. So "end" starts at column 16,
  // and the cursor ends at 8 plus 11.
  s.PSTRING(3, 8, std::string("name\r\x07\n\0end", 11));
  EXPECT_ROW(s, 3, 8, "name    end");
  EXPECT_EQ(s.bells(), 0);
  EXPECT_EQ(s.cursorRow(), 3);
  EXPECT_EQ(s.cursorCol(), 19);
}

TEST(Screen, EchoShowsTheTypedLineAndMovesToTheNextRow) {
  Screen s;
  s.PSTRING(3, 8, "Enter Y (YES) or N (NO): ");
  s.echo("yes\x01\x1b[2J");  // control bytes typed show as blanks, as everywhere
  EXPECT_ROW(s, 3, 8, "Enter Y (YES) or N (NO): yes  [2J");
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorCol(), 0);
}
