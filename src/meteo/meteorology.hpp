// The meteorology of a pass: the mean wind speed, or a wind rose.
#pragma once

#include "meteo/directions.hpp"
#include "run/run.hpp"

/// With METOPT 0 asks the mean wind speed into UBAR; otherwise obtains a wind rose and leaves
/// in FREQ the share of the non-calm hours and in SPEED the speed in m/s of each direction.
void METIN(Run& run, DirectionArray& FREQ, DirectionArray& SPEED);
/// Asks the mean wind speed, m/s, with its default of 2.0.
float GETU(Run& run, int& FLAGLO, int& FLAGHI);
/// Wind rose from a file or the keyboard: 'F', 'f', 'K' or 'k' as typed.
char GETFK(Run& run);
