// The inputs of a pass that the sensitivity and uncertainty analyses can vary, and their names,
// as the results file and the uncertainty file write them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// A quantity a pass takes as input: one of each vent's, or a run-wide one.
enum class Quantity {
  kReleaseRate,             // vent.N.release_rate, in the unit the rates were typed in
  kReleaseHeight,           // vent.N.release_height_m
  kDiameter,                // vent.N.diameter_m
  kFlow,                    // vent.N.flow_m3_per_s
  kVentTemperature,         // vent.N.vent_temperature_f
  kReceptorDistance,        // vent.N.receptor_distance_m, first level
  kReceptorDistanceFactor,  // vent.N.receptor_distance_factor: all 16 distances times one factor, second level
  kAirTemperature,          // air_temperature_f
  kMeanWindSpeed,           // mean_wind_speed_m_per_s, first level
  kWindSpeedFactor,         // wind_speed_factor: all 16 wind rose speeds times one factor, second level
};

/// Every quantity, in the order above.
inline constexpr Quantity kQuantities[] = {
    Quantity::kReleaseRate,       Quantity::kReleaseHeight,           Quantity::kDiameter,
    Quantity::kFlow,              Quantity::kVentTemperature,         Quantity::kReceptorDistance,
    Quantity::kReceptorDistanceFactor, Quantity::kAirTemperature,     Quantity::kMeanWindSpeed,
    Quantity::kWindSpeedFactor,
};

/// True for the quantities that each vent has its own of.
bool isVentQuantity(Quantity quantity);
/// True for the temperatures (degrees F), of which a percentage means nothing.
bool isTemperature(Quantity quantity);
/// The quantity's name in the outputs: "release_rate", "air_temperature_f", ...
std::string_view quantityName(Quantity quantity);

/// One input of a pass: a vent's quantity (vent from 1) or a run-wide one (vent 0).
struct InputId {
  Quantity quantity = Quantity::kReleaseRate;
  int vent = 0;

  friend bool operator==(const InputId&, const InputId&) = default;
};

/// The input's name: "vent.3.release_rate", "air_temperature_f".
std::string inputName(const InputId& input);

/// What a name in the uncertainty file designates: one input, or one quantity of every vent.
struct InputPattern {
  Quantity quantity = Quantity::kReleaseRate;
  int vent = 0;            // from 1 for one vent's input; 0 for a run-wide one or for every vent
  bool everyVent = false;  // vent.*.<quantity>

  /// True when the pattern designates `input`.
  bool covers(const InputId& input) const;
};

/// The pattern a name designates ("vent.3.release_rate", "vent.*.diameter_m",
/// "wind_speed_factor"), or nothing with `why` saying what is wrong with the name.
std::optional<InputPattern> parseInputName(std::string_view name, std::string& why);

/// The verdict pass as the analyses see it: how many vents, and the value the pass used for
/// each input, or nothing for an input it does not use (a vent past the last, the mean wind
/// speed at the second level, the height of a ground-level vent, ...).
struct PassNominals {
  int ventCount = 0;
  std::function<std::optional<double>(const InputId&)> valueOf;
};
