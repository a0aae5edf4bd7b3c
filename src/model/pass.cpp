#include "model/pass.hpp"

#include "console/edit.hpp"
#include "model/concentration.hpp"
#include "model/dose.hpp"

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

VentOutcome meanWindVent(const VentRecord& vent, const Site& SITE) {
  // The record keeps the concentration as a 32-bit real, and the dose is worked from that.
  const auto CONC = static_cast<float>(meanWindConcentration(vent, SITE));
  return {CONC, DOSEIT4(CONC, vent.XDIST, SITE.UBAR), std::nullopt};
}

VentOutcome windRoseVent(const VentRecord& vent, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  const CriticalReceptor worst = findCritical(vent, FREQ, SPEED);
  const float CONC = worst.CWORST * vent.Q;
  return {CONC, DOSEIT4(CONC, worst.XDIST, worst.UBAR), worst};
}

PassOutcome assessPass(const std::vector<VentRecord>& vents, const PassWind& wind) {
  PassOutcome pass{.METOPT = wind.SITE.METOPT};
  for (const VentRecord& vent : vents) {
    const VentOutcome outcome =
        wind.SITE.METOPT == 0 ? meanWindVent(vent, wind.SITE) : windRoseVent(vent, wind.FREQ, wind.SPEED);
    pass.add(outcome);
  }
  return pass;
}

bool decideCompliance(float& DOSE) {
  FMT9P2(DOSE);
  return !(DOSE > 10.0f);
}
