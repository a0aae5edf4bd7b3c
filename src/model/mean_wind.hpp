// The first level of assessment: a mean wind speed blowing toward each receptor a quarter of the time.
#pragma once

#include "run/run.hpp"

/// Computes every vent's concentration and returns the total dose, mrem/year.
float LEVEL4(Run& run);
/// Stores every vent's concentration at its receptor in its record.
void AIRCON(Run& run);
/// The concentration (Ci/m3) of vent IVENT at XDIST; asks its temperatures when needed.
double AIRCON1(Run& run, int NSTK, int IVENT, float Q, float XDIST);
