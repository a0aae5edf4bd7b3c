// The program at a terminal as a person uses it: lines edited in place with the editing keys,
// the terminal handed back on Ctrl-C, and a run killed outright taken up again with --resume.
#include <gtest/gtest.h>

#include "at_a_terminal.hpp"
#include "program_run.hpp"
#include "test_support.hpp"

namespace {
// A first-level run of one ground-level vent that complies, its report in REPORT.LIS.
const std::vector<std::string> kComplying = {"",        "F",     "REPORT.LIS", "Title", "Co",   "Facility", "Address", "Contact",
                                             "Phone",   "n",     "y",          "1",     "0",    "n",        "1000",    "y",
                                             ""};

// The report's lines without its date-time line (56 blanks first).
std::vector<std::string> reportWithoutDate(const std::string& name) {
  std::vector<std::string> lines = reportLines(name);
  for (std::string& line : lines) {
    if (line.find_first_not_of(' ') == 56) line.clear();
  }
  return lines;
}

const std::string kLeft = "\x1b[D";
const std::string kUp = "\x1b[A";
}  // namespace

// Each editing key as a terminal sends it, with sequences the editor does not know and one cut
// short: only what the keys make of the line reaches the answer. The terminal's settings are the
// editor's while it reads and the terminal's own again after Ctrl-C.
TEST(AtATerminal, LinesAreEditedInPlaceAndCtrlCHandsTheTerminalBack) {
  ScopedTempDir dir;
  writeFile("taken.lis", "kept");
  AtATerminal terminal({});
  const termios before = terminal.modes();
  terminal.type("");
  terminal.type("F");
  ASSERT_TRUE(terminal.readUntil("Type in file name:")) << terminal.shown;
  const termios editing = terminal.modes();
  EXPECT_EQ(editing.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(editing.c_lflag & ISIG, 0u);  // Ctrl-C still interrupts
  terminal.type("taken.lis");
  ASSERT_TRUE(terminal.readUntil("already exists")) << terminal.shown;
  // The refused name comes back with Up; Home, Delete, End, Backspace and Ctrl-U edit it, unknown
  // sequences (F5, Ctrl-Right, a bracketed paste's start) are dropped, and so is a lone Esc.
  terminal.send(kUp + "\x1b[H" + "\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~" + "new" + "\x1b[F" + "\x7f\x7f\x7f" + "LIS");
  terminal.send("\x15" + std::string("re\x1b[15~p\x1b[1;5C\x1b[200~.lis") + kLeft + kLeft + kLeft + kLeft + "ort");
  terminal.send("\x1b");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  terminal.send("\r");
  ASSERT_TRUE(terminal.readUntil("Please type in a TITLE")) << terminal.shown;
  EXPECT_TRUE(std::filesystem::exists("report.lis"));
  EXPECT_EQ(readFile("taken.lis"), "kept");
  terminal.send("Half a tit");
  terminal.settle();
  terminal.send("\x03");  // Ctrl-C
  EXPECT_EQ(terminal.status(), 130);
  const termios after = terminal.modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

// A run killed outright (SIGKILL) at a terminal: --resume, from anywhere, goes back to its
// directory, replays what it was given, replaces the report that run made itself (and nothing
// else) and hands over at the question where it stopped. The report is the one a run typed
// whole writes; the kept run is not taken up twice.
TEST(AtATerminal, ARunKilledOutrightIsTakenUpAgainWhereItStopped) {
  struct Case {
    std::size_t answered;  // answers given before the kill
    const char* shownThen;  // on the screen of the question it was killed at
    bool reportChanged;    // the report's name was taken by another file meanwhile
  };
  const Case cases[] = {{1, "(F=FILE, P=PRINTER)", false},
                        {9, "multiple vents", false},
                        {13, "AVERAGE WIND SPEED", false},
                        {9, "multiple vents", true}};
  for (const Case& c : cases) {
    ScopedTempDir dir;
    std::filesystem::create_directory("typed");
    std::filesystem::current_path("typed");
    ASSERT_EQ(runProgram({.answers = kComplying}).status, 0);
    std::filesystem::current_path(dir.path());
    std::filesystem::create_directory("elsewhere");
    {
      AtATerminal killed({});
      for (std::size_t i = 0; i < c.answered; ++i) killed.type(kComplying[i]);
      ASSERT_TRUE(killed.readUntil(c.shownThen)) << killed.shown;
      killed.settle();
      killed.kill(SIGKILL);
    }
    if (c.reportChanged) {
      // Another file put in its place (made first, so that it cannot take the freed inode).
      writeFile("mine", "mine");
      std::filesystem::rename("mine", "REPORT.LIS");
    }
    AtATerminal resumed({"--resume"}, 24, "elsewhere");
    std::size_t next = c.answered;
    if (c.reportChanged) {
      ASSERT_TRUE(resumed.readUntil("*** Replay stopped: the kept answer \"REPORT.LIS\" was refused.")) << resumed.shown;
      resumed.type("OTHER.LIS");
      next = 3;
    } else {
      ASSERT_TRUE(resumed.readUntil("*** Replay stopped: the kept answers have ended.")) << resumed.shown;
    }
    for (std::size_t i = next; i < kComplying.size(); ++i) resumed.type(kComplying[i]);
    EXPECT_EQ(resumed.status(), 0) << resumed.shown;
    const std::string report = c.reportChanged ? "OTHER.LIS" : "REPORT.LIS";
    EXPECT_EQ(reportWithoutDate(report), reportWithoutDate("typed/REPORT.LIS")) << c.answered;
    if (c.reportChanged) {
      EXPECT_EQ(readFile("REPORT.LIS"), "mine");
    }
    EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));
    AtATerminal again({"--resume"});
    EXPECT_TRUE(again.readUntil("ended with a verdict or was taken up again")) << again.shown;
    EXPECT_EQ(again.status(), 64);
  }
}
