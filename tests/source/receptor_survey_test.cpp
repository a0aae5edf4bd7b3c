/*
 * Builds vent and receptor tables from CSV text and checks what the survey finds for each vent:
 * the nearest receptor in each of the 16 directions, with its distance rounded down to three
 * significant digits; the maximum distance, also rounded down, for a direction with no receptor;
 * and the nearest receptor of each reported kind. Messages name the file and line of what is
 * refused. Option checks, the vent file name limit and the distance file's bytes are tested on
 * their own. The helpers below supply the local-grid options, the CSV headers, a lookup of a
 * direction by its short name and the capture of a refusal message.
 */
#include "source/receptor_survey.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/input_error.hpp"
#include "source/distance_file_layout.hpp"
#include "test_support.hpp"

namespace {
// The options for x and y in metres on a local grid. They carry no zone or hemisphere because
// those cannot go with --local-grid. The default maximum of 60000 m is the one most tests use.
DistanceOptions localGrid(double maxDistance = 60000.0) {
  return {.utmZone = {}, .hemisphere = {}, .localGrid = true, .maxDistance = maxDistance, .outputDir = "out"};
}

ReceptorSurvey gridSurvey(const std::string& vents, const std::string& receptors, const DistanceOptions& options) {
  return surveyTables(readVents("vent,x,y\n" + vents, "V.csv"), readReceptors("name,kind,x,y\n" + receptors, "R.csv"),
                      options);
}

// The direction of the file named `name` ("S" is data line 1).
const DirectionDistance& toward(const VentSurvey& vent, const std::string& name) {
  for (int k = 1; k <= 16; ++k) {
    if (shortName(directionName(DWNNAM, k)) == name) return vent.directions[static_cast<std::size_t>(k - 1)];
  }
  throw std::invalid_argument(name);
}

// The message of what `survey` throws, or "accepted".
template <typename Survey>
std::string refusal(Survey survey) {
  // Only InputError is caught and turned into text. Any other exception escapes and fails the
  // test. A survey that does not throw gives "accepted".
  try {
    survey();
  } catch (const InputError& error) {
    return error.what();
  }
  return "accepted";
}
}  // namespace

// South at 1236 m is written as 1230, and North-east at hypot(700, 700) = 989.95 m as 989. Far
// south at 5000 m lies in the same direction but loses to the nearer South. A receptor exactly at
// the maximum is kept, while one at 60001 m leaves E empty.
TEST(ReceptorSurvey, TheNearestReceptorOfEachDirectionGivesItsDistanceRoundedDown) {
  const ReceptorSurvey survey = gridSurvey("1,0,0\n",
                                           "Far south,residence,0,-5000\n"
                                           "South,residence,0,-1236\n"
                                           "South south-west,farm,-300,-1000\n"
                                           "North-east,school,700,700\n"
                                           "Past the maximum,business,60001,0\n"
                                           "At the maximum,other,0,60000\n",
                                           localGrid());
  ASSERT_EQ(survey.vents.size(), 1u);
  const VentSurvey& vent = survey.vents[0];
  ASSERT_TRUE(vent.directions[0].receptor.has_value());  // data line 1 is the receptor south of the vent
  EXPECT_EQ(vent.directions[0].receptor->name, "South");
  EXPECT_EQ(vent.directions[0].receptor->distance, 1236.0);
  EXPECT_EQ(vent.directions[0].distance, 1230.0f);
  // The bearing of (-300, -1000) is 180 + atan(300/1000) = 196.7 degrees, inside the SSW sector
  // from 191.25 to 213.75.
  EXPECT_EQ(toward(vent, "SSW").receptor->name, "South south-west");  // 16.7 degrees west of south
  EXPECT_EQ(toward(vent, "NE").receptor->name, "North-east");
  EXPECT_EQ(toward(vent, "NE").distance, 989.0f);  // 989.95 m
  EXPECT_EQ(toward(vent, "N").receptor->name, "At the maximum");
  EXPECT_EQ(toward(vent, "N").distance, 60000.0f);
  EXPECT_FALSE(toward(vent, "E").receptor.has_value());  // 60001 m is past the maximum: E is empty
  // An empty direction still gets a distance for the file: the maximum, 60000, which three digits
  // hold exactly.
  EXPECT_EQ(toward(vent, "E").distance, 60000.0f);
  // What the distance file keeps, by direction index.
  EXPECT_EQ(vent.distances()[0], 1230.0f);
  // distances() uses the same data-line indexing as directions, giving the float that the distance
  // file writes.
  EXPECT_EQ(vent.distances()[8], 60000.0f);
}

