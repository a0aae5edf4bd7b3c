// `radovex wind-rose` as a process: its exit statuses, its outputs all or nothing, a name that
// is taken and --force, what goes to standard output and standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "core/exit_status.hpp"
#include "program_run.hpp"
#include "test_support.hpp"

namespace {
using Arguments = std::vector<std::string>;

// A tower's rows without times: 10 hours from each of the 16 directions at 3 m/s, 4 calm, 2 missing.
std::string towerRows() {
  // Each of the 16 directions is a multiple of 22.5 degrees at 3 m/s, ten times over, giving 160
  // rows; the six rows after them bring the total to 166, and the two with no speed leave 164
  // usable, which is the "164 of 166 hours usable (98.8 %)" the tests expect.
  std::string rows = "dir,speed\n";
  for (int hour = 0; hour < 10; ++hour) {
    for (int sector = 0; sector < 16; ++sector) rows += std::to_string(sector * 22.5) + ",3\n";
  }
  return rows + "90,0.2\n90,0.1\n180,0\n0,0.3\n45,NA\n45,\n";
}

const Arguments kTower = {"--direction-column", "dir", "--speed-column", "speed", "--speed-unit", "m/s"};

// `radovex wind-rose` with the tower's options and `more`.
ProgramResult windRose(Arguments more, long fileSizeLimit = -1) {
  // The subcommand comes first, then the tower's column and unit options, then the test's own
  // arguments, so each case names only what it varies.
  Arguments arguments = {"wind-rose"};
  arguments.insert(arguments.end(), kTower.begin(), kTower.end());
  arguments.insert(arguments.end(), more.begin(), more.end());
  // fileSizeLimit is passed through unchanged; only the test that needs an output to fail sets it.
  return runProgram({.arguments = arguments, .fileSizeLimit = fileSizeLimit});
}

// symlink_status does not follow a link, so a link left behind counts as existing even when its
// target is gone.
bool exists(const std::string& name) { return std::filesystem::exists(std::filesystem::symlink_status(name)); }

// The names left in the current directory.
std::vector<std::string> entries() {
  std::vector<std::string> names;
  // Directory order is unspecified, so the names are sorted before being compared with a sorted
  // expected list.
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string lastLine(const std::string& text) {
  // A trailing newline is stepped over, so the search finds the newline before the last line: for
  // "a\nb\n" the end is 3, rfind from 2 finds 1, and "b\n" is returned. With no newline before the
  // last line, npos + 1 wraps to 0 and the whole text is returned; an empty text gives "".
  const std::size_t end = text.size() - (text.ends_with("\n") ? 1 : 0);
  return text.substr(text.rfind('\n', end - 1) + 1);
}

struct Fixture {
  // Members are built before the constructor body runs, so dir already has the test in its fresh
  // directory when these files are written.
  Fixture() {
    writeFile("obs.csv", towerRows());
    writeFile("rare.csv", "dir,speed\n90,3\n90,4\n");  // one sector: the others too rare for the file
    writeFile("junk.txt", "hello\nworld\n");
    // taken.wr holds known content, so a refused run can be shown to have left it untouched.
    writeFile("taken.wr", "mine\n");
  }
  ScopedTempDir dir;
};
}  // namespace

TEST(WindRoseCommand, ExitStatuses) {
  Fixture f;
  const std::vector<std::tuple<Arguments, int, std::string>> cases = {
      {{"obs.csv", "--output", "new.wr"}, 0, "radovex: wind rose written to new.wr: 164 of 166 hours usable (98.8 %)\n"},
      {{"--output", "new.wr"}, 64, "radovex: no observation file named\n"},
      {{"obs.csv"}, 64, "radovex: --output NEW names the new wind rose file to write\n"},
      {{"obs.csv", "--output", "new.wr", "--colour"}, 64, "radovex: unrecognized option '--colour'\n"},
      {{"obs.csv", "--output", "new.wr", "--f"}, 64, "radovex: option '--f' is ambiguous\n"},
      {{"obs.csv", "--output", "new.wr", "--calm-below", "0.1"}, 64, "must be at least 0.11 m/s"},
      {{"obs.csv", "--output", "new.wr", "--from", "2024-01-01"}, 64, "without --time-column no row has one"},
      {{"obs.csv", "--output", "new.wr", "--speed-mean", "median"}, 64, "--speed-mean takes arithmetic or harmonic"},
      {{"absent.csv", "--output", "new.wr"}, 64, "radovex: absent.csv: cannot be opened: No such file or directory\n"},
      {{"obs.csv", "--output", std::string(38, 'w') + ".wr"}, 64, "has 41 characters, and the dialogue keeps 40"},
      {{"obs.csv", "--output", "taken.wr"}, 64, "--output: cannot create 'taken.wr': it exists"},
      {{"obs.csv", "--output", "obs.csv", "--force"}, 64, "the input 'obs.csv' and --output name the same file"},
      {{"obs.csv", "--output", "new.wr", "--html", "a.html", "--html", "b.html"}, 64, "option '--html' given twice"},
      {{"junk.txt", "--format", "asos-csv", "--output", "new.wr"}, 64, "apply to --format csv only"},
      {{"junk.txt", "--output", "new.wr"}, 65, "radovex: junk.txt:1: the header has no column named 'dir'"},
      {{"rare.csv", "--output", "new.wr"}, 65, "--raise-rare-sectors raises each to 0.0101"},
  };
  // Every case runs in the same directory, so each one must leave it as it found it.
  for (const auto& [arguments, status, said] : cases) {
    const ProgramResult run = windRose(arguments);
    EXPECT_EQ(run.status, status) << arguments.front() << "\n" << run.errors;
    EXPECT_NE(run.errors.find(said), std::string::npos) << run.errors;
    // A usage error ends with the pointer to --help, whatever message comes before it.
    if (status == kUsageError) {
      EXPECT_EQ(lastLine(run.errors), "Try 'radovex wind-rose --help' for more information.\n");
    }
    if (status == kDataRefused) {
      EXPECT_EQ(lastLine(run.errors), "radovex: no wind rose written\n");
    }
    // Nothing is left but what was there, and the rose of the one run that makes it.
    std::vector<std::string> expected = {"answers.txt", "junk.txt", "obs.csv", "rare.csv", "taken.wr"};
    // Inserted at index 2, new.wr keeps the list sorted: answers.txt, junk.txt, new.wr, obs.csv
    // and so on.
    if (status == 0) expected.insert(expected.begin() + 2, "new.wr");
    EXPECT_EQ(entries(), expected) << arguments.front();
    // Removed after each case; otherwise the next case writing new.wr would be refused because the
    // name exists.
    std::filesystem::remove("new.wr");
  }
  // No case without --force may replace taken.wr, even the one that names it as --output.
  EXPECT_EQ(readFile("taken.wr"), "mine\n");
}

TEST(WindRoseCommand, TheAccountingOnStandardOutputTheSummaryLastOnStandardErrorAndQuietShowsOnlyThat) {
  Fixture f;
  const ProgramResult run = windRose({"obs.csv", "--output", "a.wr", "--json", "a.json", "--html", "a.html"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.output.starts_with("Wind rose from hourly observations\n")) << run.output;
  // Standard error holds exactly the missing-times warning and the summary line, with the
  // accounting output going to standard output.
  EXPECT_EQ(run.errors,
            "radovex: warning: the rows have no times: completeness by quarter cannot be checked\n"
            "radovex: wind rose written to a.wr: 164 of 166 hours usable (98.8 %); accounting a.json; page a.html\n");
  EXPECT_TRUE(readFile("a.wr").starts_with(" WIND ROSE FILE CREATED FROM HOURLY DATA.\r\n"));
  EXPECT_NE(readFile("a.json").find("\"rose_made\": true"), std::string::npos);
  EXPECT_NE(readFile("a.html").find("class=\"sector\""), std::string::npos);

  // With --quiet, standard output is empty and the summary line is all that standard error
  // carries.
  const ProgramResult quiet = windRose({"obs.csv", "--output", "b.wr", "--quiet"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, "");
  EXPECT_EQ(quiet.errors, "radovex: wind rose written to b.wr: 164 of 166 hours usable (98.8 %)\n");
}

TEST(WindRoseCommand, ATakenNameIsReplacedWithForceOnly) {
  Fixture f;
  // Two options naming the same file are refused even though that name is taken and no --force is
  // given.
  EXPECT_EQ(windRose({"obs.csv", "--output", "taken.wr", "--json", "taken.wr"}).status, kUsageError);
  const ProgramResult forced = windRose({"obs.csv", "--output", "taken.wr", "--force", "--quiet"});
  EXPECT_EQ(forced.status, 0) << forced.errors;
  EXPECT_TRUE(readFile("taken.wr").starts_with(" WIND ROSE FILE CREATED FROM HOURLY DATA.\r\n"));
}

// Data that gives no rose still has its accounting written: it says why, and no rose file is left.
TEST(WindRoseCommand, RefusedDataLeavesNoRoseButItsAccounting) {
  Fixture f;
  const ProgramResult run = windRose({"rare.csv", "--output", "r.wr", "--json", "r.json", "--html", "r.html"});
  EXPECT_EQ(run.status, kDataRefused);
  // The rose is checked with exists so that not even a dangling link named r.wr may remain.
  EXPECT_FALSE(exists("r.wr"));
  EXPECT_NE(readFile("r.json").find("\"rose_made\": false"), std::string::npos);
  EXPECT_NE(readFile("r.html").find("No wind rose was made"), std::string::npos);
  EXPECT_EQ(lastLine(run.errors), "radovex: no wind rose written; accounting r.json; page r.html\n");
}

TEST(WindRoseCommand, AnOutputThatCannotBeWrittenWholeLeavesNone) {
  Fixture f;
  // The rose (830 bytes) and the accounting fit; the page does not.
  const ProgramResult run = windRose({"obs.csv", "--output", "a.wr", "--json", "a.json", "--html", "a.html"}, 9000);
  // The page fails to be written, yet the listing after it shows the rose and the accounting,
  // which did fit, were not kept either.
  EXPECT_EQ(run.status, kCouldNotGoOn) << run.errors;
  EXPECT_NE(run.errors.find("radovex: --html 'a.html' could not be written: File too large; no output was kept\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(lastLine(run.errors), "radovex: no wind rose written; accounting a.json not written; page a.html not written\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"answers.txt", "junk.txt", "obs.csv", "rare.csv", "taken.wr"}));
}
