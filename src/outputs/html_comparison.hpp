// The page's section that sets this run against an earlier one.
#pragma once

#include <string>

#include "outputs/comparison_facts.hpp"

/// The section "This run against the last" (id "comparison"): the verdict and the dose then and
/// now, and whether the levels differ; the vents added and removed; each vent's changed inputs
/// and its dose then and now; the site's and the wind rose's changed values; the unusual-input
/// notes that appeared or went.
std::string comparisonSection(const Comparison& comparison);
