// radovex assess: a facility file gives the report its answers typed would give; a broken one is
// refused with the file, the line and the rule; a run's answers become a facility file.
#include <gtest/gtest.h>

#include <cctype>

#include "files/list_reader.hpp"
#include "program_run.hpp"
#include "soak/whole_run_checks.hpp"
#include "test_support.hpp"

namespace {
// Every example input (answers, facility files, tables, hourly and coordinate CSVs) is read from
// the source tree's examples directory, so each test can run from its own temporary directory.
const std::filesystem::path kExamples = std::filesystem::path(RADOVEX_SOURCE_DIR) / "examples";

// A report with the date and time of its page headings blanked: two runs a minute apart are
// the same report.
bool isStamp(const std::string& text, std::size_t at) {
  // Each '9' stands for any digit and every other character must match itself, so the shape is
  // three two-digit groups split by slashes, two blanks and an hours:minutes time, 15 characters
  // in all.
  static const std::string kShape = "99/99/99  99:99";
  // A stamp that would run past the end can't match, and returning here keeps text[at + i] inside
  // the string.
  if (at + kShape.size() > text.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[at + i])) != 0;
    // A '9' fails on a non-digit; any other shape character fails unless the text holds that very
    // character.
    if (kShape[i] == '9' ? !digit : text[at + i] != kShape[i]) return false;
  }
  return true;
}

std::string undated(const std::string& report) {
  std::string out;
  for (std::size_t at = 0; at < report.size();) {
    if (isStamp(report, at)) {
      out += "(date)";
      // 15 is the length of kShape, so the whole stamp becomes one marker and scanning resumes
      // just after it.
      at += 15;
    } else {
      out += report[at++];
    }
  }
  return out;
}

// The report of the answers of examples/NAME.txt, played in `directory`.
std::string typedReport(const std::string& name, const std::string& report, const std::filesystem::path& directory) {
  // The example's answers are fed as typed lines, with `directory` as the working directory, so
  // the report is read from there.
  const ProgramResult run = runProgram({.answers = splitLines(readFile(kExamples / (name + ".txt"))), .directory = directory});
  EXPECT_EQ(run.status, 0) << run.errors;
  return undated(readFile(directory / report));
}

// `name` selects both examples/NAME.txt and examples/NAME.toml, `report` is the report file both
// runs write, and `readsFiles` marks an example whose run needs the two data tables already
// present in its directory.
struct ExampleFacility {
  std::string name;
  std::string report;
  bool readsFiles;
};
const ExampleFacility kFacilities[] = {{"first-level", "first-level-report.lis", false},
                                       {"second-level-typed", "second-level-typed-report.lis", false},
                                       {"second-level-files", "second-level-report.lis", true}};

void copyData(const std::filesystem::path& directory) {
  // std::filesystem::copy with default options throws if the target already exists, so each
  // directory may be filled only once.
  for (const char* file : {"wind-rose.dat", "distances.dat"}) std::filesystem::copy(kExamples / file, directory / file);
}

// The smallest facility the tests break one way or another.
const std::string kFacility =
    "problem_title = \"T\"\n"
    "report = \"R.LIS\"\n"
    "release_rate_unit = \"curies/YEAR\"\n"
    "levels = \"mean-wind\"\n"
    "[facility]\n"
    "company = \"C\"\nname = \"N\"\naddress = \"A\"\ncontact = \"P\"\ntelephone = \"1\"\n"
    "[[vents]]\n"
    "release_rate = 1\n"
    "release_height_m = 0\n"
    "receptor_distance_m = 1000\n";

// Only the first occurrence is replaced; `from` must occur, since a missing one makes find return
// npos and replace throw std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}
}  // namespace

