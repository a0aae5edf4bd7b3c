#include "model/pass.hpp"

namespace {

// The first level: the vent's one receptor, whose concentration is held as its record keeps
// it, and the dose worked from that.
void meanWindVent(const VentRecord& vent, const Site& SITE, VentOutcome& outcome) {
  outcome.directions[0] = AIRCON1(outcome.plume, vent.Q, vent.XDIST, SITE);
  outcome.dose = DOSEIT4(outcome.directions[0].CONC, vent.XDIST, SITE.UBAR);
}

// The second level: the critical receptor is the first with the highest concentration per unit
// release rate (the floor of 1.0E-32 makes the first direction beat the start of 0).
void windRoseVent(const VentRecord& vent, const PassWind& wind, VentOutcome& outcome) {
  outcome.directionCount = 16;
  float CWORST = 0.0f;
  for (std::size_t i = 0; i < 16; ++i) {
    DirectionTrace& d = outcome.directions[i];
    d = AIRCON4(outcome.plume, vent.DDIST[i], wind.FREQ[i], wind.SPEED[i]);
    d.CONC = d.CDIR * vent.Q;
    if (d.CDIR > CWORST) {
      CWORST = d.CDIR;
      outcome.critical = static_cast<int>(i);
    }
  }
  const DirectionTrace& worst = outcome.worst();
  outcome.dose = DOSEIT4(worst.CONC, worst.DIST, worst.U);
}

}  // namespace

VentOutcome assessVent(const VentRecord& vent, const PassWind& wind) {
  VentOutcome outcome{.Q = vent.Q, .plume = ventPlume(vent)};
  if (wind.SITE.METOPT == 0) {
    meanWindVent(vent, wind.SITE, outcome);
  } else {
    windRoseVent(vent, wind, outcome);
  }
  return outcome;
}

PassOutcome assessPass(std::span<const VentRecord> vents, const PassWind& wind) {
  PassOutcome pass{.METOPT = wind.SITE.METOPT};
  pass.vents.reserve(vents.size());
  for (const VentRecord& vent : vents) pass.add(assessVent(vent, wind));
  return pass;
}

float passDose(std::span<const VentRecord> vents, const PassWind& wind) {
  float DOSE = 0.0f;
  for (const VentRecord& vent : vents) DOSE = DOSE + assessVent(vent, wind).DVENT();
  return DOSE;
}
