/*
 * Turns an uncertainty plan into a matrix of sampled input values. Each used input gets its own
 * generator from the seed and its stream number, and draws one fraction per sample, stratified
 * (Latin hypercube) or plain uniform. Every target of that input maps those same fractions through
 * its own distribution's quantile. An input's values depend only on the seed, its stream, the
 * sample count and the method.
 */
#include "analysis/sampler.hpp"

#include <numeric>
#include <random>
#include <utility>

#include "analysis/distribution.hpp"
#include "analysis/hard_limits.hpp"

namespace {
// Both halves of the 64-bit seed and the stream feed seed_seq, so inputs with different streams
// get differently seeded generators.
std::mt19937_64 streamOf(std::uint64_t seed, std::uint32_t stream) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed & 0xFFFF'FFFFu), static_cast<std::uint32_t>(seed >> 32), stream};
  return std::mt19937_64(sequence);
}

// A whole number below `bound` with every one equally likely: draws that fall in the last,
// incomplete run of `bound` numbers below 2^64 are drawn again.
std::uint64_t below(std::mt19937_64& g, std::uint64_t bound) {
  // Unsigned wraparound makes 0 - bound equal 2^64 - bound. For example, with bound 3 the excess
  // is 1, so only x = 2^64 - 1 is drawn again.
  const std::uint64_t excess = (0 - bound) % bound;  // 2^64 mod bound
  const std::uint64_t limit = 0 - excess;            // 2^64 - excess; all of them when excess is 0
  std::uint64_t x = g();
  while (excess != 0 && x >= limit) x = g();
  return x % bound;
}

std::vector<std::uint32_t> permutation(std::mt19937_64& g, std::size_t count) {
  std::vector<std::uint32_t> perm(count);
  std::iota(perm.begin(), perm.end(), 0u);
  // A signed index, so a count of 0 or 1 runs no swaps instead of wrapping below zero.
  for (auto i = static_cast<std::int64_t>(count) - 1; i >= 1; --i) {
    const auto at = static_cast<std::size_t>(i);
    std::swap(perm[at], perm[below(g, at + 1)]);
  }
  return perm;
}

// The top 53 bits scaled by 2^-53 give a value in [0, 1), each exactly representable as a double.
double fraction(std::mt19937_64& g) { return static_cast<double>(g() >> 11) * 0x1p-53; }
}  // namespace

std::vector<double> drawFractions(std::uint64_t seed, std::uint32_t stream, std::size_t count, SamplingMethod method) {
  std::mt19937_64 g = streamOf(seed, stream);
  std::vector<double> u(count);
  if (method == SamplingMethod::kRandom) {
    for (double& ui : u) ui = fraction(g);
    return u;
  }
  const std::vector<std::uint32_t> perm = permutation(g, count);
  const auto n = static_cast<double>(count);
  // With N = 4, perm[i] = 2 and f = 0.5, u_i is 0.625, inside the stratum [0.5, 0.75); each
  // stratum gets exactly one sample.
  for (std::size_t i = 0; i < count; ++i) u[i] = (static_cast<double>(perm[i]) + fraction(g)) / n;
  return u;
}

SampleMatrix drawSamples(const UncertaintyPlan& plan) {
  SampleMatrix matrix{.samples = static_cast<std::size_t>(plan.samples)};
  for (const PlannedInput& input : plan.inputs) {
    if (!input.used()) continue;
    const std::vector<double> u = drawFractions(plan.seed, input.stream, matrix.samples, plan.method);
    for (const DrawTarget& target : input.targets) {
      const QuantileFunction quantile(target.distribution);
      std::vector<float> column(matrix.samples);
      for (std::size_t i = 0; i < matrix.samples; ++i) column[i] = asModelFloat(quantile(u[i]));
      matrix.columns.push_back(target.input);
      matrix.columnStream.push_back(input.stream);
      matrix.values.push_back(std::move(column));
    }
  }
  return matrix;
}
