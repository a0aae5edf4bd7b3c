// The analyses vary the pass that gave the verdict: a value set in the pass gives the dose the
// same value answered in the dialogue gives, to the bit, and the crossings found are where the
// verdict changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/verdict_sensitivity.hpp"
#include "core/compliance.hpp"
#include "files/list_reader.hpp"
#include "outputs/verdict_pass_of.hpp"
#include "facility_run.hpp"
#include "program_run.hpp"
#include "scripted_run.hpp"
#include "soak/whole_run_checks.hpp"
#include "test_support.hpp"

namespace {
const std::filesystem::path kExamples = std::filesystem::path(RADOVEX_SOURCE_DIR) / "examples";

std::string exampleText(const std::string& name) { return readFile(kExamples / (name + ".toml")); }

// The facility `text` played through the dialogue in a directory of its own, with the examples'
// data files beside it when it reads them.
RunResults assessed(const std::string& text, bool readsFiles = false) {
  std::filesystem::remove_all("run");
  std::filesystem::create_directory("run");
  if (readsFiles) {
    for (const char* file : {"wind-rose.dat", "distances.dat"}) std::filesystem::copy(kExamples / file, std::filesystem::path("run") / file);
  }
  std::ofstream("run/facility.toml") << text;
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path("run");
  FacilityRun run = runFacility("facility.toml");
  EXPECT_LE(run.status, 1) << run.whyStopped;
  std::filesystem::current_path(home);
  return std::move(run.results);
}

float passDose(const RunResults& results) { return results.passes.back().outcome.DOSE; }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct AnsweredCase {
  std::string example;
  std::string from, to;  // the facility file's line as the example has it, and as answered here
  InputId input;
  float value;
};

const AnsweredCase kAnswered[] = {
    {"first-level", "release_rate = 120", "release_rate = 151.5", {Quantity::kReleaseRate, 1}, 151.5f},
    {"first-level", "release_height_m = 4", "release_height_m = 7.25", {Quantity::kReleaseHeight, 1}, 7.25f},
    {"first-level", "diameter_m = 1.5", "diameter_m = 0.9", {Quantity::kDiameter, 1}, 0.9f},
    {"first-level", "flow_m3_per_s = 40", "flow_m3_per_s = 23.7", {Quantity::kFlow, 1}, 23.7f},
    {"first-level", "vent_temperature_f = 75", "vent_temperature_f = 88.5", {Quantity::kVentTemperature, 1}, 88.5f},
    {"first-level", "receptor_distance_m = 800", "receptor_distance_m = 613", {Quantity::kReceptorDistance, 2}, 613.0f},
    {"first-level", "levels = \"mean-wind\"", "levels = \"mean-wind\"\nair_temperature_f = 41.3", {Quantity::kAirTemperature, 0}, 41.3f},
    {"first-level", "levels = \"mean-wind\"", "levels = \"mean-wind\"\nmean_wind_speed_m_per_s = 3.7", {Quantity::kMeanWindSpeed, 0}, 3.7f},
    {"second-level-typed", "release_rate = 50", "release_rate = 77", {Quantity::kReleaseRate, 1}, 77.0f},
    {"second-level-typed", "flow_m3_per_s = 30", "flow_m3_per_s = 12.5", {Quantity::kFlow, 1}, 12.5f},
    {"second-level-typed", "vent_temperature_f = 70", "vent_temperature_f = 95", {Quantity::kVentTemperature, 1}, 95.0f},
    {"second-level-typed", "levels = \"wind-rose\"", "levels = \"wind-rose\"\nair_temperature_f = 30", {Quantity::kAirTemperature, 0}, 30.0f},
};
}  // namespace

