// The annual report's outputs as a user gets them: this run against an earlier one (--compare)
// on pairs made from the examples' facilities, the earlier files refused at the start, and the
// PDF that cannot be made without Chromium.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "program_run.hpp"
#include "test_support.hpp"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// Data files are copied from here into each test's own directory, so every run reads copies.
const fs::path kExamples = fs::path(RADOVEX_SOURCE_DIR) / "examples";

// A directory `name` holding the facility `toml` and the examples' data files it reads.
std::string facilityIn(const std::string& name, const std::string& toml) {
  // create_directory does nothing if the directory exists. A data file is copied only when the
  // TOML quotes its name and does not give it as save_as. The returned path is relative, for a
  // program run in the same directory.
  fs::create_directory(name);
  for (const std::string file : {"wind-rose.dat", "distances.dat", "hourly-tower.csv", "mine-receptors.csv"}) {
    const bool read = toml.find("\"" + file + "\"") != std::string::npos && toml.find("save_as = \"" + file + "\"") == std::string::npos;
    if (read) fs::copy_file(kExamples / file, fs::path(name) / file);
  }
  writeFile(fs::path(name) / "f.toml", toml);
  return name + "/f.toml";
}

std::string example(const std::string& name) { return readFile(kExamples / name); }

// `text` with its first `from` made `to`.
std::string changed(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

json readJson(const std::string& name) { return json::parse(readFile(name)); }

// An environment variable set for the life of the object (the program run inherits it).
class ScopedEnv {
 public:
  // Keeps the pointer it is given, so the name must outlive the object; the tests pass string
  // literals. Any earlier value is copied before it is overwritten.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    ::setenv(name, value.c_str(), 1);
  }
  // Restores the earlier value, or removes the variable if there was none, so later tests see the
  // environment as before.
  ~ScopedEnv() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// The changed values of a list in the comparison, as "name: then -> now".
std::vector<std::string> changes(const json& list) {
  std::vector<std::string> found;
  for (const json& c : list) found.push_back(c["name"].get<std::string>() + ": " + c["then"].get<std::string>() + " -> " + c["now"].get<std::string>());
  return found;
}
}  // namespace

TEST(Compare, ListsExactlyWhatChangedBetweenTwoRunsOfAFacility) {
  const std::string firstLevel = example("first-level.toml");
  const std::string filesLevel = example("second-level-files.toml");
  const std::string typedLevel = example("second-level-typed.toml");
  const std::string thirdVent = "\n[[vents]]\nrelease_rate = 10\nrelease_height_m = 0\ndistances_file = \"distances.dat\"\n";
  // The vents of second-level-files at the first level, each with a receptor of its own.
  const std::string filesAtFirstLevel =
      changed(changed(changed(changed(changed(filesLevel, "levels = \"wind-rose\"", "levels = \"mean-wind\""),
                                      "[wind_rose]\nfile = \"wind-rose.dat\"\n", ""),
                              "distances_file = \"distances.dat\"", "receptor_distance_m = 1000"),
                      "distances_file = \"distances.dat\"", "receptor_distance_m = 900"),
              "vent_temperature_f = 60\n", "");
  // vent1 holds the first vent's changes only. added holds vent numbers counted from 1, so the
  // vent appended to the two of second-level-files is 3. inputsChanged is the total, for example 2
  // when two wind rose frequencies change.
  const struct {
    const char* name;
    std::string last;
    std::string now;
    std::vector<std::string> vent1;  // vent 1's inputs changed
    std::vector<int> added;
    std::vector<std::string> windRose;
    int levelThen;
    int levelNow;
    int inputsChanged;
  } cases[] = {
      {"a rate changed", firstLevel, changed(firstLevel, "release_rate = 120", "release_rate = 150"),
       {"release_rate: 120 -> 150"}, {}, {}, 1, 1, 1},
      {"a vent added", filesLevel, filesLevel + thirdVent, {}, {3}, {}, 2, 2, 1},
      {"a different wind rose", typedLevel, changed(changed(typedLevel, "N = 0.04", "N = 0.05"), "NNE = 0.03", "NNE = 0.02"),
       {}, {}, {"frequency N: 0.04 -> 0.05", "frequency NNE: 0.03 -> 0.02"}, 2, 2, 2},
      // The second level asks the ground-level vent 2 its temperature too: one input more.
      {"a first-level run against a second-level one", filesAtFirstLevel, filesLevel, {}, {}, {}, 1, 2, 1},
  };
  // Each case gets a fresh directory. The earlier run writes last.json, and the later run reads it
  // through --compare while writing its own JSON and page. A status of 0 or 1 is accepted for both
  // runs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    const ProgramResult last = runProgram({.arguments = {"assess", facilityIn("last", c.last), "--json", "last.json"}});
    ASSERT_LE(last.status, 1) << last.errors;
    const ProgramResult now = runProgram(
        {.arguments = {"assess", facilityIn("now", c.now), "--json", "now.json", "--html", "now.html", "--compare", "last.json"}});
    ASSERT_LE(now.status, 1) << now.errors;
    const json comparison = readJson("now.json")["comparison"];
    EXPECT_EQ(changes(comparison["vents"][0]["inputs_changed"]), c.vent1);
    EXPECT_EQ(comparison["vents_added"].get<std::vector<int>>(), c.added);
    EXPECT_TRUE(comparison["vents_removed"].empty());
    EXPECT_EQ(changes(comparison["wind_rose_changed"]), c.windRose);
    EXPECT_TRUE(comparison["site_inputs_changed"].empty()) << comparison["site_inputs_changed"];
    EXPECT_EQ(comparison["level_then"], c.levelThen);
    EXPECT_EQ(comparison["level_now"], c.levelNow);
    EXPECT_EQ(comparison["inputs_changed"], c.inputsChanged);
    // complies_then must match whatever the earlier run itself wrote.
    EXPECT_EQ(comparison["complies_then"], readJson("last.json")["complies"]);
    // One line on standard error, and the section on the page.
    const std::string line = "radovex: compared with last.json of ";
    EXPECT_NE(now.errors.find(line), std::string::npos) << now.errors;
    EXPECT_NE(now.errors.find(std::to_string(c.inputsChanged) + (c.inputsChanged == 1 ? " input changed" : " inputs changed")),
              std::string::npos) << now.errors;
    const std::string page = readFile("now.html");
    EXPECT_NE(page.find("<section id=\"comparison\">"), std::string::npos);
    // The note on differing levels must appear exactly when the levels differ. Among these cases,
    // that is only the first-level run against the second-level one.
    EXPECT_EQ(page.find("The verdicts were given at different levels") != std::string::npos, c.levelThen != c.levelNow);
  }
}

