// The air and vent temperatures that the plume rise needs, asked when first needed.
#pragma once

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "context/run_context.hpp"
#include "core/records.hpp"
#include "report/channel.hpp"

/// Makes the densities of vent IVENT valid, asking the air temperature (once per run, into
/// T.TAIR) and the vent's temperature (into T.TSTACK) when they are still missing.
void STKHEAT(RunContext& run, Temperatures& T, int NSTK, int IVENT, VentRecord& vent);
/// Asks the average air temperature, degrees F.
float GETAT(Console& con, Report& rpt, UnusualInputs& UNUSL);
/// Asks the temperature of vent IVENT, degrees F; never below TAIR.
float GETST(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL, float TAIR);

/// The limits of the air temperature.
const ValueLimits& airTemperatureLimits();
/// The limits of a vent's temperature when the air is at TAIR.
ValueLimits ventTemperatureLimits(float TAIR);
