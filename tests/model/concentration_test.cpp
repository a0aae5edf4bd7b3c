// Concentration of one vent at a receptor, for the mean wind speed and for one wind direction.
#include "model/concentration.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/dispersion.hpp"
#include "model/dose.hpp"
#include "model/plume.hpp"

namespace {

// Relative closeness for values checked against double-precision arithmetic.
void expectClose(double actual, double expected, double relative) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative) << "expected " << expected;
}

// A 5 m vent, 2 m across, 100 m3/s, blowing upward at 80 degrees F into air at 55 degrees F.
struct WarmVent : ::testing::Test {
  Site SITE{.DIAM = 2.0f, .HGT = 5.0f, .UBAR = 2.0f, .VFLOW = 100.0f, .VERTMO = true};
  Dens DENS;
  void SetUp() override { densities(55.0f, 80.0f, DENS); }
};

TEST(MeanWindConcentration, GivesTheWorkedExampleOfAGroundLevelVent) {
  Site SITE{.HGT = 0.0f, .UBAR = 2.0f, .XDIST = 1000.0f};
  const Dens unknown;  // a ground-level vent is not asked its temperature
  const double CONC = meanWindConcentration(SITE, unknown, 1.0f / 3.15E7f);
  expectClose(CONC, 2.1249E-13, 1e-4);
  EXPECT_EQ(SITE.VFLOW, 0.3f);
  EXPECT_NEAR(DOSEIT4(static_cast<float>(CONC), SITE), 0.042355, 1e-6);
}

TEST(MeanWindConcentration, GivesTheFloorForAReceptorWithoutDistance) {
  for (const float XDIST : {0.0f, -1.0f}) {
    Site SITE{.HGT = 0.0f, .UBAR = 2.0f, .XDIST = XDIST};
    EXPECT_EQ(meanWindConcentration(SITE, Dens{}, 1.0f), static_cast<double>(1.0E-32f));
  }
}

TEST(MeanWindConcentration, ClampsToTheFloorAndTheCeiling) {
  Site near{.HGT = 0.0f, .UBAR = 2.0f, .XDIST = 1.0f};
  EXPECT_EQ(meanWindConcentration(near, Dens{}, 1.0E+30f), static_cast<double>(1.0E+24f));
  Site far{.HGT = 0.0f, .UBAR = 2.0f, .XDIST = 1.0E+6f};
  EXPECT_EQ(meanWindConcentration(far, Dens{}, 1.0E-30f), static_cast<double>(1.0E-32f));
}

TEST(MeanWindConcentration, UsesTheFractionOfTimeTheWindBlowsTowardTheReceptor) {
  Site quarter{.HGT = 0.0f, .UBAR = 2.0f, .XDIST = 1000.0f};
  Site half = quarter;
  half.FTOWRD = 0.5f;
  EXPECT_EQ(meanWindConcentration(half, Dens{}, 1.0E-6f),
            2.0 * meanWindConcentration(quarter, Dens{}, 1.0E-6f));
}

TEST_F(WarmVent, MeanWindReceptorsNearerThanTheMaximumGetTheMaximum) {
  // HEFF is 359.77 m and the maximum lies 19257.69 m downwind.
  const float Q = 1.0E-3f;
  for (const float XDIST : {1000.0f, 50.0f}) {
    SITE.XDIST = XDIST;
    expectClose(meanWindConcentration(SITE, DENS, Q), 1.46573277E-11, 1e-4);
  }
  SITE.XDIST = 40000.0f;
  expectClose(meanWindConcentration(SITE, DENS, Q), 1.04131047E-11, 1e-4);
}

