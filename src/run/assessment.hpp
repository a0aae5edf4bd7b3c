// The assessment step of a pass: ask for what the model still needs, call the model, keep and
// report what it found.
#pragma once

#include <vector>

#include "context/run_context.hpp"
#include "core/records.hpp"
#include "core/scratch.hpp"
#include "core/wind.hpp"
#include "model/pass.hpp"

/// The vents as the model took them and what it found.
struct AssessedVents {
  std::vector<VentRecord> vents{};
  PassOutcome outcome{};
};

/// The first level: for each vent asks its temperatures when its plume rise needs them (and the
/// air temperature once per run, into T), works out its concentration at the mean wind speed and
/// keeps it, the flow rate used and the densities in its record.
AssessedVents LEVEL4(RunContext& run, ScratchFile& vents, Temperatures& T, const PassWind& wind);

/// The second level: for each vent asks its temperatures when still missing and keeps the
/// densities in its record, finds its critical receptor with the wind rose and reports it.
AssessedVents LEVEL4WR(RunContext& run, ScratchFile& vents, Temperatures& T, const PassWind& wind);
