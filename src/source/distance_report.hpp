// The distance section of the report.
#pragma once

#include <string>

#include "core/directions.hpp"
#include "report/channel.hpp"

/// Writes the receptor-distance table of one vent.
void RPTD(Report& rpt, int NSTK, const DirectionArray& DDIST, const std::string& DSFILE, bool DMODFD);
