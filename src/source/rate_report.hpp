// The release-rate section of the report.
#pragma once

#include <string>

#include "run/run.hpp"

/// Lists the release rates and converts them, once, to curies per second in the records.
void RPTQS(Run& run, const std::string& QUNIT);
