/*
 * Runs the first level over the scratch file's vents. AIRCON stores each vent's flow, densities
 * and concentration in its record, then LEVEL4 goes over the vents again to add each one's dose to
 * the pass.
 */
#include "model/mean_wind.hpp"

#include "model/concentration.hpp"
#include "model/plume.hpp"
#include "model/temperatures.hpp"

double AIRCON1(Run& run, int NSTK, int IVENT, VentRecord& vent) {
  // A vent with no positive receptor distance skips the flow rate and temperatures.
  if (vent.XDIST > 0.0f) {
    vent.VFLOW = flowRate(vent);
    if (vent.HGT > 0.0f) STKHEAT(run, NSTK, IVENT, vent);
  }
  return meanWindConcentration(vent, run.SITE);
}

void AIRCON(Run& run, ScratchFile& vents) {
  const int NSTK = vents.readNSTK();
  vents.forEachVent([&](int IVENT, VentRecord& vent) {
    vent.CONC = static_cast<float>(AIRCON1(run, NSTK, IVENT, vent));
  });
}

PassOutcome LEVEL4(Run& run, ScratchFile& vents) {
  AIRCON(run, vents);
  PassOutcome pass{.METOPT = 0};
  vents.forEachVent([&](int, VentRecord& vent) {
    pass.add(meanWindVent(vent, run.SITE));
  });
  return pass;
}
