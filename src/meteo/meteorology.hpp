// The meteorology of a pass: the mean wind speed, or a wind rose.
#pragma once

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "context/run.hpp"
#include "core/directions.hpp"
#include "meteo/wind_rose.hpp"

#include <optional>

/// With METOPT 0 asks the mean wind speed into SITE.UBAR; otherwise obtains a wind rose and
/// leaves in FREQ the share of the non-calm hours and in SPEED the speed in m/s of each
/// direction, and returns the wind rose as reviewed (frequencies of all hours, speeds in their
/// entry unit).
std::optional<WindRose> METIN(Run& run, DirectionArray& FREQ, DirectionArray& SPEED);
/// Asks the mean wind speed, m/s, with its default of 2.0.
float GETU(Console& con, Report& rpt, Unusl& UNUSL);
/// Wind rose from a file or the keyboard: 'F', 'f', 'K' or 'k' as typed.
char GETFK(Console& con);

/// The limits of the mean wind speed.
const ValueLimits& meanWindSpeedLimits();
