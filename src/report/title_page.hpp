// The first page of the compliance report.
#pragma once

#include <string>

#include "console/console.hpp"
#include "core/records.hpp"
#include "report/channel.hpp"

/// Opens the report, asks the title and the facility's identification, writes the title page;
/// returns what was typed.
TitlePage RPTPAGE1(Console& con, Report& rpt);
