// The plume formula, its tables and the distance of the maximum.
#include "model/dispersion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Relative closeness for values checked against hand or double-precision arithmetic.
void expectClose(double actual, double expected, double relative) {
  // The tolerance scales with the expected value, so an expected value of zero would demand exact
  // equality.
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative) << "expected " << expected;
}

// The elevated value is 0.4198 of the ground-level one, which matches exp(-H²/(2·SIGZ²)) with H =
// 50 m and SIGZ = 37.947 m: 2500 / 2880 = 0.868 and exp(-0.868) = 0.4198.
TEST(PP, GivesTheWorkedValuesAt1000Meters) {
  expectClose(PP(1000.0f, 0.0f), 5.3548E-05, 1e-4);  // 2.032 / (1000 × 37.947)
  expectClose(PP(1000.0f, 50.0f), 2.2478E-05, 1e-4);
}

TEST(PP, TakesTheExponentialFactorAsOneOnlyWhileTheExponentIsAtMost0001) {
  // The ground-level value is the reference, because its exponent is zero and its factor is
  // exactly one.
  const float ground = PP(1000.0f, 0.0f);
  // SIGZ is 37.947 m at 1000 m: H = 1 gives E = 0.00035, H = 1.6 gives E = 0.00089.
  EXPECT_EQ(PP(1000.0f, 1.0f), ground);
  EXPECT_EQ(PP(1000.0f, 1.6f), ground);
  // H = 1.78 gives E = 0.00110 and the factor exp(-0.0011) = 0.99890.
  expectClose(PP(1000.0f, 1.78f) / ground, 0.99890, 2e-5);
}

// At ground level the concentration only falls with distance. At 50 m height the plume has not yet
// come down at 50 m downwind, so it is lower there than at 1000 m.
TEST(PP, FallsWithDistanceAtGroundLevelAndPeaksDownwindForAnElevatedRelease) {
  EXPECT_GT(PP(100.0f, 0.0f), PP(1000.0f, 0.0f));
  EXPECT_GT(PP(1000.0f, 0.0f), PP(10000.0f, 0.0f));
  EXPECT_LT(PP(50.0f, 50.0f), PP(1000.0f, 50.0f));
}

TEST(Tables, HoldTheTabulatedHeightsAndDistances) {
  ASSERT_EQ(HTAB.size(), 129u);
  ASSERT_EQ(XTAB.size(), 129u);
  // HTAB(I): I to 100, then steps of 10 to 200, 20 to 300 and 50 to 1000.
  for (int I = 1; I <= 129; ++I) {
    // Worked values: I = 105 gives 150, I = 113 gives 260, and I = 129 gives 300 + 50 × 14 = 1000.
    const int expected = I <= 100   ? I
                         : I <= 110 ? 100 + 10 * (I - 100)
                         : I <= 115 ? 200 + 20 * (I - 110)
                                    : 300 + 50 * (I - 115);
    EXPECT_EQ(HTAB[static_cast<std::size_t>(I - 1)], static_cast<float>(expected)) << "I = " << I;
  }
  struct Entry { int I; float X; };
  // Entries 28 to 30 fall (410.56, 409.99, 407.83), so XTAB is not monotonic even though HTAB is.
  for (const Entry e : {Entry{1, 8.767504f}, Entry{9, 113.46733f}, Entry{10, 124.423676f},
                        Entry{28, 410.56482f}, Entry{29, 409.9968f}, Entry{30, 407.83246f},
                        Entry{100, 2081.8987f}, Entry{101, 2368.6738f}, Entry{129, 108178.83f}}) {
    EXPECT_EQ(XTAB[static_cast<std::size_t>(e.I - 1)], e.X) << "I = " << e.I;
  }
  // The sum of all 129 documented distances catches a mistyped entry anywhere.
  double sum = 0.0;
  for (const float x : XTAB) sum += x;
  EXPECT_NEAR(sum, 963574.973356, 1e-3);
}

struct MaximumCase {
  float H;
  double XMAX;
  const char* why;
};

