#include "source/temperatures.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

TEST(Temperatures, DefaultVentTemperatureBelowAWarmerAirGivesTheTwoLineError) {
  OpenRun open({"n", "70", "n", "y"});  // air 70 F: HIGH, kept; then the default vent temperature
  ScriptedRun& s = open.s;
  const float TAIR = GETAT(s.con, s.run.rpt, s.run.UNUSL);
  EXPECT_EQ(TAIR, 70.0f);
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kAirTemperatureHigh));
  EXPECT_THROW(GETST(s.con, s.run.rpt, 2, 2, s.run.UNUSL, TAIR), InputEnded);
  EXPECT_ROW(s.con, 3, 8, "ENTER DATA FOR VENT   2.");
  EXPECT_ROW(s.con, 22, 8, "*** The AIR temperature is:       70.0");
  EXPECT_ROW(s.con, 23, 8, "*** The VENT temperature must not be less than the AIR temperature.");
  EXPECT_ROW(s.con, 11, 8, "Please type in a value for the VENT TEMPERATURE degrees F: ");
}

TEST(Temperatures, LimitsWarningsAndFlags) {
  struct Case {
    std::vector<std::string> answers;
    float value;
    int low, high;
    float warned;  // the value warned about, if any
  };
  const Case cases[] = {
      {{"n", "45"}, 45.0f, 0, 0, 0.0f},          // the limits themselves draw nothing
      {{"n", "150"}, 150.0f, 0, 0, 0.0f},
      {{"n", "0", "44", "n"}, 44.0f, 1, 0, 44.0f},  // 0 refused; 44 LOW, kept
      {{"n", "151", "y", "60"}, 60.0f, 0, 1, 151.0f},  // HIGH, changed: the flag stays
      {{"n", "40", "y", "55"}, 55.0f, 1, 0, 40.0f},
  };
  for (const Case& c : cases) {
    OpenRun open(c.answers);
    ScriptedRun& s = open.s;
    EXPECT_EQ(GETST(s.con, s.run.rpt, 1, 1, s.run.UNUSL, 30.0f), c.value) << c.answers[1];
    EXPECT_EQ(s.run.UNUSL.isSet(Unusual::kVentTemperatureLow), c.low == 1) << c.answers[1];
    EXPECT_EQ(s.run.UNUSL.isSet(Unusual::kVentTemperatureHigh), c.high == 1) << c.answers[1];
    // A warning's note names the vent, the value warned about and the value kept in the end.
    ASSERT_EQ(s.run.UNUSL.events.size(), c.warned > 0.0f ? 1u : 0u) << c.answers[1];
    for (const UnusualEvent& event : s.run.UNUSL.events) {
      EXPECT_EQ(event.IVENT, 1);
      EXPECT_EQ(event.value, c.warned);
      EXPECT_EQ(event.kept, c.value);
    }
  }
}

TEST(Temperatures, StkheatAsksTheAirOnceAndEachVentOnce) {
  OpenRun open({"y", "y", "y"});
  ScriptedRun& s = open.s;
  VentRecord first, second;
  Temperatures T;
  STKHEAT(s.run, T, 2, 1, first);
  EXPECT_GT(first.RHOA, 0.0f);
  EXPECT_EQ(first.RHOA, first.RHOS);  // vent at air temperature
  STKHEAT(s.run, T, 2, 1, first);        // known densities: nothing asked
  STKHEAT(s.run, T, 2, 2, second);       // the next vent: only its own temperature
  EXPECT_EQ(s.keyboard.reads(), 2u + 3u);  // the report file, then three answers
  EXPECT_EQ(T.TAIR, 55.0f);
  EXPECT_EQ(T.TSTACK, (std::map<int, float>{{1, 55.0f}, {2, 55.0f}}));
}
