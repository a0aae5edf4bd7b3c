// The line editor's logic, from the bytes a terminal sends to the line they leave: the key
// decoder and the editor together, then each on what only it decides.
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include "console/keyboard.hpp"
#include "console/keys.hpp"

namespace {
// What typing `bytes` leaves: the line and the cursor when Enter comes (or when the bytes end),
// and the outcome of the last key. A '|' in `bytes` stands for a pause between keys.
struct Typed {
  std::string text;
  std::size_t cursor = 0;
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
};

Typed typed(const std::string& bytes, std::vector<std::string> earlier = {}) {
  KeyDecoder decoder;
  LineEditor editor(std::move(earlier));
  Typed result;
  for (char byte : bytes) {
    if (byte == '|') {
      decoder.pause();
      continue;
    }
    const std::optional<Key> key = decoder.feed(byte);
    if (key) result.outcome = editor.apply(*key);
    if (result.outcome != LineEditor::Outcome::kEditing) break;
  }
  result.text = editor.text();
  result.cursor = editor.cursor();
  return result;
}
}  // namespace

TEST(LineEditor, EditingKeysAndEscapeSequencesAsTerminalsSendThem) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
    std::size_t cursor;
  };
  const Case cases[] = {
      {"plain typing", "rep.lis\r", "rep.lis", 7},
      {"Left twice, then typing", "rep.lis\x1b[D\x1b[DX\r", "rep.lXis", 6},
      {"Left in application cursor mode", "ab\x1bODX\r", "aXb", 2},
      {"Home, Delete", "xrep\x1b[H\x1b[3~", "rep", 0},
      {"Home and End in every spelling", "bc\x1b[1~a\x1b[4~d\x1b[7~\x1b[8~e\x1bOH\x1bOF!", "abcde!", 6},
      {"Right past the end stops there", "ab\x1b[H\x1b[C\x1b[C\x1b[Cc", "abc", 3},
      {"Backspace as DEL and as Ctrl-H", "abcd\x7f\x08", "ab", 2},
      {"Backspace at the start does nothing", "ab\x1b[H\x7f", "ab", 0},
      {"Ctrl-U clears the line", "wrong\x15right\n", "right", 5},
      {"a UTF-8 character is one step", "caf\xc3\xa9\x1b[D\x7f", "ca\xc3\xa9", 2},
      {"Delete removes a whole character", "\xc3\xa9x\x1b[H\x1b[3~", "x", 0},
      {"unknown sequences are dropped whole", "a\x1b[15~\x1b[1;5C\x1b[200~b\x1bxc\r", "abc", 3},
      {"a sequence longer than any known one is dropped whole", "a\x1b[1;2;3;4;5;6;7;8;9Db\r", "ab", 2},
      {"other control bytes are no part of an answer", std::string("a\tb\x01\x1a\0", 6) + "c\r", "abc", 3},
      {"a lone Esc before a pause costs nothing", "a\x1b|b\r", "ab", 2},
      {"a sequence cut by a pause is dropped", "a\x1b[|[Db\r", "a[Db", 4},
      {"Enter after a cut sequence still ends the line", "ab\x1b[\r", "ab", 2},
      {"Esc twice: the second starts the sequence", "ab\x1b\x1b[Dc\r", "acb", 2},
  };
  for (const Case& c : cases) {
    const Typed got = typed(c.bytes);
    EXPECT_EQ(got.text, c.text) << c.what;
    EXPECT_EQ(got.cursor, c.cursor) << c.what;
  }
}

TEST(LineEditor, UpAndDownStepThroughEarlierAnswersAndBackToTheLineTyped) {
  const std::vector<std::string> earlier = {"first", "second"};
  EXPECT_EQ(typed("\x1b[A\r", earlier).text, "second");
  EXPECT_EQ(typed("\x1b[A\x1b[A\x1b[A\r", earlier).text, "first");  // no further than the oldest
  EXPECT_EQ(typed("draft\x1b[A\x1b[A\x1b[B\x1b[B\r", earlier).text, "draft");
  EXPECT_EQ(typed("\x1b[A\x1b[D\x7f\r", earlier).text, "secod");  // an earlier answer edited
  EXPECT_EQ(typed("\x1b[Bx\r", earlier).text, "x");               // nothing below the line typed
  EXPECT_EQ(typed("\x1b[Ax\r").text, "x");                         // no earlier answer at all
}

TEST(LineEditor, CtrlDEndsTheInputOnlyOnAnEmptyLine) {
  EXPECT_EQ(typed("\x04").outcome, LineEditor::Outcome::kEnded);
  const Typed midLine = typed("ab\x04" "c\r");
  EXPECT_EQ(midLine.outcome, LineEditor::Outcome::kDone);
  EXPECT_EQ(midLine.text, "abc");
}

TEST(LineEditor, ALineHoldsNoMoreThanAnyLineRead) {
  const Typed got = typed(std::string(kMaxLine + 10, '7') + "\r");
  EXPECT_EQ(got.text, std::string(kMaxLine, '7'));
}
