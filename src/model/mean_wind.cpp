#include "model/mean_wind.hpp"

#include "model/concentration.hpp"
#include "model/dose.hpp"
#include "model/temperatures.hpp"
#include "run/scratch.hpp"

double AIRCON1(Run& run, int NSTK, int IVENT, float Q, float XDIST) {
  Site& SITE = run.SITE;
  SITE.XDIST = XDIST;
  // A vent without a flow rate gets its 0.3 m3/s from the effective-height calculation.
  if (XDIST > 0.0f && SITE.HGT > 0.0f) STKHEAT(run, NSTK, IVENT);
  return meanWindConcentration(SITE, run.DENS, Q);
}

void AIRCON(Run& run) {
  ScratchFile scratch;
  const int NSTK = scratch.readNSTK();
  for (int IVENT = 1; IVENT <= NSTK; ++IVENT) {
    VentRecord record = scratch.read(IVENT);
    record.loadInto(run.SITE, run.DENS);
    const double CONC = AIRCON1(run, NSTK, IVENT, record.Q, run.SITE.XDIST);
    record.storeFrom(run.SITE, run.DENS);
    record.CONC = static_cast<float>(CONC);
    scratch.write(IVENT, record);
  }
  scratch.close();
}

float LEVEL4(Run& run) {
  AIRCON(run);
  ScratchFile scratch;
  const int NSTK = scratch.readNSTK();
  float DOSE = 0.0f;
  for (int IVENT = 1; IVENT <= NSTK; ++IVENT) {
    const VentRecord record = scratch.read(IVENT);
    record.loadInto(run.SITE, run.DENS);
    DOSE = DOSE + DOSEIT4(record.CONC, run.SITE);
  }
  scratch.close();
  return DOSE;
}
