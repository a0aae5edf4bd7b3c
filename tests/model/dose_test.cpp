// Dose conversion with decay-product ingrowth.
#include "model/dose.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ci/m3 to mrem/year at full equilibrium: 1.0E12 × 0.001 × 0.01 × 51.52941 × 920.
constexpr double kFullEquilibrium = 4.74070572E+11;

TEST(DOSEIT4, GivesTheWorkedDoseAt1000MetersAnd2MetersPerSecond) {
  // 2.1249E-13 × 4.7407E+11 × 0.42045 = 0.042355 mrem/year, about 0.04236.
  const float DVENT = DOSEIT4(2.1249E-13f, 1000.0f, 2.0f).DVENT;
  // The absolute tolerance of 2e-7 allows for single-precision rounding of a value near 0.0424.
  EXPECT_NEAR(DVENT, 0.0423546, 2e-7);
}

struct AgeCase {
  float XDIST, UBAR;
  double weighting;
  const char* why;
};

TEST(DOSEIT4, WeighsTheFullEquilibriumDoseByTheAgeOfTheRadon) {
  // The weighting is 0.25 × EQF1 + 0.75 × EQF2, for example 0.25 × 0.30820 + 0.75 × 0.45787 =
  // 0.42045. With both at their clamps it is 0.25 × 1 + 0.75 × 0.7 = 0.775.
  const AgeCase cases[] = {
      {1000.0f, 2.0f, 0.42045457, "TAGE 20.1333, EQF1 0.30820, EQF2 0.45787"},
      {1.0E-3f, 2.0f, 0.36506159, "next to the vent: TAGE 11.8, EQF1 0.2001"},
      {118584.0f, 2.0f, 0.775, "TAGE 1000: EQF1 1, EQF2 0.7"},
      {3.0E+7f, 0.2f, 0.775, "very old radon, both clamps hold"},
  };
  const float CONC = 1.0E-12f;
  for (const AgeCase& c : cases) {
    const DoseTrace dose = DOSEIT4(CONC, c.XDIST, c.UBAR);
    const float DVENT = dose.DVENT;
    // Dividing by the full-equilibrium dose of this concentration leaves just the age weighting.
    EXPECT_NEAR(DVENT / (CONC * kFullEquilibrium), c.weighting, 2e-6) << c.why;
    EXPECT_EQ(dose.weighting, 0.25f * dose.EQF1 + 0.75f * dose.EQF2) << c.why;
    // No radon age may weigh more than the 0.775 reached when both factors are clamped.
    EXPECT_LE(DVENT / (CONC * kFullEquilibrium), 0.775 + 1e-7) << c.why;
  }
}

TEST(DOSEIT4, IsProportionalToTheConcentration) {
  // Doubling the concentration exactly doubles the dose in float, and zero concentration gives
  // zero dose.
  EXPECT_EQ(DOSEIT4(4.0E-13f, 2500.0f, 3.0f).DVENT, 2.0f * DOSEIT4(2.0E-13f, 2500.0f, 3.0f).DVENT);
  EXPECT_EQ(DOSEIT4(0.0f, 2500.0f, 3.0f).DVENT, 0.0f);
}

}  // namespace