// The pass's own values put back give its dose, for every input it uses.
TEST(VerdictPass, ItsOwnValuesGiveItsDose) {
  ScopedTempDir dir;
  for (const char* example : {"first-level", "second-level-typed", "second-level-files"}) {
    const RunResults results = assessed(exampleText(example), std::string(example) == "second-level-files");
    ASSERT_FALSE(results.passes.empty()) << example;
    const VerdictPass pass = verdictPassOf(results);
    EXPECT_EQ(doseWith(pass, {}, {}), passDose(results)) << example;
    for (const InputId& input : everyInput(pass)) {
      const std::optional<double> nominal = passValue(pass, input);
      if (!nominal) continue;
      const float value = static_cast<float>(*nominal);
      EXPECT_EQ(doseWith(pass, std::span<const InputId>(&input, 1), std::span<const float>(&value, 1)), passDose(results))
          << example << " " << inputName(input);
    }
  }
}

// A value set in the pass gives the dose of a run that answered it.
TEST(VerdictPass, AValueSetGivesTheDoseOfTheRunThatAnsweredIt) {
  ScopedTempDir dir;
  for (const AnsweredCase& c : kAnswered) {
    const VerdictPass pass = verdictPassOf(assessed(exampleText(c.example)));
    const RunResults answered = assessed(replaced(exampleText(c.example), c.from, c.to));
    ASSERT_FALSE(answered.passes.empty()) << c.to;
    EXPECT_EQ(doseWith(pass, std::span<const InputId>(&c.input, 1), std::span<const float>(&c.value, 1)), passDose(answered))
        << c.example << ": " << c.to;
  }
}

// Each crossing found changes the verdict, and the three-digit value just before it, toward the
// pass value, does not; an input that cannot change the verdict has none.
TEST(VerdictSensitivity, EachCrossingIsWhereTheVerdictChanges) {
  ScopedTempDir dir;
  const VerdictPass pass = verdictPassOf(assessed(exampleText("first-level")));
  const SensitivityResult result = analyseSensitivity(pass);
  const bool passVerdict = exceedsLimit(result.dose);
  const auto verdictAt = [&](const InputId& input, const ThreeDigits& at) {
    const float value = at.asFloat();
    return exceedsLimit(doseWith(pass, std::span<const InputId>(&input, 1), std::span<const float>(&value, 1)));
  };
  int crossings = 0;
  for (const InputSensitivity& s : result.inputs) {
    for (const auto& [crossing, inward] : {std::pair{s.crossings.below, 1}, std::pair{s.crossings.above, -1}}) {
      if (!crossing) continue;
      ++crossings;
      EXPECT_NE(verdictAt(s.input, *crossing), passVerdict) << inputName(s.input);
      EXPECT_EQ(verdictAt(s.input, ThreeDigits::atIndex(crossing->index() + inward)), passVerdict) << inputName(s.input);
    }
  }
  EXPECT_GT(crossings, 0);
  // A vent's temperature moves its dose too little to reach the limit.
  for (const InputSensitivity& s : result.inputs) {
    if (s.input.quantity != Quantity::kVentTemperature) continue;
    EXPECT_FALSE(s.crossings.below.has_value());
    EXPECT_FALSE(s.crossings.above.has_value());
  }
}

namespace {
std::vector<std::string> exampleAnswers(const std::string& name) { return splitLines(readFile(kExamples / (name + ".txt"))); }

const char* const kUncertainty =
    "samples = 50\nseed = 7\n[inputs]\n"
    "\"vent.*.release_rate\" = { distribution = \"lognormal\", median = \"nominal\", gsd = 1.5 }\n";
}  // namespace

