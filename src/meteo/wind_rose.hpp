// The wind rose record and its keyboard entry and review.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "core/directions.hpp"
#include "core/wind.hpp"

/// Takes a whole wind rose from the keyboard (every field but WRFILE and MODIFD).
void GETWRK(Console& con, WindRose& rose);
/// Asks the speed unit: 1, 2 or 3.
int GETUNITS(Console& con);
/// Asks the calm fraction with its prompt at row ROW.
float GETCALM(Console& con, int ROW);
/// Asks the frequency of the wind from the direction `from`.
float GETFREQ(Console& con, std::string_view from);
/// Asks the speed of the wind from the direction `from` in the unit IUNITS.
float GETSPEED(Console& con, int IUNITS, std::string_view from);
/// Shows the wind rose, checks its sum and lets the user correct it until accepted.
void CHECKWR(Console& con, WindRose& rose);

/// The limits of the calm fraction: 0 or more, below 1.
const ValueLimits& calmLimits();
/// The limits of a typed frequency.
const ValueLimits& frequencyLimits();
/// The limits of a typed speed, in the unit it is typed in.
const ValueLimits& roseSpeedLimits();
/// The limits of the number of the value to correct: 0 (the calm) to 16 once cut toward zero.
const ValueLimits& roseEntryLimits();

/// The review screen's variant of the label: " knots  " for knots, with a leading blank.
std::string_view reviewUnitLabel(int IUNITS);
