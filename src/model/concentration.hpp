// The radon concentration that one vent causes at a receptor, for either level of assessment.
#pragma once

#include "run/records.hpp"

/// Concentration (Ci/m3) at the vent's receptor SITE.XDIST m away for release rate Q (Ci/s), the
/// wind blowing toward it the fraction SITE.FTOWRD of the time at SITE.UBAR; 1.0E-32 to 1.0E+24.
/// The densities must be valid when SITE.HGT > 0; a vent without a flow rate gets 0.3 m3/s.
double meanWindConcentration(Site& SITE, const Dens& DENS, float Q);

/// Concentration per unit release rate (Ci/m3 per Ci/s) at a receptor DIST m downwind in one
/// direction whose wind blows the fraction FREQK of the time at SPEEDK m/s; 1.0E-32 to 1.0E+24.
float directionConcentration(Site& SITE, const Dens& DENS, float DIST, float FREQK, float SPEEDK);
