// The program as a process: what happens when its output goes away, its files hit a size
// limit or it starts with standard descriptors closed.
#include <gtest/gtest.h>
#include <poll.h>     // for poll
#include <signal.h>   // for kill
#include <sys/stat.h>  // for fstat
#include <sys/wait.h>  // for waitpid

#include <algorithm>
#include <chrono>
#include <thread>

#include "at_a_terminal.hpp"
#include "core/edit.hpp"
#include "core/scratch.hpp"
#include "program_run.hpp"
#include "run/standard_descriptors.hpp"
#include "soak/whole_run_checks.hpp"
#include "test_support.hpp"

namespace {
// A first-level run of one ground-level vent that complies, its report in REPORT.LIS.
const std::vector<std::string> kComplying = {"",         "F",  "REPORT.LIS", "Title", "Co",  "Facility", "Address",
                                             "Contact",  "Phone", "n", "y", "1", "0", "n", "1000", "y", ""};

bool reportIsWhole(const std::string& name) { return whole_run::endsWith(readFile(name), whole_run::kReportFileEnd); }
}  // namespace

// Found by trying `radovex < answers | head -c 3000`: the program died of SIGPIPE, leaving an
// empty report and its scratch file.
TEST(Program, AReaderOfTheScreensThatGoesAwayDoesNotCostTheReport) {
  ScopedTempDir dir;
  // 400 ground-level vents: far more screens than a pipe holds, so the program is still
  // writing them when the reader goes.
  std::vector<std::string> answers(kComplying.begin(), kComplying.begin() + 9);
  answers.insert(answers.end(), {"y", "400", "y"});
  answers.insert(answers.end(), 400, "1E-3");
  answers.insert(answers.end(), {"0", "n", "1000"});
  for (int vent = 2; vent <= 400; ++vent) answers.insert(answers.end(), {"0", "1000"});
  answers.insert(answers.end(), {"y", ""});
  const ProgramResult run = runProgram({.answers = answers, .readOutputBytes = 3000});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(reportIsWhole("REPORT.LIS"));
  EXPECT_FALSE(std::filesystem::exists(kScratchName));
  const auto said = [&run](const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = run.errors.find(text); at != std::string::npos; at = run.errors.find(text, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(said("could not be written"), 1u) << run.errors << " output " << run.output.size();
}

TEST(Program, ScreensThatCannotBeWrittenAreSaidOnceAndTheVerdictStands) {
  ScopedTempDir dir;
  const ProgramResult run = runProgram({.answers = kComplying, .stdoutPath = "/dev/full"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.errors.find("could not be written (No space left on device)"), std::string::npos) << run.errors;
  EXPECT_TRUE(reportIsWhole("REPORT.LIS"));
}

// Under `ulimit -f` the program was killed by SIGXFSZ, its report cut in the middle of a line.
TEST(Program, AReportThatReachesTheFileSizeLimitEndsAtItsLastWholeLine) {
  ScopedTempDir dir;
  const ProgramResult run = runProgram({.answers = kComplying, .fileSizeLimit = 1000});
  EXPECT_EQ(run.status, 3);
  const std::string report = readFile("REPORT.LIS");
  EXPECT_LE(report.size(), 1000u);
  EXPECT_TRUE(whole_run::endsWith(report, "\r\n"));
  EXPECT_NE(run.output.find("The report file could not be written (File too large)"), std::string::npos);
}

// A typed wind rose saved under the limit is removed when cut, and its name asked again.
TEST(Program, ADataFileCutByTheFileSizeLimitIsRemovedAndItsNameAskedAgain) {
  ScopedTempDir dir;
  std::filesystem::create_directory("bin");
  writeFile("bin/lp", "#!/bin/sh\ncat > /dev/null\n");
  std::filesystem::permissions("bin/lp", std::filesystem::perms::owner_all);
  std::vector<std::string> answers = {"", "P", "Title", "Co", "Facility", "Address", "Contact", "Phone",
                                      "n", "s", "1", "0", "y", "K"};
  answers.insert(answers.end(), 16, "1000");
  answers.insert(answers.end(), {"y", "D.DAT", "K", "Station", "Dates", "Place", "Far", "1", "0"});
  for (int k = 0; k < 16; ++k) answers.insert(answers.end(), {"0.0625", "2"});
  answers.insert(answers.end(), {"y", "W.DAT"});
  const ProgramResult run =
      runProgram({.answers = answers, .fileSizeLimit = 500, .path = (dir.path() / "bin").string() + ":/usr/bin:/bin"});
  EXPECT_EQ(run.status, 2);  // the answers end where the name is asked again
  EXPECT_TRUE(std::filesystem::exists("D.DAT"));  // 288 bytes fit
  EXPECT_FALSE(std::filesystem::exists("W.DAT"));  // 831 bytes do not
  EXPECT_NE(run.output.find("*** " + edit::pad("W.DAT", 40) + " could not be written."), std::string::npos)
      << run.output.substr(run.output.size() - 2000);
}

// Started with standard output closed, the scratch file took descriptor 1 and the screens were
// written into it; with standard input closed, the keyboard read the scratch file.
TEST(Program, ClosedStandardDescriptorsAreNotTakenByTheRunsFiles) {
  {
    ScopedTempDir dir;
    const ProgramResult run = runProgram({.answers = kComplying, .closeStdout = true});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(reportIsWhole("REPORT.LIS"));
  }
  {
    ScopedTempDir dir;
    const ProgramResult run = runProgram({.answers = kComplying, .closeStdin = true});
    EXPECT_EQ(run.status, 2);  // no keyboard at all: the input has ended
    EXPECT_NE(run.output.find("Problem stopped because the keyboard input ended."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(kScratchName));
  }
}

// --margin reaches the results screen of a real run, and without it the screen is as it was.
TEST(Program, TheMarginOptionShowsTheLineOnTheResultsScreen) {
  const char line[] = "Release rates could be multiplied by 237 and still comply.";
  for (const bool asked : {true, false}) {
    ScopedTempDir dir;
    const ProgramResult run =
        runProgram({.answers = kComplying, .arguments = asked ? std::vector<std::string>{"--margin"} : std::vector<std::string>{}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output.find(line) != std::string::npos, asked) << run.output;
  }
}

// What the process-level test above cannot tell apart: a keyboard reading the empty scratch file
// also sees its input end. Each closed standard descriptor must be /dev/null itself.
TEST(Program, EachClosedStandardDescriptorIsOpenedOnDevNull) {
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(STDIN_FILENO);
    ::close(STDOUT_FILENO);
    openClosedStandardDescriptors();
    int wrong = 0;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
      struct stat now {};
      if (::fstat(fd, &now) != 0 || now.st_rdev != null.st_rdev || !S_ISCHR(now.st_mode)) wrong |= 2;
    }
    ::_exit(wrong);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The files the options name are made before the first screen, as new files only: a taken
// name or a link is a wrong command line, and nothing is left behind.
TEST(Program, OptionFilesThatCannotBeMadeNewAreAWrongCommandLineThatTouchesNothing) {
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  const Case cases[] = {
      {{"--json", "taken"}, "--json: cannot create 'taken': it exists"},
      {{"--record", "link"}, "--record: cannot create 'link': it exists"},
      // The same file named twice is named for what it is, whatever the spelling or the link.
      {{"--record", "new.txt", "--html", "new.txt"}, "--record and --html name the same file ('new.txt')"},
      {{"--json", "x", "--html", "./x"}, "--json and --html name the same file ('./x')"},
      {{"--record", "y", "--replay", "y"}, "--record and --replay name the same file ('y')"},
      {{"--force", "--json", "taken", "--html", "hard"}, "--json and --html name the same file ('taken')"},
      {{"--force", "--json", "link"}, "--json: cannot create 'link': it is a link"},
      {{"--json", "out.json", "--replay", "missing.txt"}, "--replay: cannot read 'missing.txt'"},
      {{"--replay", "."}, "--replay: cannot read '.'"},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    writeFile("taken", "kept");
    std::filesystem::create_hard_link("taken", "hard");
    std::filesystem::create_symlink("nowhere", "link");
    const auto before = whole_run::snapshot(dir.path());
    const ProgramResult run = runProgram({.answers = kComplying, .arguments = c.arguments});
    EXPECT_EQ(run.status, 64) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    std::filesystem::remove("answers.txt");  // the test's own
    auto after = whole_run::snapshot(dir.path());
    after.erase("answers.txt");
    auto expected = before;
    expected.erase("answers.txt");
    EXPECT_EQ(after, expected) << c.said;
    EXPECT_EQ(run.output, "");  // no screen was shown
  }
}

// Tried at a terminal: a kept answer the program refuses hands its question to the keyboard,
// with the bell, the question's own error on row 23 and the replay's reason on row 24 (on a
// terminal of 24 rows over row 23, until the first key), and the user goes on from there.
TEST(Program, AtATerminalTheKeyboardTakesOverWhereTheKeptAnswersStop) {
  const std::string reason = "*** Replay stopped: the kept answer \"-1\" was refused.";
  const std::string error = "*** The release height may not be negative.";
  for (const int rows : {24, 25}) {
    ScopedTempDir dir;
    ASSERT_EQ(runProgram({.answers = kComplying, .arguments = {"--record", "kept.txt"}}).status, 0);
    std::filesystem::rename("REPORT.LIS", "FIRST.LIS");
    std::string kept = readFile("kept.txt");
    const std::string height = "# Vent 1: release height (meters)\n0\n";
    ASSERT_NE(kept.find(height), std::string::npos);
    kept.replace(kept.find(height), height.size(), "# Vent 1: release height (meters)\n-1\n");
    writeFile("edited.txt", kept);
    AtATerminal terminal({"--replay", "edited.txt"}, rows);
    ASSERT_TRUE(terminal.readUntil(reason)) << terminal.shown;
    EXPECT_NE(terminal.shown.find('\a'), std::string::npos);  // the bell
    EXPECT_NE(terminal.shown.find("\x1b[" + std::to_string(rows) + ";1H" + reason), std::string::npos) << rows;
    EXPECT_EQ(terminal.shown.find(error) != std::string::npos, rows == 25) << rows;
    for (const char* answer : {"0", "n", "1000", "y", ""}) {
      terminal.type(answer);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      terminal.readUntil("\x01", 0);  // take what was written so far
    }
    EXPECT_EQ(terminal.status(), 0);
    // The same report as the run that typed everything, the date aside.
    const auto withoutDates = [](std::vector<std::string> lines) {
      for (std::string& line : lines) {
        if (line.find_first_not_of(' ') == 56) line.clear();  // the date-time line: 56 blanks first
      }
      return lines;
    };
    EXPECT_EQ(withoutDates(reportLines("REPORT.LIS")), withoutDates(reportLines("FIRST.LIS")));
  }
}
