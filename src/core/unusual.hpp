// The 20 unusual-input flags: their names, the notes the report prints for them, and what set
// each one.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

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

/// The unit of the value that sets each flag, in flag order (wind rose frequencies as entered,
/// in fractions of all hours; wind rose speeds in m/s, as the model takes them).
inline constexpr std::array<std::string_view, 20> kUnusualUnits = {
    "fraction", "fraction", "m", "m", "m", "m", "degrees F", "degrees F", "degrees F", "degrees F",
    "m/s", "m/s", "m3/s", "m3/s", "m/s", "m/s", "m", "m", "m", "m",
};

/// One value that set an unusual-input flag.
struct UnusualEvent {
  Unusual flag;
  int IVENT = 0;      // the vent the value belongs to; 0 for a value of the whole run
  int direction = 0;  // 1 to 16 for a wind rose entry (DIRNAM) or a receptor distance (DWNNAM); 0 otherwise
  float value = 0.0f;  // the value that set the flag
  bool warned = false;  // set by a warning that the user answered (otherwise by the value finally kept)
  std::optional<float> kept{};  // after a warning: the value the question finally kept

  /// The value is a wind rose entry, whose direction is the one the wind comes from (DIRNAM);
  /// any other direction is a receptor's (DWNNAM).
  bool windRoseEntry() const {
    return flag == Unusual::kRoseFrequencyLow || flag == Unusual::kRoseFrequencyHigh || flag == Unusual::kRoseSpeedLow ||
           flag == Unusual::kRoseSpeedHigh;
  }
};

/// The flags of a run, set when an unusual value is warned about or kept and never cleared, and
/// every value that set one, in order.
struct UnusualInputs {
  std::array<int, 20> flags{};
  std::vector<UnusualEvent> events{};

  /// A question warned about `value` (of vent IVENT, 0 for none) and set `flag`.
  void warned(Unusual flag, int IVENT, float value) { add({.flag = flag, .IVENT = IVENT, .value = value, .warned = true}); }
  /// The value of vent IVENT (0 for none) in `direction` (0 for none), as finally kept, set `flag`.
  void found(Unusual flag, int IVENT, int direction, float value) {
    add({.flag = flag, .IVENT = IVENT, .direction = direction, .value = value});
  }
  /// The question whose warnings are the events from `first` on kept `value`.
  void keptAfter(std::size_t first, float value) {
    for (std::size_t i = first; i < events.size(); ++i) events[i].kept = value;
  }
  bool isSet(Unusual flag) const { return flags[index(flag)] > 0; }
  /// The flag's note in the report.
  static std::string_view note(Unusual flag) { return kUnusualNotes[index(flag)]; }
  /// The unit of the values that set the flag.
  static std::string_view unit(Unusual flag) { return kUnusualUnits[index(flag)]; }

 private:
  void add(const UnusualEvent& event) {
    flags[index(event.flag)] = 1;
    events.push_back(event);
  }
  static std::size_t index(Unusual flag) { return static_cast<std::size_t>(flag) - 1; }
};
