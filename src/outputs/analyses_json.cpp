/*
 * Turns the sensitivity and uncertainty results into JSON members. The sensitivity member gives,
 * for each input, its nominal value, the two swung values, the doses at each, the swing width and
 * where the verdict changes; it then names the inputs from widest swing down. The uncertainty
 * member gives the sampling plan and the dose statistics. For each planned input it also gives its
 * distribution as written and as set for each target, with an influence and rank looked up by the
 * input's place among the used inputs.
 */
#include "outputs/analyses_json.hpp"


#include "outputs/json_number.hpp"

namespace {
using nlohmann::json;

json real(float value) { return jsonReal(value); }

// Null when no crossing is held for that side of the value.
json crossing(const std::optional<ThreeDigits>& at) { return at ? json(at->value()) : json(nullptr); }

json optionalNumber(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

json names(const std::vector<InputId>& inputs) {
  json list = json::array();
  for (const InputId& input : inputs) list.push_back(inputName(input));
  return list;
}

json inputSensitivity(const InputSensitivity& s) {
  return {{"input", inputName(s.input)},
          {"value", real(static_cast<float>(s.nominal))},
          {"lower_value", real(s.swing.lower)},
          {"higher_value", real(s.swing.higher)},
          {"dose_at_lower_mrem_per_year", real(s.doseLower)},
          {"dose_at_higher_mrem_per_year", real(s.doseHigher)},
          {"swing_mrem_per_year", real(s.width())},
          {"verdict_changes_below", crossing(s.crossings.below)},
          {"verdict_changes_above", crossing(s.crossings.above)}};
}

json parameters(const Distribution& distribution) {
  json given = json::object();
  for (std::size_t p = 0; p < kParameterCount; ++p) {
    const auto parameter = static_cast<Parameter>(p);
    // Only the parameters the distribution was given are written, keyed by name; absent ones are
    // left out rather than written as null.
    if (const std::optional<double>& value = distribution.given(parameter)) given[std::string(parameterName(parameter))] = *value;
  }
  return given;
}

// A parameter as the file wrote it: a number, "nominal" or a percentage.
json asWritten(const ParameterValue& value) {
  // Numbers stay numbers; the other kinds keep the text they were written with.
  return value.kind == ParameterValue::Kind::kNumber ? json(value.number) : json(value.asWritten());
}

json entryAsWritten(const InputEntry& entry) {
  json given = json::object();
  for (std::size_t p = 0; p < kParameterCount; ++p) {
    if (const std::optional<ParameterValue>& value = entry.parameters[p]) {
      given[std::string(parameterName(static_cast<Parameter>(p)))] = asWritten(*value);
    }
  }
  return given;
}

// Each drawn input's influence by its place among the used inputs.
json plannedInput(const PlannedInput& planned, const UncertaintyFile& file, const std::optional<InputInfluence>& influence,
                  std::optional<std::size_t> rank) {
  const InputEntry& entry = file.inputs[planned.entry];
  json targets = json::array();
  for (const DrawTarget& target : planned.targets) {
    // There is one entry for each target the input is drawn against, each with its nominal value
    // and the parameters set for it.
    targets.push_back({{"input", inputName(target.input)}, {"value", real(static_cast<float>(target.nominal))}, {"parameters", parameters(target.distribution)}});
  }
  return {{"input", planned.name},
          {"stream", planned.stream},
          {"used", planned.used()},
          {"distribution", std::string(distributionName(entry.distribution))},
          {"as_written", entryAsWritten(entry)},
          {"line", entry.line},
          {"note", entry.note},
          {"shared", entry.shared},
          {"sets", targets},
          {"prcc", influence ? optionalNumber(influence->prcc) : json(nullptr)},
          {"srrc", influence ? optionalNumber(influence->srrc) : json(nullptr)},
          {"influence_rank", rank ? json(*rank) : json(nullptr)}};
}
}  // namespace

json sensitivityJson(const SensitivityResult& result) {
  json inputs = json::array();
  for (const InputSensitivity& s : result.inputs) inputs.push_back(inputSensitivity(s));
  json widest = json::array();
  // widestSwings is asked for every input, so the list names all of them, in the order it returns.
  for (std::size_t i : widestSwings(result, result.inputs.size())) widest.push_back(inputName(result.inputs[i].input));
  return {{"dose_unrounded_mrem_per_year", real(result.dose)},
          {"swing", "10 % below and above each value (5 F for a temperature), within its limits"},
          {"inputs", inputs},
          {"widest_swings_first", widest},
          {"not_used", names(result.notUsed)}};
}

json uncertaintyJson(const UncertaintyResult& result, const UncertaintyFile& file) {
  const DoseStatistics& s = result.statistics;
  // The influences name their input by its place among the drawn inputs, in plan order.
  std::vector<std::optional<InputInfluence>> influenceOf(result.inputColumns.size());
  std::vector<std::optional<std::size_t>> rankOf(result.inputColumns.size());
  for (std::size_t r = 0; r < s.influences.size(); ++r) {
    influenceOf[s.influences[r].input] = s.influences[r];
    // The rank is the influence's 1-based place in s.influences.
    rankOf[s.influences[r].input] = r + 1;
  }
  json inputs = json::array();
  std::size_t drawn = 0;
  for (const PlannedInput& planned : result.plan.inputs) {
    const bool used = planned.used();
    inputs.push_back(plannedInput(planned, file, used ? influenceOf[drawn] : std::nullopt, used ? rankOf[drawn] : std::nullopt));
    // drawn advances only for used inputs, which keeps it in step with the input columns.
    drawn += used ? 1 : 0;
  }
  return {{"file", file.path},
          {"samples", result.plan.samples},
          {"seed", result.plan.seed},
          {"method", result.plan.method == SamplingMethod::kRandom ? "random" : "lhs"},
          {"dose_unrounded_mrem_per_year", real(result.dose)},
          {"samples_exceeding_limit", s.exceeding.count},
          {"probability_exceeding_limit", s.exceeding.value},
          {"probability_interval_95", {s.exceeding.low, s.exceeding.high}},
          {"dose_mean_mrem_per_year", s.mean},
          {"dose_sd_mrem_per_year", s.sd},
          {"dose_percentiles_mrem_per_year", {{"5", s.p5}, {"50", s.p50}, {"95", s.p95}, {"99", s.p99}}},
          {"inputs", inputs},
          {"not_used", result.plan.notUsed}};
}
