// The air and vent temperatures that the plume rise needs, asked when first needed.
#pragma once

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "context/run.hpp"
#include "core/records.hpp"
#include "report/channel.hpp"

/// Makes the densities of vent IVENT valid, asking the air temperature (once per run, into
/// run.TAIR) and the vent's temperature (into run.TSTACK) when they are still missing.
void STKHEAT(Run& run, int NSTK, int IVENT, VentRecord& vent);
/// Asks the average air temperature, degrees F.
float GETAT(Console& con, Report& rpt, Unusl& UNUSL);
/// Asks the temperature of vent IVENT, degrees F; never below TAIR.
float GETST(Console& con, Report& rpt, int NSTK, int IVENT, Unusl& UNUSL, float TAIR);

/// The limits of the air temperature.
const ValueLimits& airTemperatureLimits();
/// The limits of a vent's temperature when the air is at TAIR.
ValueLimits ventTemperatureLimits(float TAIR);
