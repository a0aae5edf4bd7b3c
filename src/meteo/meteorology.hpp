// The meteorology of a pass: the mean wind speed, or a wind rose.
#pragma once

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "context/run_context.hpp"
#include "core/directions.hpp"
#include "core/wind.hpp"

#include <optional>

/// The wind of a pass: with METOPT 0 the mean wind speed as asked; otherwise a wind rose from a
/// file or the keyboard, reviewed, saved when typed and reported, as entered (frequencies of all
/// hours, speeds in their entry unit) and as the model uses it (shares of the non-calm hours,
/// speeds in m/s). Sets the wind rose's unusual-input flags from the values finally kept.
Wind METIN(RunContext& run, int METOPT);
/// Asks the mean wind speed, m/s, with its default of 2.0.
float GETU(Console& con, Report& rpt, UnusualInputs& UNUSL);
/// Wind rose from a file or the keyboard: 'F', 'f', 'K' or 'k' as typed.
char GETFK(Console& con);

/// The limits of the mean wind speed.
const ValueLimits& meanWindSpeedLimits();
