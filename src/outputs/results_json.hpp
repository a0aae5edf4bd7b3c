// The results of a run as data: one JSON document, written once at the end of the run.
#pragma once

#include <string>

#include "core/fd.hpp"
#include "outputs/results.hpp"

/// The version of the results document's layout: 2 since `schema_version` and exit statuses of
/// signals (a document without it is version 1), 3 since each vent's `trace` and the `events`
/// of the unusual inputs, 4 since `annual_report` and `comparison`.
inline constexpr int kResultsSchemaVersion = 4;

/// Writes the results as a JSON document to `out` as it builds it, a vent at a time.
void writeResultsJson(const RunResults& results, TextSink& out);

/// The results as a JSON document (doc/results.schema.json describes it): every pass, and at the
/// top level the fields of the last one; an early end with its reason and status. Every 32-bit
/// value is the shortest decimal that reads back to it; text from the user or a file is valid
/// UTF-8 (a byte that is not becomes U+FFFD).
std::string resultsJson(const RunResults& results);
