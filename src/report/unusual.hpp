// The notes on inputs found unusually low or high.
#pragma once

#include "core/unusual.hpp"
#include "report/channel.hpp"

/// Writes one line for every set flag of UNUSL, or "None.".
void UNUSUAL(Report& rpt, const UnusualInputs& UNUSL);
