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
  Densities DENS = densities(55.0f, 80.0f);
  // 39.69 / 515 lb/ft3 at 454 g/lb and 0.028316846 m3/ft3; the vent gas scaled by 515 / 540.
  expectClose(DENS.RHOA, 1235.61976, 1e-6);
  expectClose(DENS.RHOS, 1178.41514, 1e-6);
  DENS = densities(55.0f, 55.0f);
  EXPECT_EQ(DENS.RHOS, DENS.RHOA);
}

// An elevated vent, 5 m high, 2 m across, 100 m3/s, with air at TAIR and gas at TSTACK.
VentRecord elevatedVent(bool VERTMO, float TAIR, float TSTACK) {
  VentRecord vent;
  vent.HGT = 5.0f;
  vent.DIAM = 2.0f;
  vent.VFLOW = 100.0f;
  vent.VERTMO = VERTMO;
  const Densities DENS = densities(TAIR, TSTACK);
  vent.RHOA = DENS.RHOA;
  vent.RHOS = DENS.RHOS;
  return vent;
}

// The effective height of the vent at wind speed U.
float heightOf(const VentRecord& vent, float U) { return EFFHT(ventPlume(vent), U).HEFF; }

struct RiseCase {
  bool VERTMO;
  float TAIR, TSTACK, U;
  double HEFF;
  RiseUsed rise;
  const char* why;
};

TEST(EFFHT, AddsTheLargerOfMomentumAndBuoyantRise) {
  // Expected heights from the same formulas in double precision.
  const RiseCase cases[] = {
      {false, 55.0f, 80.0f, 2.0f, 359.765937, RiseUsed::kBuoyant, "buoyancy alone (354.77 m)"},
      {true, 55.0f, 55.0f, 2.0f, 112.009861, RiseUsed::kMomentum, "momentum alone (107.01 m), no buoyancy"},
      {true, 55.0f, 80.0f, 2.0f, 359.765937, RiseUsed::kBuoyant, "buoyancy 354.77 m beats momentum 104.52 m"},
      {true, 55.0f, 80.0f, 10.0f, 18.3315585, RiseUsed::kMomentum, "momentum 13.33 m beats buoyancy 4.24 m"},
      {false, 55.0f, 55.0f, 2.0f, 5.0, RiseUsed::kNone, "neither: no momentum, no buoyancy"},
  };
  for (const RiseCase& c : cases) {
    const PlumeRise rise = EFFHT(ventPlume(elevatedVent(c.VERTMO, c.TAIR, c.TSTACK)), c.U);
    expectClose(rise.HEFF, c.HEFF, 2e-5);
    EXPECT_EQ(rise.rise, c.rise) << c.why;
    EXPECT_EQ(rise.HEFF, 5.0f + (rise.rise == RiseUsed::kMomentum ? rise.DHMOM : rise.DHBUO)) << c.why;
  }
  VentRecord vent = elevatedVent(false, 70.0f, 150.0f);
  vent.DIAM = 1.0f;
  vent.HGT = 20.0f;
  vent.VFLOW = 50.0f;
  expectClose(heightOf(vent, 5.0f), 58.8376809, 2e-5);
}

TEST(EFFHT, GivesNoRiseToAVentAtAirTemperatureWithoutMomentum) {
  // At 171 degrees F rounding leaves the vent gas a hair denser than the air: still no rise.
  for (const float T : {55.0f, 171.0f}) EXPECT_EQ(heightOf(elevatedVent(false, T, T), 2.0f), 5.0f) << "T = " << T;
}

TEST(EFFHT, LeavesAGroundLevelReleaseAtGroundLevel) {
  VentRecord ground = elevatedVent(true, 55.0f, 200.0f);
  ground.HGT = 0.0f;
  EXPECT_EQ(heightOf(ground, 2.0f), 0.0f);
}

TEST(FlowRate, IsTheGivenFlowOr03ForAVentWithoutOne) {
  VentRecord vent;
  EXPECT_EQ(flowRate(vent), 0.3f);  // never asked: -1
  vent.VFLOW = 0.0f;
  EXPECT_EQ(flowRate(vent), 0.3f);
  vent.VFLOW = 100.0f;
  EXPECT_EQ(flowRate(vent), 100.0f);
  // The plume rise of a vent without a flow rate is that of 0.3 m3/s.
  VentRecord missing = elevatedVent(false, 55.0f, 80.0f);
  missing.VFLOW = -1.0f;
  VentRecord given = missing;
  given.VFLOW = 0.3f;
  EXPECT_EQ(heightOf(missing, 2.0f), heightOf(given, 2.0f));
}

TEST(EFFHT, RisesLessInAStrongerWind) {
  const VentRecord vent = elevatedVent(true, 55.0f, 80.0f);
  const float calm = heightOf(vent, 1.0f);
  const float windy = heightOf(vent, 5.0f);
  EXPECT_GT(calm, windy);
  EXPECT_GT(windy, 5.0f);
}

}  // namespace
