// The one-at-a-time sensitivity of the verdict to an input: the dose a little below and above
// its pass value, and where the verdict changes on each side.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "analysis/hard_limits.hpp"
#include "analysis/input_names.hpp"
#include "analysis/three_digits.hpp"

/// The values of an input 10 % below and above its pass value (temperatures 5 F), each kept
/// within the input's range.
struct Swing {
  float lower = 0.0f;
  float higher = 0.0f;
};

/// The swing values of `quantity` around its pass value `nominal`, within `range`.
Swing swingValues(Quantity quantity, double nominal, const InputRange& range);

/// How many values the search looks at before it bisects.
inline constexpr int kScanPoints = 200;

/// The values the search looks at: kScanPoints log-spaced from the lowest value `range` admits
/// (nominal / 1000 when that limit is 0 or below, where no log scale can start) to 1000 x
/// `nominal` (at most the highest the range admits), each made the nearest three-digit value
/// (an end rounded past its limit, the next value inward); ascending, each once.
std::vector<double> scanPoints(double nominal, const InputRange& range);

/// Where the verdict changes on each side of the pass value: the first three-digit value, going
/// away from it, at which the verdict differs from the pass value's; nothing where none does.
struct Crossings {
  std::optional<ThreeDigits> below{};
  std::optional<ThreeDigits> above{};
};

/// The crossings of an input whose pass value is `nominal` (> 0): `doseAt(x)` is the pass's
/// dose with the input at x and the others at their pass values, `exceedsLimit(dose)` the
/// decision (the dose rounded as the decision rounds it, over the limit). On each side the scan
/// points are taken outward from the pass value; between the last that keeps its verdict and
/// the first that changes it, a bisection over the three-digit values finds the change.
Crossings findCrossings(double nominal, const InputRange& range, const std::function<float(double inputValue)>& doseAt,
                        const std::function<bool(float dose)>& exceedsLimit);
