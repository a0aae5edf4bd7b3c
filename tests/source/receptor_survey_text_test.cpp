/*
 * Turns a survey into a fixed-width text table (surveyTable) and into a JSON document
 * (surveyJson), and checks both against one vent numbered 4 at the origin. The text lists the
 * directions from north clockwise, then the nearest of each kind. The JSON keeps the file's float
 * distances beside the receptors' own double distances.
 */
#include "source/receptor_survey_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// Vent 4 at the origin with a maximum of 25000 m, so every empty direction shows 25000.
ReceptorSurvey survey(const std::string& receptors, double maxDistance = 25000.0) {
  const DistanceOptions options{.utmZone = {}, .hemisphere = {}, .localGrid = true, .maxDistance = maxDistance, .outputDir = "out"};
  return surveyTables(readVents("vent,x,y\n4,0,0\n", "V.csv"), readReceptors("name,kind,x,y\n" + receptors, "R.csv"), options);
}
}  // namespace

TEST(ReceptorSurveyText, TheTableListsTheDirectionsNorthFirstThenTheNearestOfEachKind) {
  // The quoted CSV name "Mill, old" keeps its comma. Well at (-5, 12.3) lies hypot = 13.28 m away,
  // shown as 13.3, and is written to the file rounded down to 13.2. Its bearing is 360 -
  // atan(5/12.3) = 337.9 degrees, which falls in NNW. Well is of kind other, so it appears under
  // no kind.
  const std::string table = surveyTable(survey("Home,residence,0,-1236\n\"Mill, old\",business,700,700\nWell,other,-5,12.3\n"));
  EXPECT_EQ(table,
            "Vent 4 at x 0 m, y 0 m\n"
            "  Direction  File (m)  Distance (m)  Bearing  Kind       Receptor\n"
            "  N             25000   no receptor within 25000 m\n"
            "  NNE           25000   no receptor within 25000 m\n"
            "  NE              989         989.9     45.0  business   Mill, old\n"
            "  ENE           25000   no receptor within 25000 m\n"
            "  E             25000   no receptor within 25000 m\n"
            "  ESE           25000   no receptor within 25000 m\n"
            "  SE            25000   no receptor within 25000 m\n"
            "  SSE           25000   no receptor within 25000 m\n"
            "  S              1230        1236.0    180.0  residence  Home\n"
            "  SSW           25000   no receptor within 25000 m\n"
            "  SW            25000   no receptor within 25000 m\n"
            "  WSW           25000   no receptor within 25000 m\n"
            "  W             25000   no receptor within 25000 m\n"
            "  WNW           25000   no receptor within 25000 m\n"
            "  NW            25000   no receptor within 25000 m\n"
            "  NNW            13.2          13.3    337.9  other      Well\n"
            "  Nearest of each kind:\n"
            "    residence               1236.0 m  S    180.0 deg  Home\n"
            "    school              none in the receptors file\n"
            "    business or office       989.9 m  NE    45.0 deg  Mill, old\n"
            "    farm                none in the receptors file\n");
}

TEST(ReceptorSurveyText, TheDocumentHoldsTheDistancesAsWrittenAndTheReceptorsAsFound) {
  // The 0xFF byte in a name is not valid UTF-8. The farm at (0, -500) becomes the nearest farm,
  // due south.
  const nlohmann::json doc = nlohmann::json::parse(surveyJson(survey("Well,other,-5,12.3\nBad \xFF name,farm,0,-500\n")));
  EXPECT_EQ(doc["coordinates"], "local_grid");
  const nlohmann::json& vent = doc["vents"][0];
  EXPECT_EQ(vent["vent"], 4);
  EXPECT_EQ(vent["given"], nlohmann::json({{"x", 0.0}, {"y", 0.0}}));
  // On a local grid the vent has no geographic position, so latitude is null.
  EXPECT_TRUE(vent["latitude"].is_null());
  ASSERT_EQ(vent["directions"].size(), 16u);
  const nlohmann::json& north = vent["directions"][0];
  EXPECT_EQ(north["direction"], "N");
  EXPECT_TRUE(north["empty"]);
  EXPECT_TRUE(north["receptor"].is_null());
  const nlohmann::json& northNorthWest = vent["directions"][15];
  EXPECT_EQ(northNorthWest["direction"], "NNW");
  // The 32-bit 13.2 as the shortest decimal that reads back to it, not as 13.199999809265137.
  EXPECT_EQ(northNorthWest["distance_m"].dump(), "13.2");
  EXPECT_EQ(northNorthWest["receptor"]["distance_m"], std::hypot(5.0, 12.3));
  // The JSON directions start at N, so index 8 is S, where the farm lies.
  EXPECT_EQ(vent["directions"][8]["receptor"]["name"], "Bad \xEF\xBF\xBD name");  // not UTF-8: U+FFFD
  EXPECT_EQ(vent["nearest"]["farm"]["direction"], "S");
  EXPECT_TRUE(vent["nearest"]["school"].is_null());
}
