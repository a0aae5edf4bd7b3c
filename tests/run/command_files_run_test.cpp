// A file made by `radovex wind-rose` or `radovex distances`, read by the second-level dialogue
// (F at its question), gives the dose of the same values typed.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/edit.hpp"
#include "meteo/wind_rose_file.hpp"
#include "program_run.hpp"
#include "source/distance_file_layout.hpp"
#include "test_support.hpp"

namespace {
using Lines = std::vector<std::string>;

const std::string kExamples = std::string(RADOVEX_SOURCE_DIR) + "/examples/";

// examples/second-level-typed.txt with a release rate 100 times its 50 Ci/year, so that the dose
// shows three digits, and its typed distances (K, 16 values, the review's y and the name they
// are saved under) and wind rose (K, 4 lines, the unit, calm, 16 pairs, y and the name) replaced
// by `distances` and `wind`.
Lines secondLevelWith(const Lines& distances, const Lines& wind) {
  Lines answers = splitLines(readFile(kExamples + "second-level-typed.txt"));
  *std::find(answers.begin(), answers.end(), "50") = "5000";
  const auto typedWind = std::find(std::find(answers.begin(), answers.end(), "K") + 1, answers.end(), "K");
  answers.insert(answers.erase(typedWind, typedWind + 41), wind.begin(), wind.end());
  const auto typedDistances = std::find(answers.begin(), answers.end(), "K");
  answers.insert(answers.erase(typedDistances, typedDistances + 19), distances.begin(), distances.end());
  return answers;
}

// The report's lines that tell the outcome (the critical receptor and the dose) of the dialogue
// playing `answers` in the current directory.
Lines outcome(const Lines& answers) {
  const ProgramResult run = runProgram({.answers = answers});
  EXPECT_EQ(run.status, 0) << run.errors;
  Lines kept;
  for (const std::string& line : reportLines("second-level-typed-report.lis")) {
    if (line.find("meters to the") != std::string::npos || line.find("Effective dose") != std::string::npos) kept.push_back(line);
  }
  std::filesystem::remove("second-level-typed-report.lis");
  return kept;
}

// A number as typed: the text the file holds for it, and the N that keeps a value the dialogue
// calls unusual (outside `usual`).
void type(Lines& answers, const std::string& field, float value, std::pair<float, float> usual) {
  answers.emplace_back(withoutLeadingBlanks(field));
  if (value < usual.first || value > usual.second) answers.emplace_back("n");
}

// The answers that type the distances of a distance file, in the order they are asked.
Lines typedDistances(const std::string& file) {
  const DirectionArray DDIST = std::get<DirectionArray>(parseDistanceFile(readFile(file)));
  Lines answers = {"K"};
  for (int k : DORDER) {
    const float distance = DDIST[static_cast<std::size_t>(k - 1)];
    type(answers, edit::F(distance, 12, 1), distance, {500.0f, 60000.0f});
  }
  answers.insert(answers.end(), {"y", "typed-distances.dat"});
  return answers;
}

// The answers that type the wind rose of a wind rose file: its lines, unit, calm, then each
// direction's frequency and speed.
Lines typedWind(const std::string& file) {
  const WindRose rose = std::get<WindRose>(parseWindRoseFile(readFile(file)));
  Lines answers = {"K"};
  for (const std::string& line : rose.WRID) answers.emplace_back(withoutTrailingBlanks(line));
  answers.emplace_back("1");
  type(answers, edit::E(rose.CALM, 9, 2), rose.CALM, {0.0f, 1.0f});
  for (std::size_t k = 0; k < 16; ++k) {
    type(answers, edit::PE(rose.FREQ[k], 9, 2), rose.FREQ[k], {0.02f, 0.2f});
    type(answers, edit::PE(rose.SPEED[k], 9, 2), rose.SPEED[k], {1.0f, 8.0f});
  }
  answers.insert(answers.end(), {"y", "typed-wind-rose.dat"});
  return answers;
}
}  // namespace

TEST(CommandFilesRun, FilesMadeByTheCommandsGiveTheDoseOfTheSameValuesTyped) {
  ScopedTempDir dir;
  const ProgramResult rose = runProgram(
      {.arguments = {"wind-rose", kExamples + "hourly-tower.csv", "--direction-column", "WD_deg", "--speed-column", "WS_mph",
                     "--speed-unit", "mph", "--time-column", "Timestamp", "--utc-offset", "-7", "--raise-rare-sectors",
                     "--output", "site.wr", "--quiet"}});
  ASSERT_EQ(rose.status, 0) << rose.errors;
  const ProgramResult distances = runProgram(
      {.arguments = {"distances", kExamples + "mine-vents.csv", kExamples + "mine-receptors.csv", "--output-dir", "d", "--quiet"}});
  ASSERT_EQ(distances.status, 0) << distances.errors;

  const Lines fromTyping = outcome(secondLevelWith(typedDistances("d/vent-2.dat"), typedWind("site.wr")));
  ASSERT_EQ(fromTyping.size(), 2u);
  EXPECT_EQ(outcome(secondLevelWith({"F", "d/vent-2.dat", "y"}, {"F", "site.wr", "y"})), fromTyping);
}
