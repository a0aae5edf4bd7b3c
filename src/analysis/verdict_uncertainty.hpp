// The uncertainty of the verdict: the verdict pass done again for every sample of the inputs'
// distributions, and what the doses say.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/sampler.hpp"
#include "analysis/statistics.hpp"
#include "analysis/uncertainty_file.hpp"
#include "analysis/uncertainty_plan.hpp"
#include "analysis/verdict_pass.hpp"

/// The analysis as it was drawn and computed.
struct UncertaintyResult {
  UncertaintyPlan plan{};
  SampleMatrix samples{};
  std::vector<float> doses{};        // each sample's dose, mrem/year, unrounded
  std::vector<std::size_t> inputColumns{};  // for each used input of the plan, in order, its column (a shared draw's first)
  DoseStatistics statistics{};       // influences[i].input is a place in inputColumns
  float dose = 0.0f;                 // the pass's own dose, unrounded
};

/// Each sample's dose, the pass done again with the sample's values, computed on `jobs` threads
/// and returned in sample order. A stop signal ends it early (throwIfStopped).
std::vector<float> sampleDoses(const VerdictPass& pass, const SampleMatrix& samples, unsigned jobs);

/// The file's distributions set against `pass` (throws InputError as planUncertainty), the
/// samples drawn, each one's dose computed on `jobs` threads, and their statistics. A stop
/// signal ends it early (throwIfStopped).
UncertaintyResult analyseUncertainty(const VerdictPass& pass, const UncertaintyFile& file, unsigned jobs);
