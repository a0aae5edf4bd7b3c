// Each vent's inputs and results as tables of the page, every input in the report's own figures.
#pragma once

#include <string>

#include "outputs/results.hpp"

/// The section "Each vent's inputs and results": the air temperature and the mean wind speed;
/// a table of each vent's inputs as the report's site sections show them (class "vent-inputs");
/// a table of each vent's receptor, effective height, concentration, dose and share of the total
/// (class "vent-results"); at the second level a table of each vent's 16 receptors (class
/// "vent-directions"), the critical one marked.
std::string ventTablesSection(const RunResults& results, const PassResult& pass);
