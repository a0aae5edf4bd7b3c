#include "meteo/meteorology.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {
// Runs GETU with the answers and returns the report lines it wrote.
std::vector<std::string> speedLines(std::vector<std::string> answers, float& UBAR, UnusualInputs& flags) {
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
  UnusualInputs flags;
  EXPECT_EQ(speedLines({"y"}, UBAR, flags), defaultLines);
  EXPECT_EQ(UBAR, 2.0f);
  EXPECT_EQ(speedLines({"n", "2.0"}, UBAR, flags), defaultLines);
  const std::vector<std::string> typed = {"", "        Default mean wind speed not used.",
                                          "        Mean wind speed is  5.00 m/sec."};
  EXPECT_EQ(speedLines({"n", "1.29", "y", "5"}, UBAR, flags), typed);  // LOW, then changed
  EXPECT_EQ(UBAR, 5.0f);
  EXPECT_TRUE(flags.isSet(Unusual::kWindSpeedLow));
  EXPECT_FALSE(flags.isSet(Unusual::kWindSpeedHigh));
  // The note knows the value warned about and the value kept in the end.
  ASSERT_EQ(flags.events.size(), 1u);
  EXPECT_TRUE(flags.events[0].warned);
  EXPECT_EQ(flags.events[0].value, 1.29f);
  EXPECT_EQ(flags.events[0].kept, 5.0f);
}

TEST(Getu, LimitMessageStandsAtColumn0) {
  ScriptedRun s({"n", "0.1"});
  UnusualInputs flags;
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
  const Wind wind = METIN(s.run, 1);
  ASSERT_TRUE(wind.rose.has_value());
  EXPECT_EQ(wind.rose->SPEED[0], 2.0f);  // as entered
  EXPECT_EQ(wind.model.SITE.METOPT, 1);
  EXPECT_EQ(wind.model.SPEED[0], 2.0f * 0.45f);
  EXPECT_EQ(wind.model.SPEED[1], 10.0f * 0.45f);
  EXPECT_EQ(wind.model.FREQ[0], 0.015f / (1.0f - 0.2f));
  EXPECT_EQ(wind.model.FREQ[1], 0.05233f / (1.0f - 0.2f));
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kRoseFrequencyLow));   // a frequency below 0.02, as entered
  EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kRoseFrequencyHigh));
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kRoseSpeedLow));  // 0.9 m/s after conversion
  EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kRoseSpeedHigh));  // 10 mi/h is 4.5 m/s
  // Each flag names the direction and the value that set it; no warning was answered.
  ASSERT_EQ(s.run.UNUSL.events.size(), 2u);
  for (const UnusualEvent& event : s.run.UNUSL.events) {
    EXPECT_EQ(event.direction, 1);
    EXPECT_FALSE(event.warned);
  }
  EXPECT_EQ(s.run.UNUSL.events[0].value, 0.015f);
  EXPECT_EQ(s.run.UNUSL.events[1].value, 2.0f * 0.45f);
}

TEST(Getfk, TakesFileOrKeyboardAndRefusesAnEmptyLine) {
  ScriptedRun s({"", "FILE"});
  EXPECT_EQ(GETFK(s.con), 'F');
  EXPECT_EQ(s.con.bells(), 1);
}
