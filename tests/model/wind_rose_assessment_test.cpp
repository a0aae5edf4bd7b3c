// The second level's arithmetic against a case worked out apart, by the reference model in
// tests/reference/model.py: each vent's critical receptor and the total dose.
#include "model/wind_rose_assessment.hpp"

#include <gtest/gtest.h>

#include "model/plume.hpp"
#include "test_support.hpp"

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
DirectionArray nonCalmShares() {
  DirectionArray FREQ{};
  const float D = 1.0f - kCalm;
  for (std::size_t k = 0; k < 16; ++k) FREQ[k] = kFrequency[k] / D;
  return FREQ;
}
}  // namespace

TEST(WindRoseAssessment, FindsEachVentsCriticalReceptorAndTheDoseWorkedOutApart) {
  struct Expected {
    VentRecord vent;
    int IWORST;
    float XDIST, UBAR;
  };
  const Expected vents[] = {{elevated(), 1, 600.0f, 3.0f}, {groundLevel(), 9, 500.0f, 5.0f}};
  for (const Expected& e : vents) {
    const CriticalReceptor worst = findCritical(e.vent, nonCalmShares(), kSpeed);
    EXPECT_EQ(worst.IWORST, e.IWORST);
    EXPECT_EQ(worst.XDIST, e.XDIST);
    EXPECT_EQ(worst.UBAR, e.UBAR);  // the speed of that direction, not of another
  }

  ScopedTempDir dir;
  ScratchFile scratch;
  scratch.writeNSTK(2);
  scratch.write(1, elevated());
  scratch.write(2, groundLevel());
  ScriptedRun s({"F", "R"});  // the densities are known: no temperature is asked
  s.run.TAIR = 55.0f;
  s.run.rpt.REPORT(0, "OpenReportFile");
  const float DOSE = LEVEL4WR(s.run, scratch, nonCalmShares(), kSpeed).DOSE;
  // tests/reference/model.py: 11.4904776 + 1.55928266 = 13.0497599 mrem/year.
  EXPECT_NEAR(DOSE, 13.0497599, 13.05 * 2e-7);
  s.run.rpt.REPORT(0, "CloseReportFile");
  const auto lines = reportLines("R");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "              600. meters to the S. Vent 1."), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "              500. meters to the N. Vent 2."), lines.end());
}
