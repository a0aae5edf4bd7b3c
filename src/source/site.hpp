// The site data of every vent: height, momentum, diameter, receptor distance, flow rate.
#pragma once

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "context/run_context.hpp"
#include "core/scratch.hpp"
#include "core/unusual.hpp"
#include "report/channel.hpp"

/// Asks, vent by vent, every site value not yet entered and stores it in the vent's record; with
/// METOPT 0 asks the meteorology choice at the first vent. Returns the meteorology option: METOPT,
/// or the choice made.
int SITEIN(RunContext& run, ScratchFile& vents, int METOPT);
/// Writes the vent title to the report when TTLDUE and there are several vents.
void SITETTL(Report& rpt, int NSTK, int IVENT, bool& TTLDUE);
/// Release height, m; 0 is a ground-level release.
float GETH(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL);
/// Whether the release has vertical momentum.
bool VERTPIPE(Console& con, Report& rpt, int NSTK, int IVENT);
/// Vent inside diameter, m.
float GETD(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL);
/// The meteorology choice: 1 for the wind rose, 0 for the mean wind speed.
int GETDIR(Console& con);
/// Distance from the vent to the receptor, m.
float GETX(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL);
/// Volumetric flow rate, m3/s.
float GETV(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL);

/// The limits of the release height: 0, or at least 0.1 m.
const ValueLimits& heightLimits();
/// The limits of the vent diameter.
const ValueLimits& diameterLimits();
/// The limits of the distance to the receptor at the first level.
const ValueLimits& receptorDistanceLimits();
/// The limits of the volumetric flow rate.
const ValueLimits& flowLimits();
