/*
 * Reads a VerdictPass's inputs as numbers for the analyses and recomputes its dose with chosen
 * inputs changed. passValue tells, for each InputId, whether the pass used it and at what value,
 * and nominalsOf wraps it with the vent count into PassNominals. doseWith copies the pass's typed
 * values into a ChangedPass and writes each new value where the typed answer lives. It then reruns
 * the rate and temperature conversions only when some rate or temperature changed, and hands the
 * vents and wind to passDose.
 */
#include "analysis/verdict_pass.hpp"

#include <cstddef>

#include "model/pass.hpp"
#include "model/plume.hpp"

namespace {
// A vent rises only when its height is above 0; a ground-level vent has no height, diameter, flow
// or temperature inputs.
bool rises(const VentRecord& vent) { return vent.HGT > 0.0f; }

bool anyVentRises(const VerdictPass& pass) {
  for (const VentRecord& vent : pass.vents) {
    if (rises(vent)) return true;
  }
  return false;
}

std::optional<double> ventValue(const VerdictPass& pass, Quantity quantity, int number) {
  // number is 1-based; passValue checks that it falls within the vents before calling here.
  const VentRecord& vent = pass.vents[static_cast<std::size_t>(number - 1)];
  switch (quantity) {
    case Quantity::kReleaseRate: return pass.typedRates[static_cast<std::size_t>(number - 1)];
    case Quantity::kReleaseHeight: return rises(vent) ? std::optional<double>(vent.HGT) : std::nullopt;
    case Quantity::kDiameter: return rises(vent) ? std::optional<double>(vent.DIAM) : std::nullopt;
    case Quantity::kFlow: return rises(vent) ? std::optional<double>(vent.VFLOW) : std::nullopt;
    case Quantity::kVentTemperature: {
      const auto found = pass.TSTACK.find(number);
      return rises(vent) && found != pass.TSTACK.end() ? std::optional<double>(found->second) : std::nullopt;
    }
    case Quantity::kReceptorDistance: return pass.windRoseLevel() ? std::nullopt : std::optional<double>(vent.XDIST);
    // At the second level the distance factor's pass value is 1, meaning the distances are
    // unchanged.
    case Quantity::kReceptorDistanceFactor: return pass.windRoseLevel() ? std::optional<double>(1.0) : std::nullopt;
    default: return std::nullopt;
  }
}

// The changed values, gathered where the pass keeps them before any conversion.
struct ChangedPass {
  std::vector<VentRecord> vents;
  std::vector<float> rates;
  std::map<int, float> TSTACK;
  float TAIR;
  PassWind wind;
  std::optional<WindRose> rose;
  bool temperaturesChanged = false;
  bool ratesChanged = false;
};

void setVentValue(ChangedPass& changed, Quantity quantity, int number, float value) {
  VentRecord& vent = changed.vents[static_cast<std::size_t>(number - 1)];
  switch (quantity) {
    case Quantity::kReleaseRate:
      changed.rates[static_cast<std::size_t>(number - 1)] = value;
      changed.ratesChanged = true;
      break;
    case Quantity::kReleaseHeight: vent.HGT = value; break;
    case Quantity::kDiameter: vent.DIAM = value; break;
    case Quantity::kFlow: vent.VFLOW = value; break;
    case Quantity::kVentTemperature:
      changed.TSTACK[number] = value;
      changed.temperaturesChanged = true;
      break;
    case Quantity::kReceptorDistance: vent.XDIST = value; break;
    case Quantity::kReceptorDistanceFactor:
      // The factor scales every DDIST distance of the vent; a factor of 2 doubles each one.
      for (float& distance : vent.DDIST) distance = distance * value;
      break;
    default: break;
  }
}

void setValue(ChangedPass& changed, const InputId& input, float value) {
  if (isVentQuantity(input.quantity)) {
    setVentValue(changed, input.quantity, input.vent, value);
    return;
  }
  switch (input.quantity) {
    case Quantity::kAirTemperature:
      changed.TAIR = value;
      changed.temperaturesChanged = true;
      break;
    case Quantity::kMeanWindSpeed: changed.wind.SITE.UBAR = value; break;
    case Quantity::kWindSpeedFactor:
      // The speeds as typed, in their unit, then the wind the model takes from them.
      if (changed.rose) {
        for (float& speed : changed.rose->SPEED) speed = speed * value;
        const PassWind fromRose = passWindOf(*changed.rose);
        changed.wind.SPEED = fromRose.SPEED;
      }
      break;
    default: break;
  }
}

// The conversions the dialogue makes after the answers: rates to Ci/s, temperatures to densities.
void convert(ChangedPass& changed, ReleaseUnit unit) {
  for (std::size_t i = 0; i < changed.vents.size(); ++i) {
    VentRecord& vent = changed.vents[i];
    // When any rate changed, Q is recomputed for every vent from its typed rate and the pass's
    // unit.
    if (changed.ratesChanged) vent.Q = releaseRatePerSecond(changed.rates[i], unit);
    const auto stack = changed.TSTACK.find(static_cast<int>(i) + 1);
    // Densities are recomputed only for rising vents with a TSTACK entry. They use the current
    // TAIR, which a change of air temperature or of a vent temperature both bring in through
    // temperaturesChanged.
    if (changed.temperaturesChanged && rises(vent) && stack != changed.TSTACK.end()) {
      const Densities DENS = densities(changed.TAIR, stack->second);
      vent.RHOA = DENS.RHOA;
      vent.RHOS = DENS.RHOS;
    }
  }
}
}  // namespace

