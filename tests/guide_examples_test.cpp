// The worked examples of the commands in doc/user-guide.md, run as the guide runs them: each
// block the guide quotes after a note "<!-- WHAT -->" is what the run printed or wrote.
#include <gtest/gtest.h>


#include "files/list_reader.hpp"
#include "program_run.hpp"
#include "test_support.hpp"

namespace {
// The root of the source tree. The guide and the example inputs are read from there, not from the
// test's temporary directory.
const std::filesystem::path kSource = RADOVEX_SOURCE_DIR;

// The code block that follows the guide's note "<!-- what -->", a line end after each line.
std::string quoted(const std::string& what) {
  // Looks for a line equal to the note, followed by a fence line. The block runs to the next fence
  // or to the guide's end, and each of its lines gets its line end back. When no note matches, the
  // test is failed but goes on with an empty block.
  const std::vector<std::string> guide = splitLines(readFile(kSource / "doc" / "user-guide.md"));
  for (std::size_t i = 0; i + 1 < guide.size(); ++i) {
    if (guide[i] != "<!-- " + what + " -->" || guide[i + 1] != "```") continue;
    std::string block;
    for (std::size_t j = i + 2; j < guide.size() && guide[j] != "```"; ++j) block += guide[j] + "\n";
    return block;
  }
  ADD_FAILURE() << "the guide quotes no " << what;
  return {};
}

// Files whose lines end in CR LF can then be compared with quoted blocks, which end each line with
// LF alone.
std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The arguments shared by both wind-rose runs. Each run copies them and appends its own options.
const std::vector<std::string> kTower = {"wind-rose",   "hourly-tower.csv", "--direction-column", "WD_deg",
                                         "--speed-column", "WS_mph",       "--speed-unit",       "mph",
                                         "--time-column", "Timestamp",     "--utc-offset",       "-7"};
}  // namespace

TEST(GuideExamples, TheWindRoseExampleShowsWhatTheCommandPrintsAndWrites) {
  ScopedTempDir dir;
  std::filesystem::copy(kSource / "examples" / "hourly-tower.csv", "hourly-tower.csv");
  std::vector<std::string> refused = kTower;
  refused.insert(refused.end(), {"--output", "site.wr"});
  // Without --raise-rare-sectors the run must be refused with status 65, and its standard error
  // must be exactly what the guide quotes.
  const ProgramResult first = runProgram({.arguments = refused});
  EXPECT_EQ(first.status, 65);
  EXPECT_EQ(first.errors, quoted("wind-rose refused: standard error"));

  // With the raise option added, the run must succeed, and its output, its errors and site.wr must
  // each match the guide.
  std::vector<std::string> raised = kTower;
  raised.insert(raised.end(), {"--raise-rare-sectors", "--location", "Mine met tower", "--distance", "400 m east of vent 1",
                               "--output", "site.wr", "--json", "site.json", "--html", "site.html"});
  const ProgramResult second = runProgram({.arguments = raised});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.output, quoted("wind-rose: standard output"));
  EXPECT_EQ(second.errors, quoted("wind-rose: standard error"));
  EXPECT_EQ(withoutCarriageReturns(readFile("site.wr")), quoted("wind-rose: site.wr"));
}

TEST(GuideExamples, TheDistancesExampleShowsWhatTheCommandPrintsAndWrites) {
  ScopedTempDir dir;
  for (const char* file : {"mine-vents.csv", "mine-receptors.csv"}) std::filesystem::copy(kSource / "examples" / file, file);
  const ProgramResult run = runProgram(
      {.arguments = {"distances", "mine-vents.csv", "mine-receptors.csv", "--output-dir", "dist", "--json", "survey.json"}});
  EXPECT_EQ(run.status, 0);
  const std::string beginning = quoted("distances: standard output, its beginning");
  // Only the beginning of standard output is compared, as long as the block the guide quotes.
  EXPECT_EQ(run.output.substr(0, beginning.size()), beginning);
  EXPECT_EQ(run.errors, quoted("distances: standard error"));
  EXPECT_EQ(withoutCarriageReturns(readFile("dist/vent-1.dat")), quoted("distances: dist/vent-1.dat"));
}
