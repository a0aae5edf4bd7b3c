// The 20 unusual-input flags: their names and the notes the report prints for them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/// An input found unusually low or high, numbered as the notes number it.
enum class Unusual {
  kRoseFrequencyLow = 1,
  kRoseFrequencyHigh,
  kDiameterSmall,
  kDiameterLarge,
  kHeightLow,
  kHeightHigh,
  kAirTemperatureLow,
  kAirTemperatureHigh,
  kVentTemperatureLow,
  kVentTemperatureHigh,
  kWindSpeedLow,
  kWindSpeedHigh,
  kFlowLow,
  kFlowHigh,
  kRoseSpeedLow,
  kRoseSpeedHigh,
  kReceptorClose,
  kReceptorFar,
  kDirectionDistanceClose,
  kDirectionDistanceFar,
};

/// The note of each flag, in flag order.
inline constexpr std::array<std::string_view, 20> kUnusualNotes = {
    "Windrose wind frequency is unusually LOW.",
    "Windrose wind frequency is unusually HIGH.",
    "Vent diameter is unusually SMALL.",
    "Vent diameter is unusually LARGE.",
    "Release height is unusually LOW.",
    "Release height is unusually HIGH.",
    "Air temperature is unusually LOW.",
    "Air temperature is unusually HIGH.",
    "Vent temperature is unusually LOW.",
    "Vent temperature is unusually HIGH.",
    "Wind speed is unusually LOW.",
    "Wind speed is unusually HIGH.",
    "Vent flow is unusually LOW.",
    "Vent flow is unusually HIGH.",
    "Windrose wind speed is unusually LOW.",
    "Windrose wind speed is unusually HIGH.",
    "Receptor is unusually CLOSE.",
    "Receptor is unusually FAR.",
    "Distance from vent to receptor is unusually CLOSE.",
    "Distance from vent to receptor is unusually FAR.",
};

/// The flags of a run: set when an unusual value is warned about or kept, never cleared.
struct Unusl {
  std::array<int, 20> flags{};
  void set(Unusual flag) { flags[index(flag)] = 1; }
  bool isSet(Unusual flag) const { return flags[index(flag)] > 0; }
  /// The flag's note in the report.
  static std::string_view note(Unusual flag) { return kUnusualNotes[index(flag)]; }

 private:
  static std::size_t index(Unusual flag) { return static_cast<std::size_t>(flag) - 1; }
};
