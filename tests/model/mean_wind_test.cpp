#include "model/mean_wind.hpp"

#include <gtest/gtest.h>

#include "core/scratch.hpp"
#include "test_support.hpp"

TEST(MeanWind, AirconStoresTheConcentrationAndTheFlowOfAGroundLevelVent) {
  ScopedTempDir dir;
  ScratchFile vents;
  vents.writeNSTK(1);
  VentRecord vent;
  vent.HGT = 0.0f;  // ground level: no flow rate was asked
  vent.XDIST = 1000.0f;
  vent.Q = 1.0f / 3.15E7f;
  vents.write(1, vent);
  ScriptedRun s({});  // no question may be asked for a ground-level vent
  s.run.SITE.UBAR = 2.0f;
  const float DOSE = LEVEL4(s.run, vents).DOSE;
  const VentRecord after = vents.read(1);
  EXPECT_EQ(after.VFLOW, 0.3f);
  EXPECT_NEAR(after.CONC, 2.1249E-13f, 0.0002E-13f);
  EXPECT_NEAR(DOSE, 0.042355f, 0.000002f);
}
