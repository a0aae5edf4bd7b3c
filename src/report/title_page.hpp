// The first page of the compliance report.
#pragma once

#include <string>

#include "console/console.hpp"
#include "report/channel.hpp"

/// Opens the report, asks the title and the facility's identification, writes the title page;
/// returns the problem title.
std::string RPTPAGE1(Console& con, Report& rpt);
