#include "analysis/margin.hpp"

#include <cmath>
#include <cstdlib>

#include "core/compliance.hpp"
#include "core/edit.hpp"
#include "model/pass.hpp"

namespace {
// The factors searched: 1.00E-42 to 9.99E+37, each still a finite float.
constexpr int kLeastExponent = -44;
constexpr int kMostExponent = 35;
constexpr long kFactors = 900L * (kMostExponent - kLeastExponent + 1);

RateFactor factorAt(long i) { return {100 + static_cast<int>(i % 900), kLeastExponent + static_cast<int>(i / 900)}; }

// The factor as a decimal number, mEe, for the library to read exactly as written.
std::string decimal(const RateFactor& factor) { return std::to_string(factor.m) + "E" + std::to_string(factor.e); }
}  // namespace

double RateFactor::value() const { return std::strtod(decimal(*this).c_str(), nullptr); }

float RateFactor::asFloat() const { return std::strtof(decimal(*this).c_str(), nullptr); }

std::string RateFactor::text() const {
  const double v = value();
  if (v < 1.0E-3 || v >= 1.0E6) return edit::PE(v, 9, 2).substr(1);
  std::string digits = std::to_string(m);
  if (e >= 0) return digits + std::string(static_cast<std::size_t>(e), '0');
  // e < 0: the point goes -e places from the right, with zeros in front where needed.
  const auto places = static_cast<std::size_t>(-e);
  if (places >= digits.size()) digits.insert(0, places - digits.size() + 1, '0');
  digits.insert(digits.size() - places, ".");
  return digits;
}

bool compliesWithRatesTimes(const std::vector<VentRecord>& vents, const PassWind& wind, float factor) {
  std::vector<VentRecord> scaled = vents;
  for (VentRecord& vent : scaled) vent.Q = vent.Q * factor;
  float DOSE = passDose(scaled, wind);
  return decideCompliance(DOSE);
}

std::optional<RateFactor> releaseRateFactorAtLimit(const std::vector<VentRecord>& vents, const PassWind& wind) {
  const auto complies = [&](long i) { return compliesWithRatesTimes(vents, wind, factorAt(i).asFloat()); };
  if (complies(kFactors - 1)) return std::nullopt;
  // The floor of the concentrations brings every dose far below the limit at the least factor;
  // were it otherwise, no factor would do.
  if (!complies(0)) return std::nullopt;
  // complies(low) and not complies(high) hold throughout.
  long low = 0;
  long high = kFactors - 1;
  while (high - low > 1) {
    const long middle = low + (high - low) / 2;
    (complies(middle) ? low : high) = middle;
  }
  return factorAt(low);
}

std::string marginLine(const RateFactor& factor) {
  const bool roomLeft = factor.value() >= 1.0;
  return roomLeft ? "Release rates could be multiplied by " + factor.text() + " and still comply."
                  : "Release rates must be multiplied by " + factor.text() + " or less to comply.";
}
