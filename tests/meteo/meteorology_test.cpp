#include "meteo/meteorology.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {
// Runs GETU with the answers and returns the report lines it wrote.
std::vector<std::string> speedLines(std::vector<std::string> answers, float& UBAR, Unusl& flags) {
  ScopedTempDir dir;
  answers.insert(answers.begin(), {"F", "R"});
  ScriptedRun s(answers);
  s.run.rpt.REPORT(0, "OpenReportFile");
  UBAR = GETU(s.con, s.run.rpt, flags);
  s.run.rpt.REPORT(0, "CloseReportFile");
  auto lines = reportLines("R");
  lines.resize(lines.size() - 3);
  return lines;
}
}  // namespace

TEST(Getu, DefaultOrTypedTwoGiveTheDefaultLineAndOtherValuesTheirOwn) {
  const std::vector<std::string> defaultLines = {"", "        Default mean wind speed used (2.0 m/sec)."};
  float UBAR = 0;
  Unusl flags;
  EXPECT_EQ(speedLines({"y"}, UBAR, flags), defaultLines);
  EXPECT_EQ(UBAR, 2.0f);
  EXPECT_EQ(speedLines({"n", "2.0"}, UBAR, flags), defaultLines);
  const std::vector<std::string> typed = {"", "        Default mean wind speed not used.",
                                          "        Mean wind speed is  5.00 m/sec."};
  EXPECT_EQ(speedLines({"n", "1.29", "y", "5"}, UBAR, flags), typed);  // LOW, then changed
  EXPECT_EQ(UBAR, 5.0f);
  EXPECT_TRUE(flags.isSet(Unusual::kWindSpeedLow));
  EXPECT_FALSE(flags.isSet(Unusual::kWindSpeedHigh));
}

TEST(Getu, LimitMessageStandsAtColumn0) {
  ScriptedRun s({"n", "0.1"});
  Unusl flags;
  EXPECT_THROW(GETU(s.con, s.run.rpt, flags), InputEnded);
  EXPECT_ROW(s.con, 23, 0, "*** The mean wind speed must be greater than 0.1");
  EXPECT_ROW(s.con, 11, 8, "Please type in a value for the mean wind speed: ");
}

TEST(Metin, WindRoseFromAFileIsConvertedNormalisedAndFlagged) {
  ScopedTempDir dir;
  std::string file = " WIND ROSE\r\n a\r\n b\r\n c\r\n d\r\n miles/hr\r\n 0.20E+00\r\n DIR\r\n";
  const char* names[] = {"N  ", "NNE", "NE ", "ENE", "E  ", "ESE", "SE ", "SSE",
                         "S  ", "SSW", "SW ", "WSW", "W  ", "WNW", "NW ", "NNW"};
  for (int k = 0; k < 16; ++k) {
    // Direction 1 is rare (0.015) and slow (2 mi/h = 0.9 m/s); the others share the rest.
    file += "'" + std::string(names[k]) + "' " + (k == 0 ? "0.015 2.0" : "0.05233 10.0") + "\r\n";
  }
  writeFile("W.DAT", file);
  ScriptedRun s({"F", "R", "F", "W.DAT", "y"});
  s.run.rpt.REPORT(0, "OpenReportFile");
  s.run.SITE.METOPT = 1;
  DirectionArray FREQ{}, SPEED{};
  METIN(s.run, FREQ, SPEED);
  EXPECT_EQ(SPEED[0], 2.0f * 0.45f);
  EXPECT_EQ(SPEED[1], 10.0f * 0.45f);
  EXPECT_EQ(FREQ[0], 0.015f / (1.0f - 0.2f));
  EXPECT_EQ(FREQ[1], 0.05233f / (1.0f - 0.2f));
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kRoseFrequencyLow));   // a frequency below 0.02, as entered
  EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kRoseFrequencyHigh));
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kRoseSpeedLow));  // 0.9 m/s after conversion
  EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kRoseSpeedHigh));  // 10 mi/h is 4.5 m/s
}

TEST(Getfk, TakesFileOrKeyboardAndRefusesAnEmptyLine) {
  ScriptedRun s({"", "FILE"});
  EXPECT_EQ(GETFK(s.con), 'F');
  EXPECT_EQ(s.con.bells(), 1);
}