std::optional<double> passValue(const VerdictPass& pass, const InputId& input) {
  if (isVentQuantity(input.quantity)) {
    if (input.vent < 1 || input.vent > static_cast<int>(pass.vents.size())) return std::nullopt;
    return ventValue(pass, input.quantity, input.vent);
  }
  switch (input.quantity) {
    case Quantity::kAirTemperature:
      // TAIR stays -1 when it was never asked, so a negative value means the pass did not use it.
      return anyVentRises(pass) && pass.TAIR >= 0.0f ? std::optional<double>(pass.TAIR) : std::nullopt;
    case Quantity::kMeanWindSpeed: return pass.windRoseLevel() ? std::nullopt : std::optional<double>(pass.wind.SITE.UBAR);
    case Quantity::kWindSpeedFactor: return pass.windRoseLevel() && pass.rose ? std::optional<double>(1.0) : std::nullopt;
    default: return std::nullopt;
  }
}

PassNominals nominalsOf(const VerdictPass& pass) {
  // The lambda captures pass by reference, so the returned nominals must not outlive it.
  return {static_cast<int>(pass.vents.size()), [&pass](const InputId& input) { return passValue(pass, input); }};
}

std::vector<InputId> everyInput(const VerdictPass& pass) {
  std::vector<InputId> inputs;
  // Vent inputs come first, vent by vent in the order of kQuantities; the run-wide quantities
  // follow with vent 0.
  for (int vent = 1; vent <= static_cast<int>(pass.vents.size()); ++vent) {
    for (Quantity quantity : kQuantities) {
      if (isVentQuantity(quantity)) inputs.push_back({quantity, vent});
    }
  }
  for (Quantity quantity : kQuantities) {
    if (!isVentQuantity(quantity)) inputs.push_back({quantity, 0});
  }
  return inputs;
}

float doseWith(const VerdictPass& pass, std::span<const InputId> inputs, std::span<const float> values) {
  // All values are copied, so the pass itself is never changed; when an input repeats, a later
  // value overwrites an earlier one.
  ChangedPass changed{pass.vents, pass.typedRates, pass.TSTACK, pass.TAIR, pass.wind, pass.rose};
  for (std::size_t i = 0; i < inputs.size(); ++i) setValue(changed, inputs[i], values[i]);
  convert(changed, pass.unit);
  return passDose(changed.vents, changed.wind);
}
