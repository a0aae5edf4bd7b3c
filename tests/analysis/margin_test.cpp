// The margin to the limit: the factor's three digits, and the boundary the search finds.
#include "analysis/margin.hpp"

#include <gtest/gtest.h>

TEST(ThreeDigits, IsWrittenWithItsThreeDigits) {
  struct Case {
    ThreeDigits factor;
    const char* text;
  };
  const Case cases[] = {
      {{197, -2}, "1.97"},  {{100, -2}, "1.00"},     {{695, -3}, "0.695"}, {{123, -4}, "0.0123"},
      {{100, -5}, "0.00100"}, {{999, -6}, "9.99E-04"}, {{237, 0}, "237"},   {{450, 3}, "450000"},
      {{999, 3}, "999000"}, {{100, 4}, "1.00E+06"},  {{123, 35}, "1.23E+37"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.factor.text(), c.text);
  EXPECT_EQ(ThreeDigits({197, -2}).asFloat(), 1.97f);
}

TEST(ReleaseRateFactorAtLimit, IsTheLastThreeDigitStepThatComplies) {
  // A ground-level vent 1000 m from its receptor: 1 Ci/year gives 0.04236 mrem/year.
  VentRecord vent{.HGT = 0.0f, .XDIST = 1000.0f, .Q = 1.0f / 3.15E7f};
  const PassWind wind{.SITE = Site{.UBAR = 2.0f}};
  const std::optional<ThreeDigits> factor = releaseRateFactorAtLimit({vent}, wind);
  ASSERT_TRUE(factor);
  EXPECT_EQ(factor->text(), "237");
  EXPECT_TRUE(compliesWithRatesTimes({vent}, wind, factor->asFloat()));
  EXPECT_FALSE(compliesWithRatesTimes({vent}, wind, ThreeDigits{238, 0}.asFloat()));
  // A facility over the limit needs a factor below 1.
  vent.Q = 500.0f / 3.15E7f;
  const std::optional<ThreeDigits> cut = releaseRateFactorAtLimit({vent}, wind);
  ASSERT_TRUE(cut);
  EXPECT_LT(cut->value(), 1.0);
  EXPECT_TRUE(compliesWithRatesTimes({vent}, wind, cut->asFloat()));
}

TEST(ReleaseRateFactorAtLimit, IsNothingWhenNoFactorMakesTheDoseFail) {
  // A release so small that even the largest factor leaves the dose far below the limit.
  VentRecord vent{.HGT = 0.0f, .Q = 1.0E-45f};
  vent.DDIST.fill(1000.0f);
  PassWind wind{.SITE = Site{.METOPT = 1}};
  wind.FREQ.fill(1.0f / 16.0f);
  wind.SPEED.fill(2.0f);
  EXPECT_EQ(releaseRateFactorAtLimit({vent}, wind), std::nullopt);
}
