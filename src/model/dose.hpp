// Dose conversion: radon at the receptor to the annual effective dose equivalent.
#pragma once

/// Dose (mrem/year) from radon concentration CONC (Ci/m3) whose decay products grew in during
/// the travel over XDIST m at wind speed U m/s.
float DOSEIT4(float CONC, float XDIST, float U);
