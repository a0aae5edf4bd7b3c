// The second level of assessment: a receptor in each of 16 directions, with a wind rose.
#pragma once

#include "context/run.hpp"
#include "core/directions.hpp"
#include "core/scratch.hpp"
#include "model/pass.hpp"

/// Finds every vent's critical receptor and reports it; returns the pass: each vent's dose and
/// the total, mrem/year. Asks the temperatures still missing and keeps the densities in the
/// records.
PassOutcome LEVEL4WR(Run& run, ScratchFile& vents, const DirectionArray& FREQ, const DirectionArray& SPEED);
