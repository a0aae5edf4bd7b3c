// The wind rose section of the report.
#pragma once

#include "meteo/wind_rose.hpp"
#include "report/channel.hpp"

/// Writes the wind rose as reviewed, speeds in their entry unit.
void RPTWR(Report& rpt, const WindRose& rose);
