// The one line that ends a run not typed at a terminal (and the commands' runs) on standard error:
// what was decided, on what, and where the files went.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "outputs/results.hpp"

/// The outputs to name after the report, as "results r.json", "page r.html".
using NamedOutputs = std::vector<std::pair<std::string, std::string>>;

/// "radovex: DOES NOT COMPLY at the first level: 21.0 mrem/year (limit 10); report MINE.LIS;
/// results r.json; page r.html", with "; margin x23.5" when `showMargin`; an early end gives
/// "radovex: ended early: <reason>; report ...". `outputsKept` false says the outputs were not
/// written. The line ends with a line feed.
std::string summaryLine(const RunResults& results, const NamedOutputs& outputs, bool outputsKept, bool showMargin);
