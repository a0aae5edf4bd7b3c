// The report as a page: one self-contained HTML file (inline style and SVG, no script, nothing
// fetched) with the verdict and the dose against the limit, each vent's dose, the wind rose and
// the receptors as pictures, the unusual inputs, and the report itself page by page.
#pragma once

#include <string>

#include "core/fd.hpp"
#include "outputs/results.hpp"

/// Writes the page to `out` as it builds it, the report a page at a time.
void writeHtmlReport(const RunResults& results, TextSink& out);

/// The page for what the run found, also when it ended early (with what it reached).
std::string htmlReport(const RunResults& results);
