// The margin to the limit: by how much the release rates could grow, or must shrink, for the
// facility to comply.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/three_digits.hpp"
#include "core/records.hpp"
#include "core/wind.hpp"

/// True when the pass done again with every vent's release rate multiplied by `factor` gives a
/// dose that, rounded to three significant digits as the decision rounds it, is at most 10.
bool compliesWithRatesTimes(const std::vector<VentRecord>& vents, const PassWind& wind, float factor);

/// The largest factor for which the pass, done again without any question with every vent's
/// release rate Q (Ci/s) multiplied by it, still complies; nothing when no finite factor makes
/// it fail (a dose of 0), or when none lets it comply. Found by bisection over the ordered
/// factors, the model being monotonic in the release rates.
std::optional<ThreeDigits> releaseRateFactorAtLimit(const std::vector<VentRecord>& vents, const PassWind& wind);

/// The sentence about the factor at the limit, as the results screen shows it on row 8 and the
/// page repeats it.
std::string marginLine(const ThreeDigits& factor);
