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
  EXPECT_EQ(sink.written, "> answer?\n");
  sink.written.clear();
  screen.PSTRING(1, 8, "Question: ");
  screen.printLine("");
  terminal.finish(screen);  // the screen the log already ends with is not printed again
  EXPECT_EQ(sink.written, "");
}
