#include "analysis/sensitivity.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kScanReach = 1000.0;  // the scan goes to this many times the pass value
constexpr double kSwingShare = 0.10;   // the swing: 10 % of the pass value ...
constexpr double kSwingDegrees = 5.0;  // ... or 5 F for a temperature

double scanStart(double nominal, const InputRange& range) {
  if (range.low.value <= 0.0f) return std::max(nominal / kScanReach, static_cast<double>(range.lowestAdmitted()));
  return range.lowestAdmitted();
}

// The first three-digit value from `near` toward `far` at which `flips` holds. It holds at `far`
// and not at `near`, which may lie between grid values (the pass value itself).
ThreeDigits firstFlip(double near, const ThreeDigits& far, const std::function<bool(double)>& flips) {
  const std::int64_t step = far.value() > near ? 1 : -1;
  // The place of `near`: the grid value at or behind it, never evaluated, stands for it.
  std::int64_t kept = (step > 0 ? ThreeDigits::atOrBelow(near) : ThreeDigits::atOrAbove(near)).index();
  std::int64_t changed = far.index();
  while ((changed - kept) * step > 1) {
    const std::int64_t middle = kept + (changed - kept) / 2;
    (flips(ThreeDigits::atIndex(middle).value()) ? changed : kept) = middle;
  }
  return ThreeDigits::atIndex(changed);
}

// Walks `points` (ordered outward from the pass value) to the first at which `flips` holds.
std::optional<ThreeDigits> crossingOnSide(double nominal, const std::vector<double>& points, const std::function<bool(double)>& flips) {
  double kept = nominal;
  for (double point : points) {
    if (flips(point)) return firstFlip(kept, ThreeDigits::nearest(point), flips);
    kept = point;
  }
  return std::nullopt;
}
}  // namespace

Swing swingValues(Quantity quantity, double nominal, const InputRange& range) {
  const double change = isTemperature(quantity) ? kSwingDegrees : nominal * kSwingShare;
  return {range.nearestAdmitted(nominal - change), range.nearestAdmitted(nominal + change)};
}

std::vector<double> scanPoints(double nominal, const InputRange& range) {
  const double from = scanStart(nominal, range);
  const double to = std::min(nominal * kScanReach, static_cast<double>(range.highestAdmitted()));
  std::vector<double> points;
  for (int k = 0; k < kScanPoints; ++k) {
    const double share = static_cast<double>(k) / (kScanPoints - 1);
    const double x = std::exp(std::log(from) + share * (std::log(to) - std::log(from)));
    ThreeDigits point = ThreeDigits::nearest(x);
    // An end rounded past its limit: the next value inward.
    if (!range.admits(point.value())) point = ThreeDigits::atIndex(point.index() + (k == 0 ? 1 : -1));
    if (range.admits(point.value())) points.push_back(point.value());
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

Crossings findCrossings(double nominal, const InputRange& range, const std::function<float(double inputValue)>& doseAt,
                        const std::function<bool(float dose)>& exceedsLimit) {
  const bool nominalExceeds = exceedsLimit(doseAt(nominal));
  const std::function<bool(double)> flips = [&](double x) { return exceedsLimit(doseAt(x)) != nominalExceeds; };
  const std::vector<double> points = scanPoints(nominal, range);
  const auto firstAbove = std::upper_bound(points.begin(), points.end(), nominal);
  const auto lastBelow = std::lower_bound(points.begin(), points.end(), nominal);
  Crossings crossings;
  crossings.above = crossingOnSide(nominal, std::vector<double>(firstAbove, points.end()), flips);
  crossings.below = crossingOnSide(nominal, std::vector<double>(std::make_reverse_iterator(lastBelow), points.rend()), flips);
  return crossings;
}
