#include "analysis/statistics.hpp"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {
std::vector<double> widened(std::span<const float> values) { return {values.begin(), values.end()}; }

// numpy's interpolation: from the nearer end, so that t = 1 gives b exactly.
double lerp(double a, double b, double t) { return t >= 0.5 ? b - (b - a) * (1.0 - t) : a + (b - a) * t; }

double mean(std::span<const double> values) { return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size()); }

double sampleSd(std::span<const double> values, double average) {
  double squares = 0.0;
  for (double v : values) squares += (v - average) * (v - average);
  return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

// The rank columns (the inputs, then the dose) that vary, and their correlation matrix.
struct RankCorrelations {
  std::vector<std::size_t> inputs;  // the inputs kept, by their place among those given
  Eigen::MatrixXd correlation;      // inputs kept, then the dose
};

bool allEqual(const std::vector<double>& values) {
  return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end();
}

// Nothing when the dose does not vary; inputs that do not vary are left out.
std::optional<RankCorrelations> rankCorrelations(std::span<const float> doses, const std::vector<std::span<const float>>& inputs) {
  std::vector<std::vector<double>> columns;
  RankCorrelations result;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    std::vector<double> ranks = averageRanks(widened(inputs[k]));
    if (allEqual(ranks)) continue;
    result.inputs.push_back(k);
    columns.push_back(std::move(ranks));
  }
  columns.push_back(averageRanks(widened(doses)));
  if (allEqual(columns.back())) return std::nullopt;
  const auto n = static_cast<Eigen::Index>(doses.size());
  Eigen::MatrixXd ranks(n, static_cast<Eigen::Index>(columns.size()));
  for (std::size_t c = 0; c < columns.size(); ++c) ranks.col(static_cast<Eigen::Index>(c)) = Eigen::Map<const Eigen::VectorXd>(columns[c].data(), n);
  const Eigen::MatrixXd centred = ranks.rowwise() - ranks.colwise().mean();
  const Eigen::MatrixXd products = centred.transpose() * centred;
  const Eigen::VectorXd norms = products.diagonal().cwiseSqrt();
  result.correlation = products.array() / (norms * norms.transpose()).array();
  return result;
}

// Below this share of its variance left unexplained, a residual is taken as none: the partial
// correlation of a column that the others determine is not defined.
constexpr double kNoResidual = 1e-12;

// The partial correlation of columns a and b of the correlation matrix, the others held: the
// correlation of their residuals once regressed on the others (with an intercept, as the ranks
// are centred). Worked out from the matrix, which stays small however many samples there are.
std::optional<double> partialCorrelation(const Eigen::MatrixXd& correlation, Eigen::Index a, Eigen::Index b) {
  std::vector<Eigen::Index> others;
  for (Eigen::Index k = 0; k < correlation.rows(); ++k) {
    if (k != a && k != b) others.push_back(k);
  }
  const std::vector<Eigen::Index> pair{a, b};
  Eigen::Matrix2d residual = correlation(pair, pair);
  if (!others.empty()) {
    const Eigen::MatrixXd held = correlation(others, others);
    const Eigen::MatrixXd cross = correlation(others, pair);
    residual -= cross.transpose() * held.completeOrthogonalDecomposition().solve(cross);
  }
  if (!(residual(0, 0) > kNoResidual && residual(1, 1) > kNoResidual)) return std::nullopt;
  return residual(0, 1) / std::sqrt(residual(0, 0) * residual(1, 1));
}
}  // namespace

Proportion wilsonProportion(std::size_t count, std::size_t of) {
  const double n = static_cast<double>(of);
  const double p = static_cast<double>(count) / n;
  const double z2 = kZ95 * kZ95;
  const double scale = 1.0 + z2 / n;
  const double centre = (p + z2 / (2.0 * n)) / scale;
  const double half = kZ95 / scale * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
  // At none or all of the samples an end of the interval is 0 or 1 exactly; the arithmetic
  // leaves a rounding error there that a reader would take for a chance.
  return {count, of, p, count == 0 ? 0.0 : centre - half, count == of ? 1.0 : centre + half};
}

