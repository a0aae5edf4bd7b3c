// A distance file made from coordinates, read by the second-level dialogue, gives the dose of
// the same distances typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/edit.hpp"
#include "files/list_reader.hpp"
#include "run/radovex.hpp"
#include "source/receptor_survey.hpp"
#include "test_support.hpp"

namespace {
using Lines = std::vector<std::string>;

// examples/second-level-typed.txt with its typed distances ("K", 16 values, the review's "y" and
// the name they are saved under) replaced by `distances`, and a release rate 100 times its 50
// Ci/year, so that the dose shows three digits.
Lines secondLevelWith(const Lines& distances) {
  Lines answers = splitLines(readFile(std::string(RADOVEX_SOURCE_DIR) + "/examples/second-level-typed.txt"));
  *std::find(answers.begin(), answers.end(), "50") = "5000";
  const auto typed = std::find(answers.begin(), answers.end(), "K");
  answers.erase(typed, typed + 19);
  answers.insert(typed, distances.begin(), distances.end());
  return answers;
}

// The report's lines that tell the outcome (the critical receptor and the dose) of a run of
// `answers` in a directory of its own that holds `files` (name and bytes).
Lines outcome(const Lines& answers, const std::map<std::string, std::string>& files = {}) {
  ScopedTempDir dir;
  for (const auto& [name, bytes] : files) writeFile(name, bytes);
  ScriptedRun s(answers);
  RADOVEX(s.run);
  Lines kept;
  for (const std::string& line : reportLines("second-level-typed-report.lis")) {
    if (line.find("meters to the") != std::string::npos || line.find("Effective dose") != std::string::npos) kept.push_back(line);
  }
  return kept;
}
}  // namespace

TEST(ReceptorSurveyRun, AFileMadeFromCoordinatesGivesTheDoseOfTheSameDistancesTyped) {
  // Receptors at different distances in most directions, and some directions empty.
  const DistanceOptions options{.utmZone = {}, .hemisphere = {}, .localGrid = true, .maxDistance = 60000.0, .outputDir = "."};
  const ReceptorSurvey survey = surveyTables(readVents("vent,x,y\n1,0,0\n", "V.csv"),
                                             readReceptors("name,kind,x,y\n"
                                                           "A,residence,0,1236\n"
                                                           "B,farm,900,900\n"
                                                           "C,school,2500,0\n"
                                                           "D,other,0,-3000\n"
                                                           "E,residence,-1500,-1500\n"
                                                           "F,business,-650,0\n"
                                                           "G,farm,-700,1700\n",
                                                           "R.csv"),
                                             options);
  const VentSurvey& vent = survey.vents[0];
  Lines typed = {"K"};
  for (int k : DORDER) {
    typed.emplace_back(withoutLeadingBlanks(edit::F(vent.directions[static_cast<std::size_t>(k - 1)].distance, 12, 1)));
  }
  typed.insert(typed.end(), {"y", "distances.dat"});
  const Lines fromTyping = outcome(secondLevelWith(typed));
  ASSERT_EQ(fromTyping.size(), 2u);
  EXPECT_EQ(outcome(secondLevelWith({"F", "coordinates.dat", "y"}), {{"coordinates.dat", surveyDistanceFileBytes(vent)}}),
            fromTyping);
}
