// Plume rise arithmetic; pi is 3.14 throughout, as the model has always used it.
#include "model/plume.hpp"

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
  VentPlume plume{.HGT = vent.HGT, .VERTMO = vent.VERTMO, .RHOA = vent.RHOA, .RHOS = vent.RHOS, .VFLOW = flowRate(vent)};
  if (vent.HGT <= 0.0f) return plume;  // no rise, nothing more to know
  const float AREA = 3.14f * (vent.DIAM * vent.DIAM) / 4.0f;
  plume.VEXIT = plume.VFLOW / AREA;
  plume.FMOM = (vent.RHOS / vent.RHOA) * plume.VEXIT * plume.VFLOW / 3.14f;
  plume.FBUO = 9.81f * (vent.RHOA - vent.RHOS) * plume.VFLOW / (3.14f * vent.RHOA);
  return plume;
}

namespace {

/// Rise (m) of a jet that leaves the vent upward, whose entrainment speed term is UBETA.
float momentumRise(const VentPlume& plume, float UBETA) {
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

PlumeRise EFFHT(const VentPlume& plume, float U) {
  PlumeRise rise{.HEFF = plume.HGT};
  if (plume.HGT <= 0.0f) return rise;  // no plume rise at ground level
  rise.UBETA = (1.0f + 3.0f / (plume.VEXIT / U)) * U;
  rise.DHMOM = plume.VERTMO ? momentumRise(plume, rise.UBETA) : 0.0f;
  rise.DHBUO = buoyantRise(plume, U);
  // The larger rise counts; of two equal ones, the momentum rise.
  if (rise.DHMOM < rise.DHBUO) {
    rise.rise = RiseUsed::kBuoyant;
    rise.HEFF = plume.HGT + rise.DHBUO;
  } else {
    rise.rise = rise.DHMOM > 0.0f ? RiseUsed::kMomentum : RiseUsed::kNone;
    rise.HEFF = plume.HGT + rise.DHMOM;
  }
  return rise;
}
