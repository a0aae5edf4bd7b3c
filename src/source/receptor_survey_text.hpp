// What the receptor survey found, for the user: a table for standard output and a JSON document.
#pragma once

#include <string>

#include "source/receptor_survey.hpp"

/// The survey as text lines: for each vent a table of its 16 directions in the dialogue's order
/// (N first) with the distance written to its file, the receptor's distance, bearing, kind and
/// name, or the mark of an empty direction; then the nearest receptor of each reported kind.
std::string surveyTable(const ReceptorSurvey& survey);

/// The survey as a JSON document (doc/distances.schema.json describes it). 32-bit distances are
/// the shortest decimals that read back to them; names are valid UTF-8 (a byte that is not
/// becomes U+FFFD).
std::string surveyJson(const ReceptorSurvey& survey);
