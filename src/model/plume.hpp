// Plume rise: the densities of air and vent gas and the effective release height of a vent.
#pragma once

#include "run/records.hpp"

/// Sets RHOA and RHOS (g/m3) of DENS from the air and vent temperatures in degrees F.
void densities(float TAIR, float TSTACK, Dens& DENS);

/// Effective release height (m) of the vent in SITE at wind speed U (m/s): release height plus
/// the larger of momentum and buoyant rise; gives a vent without a flow rate 0.3 m3/s first.
float EFFHT(Site& SITE, const Dens& DENS, float U);
