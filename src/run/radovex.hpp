// The run sequence.
#pragma once

#include "context/run_context.hpp"
#include "outputs/results.hpp"

/// What a run does beyond its dialogue and report.
struct RunExtras {
  RunResults* results = nullptr;  // keeps what the run found, when given
  bool showMargin = false;        // shows the margin to the limit on each results screen
};

/// Drives one whole run from the introduction to the stop; returns the exit status.
int RADOVEX(RunContext& run, const RunExtras& extras = {});

/// Offers the wind rose after a first level out of compliance; 1 when the user takes it.
int UPIT(RunContext& run);
