// Densities and the effective release height.
#include "model/plume.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Relative closeness for values checked against double-precision arithmetic.
void expectClose(double actual, double expected, double relative) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative) << "expected " << expected;
}

TEST(Densities, AreAirAtTheAirTemperatureAndAtTheVentTemperature) {
  Dens DENS;
  densities(55.0f, 80.0f, DENS);
  // 39.69 / 515 lb/ft3 at 454 g/lb and 0.028316846 m3/ft3; the vent gas scaled by 515 / 540.
  expectClose(DENS.RHOA, 1235.61976, 1e-6);
  expectClose(DENS.RHOS, 1178.41514, 1e-6);
  densities(55.0f, 55.0f, DENS);
  EXPECT_EQ(DENS.RHOS, DENS.RHOA);
}

// An elevated vent: 5 m high, 2 m across, 100 m3/s.
Site ventSite(bool VERTMO) {
  Site SITE;
  SITE.HGT = 5.0f;
  SITE.DIAM = 2.0f;
  SITE.VFLOW = 100.0f;
  SITE.VERTMO = VERTMO;
  return SITE;
}

struct RiseCase {
  bool VERTMO;
  float TAIR, TSTACK, U;
  double HEFF;
  const char* why;
};

TEST(EFFHT, AddsTheLargerOfMomentumAndBuoyantRise) {
  // Expected heights from the same formulas in double precision.
  const RiseCase cases[] = {
      {false, 55.0f, 80.0f, 2.0f, 359.765937, "buoyancy alone (354.77 m)"},
      {true, 55.0f, 55.0f, 2.0f, 112.009861, "momentum alone (107.01 m), no buoyancy"},
      {true, 55.0f, 80.0f, 2.0f, 359.765937, "buoyancy 354.77 m beats momentum 104.52 m"},
      {true, 55.0f, 80.0f, 10.0f, 18.3315585, "momentum 13.33 m beats buoyancy 4.24 m"},
  };
  for (const RiseCase& c : cases) {
    Site SITE = ventSite(c.VERTMO);
    Dens DENS;
    densities(c.TAIR, c.TSTACK, DENS);
    expectClose(EFFHT(SITE, DENS, c.U), c.HEFF, 2e-5);
  }
  Site SITE{.DIAM = 1.0f, .HGT = 20.0f, .VFLOW = 50.0f};
  Dens DENS;
  densities(70.0f, 150.0f, DENS);
  expectClose(EFFHT(SITE, DENS, 5.0f), 58.8376809, 2e-5);
}

TEST(EFFHT, GivesNoRiseToAVentAtAirTemperatureWithoutMomentum) {
  // At 171 degrees F rounding leaves the vent gas a hair denser than the air: still no rise.
  for (const float T : {55.0f, 171.0f}) {
    Site SITE = ventSite(false);
    Dens DENS;
    densities(T, T, DENS);
    EXPECT_EQ(EFFHT(SITE, DENS, 2.0f), 5.0f) << "T = " << T;
  }
}

TEST(EFFHT, LeavesAGroundLevelReleaseAtGroundLevelAndGivesAMissingFlow03) {
  const Dens hot{.RHOA = 1235.6f, .RHOS = 900.0f};
  Site SITE{.DIAM = -1.0f, .HGT = 0.0f, .VFLOW = -1.0f, .VERTMO = true};
  EXPECT_EQ(EFFHT(SITE, hot, 2.0f), 0.0f);
  EXPECT_EQ(SITE.VFLOW, 0.3f);

  Site zeroFlow = ventSite(false);
  zeroFlow.VFLOW = 0.0f;
  EFFHT(zeroFlow, hot, 2.0f);
  EXPECT_EQ(zeroFlow.VFLOW, 0.3f);

  Site given = ventSite(false);
  EFFHT(given, hot, 2.0f);
  EXPECT_EQ(given.VFLOW, 100.0f);
}

TEST(EFFHT, RisesLessInAStrongerWind) {
  Site SITE = ventSite(true);
  Dens DENS;
  densities(55.0f, 80.0f, DENS);
  const float calm = EFFHT(SITE, DENS, 1.0f);
  const float windy = EFFHT(SITE, DENS, 5.0f);
  EXPECT_GT(calm, windy);
  EXPECT_GT(windy, 5.0f);
}

}  // namespace
