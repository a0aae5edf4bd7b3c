// The source term: how many vents, the release-rate unit and each vent's release rate.
#pragma once

#include <string>

#include "run/run.hpp"

/// Asks how many vents the mine has; at least 1.
int GETNSTK(Run& run);
/// Asks the release-rate unit; sets the first character of QUNIT to "Y" or "S".
void GETQUNIT(Run& run, std::string& QUNIT);
/// Asks the release rate of vent IVENT in the unit of QUNIT; greater than 0, as typed.
float GETQ(Run& run, int IVENT, const std::string& QUNIT);
