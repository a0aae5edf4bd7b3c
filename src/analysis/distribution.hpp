// The distributions an uncertain input can be given: their parameters, their quantiles and
// cumulative probabilities (Boost.Math), and the checks that keep them within an input's range.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/hard_limits.hpp"
#include "analysis/input_names.hpp"

/// The kinds of distribution.
enum class DistributionKind { kNormal, kLognormal, kUniform, kTriangular };

/// The parameters of every kind, in the order the checks look at them.
enum class Parameter { kMean, kSd, kMedian, kGsd, kLow, kMode, kHigh };
inline constexpr std::size_t kParameterCount = 7;

/// One value per parameter, present or not.
template <class T>
using ParameterSet = std::array<std::optional<T>, kParameterCount>;

/// The kind's name in the uncertainty file: "normal", "lognormal", "uniform", "triangular".
std::string_view distributionName(DistributionKind kind);
/// The kind of that name, if any.
std::optional<DistributionKind> distributionNamed(std::string_view name);
/// The parameter's name in the uncertainty file: "mean", "sd", "median", "gsd", "low", "mode", "high".
std::string_view parameterName(Parameter parameter);
/// The parameter of that name, if any.
std::optional<Parameter> parameterNamed(std::string_view name);
/// The parameters the kind cannot do without: normal mean and sd, lognormal median and gsd,
/// uniform low and high, triangular low, mode and high.
std::span<const Parameter> requiredParameters(DistributionKind kind);
/// True when the kind takes the parameter: its required ones, and low and high as truncation
/// of the normal and the lognormal.
bool takesParameter(DistributionKind kind, Parameter parameter);

/// A distribution with all its parameters known, in its input's unit.
struct Distribution {
  DistributionKind kind = DistributionKind::kUniform;
  ParameterSet<double> parameters{};

  /// The parameter's value; 0 when absent.
  double operator[](Parameter parameter) const;
  /// The parameter, if given.
  const std::optional<double>& given(Parameter parameter) const;
};

/// The distribution's quantile function, with the truncation to low and high worked out once:
/// the value at u is the quantile at p = F(low) + u (F(high) - F(low)) (p = u untruncated).
/// A p beyond 2^-53 or 1 - 2^-53, the finest fractions the sampler draws, is taken at that
/// bound so that every value is finite, and a truncated value stays within low and high.
class QuantileFunction {
 public:
  explicit QuantileFunction(const Distribution& distribution);
  /// The value at the fraction u, 0 <= u <= 1.
  double operator()(double u) const;

 private:
  Distribution distribution_;
  std::array<double, 3> shape_{};  // the parameters as the library takes them
  double lowP_ = 0.0;
  double highP_ = 1.0;
};

/// The probability F(x) of a value at most x, as sampled (truncated to low and high).
double cumulativeAt(const Distribution& distribution, double x);
/// The probability that the untruncated distribution gives between low and high: 0 when the
/// truncation leaves nothing to sample.
double truncatedMass(const Distribution& distribution);
/// The least value the distribution can take: low when given, -infinity for the normal, 0 for
/// the lognormal (never reached).
double lowestValue(const Distribution& distribution);
/// The greatest value the distribution can take: high when given, +infinity otherwise.
double highestValue(const Distribution& distribution);

/// A parameter as far as a check knows it: absent, given but relative to a pass value not yet
/// known, or known.
struct KnownParameter {
  bool given = false;
  std::optional<double> value{};
};
/// What a check knows of each parameter.
using KnownParameters = std::array<KnownParameter, kParameterCount>;

/// Why parameters cannot describe a quantity's values: the parameter at fault (nothing when it
/// is the distribution as a whole) and the reason.
struct ParameterFault {
  std::optional<Parameter> parameter{};
  std::string reason{};
};

/// The first fault of the parameters, as far as they are known, for values of `quantity`
/// within `range`: a spread that is not positive, low not below high, a mode outside them, or
/// a distribution that could reach past the range (a normal without low, a lognormal without
/// low where 0 is past the limit, a low or high outside it). Nothing when there is none.
std::optional<ParameterFault> checkParameters(DistributionKind kind, const KnownParameters& known, Quantity quantity,
                                              const InputRange& range);
