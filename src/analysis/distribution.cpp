/*
 * Describes the four kinds of distribution through one table of forms (name, required parameters,
 * and whether low and high truncate), turns a Distribution into the matching Boost.Math
 * distribution held in a variant, and from it computes truncated quantiles and cumulative
 * probabilities. QuantileFunction works out the library's shape and the truncation probabilities
 * once, at construction, and rebuilds the library object from that shape on each call. A lognormal
 * is handed to the library as the logarithms of its median and gsd. checkParameters runs the
 * spread, order and reach checks in that order and returns the first fault found.
 */
#include "analysis/distribution.hpp"

#include <algorithm>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/triangular.hpp>
#include <boost/math/distributions/uniform.hpp>
#include <cmath>
#include <limits>
#include <variant>

#include "core/shortest.hpp"

namespace {
namespace bm = boost::math;
// A quantile too large for a double is infinity, which the range checks then refuse, rather
// than an exception; every other error (a parameter out of its domain) still throws, but the
// checks refuse such parameters first.
using Policy = bm::policies::policy<bm::policies::overflow_error<bm::policies::ignore_error>>;
using Normal = bm::normal_distribution<double, Policy>;
using Lognormal = bm::lognormal_distribution<double, Policy>;
using Uniform = bm::uniform_distribution<double, Policy>;
using Triangular = bm::triangular_distribution<double, Policy>;
using AnyDistribution = std::variant<Normal, Lognormal, Uniform, Triangular>;

// The finest fractions the sampler draws, f = (g() >> 11) x 2^-53: the normal's and lognormal's
// quantiles are finite between them.
constexpr double kLeastP = 0x1p-53;
constexpr double kMostP = 1.0 - 0x1p-53;

// One row per kind. Only the first requiredCount entries of required are meaningful; the rest are
// value-initialized to the enum's first parameter.
struct KindForm {
  DistributionKind kind;
  std::string_view name;
  std::array<Parameter, 3> required;
  std::size_t requiredCount;
  bool truncatable;  // low and high may cut it
};

// Searched linearly by kind and by name, so names must be unique. A new kind also needs its cases
// in shapeOf and libraryDistribution, which otherwise fall back to their defaults.
constexpr KindForm kForms[] = {
    {DistributionKind::kNormal, "normal", {Parameter::kMean, Parameter::kSd}, 2, true},
    {DistributionKind::kLognormal, "lognormal", {Parameter::kMedian, Parameter::kGsd}, 2, true},
    {DistributionKind::kUniform, "uniform", {Parameter::kLow, Parameter::kHigh}, 2, false},
    {DistributionKind::kTriangular, "triangular", {Parameter::kLow, Parameter::kMode, Parameter::kHigh}, 3, false},
};

// Indexed by slot(parameter), so the order must follow the declaration order of Parameter;
// parameterNamed casts an index straight back to the enum.
constexpr std::string_view kParameterNames[kParameterCount] = {"mean", "sd", "median", "gsd", "low", "mode", "high"};

// A value outside the enum falls back to the first row, the normal.
const KindForm& formOf(DistributionKind kind) {
  for (const KindForm& form : kForms) {
    if (form.kind == kind) return form;
  }
  return kForms[0];  // every kind has its form
}

// The index into ParameterSet and KnownParameters arrays, relying on the enumerators running 0 to
// 6 without gaps.
std::size_t slot(Parameter parameter) { return static_cast<std::size_t>(parameter); }

// The parameters in the order the library's distribution takes them.
std::array<double, 3> shapeOf(const Distribution& d) {
  using enum Parameter;
  // operator[] gives 0 for an absent parameter, so a missing required value reaches the library as
  // 0 (or log 0 for a lognormal). The third element is only used by the triangular.
  switch (d.kind) {
    case DistributionKind::kNormal: return {d[kMean], d[kSd], 0.0};
    // The median's logarithm is the location and the geometric standard deviation's the scale.
    case DistributionKind::kLognormal: return {std::log(d[kMedian]), std::log(d[kGsd]), 0.0};
    case DistributionKind::kUniform: return {d[kLow], d[kHigh], 0.0};
    case DistributionKind::kTriangular: return {d[kLow], d[kMode], d[kHigh]};
  }
  return {};
}

AnyDistribution libraryDistribution(DistributionKind kind, const std::array<double, 3>& shape) {
  switch (kind) {
    case DistributionKind::kNormal: return Normal(shape[0], shape[1]);
    case DistributionKind::kLognormal: return Lognormal(shape[0], shape[1]);
    case DistributionKind::kUniform: return Uniform(shape[0], shape[1]);
    case DistributionKind::kTriangular: return Triangular(shape[0], shape[1], shape[2]);
  }
  return Uniform(0.0, 1.0);
}

AnyDistribution libraryDistribution(const Distribution& d) { return libraryDistribution(d.kind, shapeOf(d)); }

double quantile(const AnyDistribution& any, double p) {
  return std::visit([p](const auto& dist) { return bm::quantile(dist, p); }, any);
}

// F(x) of the untruncated distribution, x possibly infinite.
double untruncatedCdf(const AnyDistribution& any, double x) {
  // lowestValue and highestValue give infinities for absent bounds, so these are answered here and
  // the library is only asked about finite x.
  if (x == std::numeric_limits<double>::infinity()) return 1.0;
  if (x == -std::numeric_limits<double>::infinity()) return 0.0;
  return std::visit([x](const auto& dist) { return bm::cdf(dist, x); }, any);
}

// The probabilities of low and high under the untruncated distribution (0 and 1 when absent).
std::pair<double, double> truncationProbabilities(const Distribution& d, const AnyDistribution& any) {
  // Uniform and triangular values already lie between low and high, so p maps straight onto the
  // whole distribution.
  if (!formOf(d.kind).truncatable) return {0.0, 1.0};
  // For example, normal mean 0, sd 1, low 0 and no high: lowestValue is 0 and highestValue is
  // +infinity, giving {0.5, 1.0}.
  return {untruncatedCdf(any, lowestValue(d)), untruncatedCdf(any, highestValue(d))};
}

// Only known values are checked; an unknown one passes. The negated comparisons also refuse NaN.
std::optional<ParameterFault> spreadFault(DistributionKind kind, const KnownParameters& known) {
  using enum Parameter;
  const auto& sd = known[slot(kSd)].value;
  const auto& median = known[slot(kMedian)].value;
  const auto& gsd = known[slot(kGsd)].value;
  if (kind == DistributionKind::kNormal && sd && !(*sd > 0.0)) return ParameterFault{kSd, "sd must be above 0"};
  if (kind == DistributionKind::kLognormal && median && !(*median > 0.0))
    return ParameterFault{kMedian, "the median of a lognormal distribution must be above 0"};
  if (kind == DistributionKind::kLognormal && gsd && !(*gsd > 1.0)) return ParameterFault{kGsd, "gsd must be above 1"};
  return std::nullopt;
}

// Applies to any kind that has these values; low equal to high is refused, and low against high is
// reported before any mode fault.
std::optional<ParameterFault> orderFault(const KnownParameters& known) {
  using enum Parameter;
  const auto& low = known[slot(kLow)].value;
  const auto& mode = known[slot(kMode)].value;
  const auto& high = known[slot(kHigh)].value;
  if (low && high && !(*low < *high))
    return ParameterFault{kLow, "low (" + shortestDecimal(*low) + ") must be below high (" + shortestDecimal(*high) + ")"};
  if (mode && low && *mode < *low)
    return ParameterFault{kMode, "mode (" + shortestDecimal(*mode) + ") must not be below low (" + shortestDecimal(*low) + ")"};
  if (mode && high && *mode > *high)
    return ParameterFault{kMode, "mode (" + shortestDecimal(*mode) + ") must not be above high (" + shortestDecimal(*high) + ")"};
  return std::nullopt;
}

// For a release rate (above 0), a normal without low is refused. A lognormal without low passes
// there, since its values stay above 0. For the mean wind speed (above 0.1), that same lognormal
// is refused.
std::optional<ParameterFault> reachFault(DistributionKind kind, const KnownParameters& known, Quantity quantity,
                                         const InputRange& range) {
  using enum Parameter;
  const std::string limit = std::string(quantityName(quantity)) + " must be " + range.text();
  for (Parameter end : {kLow, kHigh}) {
    const auto& value = known[slot(end)].value;
    if (value && !range.admits(*value))
      return ParameterFault{end, std::string(parameterName(end)) + " = " + shortestDecimal(*value) + " is past the limit: " + limit};
  }
  // A given low bounds the lower tail even when its value is not yet known, and the high end is
  // already bounded by the range's upper limit or by high, so only an absent low can still reach
  // past the range.
  if (known[slot(kLow)].given) return std::nullopt;
  if (kind == DistributionKind::kNormal)
    return ParameterFault{std::nullopt, "a normal distribution without low can reach any value, but " + limit + ": give a low"};
  // The lognormal's values come as near 0 as they like without reaching it.
  if (kind == DistributionKind::kLognormal && range.low.value > 0.0f)
    return ParameterFault{std::nullopt, "a lognormal distribution without low can come near 0, but " + limit + ": give a low"};
  return std::nullopt;
}
}  // namespace