TEST(ReceptorSurvey, AnEmptyDirectionGetsTheMaximumDistanceRoundedDown) {
  // A maximum of 12345 m rounds down to 12300. With no receptors at all, every one of the 16
  // directions is empty.
  const ReceptorSurvey survey = gridSurvey("1,0,0\n", "", localGrid(12345.0));
  for (const DirectionDistance& direction : survey.vents[0].directions) {
    EXPECT_FALSE(direction.receptor.has_value());
    EXPECT_EQ(direction.distance, 12300.0f);
  }
}

TEST(ReceptorSurvey, TheNearestOfEachReportedKindIsFoundInAnyDirectionAndDistance) {
  // The vents are listed as 2 then 1, to show that the survey orders them by vent number.
  const ReceptorSurvey survey = gridSurvey("2,1000,1000\n1,0,0\n",
                                           "Home,residence,0,300\n"
                                           "Nearer other,other,0,10\n"
                                           "Shop,business,0,-900\n"
                                           "Bank,office,-800,0\n"
                                           "Remote farm,farm,0,-90000\n",
                                           localGrid());
  ASSERT_EQ(survey.vents.size(), 2u);
  EXPECT_EQ(survey.vents[0].vent, 1);  // by vent number, whatever the file's order
  const VentSurvey& vent = survey.vents[0];
  // Index 0 to 3 of nearestOfKind are residence, school, business or office, and farm. "Nearer
  // other", at 10 m, is of no reported kind, so it does not stand in for any of them.
  EXPECT_EQ(vent.nearestOfKind[0]->name, "Home");
  EXPECT_FALSE(vent.nearestOfKind[1].has_value());  // no school
  // An office counts with the businesses: Bank at 800 m beats Shop at 900 m.
  EXPECT_EQ(vent.nearestOfKind[2]->name, "Bank");   // an office is nearer than the business
  // The nearest of a kind is sought with no maximum distance and in any direction.
  EXPECT_EQ(vent.nearestOfKind[3]->name, "Remote farm");  // past the maximum distance, still the nearest farm
  EXPECT_EQ(vent.nearestOfKind[3]->distance, 90000.0);
  EXPECT_EQ(shortName(directionName(DWNNAM, vent.nearestOfKind[3]->direction)), "S");
}

TEST(ReceptorSurvey, RefusesWhatTheTablesAndOptionsCannotGiveTogether) {
  const DistanceOptions utm{.utmZone = "13", .hemisphere = "north", .localGrid = false, .maxDistance = 60000.0, .outputDir = "out"};
  DistanceOptions plain = utm;
  plain.utmZone.reset();
  plain.hemisphere.reset();
  // Returns a thunk, so that refusal runs the survey inside its try. The capture by value keeps
  // the strings and options alive.
  const auto survey = [](const std::string& vents, const std::string& receptors, const DistanceOptions& options) {
    return [=] { surveyTables(readVents(vents, "V.csv"), readReceptors(receptors, "R.csv"), options); };
  };
  const std::string gridVents = "vent,x,y\n1,0,0\n";
  const std::string gridReceptors = "name,kind,x,y\nA,farm,10,10\n";
  EXPECT_EQ(refusal(survey(gridVents, "name,kind,x,y\nA,farm,10,10\nB,farm,0.6,-0.6\n", localGrid())),
            "R.csv:3: the receptor 'B' is less than 1 m from vent 1");
  EXPECT_EQ(refusal(survey(gridVents, "name,kind,x,y\nB,farm,1,0\n", localGrid())), "accepted");  // 1 m is not less
  EXPECT_EQ(refusal(survey(gridVents, gridReceptors, plain)),
            "V.csv:1: x and y are metres on a local grid: give --local-grid to use them");
  EXPECT_EQ(refusal(survey(gridVents, "name,kind,latitude,longitude\nA,farm,35,-107\n", localGrid())),
            "R.csv:1: the receptors' coordinates are not those of the vents (x, y)");
  EXPECT_EQ(refusal(survey("vent,easting,northing\n1,500000,4000000\n", gridReceptors, plain)),
            "V.csv:1: easting and northing need their zone: give --utm-zone and --hemisphere");
  EXPECT_EQ(refusal(survey("vent,latitude,longitude\n1,35,-107\n", gridReceptors, utm)),
            "V.csv:1: --utm-zone is given, but the file has no easting and northing");
  EXPECT_EQ(refusal(survey("vent,latitude,longitude\n1,35,-107\n", gridReceptors, localGrid())),
            "V.csv:1: --local-grid is given, but the file has no x and y");
  // Vent 1 is valid. Vent 2, with easting -5, is refused, and the message gives its line, 3.
  EXPECT_EQ(refusal(survey("vent,easting,northing\n1,500000,4000000\n2,-5,4000000\n",
                           "name,kind,easting,northing\nA,farm,500100,4000000\n", utm)),
            "V.csv:3: the easting and northing lie outside what UTM zone 13 north allows");
}

