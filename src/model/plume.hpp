// Plume rise: the densities of air and vent gas and the effective release height of a vent.
#pragma once

#include "core/records.hpp"

/// Densities of the ambient air and of the vent gas, g/m3.
struct Densities {
  float RHOA;
  float RHOS;
};

/// The densities of air at TAIR and of vent gas at TSTACK, both in degrees F.
Densities densities(float TAIR, float TSTACK);

/// The flow rate (m3/s) the model uses for a vent: VFLOW, or 0.3 m3/s for a vent whose flow rate
/// was never given (ground-level vents are not asked it).
float flowRate(const VentRecord& vent);

/// What a vent's plume rise needs that does not depend on the wind: worked out once per vent
/// when the rise is wanted for several wind speeds.
struct VentPlume {
  float HGT = 0.0f;     // release height, m
  bool VERTMO = false;  // the release has vertical momentum
  float RHOA = -1.0f;   // density of the ambient air, g/m3 (-1.0: not known, as for a ground-level vent)
  float RHOS = -1.0f;   // density of the vent gas, g/m3
  float VFLOW = 0.0f;   // flow rate used, m3/s
  float VEXIT = 0.0f;   // exit velocity, m/s; 0 at ground level
  float FMOM = 0.0f;    // momentum flux parameter, m4/s2; 0 at ground level
  float FBUO = 0.0f;    // buoyancy flux parameter, m4/s3; 0 at ground level
};

/// The wind-independent part of the vent's plume rise. The densities must be valid when HGT > 0.
VentPlume ventPlume(const VentRecord& vent);

/// Which rise the effective height took.
enum class RiseUsed { kNone, kMomentum, kBuoyant };

/// The plume rise at one wind speed, every step of it; all 0 at ground level.
struct PlumeRise {
  float UBETA = 0.0f;  // jet entrainment speed term, m/s
  float DHMOM = 0.0f;  // momentum rise, m (0 without vertical momentum)
  float DHBUO = 0.0f;  // buoyant rise, m
  RiseUsed rise = RiseUsed::kNone;
  float HEFF = 0.0f;   // effective release height, m: HGT plus the larger rise
};

/// The effective release height at wind speed U (m/s): release height plus the larger of
/// momentum and buoyant rise; no rise at ground level.
PlumeRise EFFHT(const VentPlume& plume, float U);
