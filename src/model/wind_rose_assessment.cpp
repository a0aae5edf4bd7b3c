#include "model/wind_rose_assessment.hpp"

#include "console/edit.hpp"
#include "model/concentration.hpp"
#include "model/dose.hpp"
#include "model/temperatures.hpp"
#include "run/scratch.hpp"

namespace {
/// The direction whose receptor gets the highest concentration; the lowest index among equals.
struct Critical {
  float CWORST = 0.0f;
  int IWORST = 1;
};

Critical findCritical(Run& run, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  Critical worst;
  Site& SITE = run.SITE;
  for (int k = 1; k <= 16; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const float DIST = SITE.DDIST[i];
    const float CDIR = AIRCON4(run, DIST, FREQ[i], SPEED[i]);
    if (CDIR > worst.CWORST) {
      worst = {CDIR, k};
      SITE.UBAR = SPEED[i];
      SITE.XDIST = DIST;
    }
  }
  return worst;
}

void writeReceptor(Report& rpt, int NSTK, int IVENT, float distance, int IWORST) {
  rpt.REPORT(1, " ");
  rpt.REPORT(2, reportLine("        The receptor exposed to the highest concentration is located "));
  std::string line = edit::X(8) + FRMAT(distance, 0) + " meters to the " +
                     std::string(shortName(directionName(DWNNAM, IWORST))) + ".";
  if (NSTK > 1) line += " Vent " + edit::pad(shortNumber(IVENT) + ".", 4);
  rpt.REPORT(1, reportLine(line));
}
}  // namespace

float AIRCON4(Run& run, float DIST, float FREQK, float SPEEDK) {
  return directionConcentration(run.SITE, run.DENS, DIST, FREQK, SPEEDK);
}

float LEVEL4WR(Run& run, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  ScratchFile scratch;
  const int NSTK = scratch.readNSTK();
  float DOSE = 0.0f;
  Report& rpt = run.rpt;
  rpt.REPORT(7, " ");
  rpt.REPORT(1, "    NOTES:");
  rpt.REPORT(1, "    ------");
  for (int IVENT = 1; IVENT <= NSTK; ++IVENT) {
    VentRecord record = scratch.read(IVENT);
    record.loadInto(run.SITE, run.DENS);
    STKHEAT(run, NSTK, IVENT);
    record.storeFrom(run.SITE, run.DENS);
    scratch.write(IVENT, record);
    const Critical worst = findCritical(run, FREQ, SPEED);
    const float CONC = worst.CWORST * record.Q;
    DOSE = DOSE + DOSEIT4(CONC, run.SITE);
    writeReceptor(rpt, NSTK, IVENT, run.SITE.DDIST[static_cast<std::size_t>(worst.IWORST - 1)], worst.IWORST);
  }
  rpt.REPORT(1, " ");
  scratch.close();
  return DOSE;
}