std::string_view distributionName(DistributionKind kind) { return formOf(kind).name; }

std::optional<DistributionKind> distributionNamed(std::string_view name) {
  for (const KindForm& form : kForms) {
    if (form.name == name) return form.kind;
  }
  return std::nullopt;
}

std::string_view parameterName(Parameter parameter) { return kParameterNames[slot(parameter)]; }

std::optional<Parameter> parameterNamed(std::string_view name) {
  for (std::size_t i = 0; i < kParameterCount; ++i) {
    if (kParameterNames[i] == name) return static_cast<Parameter>(i);
  }
  return std::nullopt;
}

// The span views the static table and stays valid for the program's lifetime.
std::span<const Parameter> requiredParameters(DistributionKind kind) {
  const KindForm& form = formOf(kind);
  return {form.required.data(), form.requiredCount};
}

// For example, a triangular's low is required and so taken; a normal takes low and high as
// truncation but never mode.
bool takesParameter(DistributionKind kind, Parameter parameter) {
  const auto required = requiredParameters(kind);
  if (std::find(required.begin(), required.end(), parameter) != required.end()) return true;
  return formOf(kind).truncatable && (parameter == Parameter::kLow || parameter == Parameter::kHigh);
}

double Distribution::operator[](Parameter parameter) const { return parameters[slot(parameter)].value_or(0.0); }

