// Lines edited in place, as the terminal shows them: drawn through the screen model key by key,
// and the replay's reasons at the hand-over on terminals of 24 and 25 rows.
#include "console/edited_line.hpp"

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "files/answer_file.hpp"

namespace {
struct DrawnBytes : ByteSink {
  void write(const std::string& bytes) override { written += bytes; }
  std::string written;
};

// Keys decoded from the bytes a terminal would send; each key is noted in `sink` as "<key>" so
// that what was drawn after it can be told apart.
struct ScriptKeys : KeySource {
  ScriptKeys(std::string bytes, DrawnBytes& sink) : bytes(std::move(bytes)), sink(sink) {}
  std::optional<Key> nextKey() override {
    while (at < bytes.size()) {
      if (std::optional<Key> key = decoder.feed(bytes[at++])) {
        sink.written += "<key>";
        return key;
      }
    }
    return std::nullopt;
  }
  std::string bytes;
  DrawnBytes& sink;
  KeyDecoder decoder;
  std::size_t at = 0;
};

// What was drawn after the key `n` (from 0), up to the next.
std::string drawnAfterKey(const std::string& written, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t k = 0; k <= n; ++k) at = written.find("<key>", at) + 5;
  return written.substr(at, written.find("<key>", at) - at);
}
}  // namespace

// Typed without editing keys, each character is drawn as the terminal's own echo drew it, one
// byte where the cursor already stands, and the screen ends as it always did.
TEST(EditedLine, ALineTypedWithoutEditingKeysShowsAsTheTerminalEchoedIt) {
  DrawnBytes sink;
  AnsiTerminal terminal(sink, false, 24);
  ScriptKeys keys("rep.lis\r", sink);
  ScriptKeyboard none({});
  Console con(none, terminal);
  con.editLinesWith(keys);
  con.PSTRING(12, 8, "Type in file name: ");
  EXPECT_EQ(con.readLine("report: new file"), "rep.lis");
  for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(drawnAfterKey(sink.written, k), std::string(1, "rep.lis"[k])) << k;
  Screen typed;
  typed.PSTRING(12, 8, "Type in file name: ");
  typed.echo("rep.lis");
  EXPECT_EQ(con.text(), typed.text());
  EXPECT_EQ(con.cursorRow(), typed.cursorRow());
}

TEST(EditedLine, TheCursorFollowsTheLineWhereItWrapsAndScrolls) {
  struct Case {
    int row, col;
    std::size_t length, cursor;
    int cursorRow, cursorCol;
  };
  const Case cases[] = {
      {5, 10, 20, 20, 5, 30},    // after the text
      {5, 10, 20, 3, 5, 13},     // within it
      {5, 70, 20, 15, 6, 5},     // past the row's end, on the next row
      {24, 70, 20, 5, 23, 75},   // the rest of the line scrolled the screen: the cursor went up
      {24, 70, 20, 20, 24, 10},  // at the end of a line that scrolled
  };
  for (const Case& c : cases) {
    Screen before;
    before.SETCUR(c.row, c.col);
    const std::string text(c.length, 'x');
    const Screen shown = withTypedLine(before, text, c.cursor);
    EXPECT_EQ(shown.cursorRow(), c.cursorRow) << c.row << "," << c.col << " at " << c.cursor;
    EXPECT_EQ(shown.cursorCol(), c.cursorCol) << c.row << "," << c.col << " at " << c.cursor;
    Screen echoed = before;
    echoed.echoTyped(text);
    EXPECT_EQ(shown.text(), echoed.text());
  }
}

// A refused kept answer: the question's own error stays on row 23 and the replay's reason goes
// on row 24; a terminal of 24 rows, which does not show row 24, shows the reason over row 23
// until the first key, then the question's error again.
TEST(EditedLine, AtTheHandOverBothReasonsShowOn25RowsAndInTurnOn24) {
  const std::string error = "*** Enter either a Y or an N.";
  const std::string reason = "*** Replay stopped: the kept answer \"x\" was refused.";
  for (const int rows : {25, 24}) {
    DrawnBytes sink;
    AnsiTerminal terminal(sink, false, rows);
    ScriptKeys keys("z\x7fy\r", sink);
    ScriptKeyboard none({});
    Console con(none, terminal);
    con.editLinesWith(keys);
    AnswerReplay replay(std::vector<KeptAnswer>{{"go on? (Y/N)", "x"}});
    replay.followTheDialogue();
    con.replayFrom(replay, true);
    con.PSTRING(1, 8, "Question");
    // Row 24 as it stands when the first key comes: the answer ends the question's read.
    EXPECT_TRUE(YESNO(con, 5, "go on? (Y/N)"));
    const std::string beforeKeys = sink.written.substr(0, sink.written.find("<key>"));
    if (rows == 25) {
      EXPECT_NE(beforeKeys.find("\x1b[25;1H" + reason), std::string::npos) << testing::PrintToString(beforeKeys);
      EXPECT_NE(beforeKeys.find("\x1b[24;9H" + error), std::string::npos) << beforeKeys;
      EXPECT_EQ(drawnAfterKey(sink.written, 0).find("\x1b[24;"), std::string::npos);  // row 23 untouched
    } else {
      EXPECT_EQ(beforeKeys.find("\x1b[25;"), std::string::npos);  // never below the terminal
      EXPECT_EQ(beforeKeys.find(error), std::string::npos);      // hidden by the reason...
      EXPECT_NE(beforeKeys.find("\x1b[24;1H" + reason), std::string::npos) << beforeKeys;
      EXPECT_NE(drawnAfterKey(sink.written, 0).find(error), std::string::npos);  // ...until the first key
    }
    EXPECT_EQ(con.row(24), std::string(80, ' '));  // the reason is gone once the question has its answer
    EXPECT_EQ(con.bells(), 2);                      // the refusal's and the hand-over's
  }
}
