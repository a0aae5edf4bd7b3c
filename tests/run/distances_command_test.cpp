// `radovex distances` as a process: its exit statuses, its outputs all or nothing, a name that
// is taken and --force, the directory it makes, and what goes to each standard stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "core/exit_status.hpp"
#include "program_run.hpp"
#include "test_support.hpp"

namespace {
using Arguments = std::vector<std::string>;

// The check uses symlink_status, so a name that is a link counts as present even when its target
// is missing, and the link is never followed.
bool exists(const std::string& name) { return std::filesystem::exists(std::filesystem::symlink_status(name)); }

// Every name under the current directory, the directories' files as DIR/NAME.
std::vector<std::string> entries() {
  // The recursive walk reaches files inside "out" and "taken". Each path is made relative to ".",
  // so it reads like "out/vent-1.dat" and can match the names in Fixture::before.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    names.push_back(entry.path().lexically_relative(".").string());
  }
  // The iterator's order is unspecified, so the names are sorted before comparing them with an
  // expected list.
  std::sort(names.begin(), names.end());
  return names;
}

// Returns the last line with its newline. For "a\nb\n", end is 3 and rfind from 2 finds 1, giving
// "b\n". With no newline, rfind gives npos and npos + 1 wraps to 0, so the whole text comes back;
// that includes "".
std::string lastLine(const std::string& text) {
  const std::size_t end = text.size() - (text.ends_with("\n") ? 1 : 0);
  return text.substr(text.rfind('\n', end - 1) + 1);
}

ProgramResult distances(Arguments more, long fileSizeLimit = -1) {
  // The arguments are taken by value so "distances" can be put first without changing the caller's
  // list.
  more.insert(more.begin(), "distances");
  return runProgram({.arguments = more, .fileSizeLimit = fileSizeLimit});
}

// Two vents and four receptors on a local grid; a taken name; a receptor 0.5 m from vent 2.
struct Fixture {
  // The members are built before this body runs, so dir exists before any file below is written.
  Fixture() {
    writeFile("v.csv", "vent,x,y\n1,0,0\n12,500,0\n");
    // Home at (0, 1236) is about 1236 m north of vent 1.
    writeFile("r.csv", "name,kind,x,y\nHome,residence,0,1236\nFarm,farm,900,900\nSchool,school,-2500,0\nMill,business,500,-800\n");
    // Shed is 0.5 m from vent 12 at (500, 0): sqrt(0.3² + 0.4²) = 0.5.
    writeFile("near.csv", "name,kind,x,y\nShed,other,500.3,0.4\n");
    std::filesystem::create_directory("taken");
    // Gives the "taken" directory a vent-12.dat that a run without --force must not replace.
    writeFile("taken/vent-12.dat", "mine\n");
  }
  ScopedTempDir dir;
  // Kept sorted in the same form entries() gives, so each case can compare the whole directory
  // after its run.
  const std::vector<std::string> before = {"answers.txt", "near.csv", "r.csv", "taken", "taken/vent-12.dat", "v.csv"};
};
}  // namespace

