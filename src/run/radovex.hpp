// The run sequence.
#pragma once

#include <functional>

#include "context/run_context.hpp"
#include "outputs/results.hpp"

/// What a run does beyond its dialogue and report.
struct RunExtras {
  RunResults* results = nullptr;  // keeps what the run found, when given
  bool showMargin = false;        // shows the margin to the limit on each results screen
  bool keepReportLines = false;   // keeps every report line in the results (for the page)
  /// Once the run has ended and before its last screen is shown: writes the outputs beyond the
  /// report from the results (whose status is the run's), may say on the console what went
  /// wrong, and gives the status the program ends with.
  std::function<int(RunResults& results, Console& con)> finishOutputs{};
};

/// Drives one whole run from the introduction to the stop; returns the exit status.
int RADOVEX(RunContext& run, const RunExtras& extras = {});

/// Offers the wind rose after a first level out of compliance; 1 when the user takes it.
int UPIT(RunContext& run);
