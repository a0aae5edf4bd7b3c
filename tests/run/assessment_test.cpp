// The assessment step: what it asks, what it keeps in the records and what it reports.
#include "run/assessment.hpp"

#include <gtest/gtest.h>

#include "core/scratch.hpp"
#include "model/plume.hpp"
#include "test_support.hpp"

TEST(Level4, StoresTheConcentrationAndTheFlowOfAGroundLevelVent) {
  ScopedTempDir dir;
  ScratchFile vents;
  vents.writeNSTK(1);
  VentRecord vent;
  vent.HGT = 0.0f;  // ground level: no flow rate was asked
  vent.XDIST = 1000.0f;
  vent.Q = 1.0f / 3.15E7f;
  vents.write(1, vent);
  ScriptedRun s({});  // no question may be asked for a ground-level vent
  Temperatures T;
  const AssessedVents pass = LEVEL4(s.run, vents, T, PassWind{.SITE = {.UBAR = 2.0f}});
  const VentRecord after = vents.read(1);
  EXPECT_EQ(after.VFLOW, 0.3f);
  EXPECT_EQ(after.CONC, pass.outcome.vents[0].CONC());
  EXPECT_NEAR(after.CONC, 2.1249E-13f, 0.0002E-13f);
  EXPECT_NEAR(pass.outcome.DOSE, 0.042355f, 0.000002f);
  EXPECT_EQ(pass.vents[0].bytes(), after.bytes());  // the pass keeps the record as the file holds it
  EXPECT_LT(T.TAIR, 0.0f);
}

TEST(Level4wr, ReportsEachVentsCriticalReceptor) {
  ScopedTempDir dir;
  ScratchFile scratch;
  scratch.writeNSTK(2);
  VentRecord elevated{.DIAM = 1.5f, .HGT = 10.0f, .VFLOW = 40.0f, .Q = 6.2657E-5f, .VERTMO = true};
  elevated.DDIST = {600, 800, 1000, 1200, 1400, 1600, 1800, 400, 900, 1100, 1300, 1500, 700, 2000, 2500, 3000};
  VentRecord ground{.HGT = 0.0f, .Q = 3.1327E-6f};
  ground.DDIST = {1700, 1850, 2000, 2150, 2300, 2450, 2600, 2750, 500, 650, 800, 950, 1100, 1250, 1400, 1550};
  scratch.write(1, elevated);
  scratch.write(2, ground);
  // Vent 1 is asked its temperature (the air's first); vent 2 takes the defaults.
  ScriptedRun s({"F", "R", "n", "55", "n", "75", "y", "y"});
  s.run.rpt.REPORT(0, "OpenReportFile");
  Temperatures T;
  PassWind wind{.SITE = {.METOPT = 1}};
  wind.FREQ.fill(1.0f / 16.0f);
  wind.SPEED.fill(2.0f);
  wind.FREQ[0] = 0.2f;
  const AssessedVents pass = LEVEL4WR(s.run, scratch, T, wind);
  s.run.rpt.REPORT(0, "CloseReportFile");
  EXPECT_EQ(T.TAIR, 55.0f);
  EXPECT_EQ(T.TSTACK.at(1), 75.0f);
  EXPECT_EQ(T.TSTACK.at(2), 55.0f);
  // The densities asked for are kept in each record, and the pass used them.
  const Densities vent1 = densities(55.0f, 75.0f);
  EXPECT_EQ(scratch.read(1).RHOS, vent1.RHOS);
  EXPECT_EQ(pass.vents[0].RHOS, vent1.RHOS);
  EXPECT_EQ(pass.outcome.vents[0].IWORST(), 1);  // the most frequent wind blows toward S
  const auto lines = reportLines("R");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "              600. meters to the S. Vent 1."), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "              500. meters to the N. Vent 2."), lines.end());
}
