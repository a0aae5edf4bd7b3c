// The first page of the compliance report.
#pragma once

#include "run/run.hpp"

/// Opens the report, asks the title and the facility's identification, writes the title page.
void RPTPAGE1(Run& run);
