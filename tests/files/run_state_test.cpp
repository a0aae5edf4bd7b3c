// A kept run's file: what the program writes reads back as it was, and anything else is refused
// with its line and the reason.
#include "files/run_state.hpp"

#include <gtest/gtest.h>

namespace {
// Fills every field with values that need care when written: a line end in the directory, an
// answer starting with '#', an empty answer, a backslash sequence in a refused entry, and two made
// files keyed by device and inode pairs. The round trip therefore covers the writer's escaping.
RunState sample() {
  RunState state;
  state.directory = "/home/ann/mine\nsite";  // a line end in a directory's name is written escaped
  state.takesUp = "run-20240301-090500.123456-4242.txt";
  state.answers = {{"report: new file", "REPORT.LIS"}, {"company name", "#1 Co"}, {"introduction: press Enter", ""}};
  state.refused = {"two\\x1B"};
  state.made = {{{2049, 131075}, "REPORT.LIS"}, {{2049, 7}, "\\\\server"}};
  state.endedWith = 130;
  state.takenUp = true;
  return state;
}

// Only the directory and an optional exit status are set; every other field keeps its default.
// This is the smallest state the writer is tested with.
RunState bare(const std::string& directory, std::optional<int> endedWith = std::nullopt) {
  RunState state;
  state.directory = directory;
  state.endedWith = endedWith;
  return state;
}

const std::string kFirst = "#! RADOVEX run, kept by radovex 1.2.0; radovex --resume takes it up again.\n";
}  // namespace

TEST(RunState, WhatTheProgramWritesReadsBackAsItWas) {
  for (const RunState& state : {sample(), bare("/")}) {
    const std::string text = runStateText(state);
    const auto read = readRunState(text);
    // The message after << is only built when the assertion fails, so get<RunStateRefusal> is
    // reached only when the read really is a refusal.
    ASSERT_TRUE(std::holds_alternative<RunState>(read)) << text << std::get<RunStateRefusal>(read).reason;
    EXPECT_EQ(std::get<RunState>(read), state);
    // What a replay hands out of it: the answers and nothing of the notes.
    AnswerReplay replay(text);
    for (const KeptAnswer& kept : state.answers) EXPECT_EQ(replay.next(*kept.label), kept.answer);
    EXPECT_EQ(replay.unused(), 0u);
  }
  EXPECT_FALSE(sample().endedNormally());
  // An exit status of 1 still counts as a normal end, while sample(), ending with 130, does not.
  EXPECT_TRUE(bare("/", 1).endedNormally());
}

TEST(RunState, AnythingTheProgramDoesNotWriteIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    std::size_t line;
    const char* reason;
  };
  const std::string start = kFirst + "#! directory: /m\n";
  const Case cases[] = {
      {"", 1, "the file is empty"},
      {"#! RADOVEX answers, kept by radovex 1.2.0.\n", 1, "it does not start as a kept run does"},
      {"\xEF\xBB\xBF" + start, 1, "it does not start as a kept run does"},
      {kFirst, 2, "the line that names the run's directory is missing"},
      {kFirst + "#! directory: mine\n", 2, "the second line must name the run's directory, from /"},
      {start + "#! takes up: ../../etc/passwd\n", 3, "the run taken up is not named as the program names kept runs"},
      {start + "# q\r\na\r\n", 3, "a control byte, which the program never writes there"},
      {start + "# q\na", 4, "the last line is cut short (it has no line end)"},
      {start + "# q\n", 3, "a question with no answer after it"},
      {start + "# q\n# r\nb\n", 3, "a question with no answer after it"},
      {start + "answer\n", 3, "an answer with no question line before it"},
      {start + "#q\nx\n", 3, "a question line not written as the program writes one"},
      {start + "# q\n\\plain\n", 4, "an answer not written as the program writes one"},
      {start + "#! note\n", 3, "a note the program does not write"},
      {start + "#! made: 1 2\n", 3, "a file made is not named by device, inode and name"},
      {start + "#! made: 01 2 f\n", 3, "a file made has a device or inode number that cannot be one"},
      {start + "#! made: 1 99999999999999999999 f\n", 3, "a file made has a device or inode number that cannot be one"},
      {start + "#! made: 1 2 \n", 3, "a file made has no name written as the program writes one"},
      {start + "#! ended: 256\n", 3, "the exit status is not a number from 0 to 255"},
      {start + "#! ended: 2\n# q\na\n", 4, "a line after the run's end"},
      {start + "#! ended: 2\n#! ended: 2\n", 4, "a line after the run's end"},
      {start + "#! taken up\n#! ended: 2\n", 4, "a line after the note that the run was taken up again"},
  };
  for (const Case& c : cases) {
    const auto read = readRunState(c.text);
    ASSERT_TRUE(std::holds_alternative<RunStateRefusal>(read)) << c.text;
    EXPECT_EQ(std::get<RunStateRefusal>(read).line, c.line) << c.text;
    EXPECT_EQ(std::get<RunStateRefusal>(read).reason, c.reason) << c.text;
  }
}

TEST(RunState, KeptRunNames) {
  EXPECT_TRUE(isKeptRunName("run-20240301-090500.123456-4242.txt"));
  // Refused, in order: no digits before .txt, a first digit group one digit short, no .txt suffix,
  // a leading "../", a trailing path part, and an eleven-digit final group.
  for (const char* name : {"run-20240301-090500.123456-.txt", "run-2024030-090500.123456-42.txt", "run-20240301-090500.123456-42",
                           "../run-20240301-090500.123456-42.txt", "run-20240301-090500.123456-42.txt/x",
                           "run-20240301-090500.123456-12345678901.txt"}) {
    EXPECT_FALSE(isKeptRunName(name)) << name;
  }
}
