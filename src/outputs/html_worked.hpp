// How one vent's dose was worked out: every step of the model with the numbers of its trace.
#pragma once

#include <cstddef>
#include <string>

#include "outputs/results.hpp"

/// The section "How the dose was worked out" for vent IVENT (1 up) of the pass: each step of the
/// model from the inputs to the dose, in the model's order, as a table (class "worked-steps")
/// of the step in words, its formula in symbols, the formula with the numbers put in and the
/// result with its unit. Each number of the trace is an element <data> whose value is the
/// trace's own and whose data-trace attribute names its key in the results file; the inputs
/// stand in the report's figures.
std::string workedSection(const RunResults& results, const PassResult& pass, std::size_t IVENT);