// Each expected distance is the midpoint of the XTAB bracket around H. For example, H = 125 gives
// the mean of XTAB(102) and XTAB(103). Heights below 1 or above 1000 use the power law named in
// the case text instead.
TEST(MAXP, PlacesTheMaximumInTheMiddleOfItsBracket) {
  const MaximumCase cases[] = {
      {10.0f, 118.9455, "HTAB(9) to HTAB(10)"},
      {1.0f, 13.6468573, "first table interval"},
      {0.999f, 4.420, "below the table: 4.426 H^1.354"},
      {1000.0f, 101261.34, "last table interval"},
      {1000.5f, 51086.38, "above the table: 4.426 H^1.354"},
      {28.5f, 410.28082, "decreasing bracket, XLO > XHI"},
      {29.0f, 410.28082, "a table height closes the interval that ends there"},
      {100.0f, 2067.8292, "HTAB(99) to HTAB(100), not HTAB(100) to HTAB(101)"},
      {125.0f, (2664.839 + 3282.5327) / 2, "between HTAB(102) = 120 and HTAB(103) = 130"},
  };
  for (const MaximumCase& c : cases) {
    SCOPED_TRACE(c.why);
    // Both outputs start at -1, so a call that leaves them unwritten fails the checks.
    float CMAXN = -1.0f;
    float XMAX = -1.0f;
    MAXP(c.H, CMAXN, XMAX);
    expectClose(XMAX, c.XMAX, 2e-6);
    // CMAXN must be exactly the plume value at the distance returned, not a separate estimate.
    EXPECT_EQ(CMAXN, PP(XMAX, c.H));
  }
}

// The rule as the tables state it: the first I from 1 to 128 with HTAB(I) <= H <= HTAB(I + 1).
double middleOfFirstInterval(float H) {
  for (std::size_t I = 0; I + 1 < HTAB.size(); ++I) {
    if (HTAB[I] <= H && H <= HTAB[I + 1]) return XTAB[I + 1] - (XTAB[I + 1] - XTAB[I]) / 2.0f;
  }
  return -1.0;
}

TEST(MAXP, TheSearchKeepsTheRuleForEveryTableHeightAndItsNeighbours) {
  std::vector<float> heights;
  for (float h : HTAB) {
    // Each table height is tried along with its nearest float neighbours below and above, where an
    // off-by-one bracket would show.
    heights.insert(heights.end(), {std::nextafter(h, 0.0f), h, std::nextafter(h, 2000.0f)});
  }
  // A further grid in steps of 0.37 covers heights between the table entries; float drift in h
  // does no harm, since any height in range is valid.
  for (float h = 1.0f; h <= 1000.0f; h += 0.37f) heights.push_back(h);
  for (float H : heights) {
    // The neighbours just below 1 and just above 1000 fall outside the tables and are skipped.
    if (H < 1.0f || H > 1000.0f) continue;
    float CMAXN = 0.0f;
    float XMAX = 0.0f;
    MAXP(H, CMAXN, XMAX);
    EXPECT_EQ(XMAX, static_cast<float>(middleOfFirstInterval(H))) << "H = " << H;
  }
}

TEST(MAXP, FindsADistanceNearTheTrueMaximumOfThePlume) {
  for (const float H : {10.0f, 50.0f, 100.0f}) {
    float CMAXN = 0.0f;
    float XMAX = 0.0f;
    MAXP(H, CMAXN, XMAX);
    // At half and at twice the found distance the plume must be lower, so the result sits near a
    // peak.
    EXPECT_GT(CMAXN, PP(0.5f * XMAX, H)) << "H = " << H;
    EXPECT_GT(CMAXN, PP(2.0f * XMAX, H)) << "H = " << H;
  }
}

TEST(PowerOf, TakesPositiveBasesAndGivesZeroForAZeroOrNegativeBase) {
  EXPECT_NEAR(powerOf(8.0f, 1.0f / 3.0f), 2.0f, 1e-6f);
  EXPECT_NEAR(powerOf(0.999f, 1.354f), 0.998646f, 1e-6f);
  // A zero or negative base gives 0 instead of the NaN that a fractional power of a negative
  // number would give.
  EXPECT_EQ(powerOf(0.0f, 0.6f), 0.0f);
  EXPECT_EQ(powerOf(-1.0E-7f, 0.6f), 0.0f);
}

}  // namespace
