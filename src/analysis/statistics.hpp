// What the doses of an uncertainty analysis say: how often the facility would fail, the spread
// of the dose, and which inputs drive it (rank correlations).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/// The z of a two-sided 95 % interval.
inline constexpr double kZ95 = 1.959963984540054;

/// A share of the samples with its Wilson 95 % interval.
struct Proportion {
  std::size_t count = 0;
  std::size_t of = 0;
  double value = 0.0;  // count / of
  double low = 0.0;
  double high = 0.0;
};

/// How one input drives the dose, through the ranks; nothing where the input or the dose does
/// not vary, so that no coefficient can be worked out.
struct InputInfluence {
  std::size_t input = 0;       // its place among the input columns given
  std::optional<double> prcc{};  // partial rank correlation coefficient with the dose
  std::optional<double> srrc{};  // standardized rank regression coefficient
};

/// The statistics of the doses of every sample.
struct DoseStatistics {
  std::size_t samples = 0;
  Proportion exceeding{};  // the samples whose dose, rounded as the decision rounds it, exceeds the limit
  double mean = 0.0;     // of the unrounded doses, as the rest
  double sd = 0.0;       // with n - 1
  double p5 = 0.0;
  double p50 = 0.0;
  double p95 = 0.0;
  double p99 = 0.0;
  std::vector<InputInfluence> influences{};  // every input, largest |PRCC| first, the undefined last
};

/// `count` of `of` with its Wilson score interval at z = kZ95.
Proportion wilsonProportion(std::size_t count, std::size_t of);
/// The p-th percentile (0 to 100) of `sorted` (ascending, not empty) by linear interpolation
/// between order statistics, as numpy's default.
double percentile(std::span<const double> sorted, double p);
/// The ranks of `values` from 1, tied values sharing the average of their ranks.
std::vector<double> averageRanks(std::span<const double> values);
/// Each input's PRCC and SRRC with the dose, in the order of `inputs`, from the correlation
/// matrix of the ranks (Eigen): the correlation of the input's and the dose's residuals once
/// regressed on the other inputs, and the coefficient of the regression of the dose's
/// standardized ranks on the inputs'.
std::vector<InputInfluence> rankInfluences(std::span<const float> doses, const std::vector<std::span<const float>>& inputs);

/// The statistics of `doses` (one per sample, at least 2): the share that `exceedsLimit` (the
/// decision's rounding and limit) finds over the limit, mean, sd and percentiles, and the
/// influence of each of `inputs` (each a column of the samples' values).
DoseStatistics summarizeDoses(std::span<const float> doses, const std::function<bool(float)>& exceedsLimit,
                              const std::vector<std::span<const float>>& inputs);
