#include "model/wind_rose_assessment.hpp"

#include "console/edit.hpp"
#include "model/concentration.hpp"
#include "model/dose.hpp"
#include "model/temperatures.hpp"

namespace {
void writeReceptor(Report& rpt, int NSTK, int IVENT, const CriticalReceptor& worst) {
  rpt.REPORT(1, " ");
  rpt.REPORT(2, reportLine("        The receptor exposed to the highest concentration is located "));
  std::string line = edit::X(8) + FRMAT(worst.XDIST, 0) + " meters to the " +
                     std::string(shortName(directionName(DWNNAM, worst.IWORST))) + ".";
  if (NSTK > 1) line += " Vent " + edit::pad(edit::shortI(IVENT) + ".", 4);
  rpt.REPORT(1, reportLine(line));
}
}  // namespace

float AIRCON4(const VentPlume& plume, float DIST, float FREQK, float SPEEDK) {
  return directionConcentration(plume, DIST, FREQK, SPEEDK);
}

CriticalReceptor findCritical(const VentRecord& vent, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  const VentPlume plume = ventPlume(vent);
  CriticalReceptor worst;
  for (int k = 1; k <= 16; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const float CDIR = AIRCON4(plume, vent.DDIST[i], FREQ[i], SPEED[i]);
    if (CDIR > worst.CWORST) worst = {CDIR, k, SPEED[i], vent.DDIST[i]};
  }
  return worst;
}

float LEVEL4WR(Run& run, ScratchFile& vents, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  Report& rpt = run.rpt;
  rpt.REPORT(7, " ");
  rpt.REPORT(1, "    NOTES:");
  rpt.REPORT(1, "    ------");
  const int NSTK = vents.readNSTK();
  float DOSE = 0.0f;
  vents.forEachVent([&](int IVENT, VentRecord& vent) {
    STKHEAT(run, NSTK, IVENT, vent);
    const CriticalReceptor worst = findCritical(vent, FREQ, SPEED);
    DOSE = DOSE + DOSEIT4(worst.CWORST * vent.Q, worst.XDIST, worst.UBAR);
    writeReceptor(rpt, NSTK, IVENT, worst);
  });
  rpt.REPORT(1, " ");
  return DOSE;
}
