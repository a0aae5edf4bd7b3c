// The pass that gave a run's verdict, as the analyses take it.
#pragma once

#include "analysis/verdict_pass.hpp"
#include "outputs/results.hpp"

/// The last pass of `results` (the one whose dose the verdict is decided on) with the values it
/// took as typed. `results` must hold at least one pass.
VerdictPass verdictPassOf(const RunResults& results);
