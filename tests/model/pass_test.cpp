// A pass's arithmetic against cases worked out apart: the dose of a ground-level vent at the
// first level, and at the second level each vent's critical receptor and the total dose of the
// reference model in tests/reference/model.py.
#include "model/pass.hpp"

#include <gtest/gtest.h>

#include "model/plume.hpp"

namespace {
// Calm 0.10; frequencies of all hours and speeds (m/s) by the direction the wind comes from.
constexpr float kCalm = 0.10f;
constexpr std::array<float, 16> kFrequency = {0.10f, 0.08f, 0.05f, 0.04f, 0.06f, 0.05f, 0.04f, 0.05f,
                                              0.07f, 0.06f, 0.05f, 0.04f, 0.06f, 0.07f, 0.05f, 0.03f};
constexpr std::array<float, 16> kSpeed = {3.0f, 2.5f, 2.0f, 1.5f, 4.0f, 3.5f, 2.8f, 2.2f,
                                          5.0f, 4.5f, 3.2f, 2.6f, 1.8f, 2.4f, 3.8f, 6.0f};

// Vent 1: 10 m, 1.5 m across, 40 m3/s upward at 75 degrees F; vent 2 at ground level. Their
// receptor distances by direction index (toward S, SSW, ... SSE).
VentRecord elevated() {
  VentRecord vent{.DIAM = 1.5f, .HGT = 10.0f, .VFLOW = 40.0f, .Q = 6.2657E-5f, .VERTMO = true};
  vent.DDIST = {600, 800, 1000, 1200, 1400, 1600, 1800, 400, 900, 1100, 1300, 1500, 700, 2000, 2500, 3000};
  const Densities DENS = densities(55.0f, 75.0f);
  vent.RHOA = DENS.RHOA;
  vent.RHOS = DENS.RHOS;
  return vent;
}

VentRecord groundLevel() {
  VentRecord vent{.HGT = 0.0f, .Q = 3.1327E-6f};
  vent.DDIST = {1700, 1850, 2000, 2150, 2300, 2450, 2600, 2750, 500, 650, 800, 950, 1100, 1250, 1400, 1550};
  const Densities DENS = densities(55.0f, 55.0f);
  vent.RHOA = DENS.RHOA;
  vent.RHOS = DENS.RHOS;
  return vent;
}

// The wind rose as the meteorology step hands it on: shares of the non-calm hours.
PassWind windRose() {
  PassWind wind{.SITE = {.METOPT = 1}, .SPEED = kSpeed};
  const float D = 1.0f - kCalm;
  for (std::size_t k = 0; k < 16; ++k) wind.FREQ[k] = kFrequency[k] / D;
  return wind;
}
}  // namespace

TEST(AssessVent, GivesTheWorkedDoseOfAGroundLevelVentAtTheFirstLevel) {
  VentRecord ground{.HGT = 0.0f, .XDIST = 1000.0f, .Q = 1.0f / 3.15E7f};
  const VentOutcome outcome = assessVent(ground, PassWind{.SITE = {.UBAR = 2.0f}});
  EXPECT_EQ(outcome.directionCount, 1);
  EXPECT_EQ(outcome.plume.VFLOW, 0.3f);  // never asked: the model's default
  EXPECT_NEAR(outcome.CONC(), 2.1249E-13f, 0.0002E-13f);
  EXPECT_NEAR(outcome.DVENT(), 0.042355f, 0.000002f);
  EXPECT_NEAR(outcome.dose.TAGE, 20.1333f, 0.0001f);
}

TEST(AssessPass, FindsEachVentsCriticalReceptorAndTheDoseWorkedOutApart) {
  struct Expected {
    VentRecord vent;
    int IWORST;
    float XDIST, UBAR;
  };
  const Expected vents[] = {{elevated(), 1, 600.0f, 3.0f}, {groundLevel(), 9, 500.0f, 5.0f}};
  for (const Expected& e : vents) {
    const VentOutcome outcome = assessVent(e.vent, windRose());
    EXPECT_EQ(outcome.IWORST(), e.IWORST);
    EXPECT_EQ(outcome.worst().DIST, e.XDIST);
    EXPECT_EQ(outcome.worst().U, e.UBAR);  // the speed of that direction, not of another
    // The steps chain: the vent's concentration is the critical one's per unit release times
    // the release rate, and its dose is worked from that receptor's distance and wind.
    EXPECT_EQ(outcome.CONC(), outcome.worst().CDIR * e.vent.Q);
    EXPECT_EQ(outcome.DVENT(), DOSEIT4(outcome.CONC(), e.XDIST, e.UBAR).DVENT);
    for (const DirectionTrace& d : outcome.directions) EXPECT_LE(d.CDIR, outcome.worst().CDIR);
  }
  const std::vector<VentRecord> both = {elevated(), groundLevel()};
  const PassOutcome pass = assessPass(both, windRose());
  // tests/reference/model.py: 11.4904776 + 1.55928266 = 13.0497599 mrem/year.
  EXPECT_NEAR(pass.DOSE, 13.0497599, 13.05 * 2e-7);
  EXPECT_EQ(pass.DOSE, pass.vents[0].DVENT() + pass.vents[1].DVENT());
  EXPECT_EQ(passDose(both, windRose()), pass.DOSE);
}