// What the analyses need is checked before the first screen; nothing is made when it is missing.
TEST(VerdictAnalysesOptions, AreRefusedBeforeAnyScreen) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {{"--sensitivity"}, 64, "--sensitivity has nowhere to show its findings"},
      {{"--uncertainty", "u.toml"}, 64, "--uncertainty has nowhere to show its findings"},
      {{"--json", "r.json", "--uncertainty-samples", "s.csv"}, 64, "--uncertainty-samples writes the samples of --uncertainty"},
      {{"--json", "r.json", "--uncertainty", "u.toml", "--jobs", "0"}, 64, "--jobs: '0' is not a number of threads"},
      {{"--json", "r.json", "--jobs", "2"}, 64, "--jobs sets the threads of --uncertainty"},
      {{"--json", "r.json", "--uncertainty", "missing.toml"}, 65, "missing.toml: cannot be read: No such file or directory"},
      {{"--json", "r.json", "--uncertainty", "broken.toml"}, 65, "broken.toml:2: "},
      {{"--json", "u.toml", "--uncertainty", "u.toml", "--force"}, 64, "--json and --uncertainty name the same file"},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    writeFile("u.toml", kUncertainty);
    writeFile("broken.toml", "samples = 50\nseed = -1\n");
    const ProgramResult run = runProgram({.answers = exampleAnswers("first-level"), .arguments = c.arguments});
    EXPECT_EQ(run.status, c.status) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "") << c.said;
    EXPECT_FALSE(std::filesystem::exists("first-level-report.lis")) << c.said;
    EXPECT_FALSE(std::filesystem::exists("r.json")) << c.said;
  }
}

// Distributions that do not fit the run's values end it with 65 once the verdict is known: the
// report stays, no output is kept.
TEST(VerdictAnalysesOptions, DistributionsThatDoNotFitTheRunKeepNoOutput) {
  ScopedTempDir dir;
  // The air could be warmer than vent 1, at 75 F.
  writeFile("u.toml", "samples = 50\nseed = 7\n[inputs]\n"
                      "air_temperature_f = { distribution = \"normal\", mean = \"nominal\", sd = 5, low = 20, high = 90 }\n");
  const ProgramResult run = runProgram({.answers = exampleAnswers("first-level"),
                                        .arguments = {"--quiet", "--json", "r.json", "--html", "r.html", "--uncertainty",
                                                      "u.toml", "--uncertainty-samples", "s.csv"}});
  EXPECT_EQ(run.status, 65) << run.errors;
  EXPECT_NE(run.errors.find("u.toml:4: "), std::string::npos) << run.errors;
  for (const char* output : {"r.json", "r.html", "s.csv"}) EXPECT_FALSE(std::filesystem::exists(output)) << output;
  EXPECT_TRUE(whole_run::endsWith(readFile("first-level-report.lis"), whole_run::kReportFileEnd));
}

// The analyses are written into the results and the page, the samples into their file, and the
// inputs the file names that the pass does not use are said.
TEST(VerdictAnalysesOptions, WriteTheirFindingsAndSayWhatWasNotUsed) {
  ScopedTempDir dir;
  writeFile("u.toml", std::string(kUncertainty) + "\"vent.9.diameter_m\" = { distribution = \"uniform\", low = 1, high = 2 }\n");
  const ProgramResult run = runProgram({.answers = exampleAnswers("first-level"),
                                        .arguments = {"--quiet", "--json", "r.json", "--html", "r.html", "--sensitivity",
                                                      "--uncertainty", "u.toml", "--uncertainty-samples", "s.csv"}});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("the uncertainty file's inputs not used by the pass that gave the verdict: vent.9.diameter_m."),
            std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("; samples s.csv\n"), std::string::npos) << run.errors;
  const std::string json = readFile("r.json"), page = readFile("r.html");
  for (const char* member : {"\"sensitivity\": {", "\"uncertainty\": {", "\"not_used\": [\n      \"vent.9.diameter_m\""}) {
    EXPECT_NE(json.find(member), std::string::npos) << member;
  }
  for (const char* section : {"<section id=\"sensitivity\">", "<svg class=\"tornado\"", "<section id=\"uncertainty\">",
                              "<svg class=\"dose-histogram\"", "<svg class=\"influences\""}) {
    EXPECT_NE(page.find(section), std::string::npos) << section;
  }
  EXPECT_EQ(splitLines(readFile("s.csv")).size(), 51u);
}
