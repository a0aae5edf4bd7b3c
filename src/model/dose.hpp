// Dose conversion: radon at the receptor to the annual effective dose equivalent.
#pragma once

/// Every step of the dose conversion of one vent.
struct DoseTrace {
  float TAGE = 0.0f;       // age of the radon at the receptor, minutes
  float EQF1 = 0.0f;       // equilibrium fraction of the decay products
  float EQF2 = 0.0f;       // the second equilibrium factor
  float weighting = 0.0f;  // 0.25 EQF1 + 0.75 EQF2: the share of the full-equilibrium dose
  float DVENT = 0.0f;      // the vent's dose, mrem/year
};

/// The dose (mrem/year) from radon concentration CONC (Ci/m3) whose decay products grew in
/// during the travel over XDIST m at wind speed U m/s, with its steps.
DoseTrace DOSEIT4(float CONC, float XDIST, float U);
