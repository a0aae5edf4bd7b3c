/*
 * Sets a parsed UncertaintyFile against the pass nominals and builds the UncertaintyPlan.
 * planUncertainty runs a Planner. It rechecks the sample count against the inputs this run
 * actually has, then expands each entry in file order into planned inputs. Relative values are
 * resolved from each target's pass value, and every resolved distribution is checked. A final
 * check makes sure the air can never be warmer than a vent. Stream numbers are positions in
 * plan_.inputs, so an input the pass does not use still takes its j. Each refusal throws
 * InputError with the file path and the most specific line known.
 */
#include "analysis/uncertainty_plan.hpp"

#include <cmath>
#include <optional>

#include "analysis/hard_limits.hpp"
#include "core/shortest.hpp"
#include "core/input_error.hpp"

namespace {
std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// How many inputs j the file makes for `ventCount` vents.
std::int64_t inputCount(const UncertaintyFile& file, int ventCount) {
  std::int64_t count = 0;
  for (const InputEntry& entry : file.inputs) count += entry.input.everyVent && !entry.shared ? ventCount : 1;
  return count;
}

void checkSampleCount(const UncertaintyFile& file, std::int64_t inputs) {
  const std::string samples = "samples = " + std::to_string(file.samples);
  // With 4 inputs, at least 4 + 10 = 14 samples are needed.
  if (file.samples < inputs + kSamplesBeyondInputs)
    throw InputError(file.path, file.samplesLine,
                     samples + " is too few for the " + std::to_string(inputs) + " inputs of this run: it needs at least " +
                         std::to_string(inputs + kSamplesBeyondInputs));
  // With 4 inputs, at most 50,000,000 / 4 = 12,500,000 samples are allowed.
  if (file.samples > kMostSampledValues / inputs)
    throw InputError(file.path, file.samplesLine,
                     samples + " is too many for the " + std::to_string(inputs) + " inputs of this run: samples x inputs may be at most " +
                         std::to_string(kMostSampledValues));
}

// The entry's distribution with every value made a number from the pass value `nominal`.
Distribution resolved(const InputEntry& entry, double nominal) {
  Distribution distribution{.kind = entry.distribution};
  for (std::size_t i = 0; i < kParameterCount; ++i) {
    // Parameters the entry does not give stay empty; each given one becomes a number from this
    // target's pass value.
    if (entry.parameters[i]) distribution.parameters[i] = entry.parameters[i]->resolve(nominal);
  }
  return distribution;
}

bool hasRelativeValues(const InputEntry& entry) {
  for (const auto& value : entry.parameters) {
    if (value && value->relative()) return true;
  }
  return false;
}

// Refuses a resolved distribution that cannot describe the input's values in this pass.
void checkResolved(const UncertaintyFile& file, const InputEntry& entry, const DrawTarget& target) {
  const InputRange& range = hardRange(target.input.quantity);
  const std::string subject = quoted(entry.name) + (entry.input.everyVent ? " for vent " + std::to_string(target.input.vent) : "");
  // The pass value is added to a message only when some parameter was relative, since only then
  // did it shape the numbers.
  const std::string nominal = hasRelativeValues(entry) ? " (the pass value is " + shortestDecimal(target.nominal) + ")" : "";
  KnownParameters known;
  // Every given parameter is now a number, so all of them are checked, unlike the file-time check,
  // which skipped relative ones.
  for (std::size_t i = 0; i < kParameterCount; ++i) known[i] = {target.distribution.parameters[i].has_value(), target.distribution.parameters[i]};
  if (const auto fault = checkParameters(entry.distribution, known, target.input.quantity, range)) {
    const std::size_t line = fault->parameter ? entry.parameters[static_cast<std::size_t>(*fault->parameter)]->line : entry.line;
    throw InputError(file.path, line, subject + ": " + fault->reason + nominal);
  }
  // Written as !(mass > 0) so that a NaN mass is refused as well as zero.
  if (!(truncatedMass(target.distribution) > 0.0))
    throw InputError(file.path, entry.line, subject + ": low and high leave nothing of the distribution to draw from" + nominal);
  // The quantile rises with the fraction: its ends are the least and greatest values drawn.
  const QuantileFunction quantile(target.distribution);
  // The message gives the value converted to 32 bits, or says it is past the largest 32-bit value
  // when that conversion is infinite.
  for (double u : {0.0, 1.0}) {
    const double value = quantile(u);
    if (range.admits(value)) continue;
    const float asFloat = asModelFloat(value);
    const std::string why = std::isinf(asFloat) ? "past the largest 32-bit value"
                                                : "which is " + shortestDecimal(asFloat) + " as a 32-bit value, but " +
                                                      std::string(quantityName(target.input.quantity)) + " must be " + range.text();
    throw InputError(file.path, entry.line, subject + ": can reach " + shortestDecimal(value) + ", " + why + nominal);
  }
}

class Planner {
 public:
  Planner(const UncertaintyFile& file, const PassNominals& pass) : file_(file), pass_(pass) {}

