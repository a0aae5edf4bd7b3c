// The run sequence.
#pragma once

#include "context/run.hpp"
#include "run/results.hpp"

/// What a run does beyond its dialogue and report.
struct RunExtras {
  RunResults* results = nullptr;  // keeps what the run found, when given
  bool showMargin = false;        // shows the margin to the limit on each results screen
};

/// Drives one whole run from the introduction to the stop; returns the exit status.
int RADOVEX(Run& run, const RunExtras& extras = {});

/// Offers the wind rose after a first level out of compliance; 1 when the user takes it.
int UPIT(Run& run);

/// The line the results screen shows at (8, 8) about the factor at the limit.
std::string marginLine(const RateFactor& factor);
