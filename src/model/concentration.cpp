// Per-vent concentration at a receptor: plume rise, the distance of the maximum and the plume.
#include "model/concentration.hpp"

#include "model/dispersion.hpp"
#include "model/plume.hpp"

namespace {

/// Normalised concentration (1/m2) for a receptor X m away at wind speed U; a receptor nearer
/// than the distance of the maximum gets the maximum, not the lower value of the plume formula.
float receptorChin(const VentPlume& plume, float X, float U) {
  const float HEFF = EFFHT(plume, U);
  // MAXP's CMAXN is PP at XMAX: worked out only where it is used.
  const float XMAX = HEFF > 0.0f ? distanceOfMaximum(HEFF) : 0.0f;
  return PP(X < XMAX ? XMAX : X, HEFF);
}

/// Keeps a concentration within 1.0E-32 and 1.0E+24; a NaN, which only zero times an overflowed
/// plume value can give, counts as below the floor.
template <typename Real>
Real clampConcentration(Real CONC) {
  if (!(CONC >= 1.0E-32f)) CONC = 1.0E-32f;
  if (CONC > 1.0E+24f) CONC = 1.0E+24f;
  return CONC;
}

}  // namespace

double meanWindConcentration(const VentRecord& vent, const Site& SITE) {
  if (vent.XDIST <= 0.0f) return clampConcentration(0.0);
  const float CHIN = receptorChin(ventPlume(vent), vent.XDIST, SITE.UBAR);
  return clampConcentration(static_cast<double>(SITE.FTOWRD) * vent.Q * CHIN / SITE.UBAR);
}

float directionConcentration(const VentPlume& plume, float DIST, float FREQK, float SPEEDK) {
  // The plume rise uses this direction's own wind speed.
  const float CHIN = receptorChin(plume, DIST, SPEEDK);
  return clampConcentration(FREQK * CHIN / SPEEDK);
}
