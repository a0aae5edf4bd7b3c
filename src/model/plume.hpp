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
  float HGT = 0.0f;    // release height, m
  bool VERTMO = false;  // the release has vertical momentum
  float VEXIT = 0.0f;  // exit velocity, m/s
  float FMOM = 0.0f;   // momentum flux parameter, m4/s2
  float FBUO = 0.0f;   // buoyancy flux parameter, m4/s3
};

/// The wind-independent part of the vent's plume rise. The densities must be valid when HGT > 0.
VentPlume ventPlume(const VentRecord& vent);

/// Effective release height (m) at wind speed U (m/s): release height plus the larger of
/// momentum and buoyant rise; no rise at ground level.
float EFFHT(const VentPlume& plume, float U);
/// The same for the vent itself.
float EFFHT(const VentRecord& vent, float U);
