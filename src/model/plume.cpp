// Plume rise arithmetic; pi is 3.14 throughout, as the model has always used it.
#include "model/plume.hpp"

#include <algorithm>
#include <cmath>

#include "model/dispersion.hpp"

Densities densities(float TAIR, float TSTACK) {
  // Air at atmospheric pressure is 39.69/T lb/ft3 (T in degrees Rankine, F + 460), turned into
  // g/m3 with 454 g/lb and 0.028316846 m3/ft3; the vent gas is the same air at its own heat.
  const float TA = TAIR + 460.0f;
  const float RHOA = ((39.69f / TA) * 454.0f) / 0.028316846f;
  return {RHOA, (RHOA * TA) / (TSTACK + 460.0f)};
}

float flowRate(const VentRecord& vent) { return vent.VFLOW <= 0.0f ? 0.3f : vent.VFLOW; }

VentPlume ventPlume(const VentRecord& vent) {
  VentPlume plume{.HGT = vent.HGT, .VERTMO = vent.VERTMO};
  if (vent.HGT <= 0.0f) return plume;  // no rise, nothing more to know
  const float VFLOW = flowRate(vent);
  const float AREA = 3.14f * (vent.DIAM * vent.DIAM) / 4.0f;
  plume.VEXIT = VFLOW / AREA;
  plume.FMOM = (vent.RHOS / vent.RHOA) * plume.VEXIT * VFLOW / 3.14f;
  plume.FBUO = 9.81f * (vent.RHOA - vent.RHOS) * VFLOW / (3.14f * vent.RHOA);
  return plume;
}

namespace {

/// Rise (m) of a jet that leaves the vent upward, at wind speed U.
float momentumRise(const VentPlume& plume, float U) {
  const float UBETA = (1.0f + 3.0f / (plume.VEXIT / U)) * U;
  const float jet = 75.0f * plume.FMOM / (UBETA * UBETA);
  const float reach = plume.HGT + 7.79f * std::sqrt(plume.FMOM) / UBETA;
  return 0.93f * powerOf(jet, 0.42857143f) * powerOf(reach, 0.14285715f);
}

/// Rise (m) of warm vent gas by its buoyancy, at wind speed U; 0 for gas at air temperature.
float buoyantRise(const VentPlume& plume, float U) {
  const float U3 = U * U * U;
  return 23.67f * powerOf(plume.FBUO / U3, 0.6f) * powerOf(plume.HGT + 195.1f * plume.FBUO / U3, 0.4f);
}

}  // namespace

float EFFHT(const VentPlume& plume, float U) {
  if (plume.HGT <= 0.0f) return plume.HGT;  // no plume rise at ground level
  const float DHMOM = plume.VERTMO ? momentumRise(plume, U) : 0.0f;
  const float DHBUO = buoyantRise(plume, U);
  return plume.HGT + std::max(DHMOM, DHBUO);
}

float EFFHT(const VentRecord& vent, float U) { return EFFHT(ventPlume(vent), U); }