const std::optional<double>& Distribution::given(Parameter parameter) const { return parameters[slot(parameter)]; }

// The distribution is stored by value; its shape and truncation probabilities are fixed here and
// never recomputed.
QuantileFunction::QuantileFunction(const Distribution& distribution)
    : distribution_(distribution), shape_(shapeOf(distribution)) {
  std::tie(lowP_, highP_) = truncationProbabilities(distribution_, libraryDistribution(distribution_.kind, shape_));
}

double QuantileFunction::operator()(double u) const {
  const AnyDistribution any = libraryDistribution(distribution_.kind, shape_);
  // Uniform and triangular quantiles are finite from 0 to 1 and need no care.
  if (!formOf(distribution_.kind).truncatable) return quantile(any, u);
  // Normal mean 0, sd 1, low 0: lowP 0.5 and highP 1. At u = 0.5, p = 0.75 and the value is about
  // 0.674. At u = 1, p = 1 is taken at kMostP, so the quantile stays finite.
  const double p = std::clamp(lowP_ + u * (highP_ - lowP_), kLeastP, kMostP);
  // Keeps a value whose quantile rounds just past low or high inside them.
  return std::clamp(quantile(any, p), lowestValue(distribution_), highestValue(distribution_));
}

// x is first clamped between low and high, so values below low give 0 and values above high give
// 1. For normal mean 0, sd 1, low 0: at x = 0 the result is (0.5 - 0.5) / 0.5 = 0, and at x =
// +infinity it is (1 - 0.5) / 0.5 = 1.
double cumulativeAt(const Distribution& distribution, double x) {
  const AnyDistribution any = libraryDistribution(distribution);
  const auto [lowP, highP] = truncationProbabilities(distribution, any);
  const double within = std::clamp(x, lowestValue(distribution), highestValue(distribution));
  return (untruncatedCdf(any, within) - lowP) / (highP - lowP);
}

// 1 for uniform and triangular, since they have no truncation.
double truncatedMass(const Distribution& distribution) {
  const auto [lowP, highP] = truncationProbabilities(distribution, libraryDistribution(distribution));
  return highP - lowP;
}

// A uniform or triangular without low given falls through to operator[], which gives 0.
double lowestValue(const Distribution& distribution) {
  if (const auto& low = distribution.given(Parameter::kLow)) return *low;
  if (distribution.kind == DistributionKind::kLognormal) return 0.0;
  if (distribution.kind == DistributionKind::kNormal) return -std::numeric_limits<double>::infinity();
  return distribution[Parameter::kLow];
}

double highestValue(const Distribution& distribution) {
  if (const auto& high = distribution.given(Parameter::kHigh)) return *high;
  return std::numeric_limits<double>::infinity();
}

// Only the first fault is returned, so a non-positive sd is reported even when low is also above
// high.
std::optional<ParameterFault> checkParameters(DistributionKind kind, const KnownParameters& known, Quantity quantity,
                                              const InputRange& range) {
  if (auto fault = spreadFault(kind, known)) return fault;
  if (auto fault = orderFault(known)) return fault;
  return reachFault(kind, known, quantity, range);
}
