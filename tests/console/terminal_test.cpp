#include "console/terminal.hpp"

#include <gtest/gtest.h>

namespace {
struct StringSink : ByteSink {
  void write(const std::string& bytes) override { written += bytes; }
  std::string written;
};
}  // namespace

TEST(AnsiTerminal, DrawsOnlyWhatChangedAndSoundsTheBell) {
  StringSink sink;
  AnsiTerminal terminal(sink, false);
  Screen screen;
  screen.PSTRING(5, 8, "Hello");
  terminal.beforeRead(screen);
  EXPECT_EQ(sink.written, "\x1b[H\x1b[2J\x1b[6;9HHello");
  sink.written.clear();
  screen.PSTRING(5, 8, "Help\xe9");  // a byte above 127 is shown as '?', never sent
  screen.BEEP();
  terminal.beforeRead(screen);
  EXPECT_EQ(sink.written, "\x1b[6;12Hp?\a");
  sink.written.clear();
  screen.CLRROW(0);
  terminal.beforeRead(screen);
  EXPECT_EQ(sink.written, "\x1b[6;1H\x1b[K\x1b[6;14H");  // the cursor stays where it was
  sink.written.clear();
  terminal.beforeRead(screen);
  EXPECT_EQ(sink.written, "");  // nothing changed, nothing sent
}

TEST(AnsiTerminal, RedrawsTheRowsATerminalEchoMayHaveTouched) {
  StringSink sink;
  AnsiTerminal terminal(sink, true);
  Screen screen;
  screen.PSTRING(3, 8, "Q: ");
  terminal.beforeRead(screen);
  sink.written.clear();
  screen.echo("yes");
  terminal.afterRead(screen, 3, 11, "yes");
  terminal.beforeRead(screen);
  EXPECT_NE(sink.written.find("\x1b[4;1H\x1b[2K\x1b[4;9HQ: yes"), std::string::npos);  // the blank is written, not moved over
}

// Every screen fits a terminal of 24 rows: nothing is drawn below its last row, so the drawing
// never makes it scroll, and the shell's prompt comes on the row below the last one used.
TEST(AnsiTerminal, On24RowsDrawsRows0To23AndNeverScrolls) {
  StringSink sink;
  AnsiTerminal terminal(sink, false, 24);
  Screen screen;
  screen.PSTRING(1, 8, "Title");
  screen.PSTRING(23, 0, "Press the \"Enter\" key to continue...");
  terminal.beforeRead(screen);
  EXPECT_EQ(sink.written.find("\x1b[25;"), std::string::npos);
  EXPECT_EQ(sink.written.find('\n'), std::string::npos);
  EXPECT_NE(sink.written.find("\x1b[24;1HPress"), std::string::npos);
  sink.written.clear();
  screen.CLRSCR();
  screen.PSTRING(6, 8, "Complies with emission standards.");
  terminal.finish(screen);
  EXPECT_EQ(sink.written.substr(sink.written.size() - 6), "\x1b[8;1H");  // below row 6, no scroll
}

TEST(AnsiTerminal, On24RowsShowsTheLast24RowsOnceTheModelHasScrolled) {
  StringSink sink;
  AnsiTerminal terminal(sink, false, 24);
  Screen screen;
  screen.PSTRING(0, 0, "first row");
  screen.SETCUR(23, 0);
  screen.printLine(" Problem stopped");
  screen.printLine("*** Abnormal Termination ***");  // the model scrolls, its cursor on row 24
  terminal.finish(screen);
  EXPECT_EQ(sink.written.find("first row"), std::string::npos);  // scrolled away
  EXPECT_NE(sink.written.find("\x1b[22;2HProblem stopped"), std::string::npos);  // model row 22
  EXPECT_NE(sink.written.find("\x1b[23;1H*** Abnormal"), std::string::npos);    // model row 23
  // The cursor stands on the terminal's last row: one scroll for the prompt cannot be avoided.
  EXPECT_EQ(sink.written.substr(sink.written.size() - 9), "\x1b[24;1H\r\n");
}

TEST(AnsiTerminal, AnEnterTypedOnTheLastRowScrollsTheTerminalAndAllIsDrawnAgain) {
  StringSink sink;
  AnsiTerminal terminal(sink, true, 24);
  Screen screen;
  screen.PSTRING(1, 8, "Title");
  screen.PSTRING(23, 0, "Press Enter: ");
  terminal.beforeRead(screen);
  screen.echo("");
  terminal.afterRead(screen, 23, 13, "");
  sink.written.clear();
  screen.CLRSCR();
  screen.PSTRING(1, 8, "Title");
  terminal.beforeRead(screen);
  std::size_t erased = 0;
  for (std::size_t at = sink.written.find("\x1b[2K"); at != std::string::npos; at = sink.written.find("\x1b[2K", at + 1)) {
    ++erased;
  }
  EXPECT_EQ(erased, 24u);  // every row, the scrolled title's included, is drawn again
  EXPECT_NE(sink.written.find("\x1b[2;1H\x1b[2K\x1b[2;9HTitle"), std::string::npos);
}

TEST(TranscriptTerminal, PrintsTheScreenBeforeEveryReadAndTheLineAfterIt) {
  StringSink sink;
  TranscriptTerminal terminal(sink);
  Screen screen;
  screen.PSTRING(1, 8, "Question: ");
  screen.BEEP();
  terminal.beforeRead(screen);
  EXPECT_EQ(sink.written, std::string(80, '-') + "\n\n        Question:\n(bell)\n");
  sink.written.clear();
  screen.echo("answer\x1b");
  terminal.afterRead(screen, 1, 18, "answer\x1b");
  EXPECT_EQ(sink.written, "> answer \n");  // a control byte shows as a blank, as in the model
  sink.written.clear();
  screen.PSTRING(1, 8, "Question: ");
  screen.printLine("");
  terminal.finish(screen);  // the screen the log already ends with is not printed again
  EXPECT_EQ(sink.written, "");
}
