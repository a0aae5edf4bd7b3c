// The run sequence.
#pragma once

#include "context/run.hpp"

/// Drives one whole run from the introduction to the stop; returns the exit status.
int RADOVEX(Run& run);

/// Offers the wind rose after a first level out of compliance; 1 when the user takes it.
int UPIT(Run& run);

/// Rounds DOSE in place to three significant digits and decides on it: true when it is at most 10.
bool decideCompliance(float& DOSE);
