/*
 * Keeps one table row per quantity, with its name in the outputs and whether each vent has its
 * own. It parses names from the uncertainty file into InputPatterns. A run-wide quantity is named
 * bare, while a vent's quantity must be written vent.N.<quantity> or vent.*.<quantity>.
 * parseInputName picks the branch by that prefix, parseVentInput splits the rest at its first dot,
 * and ventNumber checks the digits. On failure each one fills `why` and returns nothing.
 */
#include "analysis/input_names.hpp"

#include <charconv>
#include <climits>

namespace {
// perVent decides whether the name must carry the vent prefix.
struct QuantityName {
  Quantity quantity;
  std::string_view name;
  bool perVent;
};

// Searched linearly in both directions. Every Quantity needs a row, or entryOf falls back to
// release_rate.
constexpr QuantityName kNames[] = {
    {Quantity::kReleaseRate, "release_rate", true},
    {Quantity::kReleaseHeight, "release_height_m", true},
    {Quantity::kDiameter, "diameter_m", true},
    {Quantity::kFlow, "flow_m3_per_s", true},
    {Quantity::kVentTemperature, "vent_temperature_f", true},
    {Quantity::kReceptorDistance, "receptor_distance_m", true},
    {Quantity::kReceptorDistanceFactor, "receptor_distance_factor", true},
    {Quantity::kAirTemperature, "air_temperature_f", false},
    {Quantity::kMeanWindSpeed, "mean_wind_speed_m_per_s", false},
    {Quantity::kWindSpeedFactor, "wind_speed_factor", false},
};

const QuantityName& entryOf(Quantity quantity) {
  for (const QuantityName& entry : kNames) {
    if (entry.quantity == quantity) return entry;
  }
  return kNames[0];  // every quantity has its entry
}

// Exact match only; null lets the caller word its own refusal.
const QuantityName* entryNamed(std::string_view name) {
  for (const QuantityName& entry : kNames) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

constexpr std::string_view kVentPrefix = "vent.";

// The vent number of "vent.N.": digits without a leading zero, from 1 to the largest vent count.
std::optional<int> ventNumber(std::string_view digits, std::string& why) {
  int vent = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), vent);
  // digits.empty() is tested first so front() is never read on an empty view. "03" and "1x" are
  // refused here. "-3" parses fully and is refused below as less than 1.
  if (digits.empty() || end != digits.data() + digits.size() || (digits.size() > 1 && digits.front() == '0') || digits.front() == '+') {
    why = "'" + std::string(digits) + "' is not a vent number (1, 2, ... or * for every vent)";
    return std::nullopt;
  }
  // "0" passes the form test but is refused here. A number too large for int (over INT_MAX) is
  // refused through from_chars' out-of-range error.
  if (error == std::errc::result_out_of_range || vent < 1) {
    why = "vent " + std::string(digits) + " cannot exist: vents are numbered from 1 to " + std::to_string(INT_MAX);
    return std::nullopt;
  }
  return vent;
}

std::optional<InputPattern> parseVentInput(std::string_view rest, std::string& why) {
  // "3.diameter_m" splits into number "3" and quantity "diameter_m". The quantity is checked
  // before the number, so an unknown quantity is reported even when the number is bad too.
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos) {
    why = "a vent's input is named vent.N.<quantity> or vent.*.<quantity>";
    return std::nullopt;
  }
  const std::string_view number = rest.substr(0, dot);
  const std::string_view quantity = rest.substr(dot + 1);
  const QuantityName* entry = entryNamed(quantity);
  if (entry == nullptr) {
    why = "'" + std::string(quantity) + "' is not an input of a vent";
    return std::nullopt;
  }
  if (!entry->perVent) {
    why = std::string(quantity) + " is the same for every vent: name it without vent.";
    return std::nullopt;
  }
  // vent.* gives vent 0 with everyVent set; covers then ignores the vent.
  if (number == "*") return InputPattern{entry->quantity, 0, true};
  const std::optional<int> vent = ventNumber(number, why);
  if (!vent) return std::nullopt;
  return InputPattern{entry->quantity, *vent, false};
}
}  // namespace

bool isVentQuantity(Quantity quantity) { return entryOf(quantity).perVent; }

bool isTemperature(Quantity quantity) {
  return quantity == Quantity::kAirTemperature || quantity == Quantity::kVentTemperature;
}

std::string_view quantityName(Quantity quantity) { return entryOf(quantity).name; }

std::string inputName(const InputId& input) {
  const std::string name(quantityName(input.quantity));
  return isVentQuantity(input.quantity) ? "vent." + std::to_string(input.vent) + "." + name : name;
}

// A run-wide pattern has vent 0 and matches only inputs with vent 0.
bool InputPattern::covers(const InputId& input) const {
  return input.quantity == quantity && (everyVent || input.vent == vent);
}

std::optional<InputPattern> parseInputName(std::string_view name, std::string& why) {
  if (name.substr(0, kVentPrefix.size()) == kVentPrefix) return parseVentInput(name.substr(kVentPrefix.size()), why);
  const QuantityName* entry = entryNamed(name);
  if (entry == nullptr) {
    why = "unknown input '" + std::string(name) + "'";
    return std::nullopt;
  }
  // A vent's quantity written without a vent number is refused rather than taken for every vent.
  if (entry->perVent) {
    why = std::string(name) + " is each vent's own: name it vent.N." + std::string(name) + " or vent.*." + std::string(name);
    return std::nullopt;
  }
  return InputPattern{entry->quantity, 0, false};
}
