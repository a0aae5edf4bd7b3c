// The values the analyses may give an input: the dialogue's hard limits, compared as the
// model's 32-bit values, and the air never warmer than a vent.
#include "analysis/hard_limits.hpp"

#include <gtest/gtest.h>

#include "analysis_support.hpp"

TEST(HardLimits, AdmitValuesAsTheModelsFloats) {
  struct Case {
    Quantity quantity;
    double value;
    bool admitted;
  };
  const Case cases[] = {
      {Quantity::kReleaseRate, 1e-45, true},   // the least float above 0
      {Quantity::kReleaseRate, 1e-46, false},  // 0 as a float
      {Quantity::kReleaseRate, 3e38, true},
      {Quantity::kReleaseRate, 4e38, false},  // past the float range
      {Quantity::kReleaseHeight, 0.1, true},
      {Quantity::kReleaseHeight, 0.0999999, false},
      {Quantity::kReleaseHeight, 0.0, false},  // a ground-level vent is another kind of release
      {Quantity::kMeanWindSpeed, 0.1, false},
      {Quantity::kMeanWindSpeed, 0.1000001, true},
      {Quantity::kAirTemperature, 0.0, false},
      {Quantity::kWindSpeedFactor, 1e-30, true},
  };
  for (const Case& c : cases) EXPECT_EQ(hardRange(c.quantity).admits(c.value), c.admitted) << quantityName(c.quantity) << " " << c.value;
  EXPECT_EQ(hardRange(Quantity::kReleaseHeight).text(), "at least 0.1");
  EXPECT_EQ(hardRange(Quantity::kMeanWindSpeed).text(), "above 0.1");
}

TEST(HardLimits, KeepTheAirNoWarmerThanAnyVent) {
  const PassNominals pass = passWith(3, {{"air_temperature_f", 55.0}, {"vent.1.vent_temperature_f", 80.0}, {"vent.3.vent_temperature_f", 70.0}});
  const InputRange air = rangeInPass({Quantity::kAirTemperature, 0}, pass);
  EXPECT_EQ(air.high.value, 70.0f);
  EXPECT_EQ(air.text(), "above 0 and at most 70");
  const InputRange vent = rangeInPass({Quantity::kVentTemperature, 1}, pass);
  EXPECT_TRUE(vent.admits(55.0));
  EXPECT_FALSE(vent.admits(54.99));
  EXPECT_EQ(rangeInPass({Quantity::kDiameter, 1}, pass).text(), "above 0");
}
