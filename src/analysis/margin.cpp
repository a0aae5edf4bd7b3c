#include "analysis/margin.hpp"

#include <cstdint>

#include "core/compliance.hpp"
#include "core/stop_signal.hpp"
#include "model/pass.hpp"

namespace {
// The factors searched: 1.00E-42 to 9.99E+37, each still a finite float.
const std::int64_t kLeastFactor = ThreeDigits{100, -44}.index();
const std::int64_t kMostFactor = ThreeDigits{999, 35}.index();
}  // namespace

bool compliesWithRatesTimes(const std::vector<VentRecord>& vents, const PassWind& wind, float factor) {
  std::vector<VentRecord> scaled = vents;
  for (VentRecord& vent : scaled) vent.Q = vent.Q * factor;
  float DOSE = passDose(scaled, wind);
  return decideCompliance(DOSE);
}

std::optional<ThreeDigits> releaseRateFactorAtLimit(const std::vector<VentRecord>& vents, const PassWind& wind) {
  const auto complies = [&](std::int64_t i) {
    throwIfStopped();  // a long search over many vents still stops promptly
    return compliesWithRatesTimes(vents, wind, ThreeDigits::atIndex(i).asFloat());
  };
  if (complies(kMostFactor)) return std::nullopt;
  // The floor of the concentrations brings every dose far below the limit at the least factor;
  // were it otherwise, no factor would do.
  if (!complies(kLeastFactor)) return std::nullopt;
  // complies(low) and not complies(high) hold throughout.
  std::int64_t low = kLeastFactor;
  std::int64_t high = kMostFactor;
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    (complies(middle) ? low : high) = middle;
  }
  return ThreeDigits::atIndex(low);
}

std::string marginLine(const ThreeDigits& factor) {
  const bool roomLeft = factor.value() >= 1.0;
  return roomLeft ? "Release rates could be multiplied by " + factor.text() + " and still comply."
                  : "Release rates must be multiplied by " + factor.text() + " or less to comply.";
}
