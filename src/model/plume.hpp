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

/// Effective release height (m) of the vent at wind speed U (m/s): release height plus the larger
/// of momentum and buoyant rise. The densities must be valid when HGT > 0.
float EFFHT(const VentRecord& vent, float U);
