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

// A vent with the given height, release rate (Ci/s) and receptor distance.
VentRecord vent(float HGT, float Q, float XDIST) {
  VentRecord v;
  v.HGT = HGT;
  v.Q = Q;
  v.XDIST = XDIST;
  return v;
}

// The first level's wind: 2 m/s toward the receptor a quarter of the time.
const Site kMeanWind{.UBAR = 2.0f};

// The first level's concentration at the vent's own receptor.
DirectionTrace meanWind(const VentRecord& v, const Site& SITE) { return AIRCON1(ventPlume(v), v.Q, v.XDIST, SITE); }

// A 5 m vent, 2 m across, 100 m3/s, blowing upward at 80 degrees F into air at 55 degrees F.
struct WarmVent : ::testing::Test {
  VentRecord vent{.DIAM = 2.0f, .HGT = 5.0f, .VFLOW = 100.0f, .Q = 1.0E-3f, .VERTMO = true};
  void SetUp() override {
    const Densities DENS = densities(55.0f, 80.0f);
    vent.RHOA = DENS.RHOA;
    vent.RHOS = DENS.RHOS;
  }
};

TEST(MeanWindConcentration, GivesTheWorkedExampleOfAGroundLevelVent) {
  // A ground-level vent is not asked its temperature: its densities stay unknown.
  const VentRecord ground = vent(0.0f, 1.0f / 3.15E7f, 1000.0f);
  const double CONC = meanWind(ground, kMeanWind).CONC;
  expectClose(CONC, 2.1249E-13, 1e-4);
  EXPECT_NEAR(DOSEIT4(static_cast<float>(CONC), 1000.0f, 2.0f).DVENT, 0.042355, 1e-6);
}

TEST(MeanWindConcentration, GivesTheFloorForAReceptorWithoutDistance) {
  for (const float XDIST : {0.0f, -1.0f}) {
    EXPECT_EQ(meanWind(vent(0.0f, 1.0f, XDIST), kMeanWind).CONC, static_cast<double>(1.0E-32f));
  }
}

TEST(MeanWindConcentration, ClampsToTheFloorAndTheCeiling) {
  EXPECT_EQ(meanWind(vent(0.0f, 1.0E+30f, 1.0f), kMeanWind).CONC, static_cast<double>(1.0E+24f));
  EXPECT_EQ(meanWind(vent(0.0f, 1.0E-30f, 1.0E+6f), kMeanWind).CONC, static_cast<double>(1.0E-32f));
}

TEST(MeanWindConcentration, UsesTheFractionOfTimeTheWindBlowsTowardTheReceptor) {
  Site half = kMeanWind;
  half.FTOWRD = 0.5f;
  const VentRecord ground = vent(0.0f, 1.0E-6f, 1000.0f);
  EXPECT_EQ(meanWind(ground, half).CONC, 2.0 * meanWind(ground, kMeanWind).CONC);
}

TEST_F(WarmVent, MeanWindReceptorsNearerThanTheMaximumGetTheMaximum) {
  // HEFF is 359.77 m and the maximum lies 19257.69 m downwind.
  for (const float XDIST : {1000.0f, 50.0f}) {
    vent.XDIST = XDIST;
    const DirectionTrace d = meanWind(vent, kMeanWind);
    expectClose(d.CONC, 1.46573277E-11, 1e-4);
    // The steps chain: the maximum's distance from the effective height, the plume there.
    EXPECT_TRUE(d.nearer);
    EXPECT_EQ(d.XMAX, distanceOfMaximum(d.rise.HEFF));
    EXPECT_EQ(d.CHIN, PP(d.XMAX, d.rise.HEFF));
  }
  vent.XDIST = 40000.0f;
  expectClose(meanWind(vent, kMeanWind).CONC, 1.04131047E-11, 1e-4);
}

TEST_F(WarmVent, DirectionUsesItsOwnSpeedForThePlumeRise) {
  // Speed 1 m/s: HEFF 2829 m, maximum at 208719 m; speed 5 m/s: HEFF 39.23 m, maximum at 592 m.
  expectClose(AIRCON4(ventPlume(vent), 300.0f, 0.125f, 1.0f).CDIR, 5.6909459E-13, 1e-4);
  expectClose(AIRCON4(ventPlume(vent), 300.0f, 0.125f, 5.0f).CDIR, 1.0495068E-06, 1e-4);
  expectClose(AIRCON4(ventPlume(vent), 100.0f, 0.125f, 5.0f).CDIR, 1.0495068E-06, 1e-4);
  expectClose(AIRCON4(ventPlume(vent), 2000.0f, 0.125f, 5.0f).CDIR, 3.4186382E-07, 1e-4);
}

TEST(DirectionConcentration, IsThePlainPlumeForAGroundLevelVent) {
  const VentRecord ground = vent(0.0f, 1.0f, 0.0f);
  const float CDIR = AIRCON4(ventPlume(ground), 1000.0f, 0.125f, 2.0f).CDIR;
  EXPECT_EQ(CDIR, 0.125f * PP(1000.0f, 0.0f) / 2.0f);
  EXPECT_EQ(AIRCON4(ventPlume(ground), 1000.0f, 0.0f, 2.0f).CDIR, 1.0E-32f);
  EXPECT_EQ(AIRCON4(ventPlume(ground), 1.0E-20f, 1.0f, 0.2f).CDIR, 1.0E+24f);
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
    const Densities DENS = densities(55.0f, c.TSTACK);
    for (const float FREQK : {0.0f, 1.0f}) {
      VentRecord v = vent(c.HGT, FREQK > 0.0f ? big : 1.0E-30f, c.DIST);
      v.DIAM = c.DIAM;
      v.VFLOW = c.VFLOW;
      v.VERTMO = c.VERTMO;
      v.RHOA = DENS.RHOA;
      v.RHOS = DENS.RHOS;
      const double CONC = meanWind(v, Site{.UBAR = c.U}).CONC;
      EXPECT_TRUE(CONC >= 1.0E-32f && CONC <= 1.0E+24f) << c.what << ": " << CONC;
      const float CDIR = AIRCON4(ventPlume(v), c.DIST, FREQK, c.U).CDIR;
      EXPECT_TRUE(CDIR >= 1.0E-32f && CDIR <= 1.0E+24f) << c.what << ": " << CDIR;
    }
  }
}

}  // namespace
