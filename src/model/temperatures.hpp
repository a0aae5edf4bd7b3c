// The air and vent temperatures that the plume rise needs, asked when first needed.
#pragma once

#include "run/run.hpp"

/// Makes RHOA and RHOS of the current vent valid, asking the temperatures still missing.
void STKHEAT(Run& run, int NSTK, int IVENT);
/// Asks the average air temperature, degrees F.
float GETAT(Run& run, int& FLAGLO, int& FLAGHI);
/// Asks the temperature of vent IVENT, degrees F; never below TAIR.
float GETST(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI, float TAIR);