TEST_F(WarmVent, DirectionUsesItsOwnSpeedForThePlumeRise) {
  SITE.UBAR = 7.0f;  // the mean wind speed is not used here
  // Speed 1 m/s: HEFF 2829 m, maximum at 208719 m; speed 5 m/s: HEFF 39.23 m, maximum at 592 m.
  expectClose(directionConcentration(SITE, DENS, 300.0f, 0.125f, 1.0f), 5.6909459E-13, 1e-4);
  expectClose(directionConcentration(SITE, DENS, 300.0f, 0.125f, 5.0f), 1.0495068E-06, 1e-4);
  expectClose(directionConcentration(SITE, DENS, 100.0f, 0.125f, 5.0f), 1.0495068E-06, 1e-4);
  expectClose(directionConcentration(SITE, DENS, 2000.0f, 0.125f, 5.0f), 3.4186382E-07, 1e-4);
}

TEST(DirectionConcentration, IsThePlainPlumeForAGroundLevelVent) {
  Site SITE{.HGT = 0.0f};
  const float CDIR = directionConcentration(SITE, Dens{}, 1000.0f, 0.125f, 2.0f);
  EXPECT_EQ(CDIR, 0.125f * PP(1000.0f, 0.0f) / 2.0f);
  EXPECT_EQ(SITE.VFLOW, 0.3f);
  EXPECT_EQ(directionConcentration(SITE, Dens{}, 1000.0f, 0.0f, 2.0f), 1.0E-32f);
  EXPECT_EQ(directionConcentration(SITE, Dens{}, 1.0E-20f, 1.0f, 0.2f), 1.0E+24f);
}

struct ExtremeCase {
  float HGT, DIAM, VFLOW, DIST, U, TSTACK;
  bool VERTMO;
  const char* what;
};

TEST(Concentrations, StayFiniteAndWithinTheClampsForExtremeInputs) {
  constexpr float big = std::numeric_limits<float>::max();
  const ExtremeCase cases[] = {
      {5.0f, 2.0f, 100.0f, 1000.0f, 2.0f, 55.0f, false, "no momentum, no buoyancy"},
      {5.0f, 2.0f, 1.0E-30f, 1000.0f, 2.0f, 80.0f, true, "tiny flow"},
      {5.0f, 2.0f, big, 1000.0f, 2.0f, 80.0f, true, "huge flow"},
      {5.0f, 1.0E-30f, 100.0f, 1000.0f, 2.0f, 80.0f, true, "pinhole vent: momentum overflows"},
      {5.0f, 1.0E+30f, 100.0f, 1000.0f, 2.0f, 80.0f, true, "huge vent: no exit velocity"},
      {big, 2.0f, 100.0f, 1000.0f, 2.0f, 80.0f, true, "huge height"},
      {0.1f, 2.0f, 100.0f, 1.0E-30f, 0.11f, 80.0f, false, "tiny distance, elevated"},
      {0.0f, 2.0f, 100.0f, 1.0E-30f, 2.0f, 55.0f, false, "tiny distance, ground level"},
      {0.0f, 2.0f, 100.0f, big, 2.0f, 55.0f, false, "huge distance"},
      {5.0f, 2.0f, big, 1000.0f, 1.0E+30f, 80.0f, true, "huge flow and wind"},
      {5.0f, 2.0f, 100.0f, 1000.0f, 2.0f, 1.0E+30f, true, "vent gas hotter than anything"},
  };
  for (const ExtremeCase& c : cases) {
    Dens DENS;
    densities(55.0f, c.TSTACK, DENS);
    for (const float FREQK : {0.0f, 1.0f}) {
      Site SITE{.DIAM = c.DIAM, .HGT = c.HGT, .UBAR = c.U, .VFLOW = c.VFLOW, .VERTMO = c.VERTMO,
                .XDIST = c.DIST};
      const double CONC = meanWindConcentration(SITE, DENS, FREQK > 0.0f ? big : 1.0E-30f);
      EXPECT_TRUE(CONC >= 1.0E-32f && CONC <= 1.0E+24f) << c.what << ": " << CONC;
      const float CDIR = directionConcentration(SITE, DENS, c.DIST, FREQK, c.U);
      EXPECT_TRUE(CDIR >= 1.0E-32f && CDIR <= 1.0E+24f) << c.what << ": " << CDIR;
    }
  }
}

}  // namespace