TEST(Assess, EachExampleFacilityWritesTheReportOfItsAnswers) {
  for (const ExampleFacility& example : kFacilities) {
    SCOPED_TRACE(example.name);
    ScopedTempDir dir;
    // The typed run and the facility run get separate directories, so neither finds the tables the
    // other saved.
    std::filesystem::create_directories("typed");
    std::filesystem::create_directories("facility");
    if (example.readsFiles) {
      copyData("typed");
      copyData("facility");
    }
    const std::string typed = typedReport(example.name, example.report, "typed");
    std::filesystem::copy(kExamples / (example.name + ".toml"), "facility/f.toml");
    // No working directory is given: the checks below expect the report and any saved tables
    // beside the facility file, in facility/.
    const ProgramResult run = runProgram({.arguments = {"assess", "facility/f.toml"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(undated(readFile("facility/" + example.report)), typed);
    // A typed table is saved as the user typing it saves it.
    for (const char* saved : {"wind-rose.dat", "distances.dat"}) {
      // Only tables the typed run actually saved are compared; a table that run did not save is
      // not checked.
      if (std::filesystem::exists(std::filesystem::path("typed") / saved)) {
        EXPECT_EQ(readFile(std::string("facility/") + saved), readFile(std::string("typed/") + saved)) << saved;
      }
    }
    EXPECT_EQ(run.output, "");  // nothing is shown without --screens
    // The one status line goes to standard error, which is why standard output can stay empty.
    EXPECT_TRUE(run.errors.starts_with("radovex: COMPLIES at the ")) << run.errors;
  }
}

// Last year's answers become this year's facility file, by --facility-out on the run itself or
// by --from-answers on its kept answers; either gives the report again.
TEST(Assess, ARunsAnswersBecomeAFacilityFileThatGivesItsReportAgain) {
  for (const ExampleFacility& example : kFacilities) {
    SCOPED_TRACE(example.name);
    ScopedTempDir dir;
    if (example.readsFiles) copyData(".");
    // A single dialogue run both records its answers in kept.txt and writes out.toml from them.
    const ProgramResult kept = runProgram({.answers = splitLines(readFile(kExamples / (example.name + ".txt"))),
                                           .arguments = {"--record", "kept.txt", "--facility-out", "out.toml"}});
    ASSERT_EQ(kept.status, 0) << kept.errors;
    const std::string report = undated(readFile(example.report));
    ASSERT_EQ(runProgram({.arguments = {"assess", "--from-answers", "kept.txt", "--facility-out", "answers.toml"}}).status, 0);
    // The facility file made from the kept answers must be byte for byte the one the run wrote
    // itself.
    EXPECT_EQ(readFile("answers.toml"), readFile("out.toml"));
    // Played again where it was kept, over last year's report; tables it saves need their names
    // free again (a saved table is never overwritten, --force or not).
    if (!example.readsFiles) {
      // For the typed examples these are tables the run saved; for the file-reading example they
      // are its inputs and must stay.
      for (const char* saved : {"wind-rose.dat", "distances.dat"}) std::filesystem::remove(saved);
    }
    // --force lets the new report replace the one the first run left in this directory.
    const ProgramResult again = runProgram({.arguments = {"assess", "--force", "out.toml"}});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(undated(readFile(example.report)), report);
  }
}

// A facility with hourly observations and coordinates gives the tables and the report that
// radovex wind-rose, radovex distances and the dialogue give step by step.
TEST(Assess, HourlyDataAndCoordinatesGiveWhatTheCommandsGiveStepByStep) {
  ScopedTempDir dir;
  // Both sides start from the same three input files, so any difference in output comes from
  // assess versus the separate commands.
  for (const char* side : {"assess", "steps"}) {
    std::filesystem::create_directory(side);
    for (const char* file : {"hourly-tower.csv", "mine-vents.csv", "mine-receptors.csv"}) {
      std::filesystem::copy(kExamples / file, std::filesystem::path(side) / file);
    }
  }
  std::filesystem::copy(std::filesystem::path(RADOVEX_SOURCE_DIR) / "tests/run/fixtures/coordinates-and-hourly.toml", "assess/site.toml");
  // The recorded answers let the step-by-step side replay exactly the dialogue that assess drove.
  const ProgramResult assessed = runProgram({.arguments = {"assess", "site.toml", "--record", "answers.txt"}, .directory = "assess"});
  ASSERT_EQ(assessed.status, 0) << assessed.errors;

  const ProgramResult distances = runProgram(
      {.arguments = {"distances", "mine-vents.csv", "mine-receptors.csv", "--output-dir", "site-report.d"}, .directory = "steps"});
  ASSERT_EQ(distances.status, 0) << distances.errors;
  const ProgramResult rose = runProgram(
      {.arguments = {"wind-rose", "hourly-tower.csv", "--direction-column", "WD_deg", "--speed-column", "WS_mph", "--speed-unit",
                     "mph", "--time-column", "Timestamp", "--utc-offset", "-7", "--raise-rare-sectors", "--location",
                     "Mine met tower", "--distance", "400 m east of vent 1", "--output", "site-report.d/wind-rose.dat"},
       .directory = "steps"});
  ASSERT_EQ(rose.status, 0) << rose.errors;
  // The path is relative to steps, the replay's working directory.
  const ProgramResult typed = runProgram({.arguments = {"--replay", "../assess/answers.txt"}, .directory = "steps"});
  ASSERT_EQ(typed.status, 0) << typed.errors;

  for (const char* table : {"wind-rose.dat", "vent-1.dat", "vent-2.dat", "vent-3.dat"}) {
    const std::string name = std::string("site-report.d/") + table;
    EXPECT_EQ(readFile("assess/" + name), readFile("steps/" + name)) << table;
  }
  EXPECT_EQ(undated(readFile("assess/site-report.lis")), undated(readFile("steps/site-report.lis")));
}

TEST(Assess, RefusesABrokenFacilityWithTheFileTheLineAndTheRule) {
  const struct {
    std::string facility;
    std::string said;
  } cases[] = {
      {replaced(kFacility, "release_rate = 1", "relase_rate = 1"), "f.toml:12: unknown key 'relase_rate' in vent 1"},
      {replaced(kFacility, "release_rate = 1", "release_rate = \"1\""), "f.toml:12: release_rate must be a number"},
      {replaced(kFacility, "receptor_distance_m = 1000\n", ""), "f.toml:11: receptor_distance_m is missing"},
      {kFacility + "diameter_m = 1\n", "f.toml:15: diameter_m is never asked: the vent releases at ground level"},
      {replaced(kFacility, "release_height_m = 0", "release_height_m = 0.05"),
       "f.toml:13: release_height_m = 0.05: The release height must be 0 or greater than 0.1 meters."},
      {replaced(kFacility, "release_rate = 1", "release_rate = 0"), "f.toml:12: release_rate = 0: The release rate must be > 0."},
      {replaced(kFacility, "problem_title = \"T\"", "problem_title = \"" + std::string(79, 'T') + "\""),
       "f.toml:1: problem_title holds 79 characters: the dialogue keeps 78 and would cut the rest"},
      {kFacility + "receptor_distance_m_first_typed = [1000]\n",
       "f.toml:15: receptor_distance_m_first_typed: 1000 draws no warning, so the dialogue would keep it"},
      {kFacility + "vent = 2\n", "f.toml:15: vent = 2, but this is vent 1"},
      {replaced(kFacility, "levels = \"mean-wind\"", "levels = \"wind-rose\""),
       "f.toml: [wind_rose] is missing: the levels \"wind-rose\" need a wind rose"},
      {replaced(kFacility, "[facility]", "[facility"), "f.toml:5: not a valid TOML file"},
      {"air_temperature_f = 60\n" + replaced(kFacility, "release_height_m = 0", "release_height_m = 4\nvertical_momentum = true\n"
                                                                           "diameter_m = 1\nflow_m3_per_s = 10\nvent_temperature_f = 50"),
       "f.toml:18: vent_temperature_f = 50: The AIR temperature is:       60.0 The VENT temperature must not be less than"},
  };
  // Each case gets a fresh directory and a snapshot of its contents, so a file created by a
  // refused run shows up as an extra entry.
  for (const auto& c : cases) {
    ScopedTempDir dir;
    writeFile("f.toml", c.facility);
    const auto before = whole_run::snapshot(dir.path());
    const ProgramResult run = runProgram({.arguments = {"assess", "f.toml"}});
    EXPECT_EQ(run.status, 65) << c.said;
    // Only a substring is required, so a message may carry more text than `said`; the temperature
    // case, for one, is matched only up to its first sentence.
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    std::filesystem::remove("answers.txt");  // the test's own
    auto after = whole_run::snapshot(dir.path());
    EXPECT_EQ(after.size(), before.size() + 0) << c.said;  // nothing made
  }
  // The same file, whole, passes the check and changes nothing.
  ScopedTempDir dir;
  writeFile("f.toml", kFacility);
  // --check validates the whole file and exits 0, but does not write the report named in it.
  const ProgramResult checked = runProgram({.arguments = {"assess", "--check", "f.toml"}});
  EXPECT_EQ(checked.status, 0) << checked.errors;
  EXPECT_FALSE(std::filesystem::exists("R.LIS"));
}

TEST(Assess, ASavedNameThatExistsIsRefusedAtTheCheck) {
  ScopedTempDir dir;
  std::filesystem::copy(kExamples / "second-level-typed.toml", "f.toml");
  // The second-level-typed example saves a distances table under this name, so the check must find
  // the clash before anything runs; the unchanged contents show nothing was written over.
  writeFile("distances.dat", "last year's");
  const ProgramResult run = runProgram({.arguments = {"assess", "f.toml"}});
  EXPECT_EQ(run.status, 65);
  EXPECT_NE(run.errors.find("distances.dat exists: the dialogue never overwrites a saved file"), std::string::npos) << run.errors;
  EXPECT_EQ(readFile("distances.dat"), "last year's");
}
