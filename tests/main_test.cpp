// The program as a process: what happens when its output goes away, its files hit a size
// limit or it starts with standard descriptors closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/edit.hpp"
#include "core/scratch.hpp"
#include "program_run.hpp"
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
