// Drawing the samples of an uncertainty analysis: each input's own random stream, its fractions
// (Latin hypercube or plain random) and its values through the distribution's quantile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/input_names.hpp"
#include "analysis/uncertainty_file.hpp"
#include "analysis/uncertainty_plan.hpp"

/// The fractions u_0 ... u_{N-1} of input j (`stream`), from a std::mt19937_64 seeded with
/// std::seed_seq{low 32 bits of seed, high 32 bits, j}: for the Latin hypercube first a
/// permutation of 0 ... N-1 (for i from N-1 down to 1, perm[i] swapped with perm[k], k drawn by
/// rejection: x = g() until x < 2^64 - (2^64 mod (i+1)), k = x mod (i+1)), then for each sample
/// i in order f = (g() >> 11) x 2^-53 and u_i = (perm[i] + f) / N; at random u_i = f.
std::vector<double> drawFractions(std::uint64_t seed, std::uint32_t stream, std::size_t count, SamplingMethod method);

/// The drawn values: one column per pass input that a draw sets, one row per sample.
struct SampleMatrix {
  std::size_t samples = 0;
  std::vector<InputId> columns{};             // the pass input of each column
  std::vector<std::uint32_t> columnStream{};  // the input j whose draw gives each column
  std::vector<std::vector<float>> values{};   // values[column][sample], as the model takes them

  /// The value of `column` in sample `sample`.
  float at(std::size_t sample, std::size_t column) const { return values[column][sample]; }
};

/// Every used input's values for every sample: the quantile of its distribution at each of its
/// fractions, made the model's 32-bit value. A shared draw gives each of its vents the quantile
/// of that vent's distribution at the same fraction.
SampleMatrix drawSamples(const UncertaintyPlan& plan);
