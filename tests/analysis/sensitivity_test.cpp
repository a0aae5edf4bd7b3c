// The sensitivity search: the swing values, the scan, and the crossings of monotone and
// non-monotone doses, each within one three-digit step of the change.
#include "analysis/sensitivity.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {
bool overTen(float dose) { return dose > 10.0f; }

// A dose of 20 at 50 that falls away on a log scale: over 10 between 21.747 and 114.96.
float hump(double x) { return static_cast<float>(20.0 * std::exp(-std::pow(std::log(x / 50.0), 2.0))); }

// The crossing changes the verdict and the three-digit value before it, toward the pass value,
// does not (unless that is past the pass value itself).
void expectWithinOneStep(const std::function<float(double)>& dose, double nominal, const ThreeDigits& crossing) {
  const bool atNominal = overTen(dose(nominal));
  EXPECT_NE(overTen(dose(crossing.value())), atNominal) << crossing.value();
  const std::int64_t back = crossing.value() > nominal ? -1 : 1;
  const double before = ThreeDigits::atIndex(crossing.index() + back).value();
  if ((before - nominal) * static_cast<double>(-back) > 0.0) {
    EXPECT_EQ(overTen(dose(before)), atNominal) << before;
  }
}
}  // namespace

TEST(Sensitivity, SwingsTenPercentOrFiveDegreesWithinTheRange) {
  struct Case {
    Quantity quantity;
    double nominal;
    InputRange range;
    float lower, higher;
  };
  const Case cases[] = {
      {Quantity::kReleaseRate, 2000.0, hardRange(Quantity::kReleaseRate), 1800.0f, 2200.0f},
      {Quantity::kAirTemperature, 55.0, hardRange(Quantity::kAirTemperature), 50.0f, 60.0f},
      {Quantity::kAirTemperature, 3.0, hardRange(Quantity::kAirTemperature), std::nextafter(0.0f, 1.0f), 8.0f},
      {Quantity::kVentTemperature, 57.0, {{55.0f, true}, {3.4e38f, true}}, 55.0f, 62.0f},
      {Quantity::kReleaseHeight, 0.105, hardRange(Quantity::kReleaseHeight), 0.1f, 0.1155f},
      {Quantity::kMeanWindSpeed, 0.105, hardRange(Quantity::kMeanWindSpeed), std::nextafter(0.1f, 1.0f), 0.1155f},
  };
  for (const Case& c : cases) {
    const Swing swing = swingValues(c.quantity, c.nominal, c.range);
    EXPECT_EQ(swing.lower, c.lower) << quantityName(c.quantity) << " " << c.nominal;
    EXPECT_EQ(swing.higher, c.higher) << quantityName(c.quantity) << " " << c.nominal;
  }
}

TEST(Sensitivity, ScansFromTheLimitToAThousandTimesThePassValue) {
  const std::vector<double> rates = scanPoints(2000.0, hardRange(Quantity::kReleaseRate));
  // A limit of 0 starts no log scale: a thousandth of the pass value instead.
  EXPECT_EQ(rates.front(), 2.0);
  EXPECT_EQ(rates.back(), 2e6);
  EXPECT_EQ(rates.size(), 200u);
  EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
  const std::vector<double> speeds = scanPoints(2.0, hardRange(Quantity::kMeanWindSpeed));
  EXPECT_EQ(speeds.front(), 0.101);  // 0.1 itself is refused: the next value
  EXPECT_EQ(speeds.back(), 2000.0);
  const std::vector<double> heights = scanPoints(4.0, hardRange(Quantity::kReleaseHeight));
  EXPECT_EQ(heights.front(), 0.1);
  // The air may not pass the coldest vent.
  EXPECT_EQ(scanPoints(55.0, {{0.0f, false}, {75.0f, true}}).back(), 75.0);
}

TEST(Sensitivity, FindsTheCrossingOfAMonotoneDose) {
  const auto dose = [](double rate) { return static_cast<float>(rate / 100.0); };
  const Crossings crossings = findCrossings(500.0, hardRange(Quantity::kReleaseRate), dose, overTen);
  ASSERT_TRUE(crossings.above);
  EXPECT_EQ(*crossings.above, (ThreeDigits{101, 1}));  // 1010: the dose is 10 at 1000
  EXPECT_FALSE(crossings.below);
  // From a failing pass value the crossing is the first value that complies.
  const Crossings down = findCrossings(5000.0, hardRange(Quantity::kReleaseRate), dose, overTen);
  ASSERT_TRUE(down.below);
  EXPECT_EQ(*down.below, (ThreeDigits{100, 1}));
  EXPECT_FALSE(down.above);
}

TEST(Sensitivity, FindsTheCrossingsNearestThePassValueOfANonMonotoneDose) {
  const InputRange range = hardRange(Quantity::kReceptorDistance);
  struct Case {
    double nominal;
    std::optional<ThreeDigits> below, above;
  };
  const Case cases[] = {
      {5.0, std::nullopt, ThreeDigits{218, -1}},        // up into the hump
      {50.0, ThreeDigits{217, -1}, ThreeDigits{115, 0}},  // out of it on both sides
      {500.0, ThreeDigits{114, 0}, std::nullopt},         // down into it
  };
  for (const Case& c : cases) {
    const Crossings crossings = findCrossings(c.nominal, range, hump, overTen);
    EXPECT_EQ(crossings.below, c.below) << c.nominal;
    EXPECT_EQ(crossings.above, c.above) << c.nominal;
    for (const auto& crossing : {crossings.below, crossings.above}) {
      if (crossing) expectWithinOneStep(hump, c.nominal, *crossing);
    }
  }
  // Two humps: each side stops at the nearer.
  const auto twoHumps = [](double x) { return std::max(hump(x), hump(x / 20.0)); };  // over 10 near 50 and near 1000
  const Crossings nearest = findCrossings(250.0, range, twoHumps, overTen);
  EXPECT_EQ(nearest.below, (ThreeDigits{114, 0}));
  EXPECT_EQ(nearest.above, (ThreeDigits{435, 0}));
}

TEST(Sensitivity, AnInputThatCannotChangeTheVerdictHasNoCrossing) {
  const Crossings crossings = findCrossings(4.0, hardRange(Quantity::kReleaseHeight), [](double) { return 3.0f; }, overTen);
  EXPECT_FALSE(crossings.below);
  EXPECT_FALSE(crossings.above);
}

TEST(ThreeDigits, RoundsToTheGridAndSteps) {
  EXPECT_EQ(ThreeDigits::nearest(1234.5), (ThreeDigits{123, 1}));
  EXPECT_EQ(ThreeDigits::nearest(0.0009996), (ThreeDigits{100, -5}));
  EXPECT_EQ(ThreeDigits::atOrBelow(0.1f), (ThreeDigits{100, -3}));
  EXPECT_EQ(ThreeDigits::atOrAbove(0.1f), (ThreeDigits{101, -3}));  // 0.1f is a little above 0.1
  EXPECT_EQ(ThreeDigits::atIndex(ThreeDigits{999, 2}.index() + 1), (ThreeDigits{100, 3}));
  EXPECT_EQ((ThreeDigits{197, -2}.value()), 1.97);
}
