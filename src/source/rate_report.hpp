// The release-rate section of the report.
#pragma once

#include "core/records.hpp"
#include "core/scratch.hpp"
#include "report/channel.hpp"

/// Lists the release rates of the vents and converts them, once, to curies per second.
void RPTQS(Report& rpt, ScratchFile& vents, ReleaseUnit QUNIT);
