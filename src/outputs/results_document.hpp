// The results document as a value, for the readers within the outputs that look at a run the way
// its results file shows it (the comparison with an earlier run).
#pragma once

#include <nlohmann/json.hpp>

#include "outputs/results.hpp"

/// The results document of `results` as writeResultsJson writes it, but without each vent's
/// trace (which only the results file needs whole).
nlohmann::json resultsWithoutTraces(const RunResults& results);
