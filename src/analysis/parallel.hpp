// The doses of many samples computed on several threads, gathered in sample order so that the
// number of threads changes only the time.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

/// The threads used when none are asked for: the processors, or 1 when their number is unknown.
unsigned defaultJobCount();

/// doseOf(i) for every sample i from 0 to count - 1, computed on `jobs` threads (at least 1) and
/// returned in sample order. doseOf is called from several threads at once, each sample once. An
/// exception from it stops the other threads at their next sample and is thrown again here.
std::vector<float> evaluateSamples(std::size_t count, const std::function<float(std::size_t sample)>& doseOf, unsigned jobs);
