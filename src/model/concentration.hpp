// The radon concentration that one vent causes at a receptor, for either level of assessment.
#pragma once

#include "core/records.hpp"
#include "model/plume.hpp"

/// Concentration (Ci/m3) at the vent's receptor XDIST m away for its release rate Q (Ci/s), the
/// wind blowing toward it the fraction SITE.FTOWRD of the time at SITE.UBAR; 1.0E-32 to 1.0E+24.
/// The densities must be valid when HGT > 0.
double meanWindConcentration(const VentRecord& vent, const Site& SITE);

/// Concentration per unit release rate (Ci/m3 per Ci/s) at a receptor DIST m downwind in one
/// direction whose wind blows the fraction FREQK of the time at SPEEDK m/s; 1.0E-32 to 1.0E+24.
float directionConcentration(const VentPlume& plume, float DIST, float FREQK, float SPEEDK);