TEST(ReceptorSurvey, UtmPositionsAreSurveyedOnTheEllipsoid) {
  // "North" in mixed case is accepted here, as "SOUTH" is below.
  const DistanceOptions utm{.utmZone = "13", .hemisphere = "North", .localGrid = false, .maxDistance = 60000.0, .outputDir = "out"};
  const ReceptorSurvey survey = surveyTables(readVents("vent,easting,northing\n1,500000,4000000\n", "V.csv"),
                                             readReceptors("name,kind,easting,northing\nA,farm,500000,4001000\n", "R.csv"),
                                             utm);
  const VentSurvey& vent = survey.vents[0];
  ASSERT_TRUE(vent.geographic.has_value());
  // Zone 13's central meridian is (13 - 1) * 6 - 180 + 3 = -105 degrees, and easting 500000 lies
  // on it.
  EXPECT_NEAR(vent.geographic->longitude, -105.0, 1e-12);
  // On the central meridian grid north is true north, and 1000 m of northing is 1000 m / 0.9996.
  EXPECT_NEAR(toward(vent, "N").receptor->distance, 1000.0 / 0.9996, 1e-3);
  EXPECT_NEAR(toward(vent, "N").receptor->bearing, 0.0, 1e-9);
}

TEST(ReceptorSurvey, OptionsThatCannotGoTogetherAreNamed) {
  struct Case {
    DistanceOptions options;
    // Each message is matched by part, through find, so a case names only the words it checks.
    const char* problem;  // a part of the message; nullptr: none
  };
  const auto with = [](std::optional<std::string> zone, std::optional<std::string> hemisphere, bool grid,
                       double maxDistance = 60000.0, std::string dir = "out") {
    return DistanceOptions{.utmZone = std::move(zone), .hemisphere = std::move(hemisphere), .localGrid = grid,
                           .maxDistance = maxDistance, .outputDir = std::move(dir)};
  };
  // Refused cases: zone text outside 1 to 60 or with a sign; a zone ending in a letter that could
  // be a hemisphere; a hemisphere that is not north or south; zone and hemisphere given one
  // without the other; either one given with --local-grid; a maximum outside [1, 1000000), NaN
  // included; and an empty output directory.
  const Case cases[] = {
      {with({}, {}, false), nullptr},
      {with({}, {}, true), nullptr},
      {with("13", "north", false), nullptr},
      {with("60", "SOUTH", false), nullptr},
      {with({}, {}, false, 1.0), nullptr},
      {with("13S", "north", false), "in '13S' the latitude band letter could be read as a hemisphere"},
      {with("13s", "north", false), "latitude band letter"},
      {with("0", "north", false), "'0' is not a zone number from 1 to 60"},
      {with("61", "north", false), "'61' is not a zone number"},
      {with("+13", "north", false), "not a zone number"},
      {with("13", "S", false), "--hemisphere 'S' is neither north nor south"},
      {with("13", {}, false), "--utm-zone needs --hemisphere"},
      {with({}, "north", false), "--hemisphere needs --utm-zone"},
      {with("13", "north", true), "--local-grid cannot go with --utm-zone"},
      {with({}, "north", true), "--local-grid cannot go with --utm-zone or --hemisphere"},
      {with({}, {}, false, 0.5), "--max-distance must be at least 1 and less than 1000000"},
      {with({}, {}, false, 1.0e6), "--max-distance"},
      {with({}, {}, false, std::numeric_limits<double>::quiet_NaN()), "--max-distance"},
      {with({}, {}, false, 60000.0, ""), "--output-dir"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = distanceOptionsProblem(c.options);
    // Labels the case by zone and hemisphere, with "-" for one that is not given.
    const std::string shown = c.options.utmZone.value_or("-") + " " + c.options.hemisphere.value_or("-");
    if (!c.problem) {
      EXPECT_FALSE(problem.has_value()) << shown << ": " << *problem;
    } else {
      ASSERT_TRUE(problem.has_value()) << shown;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

TEST(ReceptorSurvey, TheLargestVentsFileNameMustFitFortyCharacters) {
  // "/vent-999.dat" has 13 characters, so 27 + 13 = 40 is the longest name allowed. One more
  // character in the directory gives 41, which is refused.
  const std::string dir27(27, 'd');  // with "/vent-999.dat", 40 characters
  EXPECT_EQ(ventFileName("out", 7), "out/vent-7.dat");
  // A trailing slash on the directory is not doubled.
  EXPECT_EQ(ventFileName("out/", 7), "out/vent-7.dat");
  EXPECT_FALSE(ventFileNameProblem(dir27, 999).has_value());
  EXPECT_FALSE(ventFileNameProblem(dir27 + "/", 999).has_value());
  ASSERT_TRUE(ventFileNameProblem(dir27 + "d", 999).has_value());
  EXPECT_NE(ventFileNameProblem(dir27 + "d", 999)->find("has 41 characters"), std::string::npos);
  // With vent 99 at most, the same directory gives 39 characters, so the largest vent number sets
  // the length checked.
  EXPECT_FALSE(ventFileNameProblem(dir27 + "d", 99).has_value());  // the largest vent number decides
}

TEST(ReceptorSurvey, TheDistanceFileSaysItWasMadeFromCoordinatesAndReadsBack) {
  // East at 987.65 m is written as 987, which 1PE9.2 shows as 9.87E+02.
  const ReceptorSurvey survey = gridSurvey("1,0,0\n", "South,residence,0,-1236\nEast,farm,987.65,0\n", localGrid());
  const std::string bytes = surveyDistanceFileBytes(survey.vents[0]);
  // Two header lines come first. Then each data line holds a quoted direction, padded to three
  // characters, and the distance, each line ending in CR LF.
  EXPECT_TRUE(bytes.starts_with(" STACK DISTANCES FILE CREATED FROM COORDINATES.\r\n DIR  DISTANCE\r\n'S  ' 1.23E+03\r\n"));
  EXPECT_NE(bytes.find("\r\n'E  ' 9.87E+02\r\n"), std::string::npos);
  // 2 header lines + 16 direction lines = 18 line ends.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 18);
  const DistanceFileContents read = parseDistanceFile(bytes);
  ASSERT_TRUE(std::holds_alternative<DirectionArray>(read));
  // The read-back equals the floats exactly, because the distances already have only three
  // significant digits.
  EXPECT_EQ(std::get<DirectionArray>(read), survey.vents[0].distances());
}

TEST(ReceptorSurvey, ReadsBothFilesOrSaysWhichCannotBeRead) {
  ScopedTempDir dir;
  writeFile("VENTS.csv", "vent,x,y\n1,0,0\n");
  writeFile("RECEPTORS.csv", "name,kind,x,y\nA,farm,0,-500\n");
  const ReceptorSurvey survey = surveyReceptors("VENTS.csv", "RECEPTORS.csv", localGrid());
  EXPECT_EQ(survey.vents[0].directions[0].distance, 500.0f);
  EXPECT_EQ(refusal([] { surveyReceptors("VENTS.csv", "missing.csv", localGrid()); }),
            "missing.csv: cannot be read (no such regular file, or no permission)");
  EXPECT_EQ(refusal([] { surveyReceptors(".", "RECEPTORS.csv", localGrid()); }),
            ".: cannot be read (no such regular file, or no permission)");
}

TEST(ReceptorSurvey, TheExampleMineIsSurveyed) {
  const std::string examples = std::string(RADOVEX_SOURCE_DIR) + "/examples/";
  // With no zone and no local grid, the example files must give latitude and longitude, since x, y
  // and easting, northing are refused without their options.
  const ReceptorSurvey survey = surveyReceptors(examples + "mine-vents.csv", examples + "mine-receptors.csv",
                                                {.utmZone = {}, .hemisphere = {}, .localGrid = false, .maxDistance = 60000.0, .outputDir = "out"});
  ASSERT_EQ(survey.vents.size(), 3u);
  for (const VentSurvey& vent : survey.vents) {
    // Each of the three vents has a receptor of every reported kind.
    for (const auto& nearest : vent.nearestOfKind) EXPECT_TRUE(nearest.has_value()) << vent.vent;
  }
}
