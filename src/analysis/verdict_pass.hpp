// The pass that gave the verdict as the analyses vary it: the values it took as typed, and its
// dose again with some of them changed, through the arithmetic of the pass itself.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "analysis/input_names.hpp"
#include "core/records.hpp"
#include "core/wind.hpp"

/// The verdict pass's inputs: each vent as the model took it, the wind, and the values that the
/// model took converted (release rates as typed, temperatures, the wind rose in its unit).
struct VerdictPass {
  std::vector<VentRecord> vents{};   // Q in Ci/s, densities worked out
  PassWind wind{};
  std::optional<WindRose> rose{};    // at the second level, as reviewed
  ReleaseUnit unit = ReleaseUnit::kPerYear;
  std::vector<float> typedRates{};   // each vent's release rate in `unit`
  float TAIR = -1.0f;                // the air temperature, degrees F; -1.0 when never asked
  std::map<int, float> TSTACK{};     // each vent's temperature by vent number, once asked

  /// True at the second level.
  bool windRoseLevel() const { return wind.SITE.METOPT == 1; }
};

/// The value the pass used for `input`, or nothing for an input it does not use: a vent past the
/// last; the height, diameter, flow and temperature of a ground-level vent (its height stays 0);
/// the air temperature when no vent rises; the first level's receptor distance and mean wind
/// speed at the second level, and the second level's factors (1 in the pass) at the first.
std::optional<double> passValue(const VerdictPass& pass, const InputId& input);

/// The pass as the analyses see it. It refers to `pass`, which must outlive it.
PassNominals nominalsOf(const VerdictPass& pass);

/// Every input the pass has a name for, run-wide ones last, used or not.
std::vector<InputId> everyInput(const VerdictPass& pass);

/// The pass done again with some inputs set: `inputs[i]` takes `values[i]`, the others keep the
/// pass's values. Each value goes where the dialogue's answer would have gone and through the
/// same conversions (a rate to Ci/s, the temperatures to densities, a wind rose speed to m/s),
/// so that a run given those answers gives the same dose to the bit. Reads only `pass`: it may
/// be called from several threads at once.
float doseWith(const VerdictPass& pass, std::span<const InputId> inputs, std::span<const float> values);