  UncertaintyPlan plan() {
    // The sample count is checked before any entry is expanded, using the vent count of this pass.
    checkSampleCount(file_, inputCount(file_, pass_.ventCount));
    plan_ = UncertaintyPlan{.samples = file_.samples, .seed = file_.seed, .method = file_.method};
    for (std::size_t k = 0; k < file_.inputs.size(); ++k) addEntry(k);
    checkTemperatures();
    return std::move(plan_);
  }

 private:
  void addEntry(std::size_t k) {
    const InputEntry& entry = file_.inputs[k];
    const Quantity quantity = entry.input.quantity;
    // A single-vent or run-wide entry becomes one planned input with at most one target.
    if (!entry.input.everyVent) return addInput(k, entry.name, {InputId{quantity, entry.input.vent}});
    std::vector<InputId> vents;
    // Vents are numbered from 1 to ventCount.
    for (int vent = 1; vent <= pass_.ventCount; ++vent) vents.push_back({quantity, vent});
    if (entry.shared) return addInput(k, entry.name, vents);
    // A non-shared vent.* entry gives one planned input per vent, each named for its own vent.
    for (const InputId& vent : vents) addInput(k, inputName(vent), {vent});
  }

  void addInput(std::size_t k, std::string name, const std::vector<InputId>& inputs) {
    const InputEntry& entry = file_.inputs[k];
    // The stream is the input's position in plan_.inputs, taken before it is pushed.
    PlannedInput planned{.stream = static_cast<std::uint32_t>(plan_.inputs.size()), .name = std::move(name), .entry = k};
    std::vector<std::string> unused;
    for (const InputId& input : inputs) {
      const std::optional<double> nominal = valueInPass(input);
      // An input the pass does not use gets no target, and its name is kept for notUsed.
      if (!nominal) {
        unused.push_back(inputName(input));
        continue;
      }
      DrawTarget target{input, *nominal, resolved(entry, *nominal)};
      checkResolved(file_, entry, target);
      planned.targets.push_back(std::move(target));
    }
    // A shared draw that some vents do not use names those vents; one that none uses, itself.
    if (planned.used()) {
      plan_.notUsed.insert(plan_.notUsed.end(), unused.begin(), unused.end());
    } else {
      plan_.notUsed.push_back(planned.name);
    }
    plan_.inputs.push_back(std::move(planned));
  }

  std::optional<double> valueInPass(const InputId& input) const {
    // A vent past the pass's last vent is unused; a run-wide input has vent 0, so it always passes
    // this test.
    if (input.vent > pass_.ventCount) return std::nullopt;
    return pass_.valueOf(input);
  }

  // The least (or greatest) value `input` takes: its distribution's when drawn, its pass value
  // otherwise; nothing when the pass does not use it.
  std::optional<double> extreme(const InputId& input, bool greatest, std::size_t& line) const {
    // A drawn input takes its value from the first target that sets it, along with its entry's
    // line; otherwise the pass value is used and line is set to 0.
    for (const PlannedInput& planned : plan_.inputs) {
      for (const DrawTarget& target : planned.targets) {
        if (target.input != input) continue;
        line = file_.inputs[planned.entry].line;
        return greatest ? highestValue(target.distribution) : lowestValue(target.distribution);
      }
    }
    line = 0;
    return valueInPass(input);
  }

  // No vent is colder than the air, whatever values are drawn.
  void checkTemperatures() const {
    std::size_t airLine = 0;
    // The air temperature is run-wide, so its vent is 0; its greatest value is the one compared.
    const std::optional<double> air = extreme({Quantity::kAirTemperature, 0}, true, airLine);
    if (!air) return;
    for (int vent = 1; vent <= pass_.ventCount; ++vent) {
      std::size_t ventLine = 0;
      const std::optional<double> coldest = extreme({Quantity::kVentTemperature, vent}, false, ventLine);
      // The values are compared as model floats; the check refuses only air strictly warmer than
      // the coldest a vent can be, so equal values pass.
      if (!coldest || !(asModelFloat(*air) > asModelFloat(*coldest))) continue;
      const std::string airReach = std::isinf(*air) ? "without a high, the air temperature could reach any value"
                                                    : "the air temperature could reach " + shortestDecimal(*air) + " F";
      // The vent's entry line is preferred; if that vent was not drawn, the air's line is used,
      // and it is 0 when neither was drawn.
      throw InputError(file_.path, ventLine != 0 ? ventLine : airLine,
                       airReach + ", above the temperature of vent " + std::to_string(vent) + ", which could be as low as " +
                           shortestDecimal(*coldest) + " F: no vent may be colder than the air");
    }
  }

  const UncertaintyFile& file_;
  const PassNominals& pass_;
  UncertaintyPlan plan_;
};
}  // namespace

UncertaintyPlan planUncertainty(const UncertaintyFile& file, const PassNominals& pass) { return Planner(file, pass).plan(); }
