// The page's section for the annual compliance report: what the report must carry, in the order
// it lists it, and a certification for the responsible official to sign.
#pragma once

#include <string>

#include "outputs/results.hpp"

/// The section "For the annual report" (id "annual-report") for the pass that gave the verdict:
/// the facility and its operator; each vent's height, diameter, flow, temperature and location;
/// the nearest receptor of each kind from each vent, or the distances the assessment used; the
/// meteorological data and its source; the result; each file the run read with its size and
/// SHA-256; the program's version and self-test; the certification with blank lines to sign.
/// Empty when the run gathered no facts for it.
std::string annualSection(const RunResults& results, const PassResult& pass);