TEST(Compare, AFileThatIsNoEarlierResultsOrIsTheOutputIsRefusedAtTheStart) {
  ScopedTempDir dir;
  // The later results files are all derived from this run's output, so they differ from a real
  // results file only where edited.
  ASSERT_EQ(runProgram({.arguments = {"assess", facilityIn("last", example("first-level.toml")), "--json", "last.json"}}).status, 0);
  json newer = readJson("last.json");
  newer["schema_version"] = 5;
  writeFile("newer.json", newer.dump());
  // Without schema_version, the file has the first layout; it is read at the end and reported as
  // version 1.
  json first = readJson("last.json");
  first.erase("schema_version");
  writeFile("version-1.json", first.dump());
  // The schema_version lies within 1 to 4, but program_version is missing.
  writeFile("other.json", R"({"schema_version": 4, "passes": []})");
  // The text is 12 characters and ends inside an array, so the parser reports column 13, one past
  // its end.
  writeFile("broken.json", "{\"passes\": [");
  fs::copy_file(kExamples / "first-level.toml", "facility.toml");
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } refused[] = {
      {{"--compare", "newer.json"}, "its schema_version 5 is not one this version reads (1 to 4)"},
      {{"--compare", "other.json"}, "it is not a results file of radovex: it has no program_version"},
      {{"--compare", "broken.json"}, "it is not JSON: parse error at line 1, column 13"},
      {{"--compare", "facility.toml"}, "it is not JSON"},
      {{"--compare", "missing.json"}, "--compare: cannot read 'missing.json'"},
      {{"--compare", "last.json", "--json", "last.json", "--force"}, "--json and --compare name the same file ('last.json')"},
  };
  // Each refused run also asks for a page and has answers that would open REPORT.LIS. Status 64
  // with empty output and neither file written shows the refusal came before any screen.
  for (const auto& r : refused) {
    std::vector<std::string> arguments = r.arguments;
    arguments.insert(arguments.end(), {"--html", "p.html"});
    const ProgramResult run = runProgram({.answers = {"", "F", "REPORT.LIS"}, .arguments = arguments});
    EXPECT_EQ(run.status, 64) << run.errors;
    EXPECT_NE(run.errors.find(r.said), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");  // before any screen
    EXPECT_FALSE(fs::exists("p.html"));
    EXPECT_FALSE(fs::exists("REPORT.LIS"));
  }
  // A results file of the first layout, without schema_version, is read.
  const ProgramResult run = runProgram({.arguments = {"assess", facilityIn("now", example("first-level.toml")), "--json", "now.json",
                                                      "--compare", "version-1.json"}});
  // The first-layout file passes the same checks and the run completes.
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(readJson("now.json")["comparison"]["last_schema_version"], 1);
}

