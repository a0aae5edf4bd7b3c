// The second level of assessment: a receptor in each of 16 directions, with a wind rose.
#pragma once

#include "context/run.hpp"
#include "core/directions.hpp"
#include "core/records.hpp"
#include "core/scratch.hpp"
#include "model/plume.hpp"

/// The receptor of a vent that gets the highest concentration, and the wind that brings it.
struct CriticalReceptor {
  float CWORST = 0.0f;  // concentration per unit release rate, Ci/m3 per Ci/s
  int IWORST = 1;       // its direction index: the receptor lies toward DWNNAM(IWORST)
  float UBAR = 0.0f;    // the wind speed of that direction, m/s
  float XDIST = 0.0f;   // the receptor's distance, m
};

/// Finds every vent's critical receptor, reports it and returns the total dose, mrem/year; asks
/// the temperatures still missing and keeps the densities in the records.
float LEVEL4WR(Run& run, ScratchFile& vents, const DirectionArray& FREQ, const DirectionArray& SPEED);
/// The vent's critical receptor among its 16 directions; the lowest index among equals.
CriticalReceptor findCritical(const VentRecord& vent, const DirectionArray& FREQ, const DirectionArray& SPEED);
/// Concentration per unit release rate at DIST m for one direction's frequency and speed.
float AIRCON4(const VentPlume& plume, float DIST, float FREQK, float SPEEDK);
