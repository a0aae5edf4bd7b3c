// Plume rise arithmetic; pi is 3.14 throughout, as the model has always used it.
#include "model/plume.hpp"

#include <algorithm>
#include <cmath>

#include "model/dispersion.hpp"

void densities(float TAIR, float TSTACK, Dens& DENS) {
  // Air at atmospheric pressure is 39.69/T lb/ft3 (T in degrees Rankine, F + 460), turned into
  // g/m3 with 454 g/lb and 0.028316846 m3/ft3; the vent gas is the same air at its own heat.
  const float TA = TAIR + 460.0f;
  DENS.RHOA = ((39.69f / TA) * 454.0f) / 0.028316846f;
  DENS.RHOS = (DENS.RHOA * TA) / (TSTACK + 460.0f);
}

namespace {

/// Rise (m) of a jet that leaves the vent upward, at wind speed U.
float momentumRise(const Site& SITE, const Dens& DENS, float U) {
  const float AREA = 3.14f * (SITE.DIAM * SITE.DIAM) / 4.0f;
  const float VEXIT = SITE.VFLOW / AREA;
  const float FMOM = (DENS.RHOS / DENS.RHOA) * VEXIT * SITE.VFLOW / 3.14f;
  const float UBETA = (1.0f + 3.0f / (VEXIT / U)) * U;
  const float jet = 75.0f * FMOM / (UBETA * UBETA);
  const float reach = SITE.HGT + 7.79f * std::sqrt(FMOM) / UBETA;
  return 0.93f * powerOf(jet, 0.42857143f) * powerOf(reach, 0.14285715f);
}

/// Rise (m) of warm vent gas by its buoyancy, at wind speed U; 0 for gas at air temperature.
float buoyantRise(const Site& SITE, const Dens& DENS, float U) {
  const float FBUO = 9.81f * (DENS.RHOA - DENS.RHOS) * SITE.VFLOW / (3.14f * DENS.RHOA);
  const float U3 = U * U * U;
  return 23.67f * powerOf(FBUO / U3, 0.6f) * powerOf(SITE.HGT + 195.1f * FBUO / U3, 0.4f);
}

}  // namespace

float EFFHT(Site& SITE, const Dens& DENS, float U) {
  if (SITE.VFLOW <= 0.0f) SITE.VFLOW = 0.3f;  // a flow rate never asked (ground-level vents)
  if (SITE.HGT <= 0.0f) return SITE.HGT;      // no plume rise at ground level
  const float DHMOM = SITE.VERTMO ? momentumRise(SITE, DENS, U) : 0.0f;
  const float DHBUO = buoyantRise(SITE, DENS, U);
  return SITE.HGT + std::max(DHMOM, DHBUO);
}
