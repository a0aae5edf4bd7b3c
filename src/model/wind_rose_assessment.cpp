/*
 * Runs the wind-rose assessment over every vent in the scratch file. It writes a notes heading,
 * then for each vent makes sure its temperatures and densities exist, assesses it against FREQ and
 * SPEED, adds the outcome to the pass and reports its critical receptor.
 */
#include "model/wind_rose_assessment.hpp"

#include "console/edit.hpp"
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

PassOutcome LEVEL4WR(Run& run, ScratchFile& vents, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  Report& rpt = run.rpt;
  rpt.REPORT(7, " ");
  rpt.REPORT(1, "    NOTES:");
  rpt.REPORT(1, "    ------");
  const int NSTK = vents.readNSTK();
  PassOutcome pass{.METOPT = 1};
  vents.forEachVent([&](int IVENT, VentRecord& vent) {
    // STKHEAT comes first so that the vent's densities are set before the wind rose is applied.
    STKHEAT(run, NSTK, IVENT, vent);
    const VentOutcome outcome = windRoseVent(vent, FREQ, SPEED);
    pass.add(outcome);
    writeReceptor(rpt, NSTK, IVENT, *outcome.critical);
  });
  rpt.REPORT(1, " ");
  return pass;
}