TEST(DistancesCommand, ExitStatuses) {
  Fixture f;
  // Each case is the arguments, the exit status and a piece of the standard error. The
  // 29-character directory plus "/vent-12.dat" (12 characters) makes the 41 in that message. The
  // last case swaps the files, so r.csv is read as vents and fails at its header.
  const std::vector<std::tuple<Arguments, int, std::string>> cases = {
      {{"v.csv", "r.csv", "--local-grid", "--output-dir", "out"}, 0,
       "radovex: distance files written to out for 2 vents (vent-1.dat, vent-12.dat); 24 directions with no receptor "
       "within 60000 m\n"},
      {{"v.csv", "--local-grid", "--output-dir", "out"}, 64, "name the vents file and the receptors file"},
      {{"v.csv", "r.csv", "--local-grid"}, 64, "--output-dir needs the directory"},
      {{"v.csv", "r.csv", "--output-dir", "out"}, 65, "radovex: v.csv:1: x and y are metres on a local grid: give --local-grid"},
      {{"v.csv", "r.csv", "--utm-zone", "13S", "--hemisphere", "north", "--output-dir", "out"}, 64, "latitude band letter"},
      {{"v.csv", "r.csv", "--local-grid", "--max-distance", "far", "--output-dir", "out"}, 64, "--max-distance takes"},
      {{"v.csv", "r.csv", "--local-grid", "--html", "p.html", "--output-dir", "out"}, 64, "distances writes no page"},
      {{"v.csv", "r.csv", "--local-grid", "--he", "--output-dir", "out"}, 64, "option '--he' is ambiguous"},
      {{"v.csv", "absent.csv", "--local-grid", "--output-dir", "out"}, 64, "cannot read 'absent.csv': No such file"},
      {{"v.csv", "r.csv", "--local-grid", "--output-dir", std::string(29, 'o')}, 64, "has 41 characters"},
      {{"v.csv", "r.csv", "--local-grid", "--output-dir", "taken"}, 64, "cannot create 'taken/vent-12.dat': it exists"},
      {{"v.csv", "r.csv", "--local-grid", "--output-dir", "v.csv"}, 64, "'v.csv' is not a directory"},
      {{"v.csv", "r.csv", "--local-grid", "--output-dir", "out", "--json", "out/vent-1.dat"}, 64, "name the same file"},
      {{"v.csv", "near.csv", "--local-grid", "--output-dir", "out"}, 65, "radovex: near.csv:2: "},
      {{"r.csv", "v.csv", "--local-grid", "--output-dir", "out"}, 65, "radovex: r.csv:1: "},
  };
  for (const auto& [arguments, status, said] : cases) {
    const ProgramResult run = distances(arguments);
    EXPECT_EQ(run.status, status) << arguments[1] << "\n" << run.errors;
    EXPECT_NE(run.errors.find(said), std::string::npos) << run.errors;
    // For a usage error the help hint must be the last line, after the message.
    if (status == kUsageError) {
      EXPECT_EQ(lastLine(run.errors), "Try 'radovex distances --help' for more information.\n");
    }
    if (status == kDataRefused) {
      EXPECT_EQ(lastLine(run.errors), "radovex: no distance files written\n");
    }
    // Only a successful case may add "out" and its two files. Every other case must leave the
    // directory exactly as before, including any "out" the run made.
    std::vector<std::string> expected = f.before;
    if (status == 0) expected.insert(expected.end(), {"out", "out/vent-1.dat", "out/vent-12.dat"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected) << arguments[1];  // the directory made is gone again unless kept
    // Clears the output so the next case starts from the fixture's state. It does nothing when
    // "out" is absent.
    std::filesystem::remove_all("out");
  }
  // The case aimed at "taken" without --force must have left this file as the fixture wrote it.
  EXPECT_EQ(readFile("taken/vent-12.dat"), "mine\n");
}

TEST(DistancesCommand, TheTablesOnStandardOutputTheSummaryLastAndTheSurveyAsData) {
  Fixture f;
  // The trailing slash is kept as typed in the summary. --force lets the fixture's
  // taken/vent-12.dat be replaced.
  const ProgramResult run = distances({"v.csv", "r.csv", "--local-grid", "--output-dir", "taken/", "--force", "--json", "s.json"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.output.starts_with("Vent 1 at x 0 m, y 0 m\n")) << run.output;
  EXPECT_NE(run.output.find("Vent 12 at x 500 m, y 0 m\n"), std::string::npos);
  EXPECT_EQ(run.errors,
            "radovex: distance files written to taken/ for 2 vents (vent-1.dat, vent-12.dat); 24 directions with no "
            "receptor within 60000 m; survey s.json\n");
  EXPECT_TRUE(readFile("taken/vent-12.dat").starts_with(" STACK DISTANCES FILE CREATED FROM COORDINATES.\r\n"));
  EXPECT_NE(readFile("s.json").find("\"vent\": 12"), std::string::npos);

  const ProgramResult quiet = distances({"v.csv", "r.csv", "--local-grid", "--output-dir", "q", "--quiet"});
  EXPECT_EQ(quiet.output, "");
  // The quiet run's standard error must be a single line, its summary, since lastLine returns the
  // whole text only then.
  EXPECT_EQ(lastLine(quiet.errors), quiet.errors);
}

TEST(DistancesCommand, AnOutputThatCannotBeWrittenWholeLeavesNone) {
  Fixture f;
  // Each distance file (321 bytes) fits; the survey as data does not.
  const ProgramResult run = distances({"v.csv", "r.csv", "--local-grid", "--output-dir", "out", "--json", "s.json"}, 1024);
  EXPECT_EQ(run.status, kCouldNotGoOn) << run.errors;
  EXPECT_NE(run.errors.find("radovex: --json 's.json' could not be written: File too large; no output was kept\n"),
            std::string::npos);
  EXPECT_EQ(lastLine(run.errors), "radovex: no distance files written; survey s.json not written\n");
  // The distance files alone would fit under the limit, yet neither they nor their directory
  // remain.
  EXPECT_FALSE(exists("out"));
  EXPECT_FALSE(exists("s.json"));
}
