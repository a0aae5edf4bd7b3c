// Dose conversion: radon at the receptor to the annual effective dose equivalent.
#pragma once

#include "run/records.hpp"

/// Dose (mrem/year) from radon concentration CONC (Ci/m3) whose decay products grew in during
/// the travel over SITE.XDIST m at SITE.UBAR m/s.
float DOSEIT4(float CONC, const Site& SITE);
