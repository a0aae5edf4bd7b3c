// The second level of assessment: a receptor in each of 16 directions, with a wind rose.
#pragma once

#include "meteo/directions.hpp"
#include "run/run.hpp"

/// Finds every vent's critical receptor, reports it and returns the total dose, mrem/year.
float LEVEL4WR(Run& run, const DirectionArray& FREQ, const DirectionArray& SPEED);
/// Concentration per unit release rate at DIST m for one direction's frequency and speed.
float AIRCON4(Run& run, float DIST, float FREQK, float SPEEDK);
