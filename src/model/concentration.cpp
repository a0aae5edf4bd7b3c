// Per-vent concentration at a receptor: plume rise, the distance of the maximum and the plume.
#include "model/concentration.hpp"

#include "model/dispersion.hpp"

namespace {

/// The receptor DIST m away at wind speed U: the plume rise, the distance of the maximum and the
/// normalised concentration (1/m2); a receptor nearer than the distance of the maximum gets the
/// maximum, not the lower value of the plume formula.
DirectionTrace receptor(const VentPlume& plume, float DIST, float U) {
  DirectionTrace d{.U = U, .rise = EFFHT(plume, U), .DIST = DIST};
  const float HEFF = d.rise.HEFF;
  // MAXP's CMAXN is PP at XMAX: worked out only where it is used.
  d.XMAX = HEFF > 0.0f ? distanceOfMaximum(HEFF) : 0.0f;
  d.nearer = DIST < d.XMAX;
  d.CHIN = PP(d.nearer ? d.XMAX : DIST, HEFF);
  return d;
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

DirectionTrace AIRCON1(const VentPlume& plume, float Q, float XDIST, const Site& SITE) {
  if (XDIST <= 0.0f) {
    return {.U = SITE.UBAR, .FREQK = SITE.FTOWRD, .DIST = XDIST, .CONC = static_cast<float>(clampConcentration(0.0))};
  }
  DirectionTrace d = receptor(plume, XDIST, SITE.UBAR);
  d.FREQK = SITE.FTOWRD;
  d.CONC = static_cast<float>(clampConcentration(static_cast<double>(SITE.FTOWRD) * Q * d.CHIN / SITE.UBAR));
  return d;
}

DirectionTrace AIRCON4(const VentPlume& plume, float DIST, float FREQK, float SPEEDK) {
  // The plume rise uses this direction's own wind speed.
  DirectionTrace d = receptor(plume, DIST, SPEEDK);
  d.FREQK = FREQK;
  d.CDIR = clampConcentration(FREQK * d.CHIN / SPEEDK);
  return d;
}
