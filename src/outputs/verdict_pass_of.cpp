/*
 * Copies the last pass's vents and wind into a VerdictPass with the run's typed rates and
 * temperatures, taking per-year releases when the run names no unit.
 */
#include "outputs/verdict_pass_of.hpp"

VerdictPass verdictPassOf(const RunResults& results) {
  const PassResult& last = results.passes.back();
  return {.vents = last.vents,
          .wind = last.wind.model,
          .rose = last.wind.rose,
          .unit = results.unit.value_or(ReleaseUnit::kPerYear),
          .typedRates = results.typedRates,
          .TAIR = results.temperatures.TAIR,
          .TSTACK = results.temperatures.TSTACK};
}