TEST(Pdf, WithoutChromiumTheRunEndsAtTheStartWithStatusThree) {
  ScopedTempDir dir;
  // PATH names a directory that does not exist, so no chromium can be found. The run stops with
  // status 3 before any screen and writes neither the PDF nor a report.
  const ProgramResult run = runProgram({.answers = {"", "F", "REPORT.LIS"}, .arguments = {"--pdf", "p.pdf"}, .path = "/nonexistent"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find("there is no chromium on PATH"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists("p.pdf"));
  EXPECT_FALSE(fs::exists("REPORT.LIS"));
}

TEST(AnnualReport, AFacilityWithReceptorsAndHourlyDataGivesTheNearestOfEachKindAndEveryFileRead) {
  ScopedTempDir dir;
  const ProgramResult run =
      runProgram({.arguments = {"assess", facilityIn("mine", example("annual-report.toml")), "--json", "r.json", "--html", "r.html"}});
  ASSERT_LE(run.status, 1) << run.errors;
  const json annual = readJson("r.json")["annual_report"];
  // receptors_by_kind must be true for this facility.
  EXPECT_TRUE(annual["receptors_by_kind"]);
  ASSERT_EQ(annual["nearest_receptors"].size(), 2u);
  const json& nearest = annual["nearest_receptors"][0]["nearest"];
  // In the first of the two entries, each of the four kinds must have a nearest receptor.
  for (const char* kind : {"residence", "school", "business or office", "farm"}) EXPECT_FALSE(nearest[kind].is_null()) << kind;
  EXPECT_EQ(annual["vents"][0]["location"]["form"], "latitude/longitude");
  EXPECT_EQ(annual["meteorology"]["hourly_files"], json::array({"hourly-tower.csv"}));
  EXPECT_NE(annual["meteorology"]["hourly_accounting"].get<std::string>().find("hourly-tower.csv"), std::string::npos);
  std::vector<std::string> roles;
  for (const json& file : annual["files_read"]) roles.push_back(file["role"]);
  // The distance files and the wind rose file worked out from them, as the run then read them.
  EXPECT_EQ(roles, (std::vector<std::string>{"facility file", "hourly observations", "receptors (coordinates)", "distance file",
                                             "distance file", "wind rose file"}));
  // The self-test runs as part of the assessment and must pass for this facility.
  EXPECT_EQ(annual["self_test"]["result"], "passed");
}

TEST(PageDate, CarriesItsTimeZone) {
  ScopedTempDir dir;
  // A zone without summer time, so that the offset is the same on any day the test runs.
  const ScopedEnv zone("TZ", "XST5");
  const ProgramResult run = runProgram({.arguments = {"assess", facilityIn("f", example("first-level.toml")), "--html", "p.html"}});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string page = readFile("p.html");
  const std::size_t date = page.find("<p class=\"run-date\">Run of <time datetime=\"");
  ASSERT_NE(date, std::string::npos);
  // Only the run-date paragraph is searched, so an offset elsewhere on the page cannot satisfy the
  // checks.
  const std::string line = page.substr(date, page.find("</p>", date) - date);
  EXPECT_NE(line.find("-05:00\">"), std::string::npos) << line;
  EXPECT_NE(line.find(" XST (UTC-05:00)</time>"), std::string::npos) << line;
}

TEST(AnnualReport, ASelfTestThatCouldNotRunIsShownSoAndChangesNoStatus) {
  ScopedTempDir dir;
  // TMPDIR names a directory inside the test's own that is never made.
  const ScopedEnv noDirectory("TMPDIR", (dir.path() / "missing").string());  // none for the self-test's runs
  const ProgramResult run = runProgram({.arguments = {"assess", facilityIn("f", example("first-level.toml")), "--json", "r.json", "--html", "r.html"}});
  // The run still ends with status 0, and the JSON and the page both record the self-test as not
  // run.
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(readJson("r.json")["annual_report"]["self_test"]["result"], "could not run");
  EXPECT_NE(readFile("r.html").find("<strong class=\"self-test\">could not run</strong>"), std::string::npos);
}
