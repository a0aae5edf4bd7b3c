// The first level of assessment: a mean wind speed blowing toward each receptor a quarter of the time.
#pragma once

#include "context/run.hpp"
#include "core/records.hpp"
#include "core/scratch.hpp"
#include "model/pass.hpp"

/// Computes every vent's concentration, keeps it in its record and returns the pass: each
/// vent's dose and the total, mrem/year.
PassOutcome LEVEL4(Run& run, ScratchFile& vents);
/// Stores every vent's concentration at its receptor in its record.
void AIRCON(Run& run, ScratchFile& vents);
/// The concentration (Ci/m3) of vent IVENT at its receptor; asks its temperatures when needed
/// and keeps in the record the densities and the flow rate it used.
double AIRCON1(Run& run, int NSTK, int IVENT, VentRecord& vent);
