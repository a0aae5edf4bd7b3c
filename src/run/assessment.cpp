/*
 * Runs the two level passes over the vents in the scratch file. Each pass keeps a copy of every
 * vent record and adds every vent's outcome to one `PassOutcome`. `LEVEL4WR` also writes a NOTES
 * block naming each vent's critical receptor.
 */
#include "run/assessment.hpp"

#include "core/edit.hpp"
#include "core/report_fields.hpp"
#include "source/temperatures.hpp"

namespace {
// The vent number is added only when there is more than one vent, padded to four characters; for
// example, vent 3 gives "Vent 3.  ".
void writeReceptor(Report& rpt, int NSTK, int IVENT, const VentOutcome& outcome) {
  rpt.REPORT(1, " ");
  rpt.REPORT(2, reportLine("        The receptor exposed to the highest concentration is located "));
  std::string line = edit::X(8) + criticalDistanceField(outcome.worst().DIST) + " meters to the " +
                     std::string(shortName(directionName(DWNNAM, outcome.IWORST()))) + ".";
  if (NSTK > 1) line += " Vent " + edit::pad(edit::shortI(IVENT) + ".", 4);
  rpt.REPORT(1, reportLine(line));
}
}  // namespace

AssessedVents LEVEL4(RunContext& run, ScratchFile& vents, Temperatures& T, const PassWind& wind) {
  const int NSTK = vents.readNSTK();
  // METOPT tells the passes apart: 0 for the first level and 1 for the wind rose level.
  AssessedVents pass{.outcome = {.METOPT = 0}};
  vents.forEachVent([&](int IVENT, VentRecord& vent) {
    // A vent with no receptor is given the floor of the concentrations and needs nothing more.
    if (vent.XDIST > 0.0f) {
      vent.VFLOW = flowRate(vent);
      if (vent.HGT > 0.0f) STKHEAT(run, T, NSTK, IVENT, vent);
    }
    const VentOutcome outcome = assessVent(vent, wind);
    // The concentration is stored in the record before the copy is kept. `LEVEL4WR` does not set
    // it.
    vent.CONC = outcome.CONC();
    pass.vents.push_back(vent);
    pass.outcome.add(outcome);
  });
  return pass;
}

AssessedVents LEVEL4WR(RunContext& run, ScratchFile& vents, Temperatures& T, const PassWind& wind) {
  Report& rpt = run.rpt;
  // The header comes before the loop, so each vent's receptor lines follow under it.
  rpt.REPORT(7, " ");
  rpt.REPORT(1, "    NOTES:");
  rpt.REPORT(1, "    ------");
  const int NSTK = vents.readNSTK();
  AssessedVents pass{.outcome = {.METOPT = 1}};
  vents.forEachVent([&](int IVENT, VentRecord& vent) {
    // Here the temperatures are asked for every vent, with no distance or height test.
    STKHEAT(run, T, NSTK, IVENT, vent);
    const VentOutcome outcome = assessVent(vent, wind);
    pass.vents.push_back(vent);
    pass.outcome.add(outcome);
    writeReceptor(rpt, NSTK, IVENT, outcome);
  });
  rpt.REPORT(1, " ");
  return pass;
}
