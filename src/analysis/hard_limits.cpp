#include "analysis/hard_limits.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/shortest.hpp"

namespace {
constexpr float kLargest = std::numeric_limits<float>::max();

constexpr InputRange above(float low) { return {{low, false}, {kLargest, true}}; }
constexpr InputRange atLeast(float low) { return {{low, true}, {kLargest, true}}; }

struct QuantityRange {
  Quantity quantity;
  InputRange range;
};

// The hard limits of the dialogue's questions, written once for the analyses. Where each comes
// from (the questions keep their own copies until both share one definition):
//   release_rate               releaseRateLimits(), src/source/vents.cpp: above 0
//   release_height_m           heightLimits(), src/source/site.cpp: 0 or at least 0.1. A height of 0
//                              makes a ground-level vent, another kind of release: a varied height
//                              stays at least 0.1
//   diameter_m                 diameterLimits(), src/source/site.cpp: above 0
//   flow_m3_per_s              flowLimits(), src/source/site.cpp: above 0
//   vent_temperature_f         ventTemperatureLimits(), src/source/temperatures.cpp: above 0, and
//                              not below the air temperature (rangeInPass)
//   receptor_distance_m        receptorDistanceLimits(), src/source/site.cpp: above 0
//   air_temperature_f          airTemperatureLimits(), src/source/temperatures.cpp: above 0
//   mean_wind_speed_m_per_s    meanWindSpeedLimits(), src/meteo/meteorology.cpp: above 0.1
//   receptor_distance_factor,  factors of the second level's distances and speeds: above 0
//   wind_speed_factor
// No question has an upper limit but the float range.
constexpr QuantityRange kHardRanges[] = {
    {Quantity::kReleaseRate, above(0.0f)},
    {Quantity::kReleaseHeight, atLeast(0.1f)},
    {Quantity::kDiameter, above(0.0f)},
    {Quantity::kFlow, above(0.0f)},
    {Quantity::kVentTemperature, above(0.0f)},
    {Quantity::kReceptorDistance, above(0.0f)},
    {Quantity::kReceptorDistanceFactor, above(0.0f)},
    {Quantity::kAirTemperature, above(0.0f)},
    {Quantity::kMeanWindSpeed, above(0.1f)},
    {Quantity::kWindSpeedFactor, above(0.0f)},
};

float admittedEnd(const Bound& bound, float inward) {
  return bound.included ? bound.value : std::nextafter(bound.value, inward);
}

// The coldest vent temperature the pass uses: the air may not be warmer.
std::optional<double> coldestVent(const PassNominals& pass) {
  std::optional<double> coldest;
  for (int vent = 1; vent <= pass.ventCount; ++vent) {
    const std::optional<double> t = pass.valueOf(InputId{Quantity::kVentTemperature, vent});
    if (t && (!coldest || *t < *coldest)) coldest = t;
  }
  return coldest;
}
}  // namespace

float asModelFloat(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  // Past the largest float a value has no 32-bit form (converting it would be undefined).
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::abs(value) > static_cast<double>(kLargest)) return value > 0.0 ? kInfinity : -kInfinity;
  return static_cast<float>(value);
}

bool InputRange::admits(double value) const {
  const float v = asModelFloat(value);
  const bool aboveLow = low.included ? v >= low.value : v > low.value;
  const bool belowHigh = high.included ? v <= high.value : v < high.value;
  return aboveLow && belowHigh;
}

float InputRange::lowestAdmitted() const { return admittedEnd(low, high.value); }

float InputRange::highestAdmitted() const { return admittedEnd(high, low.value); }

float InputRange::nearestAdmitted(double value) const {
  const float v = asModelFloat(value);
  return std::clamp(v, lowestAdmitted(), highestAdmitted());
}

std::string InputRange::text() const {
  std::string words = (low.included ? "at least " : "above ") + shortestDecimal(low.value);
  if (high.value < kLargest || !high.included) words += (high.included ? " and at most " : " and below ") + shortestDecimal(high.value);
  return words;
}

const InputRange& hardRange(Quantity quantity) {
  for (const QuantityRange& entry : kHardRanges) {
    if (entry.quantity == quantity) return entry.range;
  }
  return kHardRanges[0].range;  // every quantity has its entry
}

InputRange rangeInPass(const InputId& input, const PassNominals& pass) {
  InputRange range = hardRange(input.quantity);
  if (input.quantity == Quantity::kVentTemperature) {
    const std::optional<double> air = pass.valueOf(InputId{Quantity::kAirTemperature, 0});
    if (air && asModelFloat(*air) >= range.low.value) range.low = {asModelFloat(*air), true};
  }
  if (input.quantity == Quantity::kAirTemperature) {
    const std::optional<double> coldest = coldestVent(pass);
    if (coldest && asModelFloat(*coldest) <= range.high.value) range.high = {asModelFloat(*coldest), true};
  }
  return range;
}
