// Fuzz target: the uncertainty file. Whatever a file holds, it is read or refused with the file,
// a line within it and a reason; what is read holds what the reader promises; set against a pass
// it is planned or refused the same way; and every value drawn from a plan lies within its
// input's hard limits and its distribution's ends, with no vent colder than the air.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "analysis/hard_limits.hpp"
#include "analysis/sampler.hpp"
#include "analysis/uncertainty_file.hpp"
#include "analysis/uncertainty_plan.hpp"
#include "core/input_error.hpp"

namespace {
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "PROBLEM: %s\n", what);
  std::abort();
}

// The most samples drawn from a plan here: enough to reach the strata's ends, few enough to be fast.
constexpr std::int64_t kDrawn = 40;

void checkRefusal(const InputError& error, std::string_view contents) {
  const auto lines = static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1;
  if (error.file() != "u.toml") fail("a refusal names another file");
  if (error.reason().empty()) fail("a refusal without a reason");
  if (error.line() > lines) fail("a refusal at a line past the end");
}

void checkRead(const UncertaintyFile& file) {
  const auto entries = static_cast<std::int64_t>(file.inputs.size());
  if (entries == 0) fail("a file without inputs accepted");
  if (file.seed > kLargestSeed) fail("a seed past 2^63 - 1 accepted");
  if (file.samples < entries + kSamplesBeyondInputs || file.samples > kMostSampledValues / entries) fail("a sample count out of bounds accepted");
  for (const InputEntry& entry : file.inputs) {
    for (Parameter parameter : requiredParameters(entry.distribution)) {
      if (!entry.parameters[static_cast<std::size_t>(parameter)]) fail("an entry without a parameter it needs accepted");
    }
    for (const auto& value : entry.parameters) {
      if (!value) continue;
      if (!std::isfinite(value->number)) fail("a value that is not finite accepted");
      if (value->kind == ParameterValue::Kind::kPercent && isTemperature(entry.input.quantity)) fail("a percentage of a temperature accepted");
    }
    if (entry.shared && !entry.input.everyVent) fail("shared accepted on one input");
  }
}

// Three vents; the second at ground level, so that its height, diameter, flow and temperature
// are not used; both levels' inputs given, as no pass has.
PassNominals pass() {
  std::map<std::string, double> values{{"air_temperature_f", 55.0}, {"mean_wind_speed_m_per_s", 2.0}, {"wind_speed_factor", 1.0}};
  const std::map<Quantity, double> perVent{{Quantity::kReleaseRate, 1000.0}, {Quantity::kReleaseHeight, 4.0},
                                          {Quantity::kDiameter, 1.5},       {Quantity::kFlow, 40.0},
                                          {Quantity::kVentTemperature, 75.0}, {Quantity::kReceptorDistance, 1000.0},
                                          {Quantity::kReceptorDistanceFactor, 1.0}};
  for (int vent : {1, 2, 3}) {
    for (const auto& [quantity, value] : perVent) {
      const bool raised = quantity == Quantity::kReleaseHeight || quantity == Quantity::kDiameter || quantity == Quantity::kFlow ||
                          quantity == Quantity::kVentTemperature;
      if (vent != 2 || !raised) values[inputName({quantity, vent})] = value;
    }
  }
  return {3, [values](const InputId& input) -> std::optional<double> {
            const auto found = values.find(inputName(input));
            return found == values.end() ? std::nullopt : std::optional<double>(found->second);
          }};
}

void checkDrawn(UncertaintyPlan plan) {
  plan.samples = std::min(plan.samples, kDrawn);
  const SampleMatrix samples = drawSamples(plan);
  std::map<std::uint32_t, const PlannedInput*> byStream;
  for (const PlannedInput& input : plan.inputs) byStream[input.stream] = &input;
  for (std::size_t c = 0; c < samples.columns.size(); ++c) {
    const PlannedInput& input = *byStream.at(samples.columnStream[c]);
    const auto target = std::find_if(input.targets.begin(), input.targets.end(), [&](const DrawTarget& t) { return t.input == samples.columns[c]; });
    if (target == input.targets.end()) fail("a column that no draw sets");
    for (std::size_t i = 0; i < samples.samples; ++i) {
      const float value = samples.at(i, c);
      if (!hardRange(samples.columns[c].quantity).admits(value)) fail("a value drawn past its input's hard limits");
      if (value < asModelFloat(lowestValue(target->distribution)) || value > asModelFloat(highestValue(target->distribution)))
        fail("a value drawn past its distribution's ends");
    }
  }
  // No vent colder than the air, in any sample: the air's greatest draw against each vent's least.
  float warmestAir = 55.0f;
  float coldestVent = 75.0f;
  for (std::size_t c = 0; c < samples.columns.size(); ++c) {
    const auto [low, high] = std::minmax_element(samples.values[c].begin(), samples.values[c].end());
    if (samples.columns[c].quantity == Quantity::kAirTemperature) warmestAir = *high;
    if (samples.columns[c].quantity == Quantity::kVentTemperature) coldestVent = std::min(coldestVent, *low);
  }
  if (warmestAir > coldestVent) fail("a vent drawn colder than the air");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  UncertaintyFile file;
  try {
    file = parseUncertaintyFile(contents, "u.toml");
  } catch (const InputError& error) {
    checkRefusal(error, contents);
    return 0;
  }
  checkRead(file);
  static const PassNominals kPass = pass();
  UncertaintyPlan plan;
  try {
    plan = planUncertainty(file, kPass);
  } catch (const InputError& error) {
    checkRefusal(error, contents);
    return 0;
  }
  checkDrawn(std::move(plan));
  return 0;
}