double percentile(std::span<const double> sorted, double p) {
  const double h = static_cast<double>(sorted.size() - 1) * (p / 100.0);
  const double below = std::floor(h);
  const auto i = static_cast<std::size_t>(below);
  if (i + 1 >= sorted.size()) return sorted.back();
  return lerp(sorted[i], sorted[i + 1], h - below);
}

std::vector<double> averageRanks(std::span<const double> values) {
  // Each value with its place, sorted together: ties end up side by side, in any order, as they
  // share one rank.
  std::vector<std::pair<double, std::size_t>> sorted(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) sorted[i] = {values[i], i};
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> ranks(values.size());
  for (std::size_t first = 0; first < sorted.size();) {
    std::size_t last = first;
    while (last + 1 < sorted.size() && sorted[last + 1].first == sorted[first].first) ++last;
    // Places first ... last (from 0) share the average of ranks first + 1 ... last + 1.
    const double shared = (static_cast<double>(first) + static_cast<double>(last)) / 2.0 + 1.0;
    for (std::size_t k = first; k <= last; ++k) ranks[sorted[k].second] = shared;
    first = last + 1;
  }
  return ranks;
}

std::vector<InputInfluence> rankInfluences(std::span<const float> doses, const std::vector<std::span<const float>>& inputs) {
  std::vector<InputInfluence> influences(inputs.size());
  for (std::size_t k = 0; k < inputs.size(); ++k) influences[k].input = k;
  const std::optional<RankCorrelations> ranks = rankCorrelations(doses, inputs);
  if (!ranks || ranks->inputs.empty()) return influences;
  const Eigen::Index dose = static_cast<Eigen::Index>(ranks->inputs.size());
  const Eigen::MatrixXd& correlation = ranks->correlation;
  // The regression of the dose's standardized ranks on the inputs' (the least-norm solution
  // should two inputs' ranks be bound together).
  const Eigen::VectorXd coefficients =
      correlation.topLeftCorner(dose, dose).completeOrthogonalDecomposition().solve(correlation.topRightCorner(dose, 1));
  for (Eigen::Index j = 0; j < dose; ++j) {
    InputInfluence& influence = influences[ranks->inputs[static_cast<std::size_t>(j)]];
    influence.prcc = partialCorrelation(correlation, j, dose);
    influence.srrc = coefficients(j);
  }
  return influences;
}

DoseStatistics summarizeDoses(std::span<const float> doses, const std::function<bool(float)>& exceedsLimit,
                              const std::vector<std::span<const float>>& inputs) {
  if (doses.size() < 2) throw std::invalid_argument("the dose statistics need at least 2 samples");
  DoseStatistics stats{.samples = doses.size()};
  stats.exceeding = wilsonProportion(static_cast<std::size_t>(std::count_if(doses.begin(), doses.end(), exceedsLimit)), doses.size());
  std::vector<double> sorted = widened(doses);
  stats.mean = mean(sorted);
  stats.sd = sampleSd(sorted, stats.mean);
  std::sort(sorted.begin(), sorted.end());
  stats.p5 = percentile(sorted, 5.0);
  stats.p50 = percentile(sorted, 50.0);
  stats.p95 = percentile(sorted, 95.0);
  stats.p99 = percentile(sorted, 99.0);
  stats.influences = rankInfluences(doses, inputs);
  // Largest |PRCC| first; the inputs without one after, each group in the inputs' order.
  std::stable_sort(stats.influences.begin(), stats.influences.end(), [](const InputInfluence& a, const InputInfluence& b) {
    return a.prcc && (!b.prcc || std::abs(*a.prcc) > std::abs(*b.prcc));
  });
  return stats;
}
