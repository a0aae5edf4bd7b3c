/*
 * Builds the JSON results document from a run's RunResults. documentFields gathers the top-level
 * members and copies in the last pass's fields beside the analyses, the annual report and the
 * comparison, while passFields and vent build a pass and one vent from the pass's records and
 * outcome. writeResultsJson streams the document through writeObject and writeArray, so the passes
 * and the top-level vents are produced and written one vent at a time. dumped shifts each library
 * dump to its depth. resultsWithoutTraces builds the same members in memory with each vent's trace
 * dropped, and resultsJson collects the streamed text into a string.
 */
#include "outputs/results_json.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/directions.hpp"
#include "outputs/json_number.hpp"
#include "outputs/analyses_json.hpp"
#include "core/text.hpp"
#include "outputs/results_document.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

namespace {
using nlohmann::json;

// Every float goes through jsonReal, so a NaN or an infinity is written as null rather than making
// the dump fail.
json real(float value) { return jsonReal(value); }

// A value that -1 marks as never entered.
json entered(float value) { return value < 0.0f ? json(nullptr) : real(value); }

// Sixteen values by direction name, in the order of the table.
json byDirection(std::string_view table, const DirectionArray& values) {
  json named = json::object();
  // Direction k (1 to 16) takes values[k - 1]. The object itself keeps its members in key order,
  // so they are written by name, not in the order of the table.
  for (int k = 1; k <= 16; ++k) named[std::string(shortName(directionName(table, k)))] = real(values[static_cast<std::size_t>(k - 1)]);
  return named;
}

// The rose's frequencies and speeds are written as recorded, in its own speed unit, beside the
// model's frequencies of non-calm hours and speeds in metres per second. Identifications and file
// name lose their trailing blanks.
json windRose(const WindRose& rose, const PassWind& wind) {
  json ids = json::array();
  for (const std::string& id : rose.WRID) ids.push_back(withoutTrailingBlanks(id));
  return {{"identification", ids},
          {"file", withoutTrailingBlanks(rose.WRFILE)},
          {"modified", rose.MODIFD},
          {"speed_unit", withoutTrailingBlanks(UNAME(rose.IUNITS))},
          {"calm", real(rose.CALM)},
          {"frequencies", byDirection(DIRNAM, rose.FREQ)},
          {"speeds", byDirection(DIRNAM, rose.SPEED)},
          {"frequencies_of_non_calm_hours", byDirection(DIRNAM, wind.FREQ)},
          {"speeds_m_per_s", byDirection(DIRNAM, wind.SPEED)}};
}

// A direction index k (1 to 16) of a table as its name; null for none (0).
json directionOrNull(std::string_view table, int k) {
  // Any index outside 1 to 16 gives null, not only 0.
  return k >= 1 && k <= 16 ? json(std::string(shortName(directionName(table, k)))) : json(nullptr);
}

// What set a flag: the vent, or the direction of a wind rose entry or of a receptor distance, the
// value, and after a warning the value the question finally kept.
json unusualEvent(const UnusualEvent& event) {
  // A wind rose entry's direction is named from DIRNAM as where the wind comes from. Any other
  // event's direction is named from DWNNAM as the receptor's, and the field that does not apply is
  // null. A vent number of 0 or less is written as null.
  const bool roseEntry = event.windRoseEntry();
  return {{"vent", event.IVENT > 0 ? json(event.IVENT) : json(nullptr)},
          {"wind_from", roseEntry ? directionOrNull(DIRNAM, event.direction) : json(nullptr)},
          {"receptor_toward", roseEntry ? json(nullptr) : directionOrNull(DWNNAM, event.direction)},
          {"value", real(event.value)},
          {"unit", std::string(UnusualInputs::unit(event.flag))},
          {"warned", event.warned},
          {"kept", event.kept ? real(*event.kept) : json(nullptr)}};
}

json unusualInputs(const UnusualInputs& UNUSL) {
  json kept = json::array();
  // Flags are visited by number from 1 to 20, and only those set appear. Each carries its events
  // in the order UNUSL keeps them, so an event whose flag is not set is not written.
  for (int k = 1; k <= 20; ++k) {
    const auto flag = static_cast<Unusual>(k);
    if (!UNUSL.isSet(flag)) continue;
    json events = json::array();
    for (const UnusualEvent& event : UNUSL.events) {
      if (event.flag == flag) events.push_back(unusualEvent(event));
    }
    kept.push_back({{"flag", k}, {"message", std::string(UnusualInputs::note(flag))}, {"events", events}});
  }
  return kept;
}

// kNone, and any value the switch does not name, comes out as "none".
std::string riseName(RiseUsed rise) {
  switch (rise) {
    case RiseUsed::kMomentum: return "momentum";
    case RiseUsed::kBuoyant: return "buoyant";
    case RiseUsed::kNone: break;
  }
  return "none";
}

// One receptor's steps. At the first level there is one receptor and no direction, and the
// concentration is worked out without a value per unit release rate.
json directionTrace(const DirectionTrace& d, int k, bool windRose) {
  // Without a wind rose both direction names and the value per unit release rate are null,
  // whatever k is.
  return {{"wind_from", windRose ? directionOrNull(DIRNAM, k) : json(nullptr)},
          {"receptor_toward", windRose ? directionOrNull(DWNNAM, k) : json(nullptr)},
          {"wind_speed_m_per_s", real(d.U)},
          {"frequency", real(d.FREQK)},
          {"jet_speed_m_per_s", real(d.rise.UBETA)},
          {"momentum_rise_m", real(d.rise.DHMOM)},
          {"buoyant_rise_m", real(d.rise.DHBUO)},
          {"rise_used", riseName(d.rise.rise)},
          {"effective_height_m", real(d.rise.HEFF)},
          {"receptor_distance_m", real(d.DIST)},
          {"distance_of_maximum_m", real(d.XMAX)},
          {"receptor_nearer_than_maximum", d.nearer},
          {"normalised_concentration", real(d.CHIN)},
          {"concentration_per_unit_release", windRose ? real(d.CDIR) : json(nullptr)},
          {"concentration_ci_per_m3", real(d.CONC)}};
}

// Every value the model worked with for one vent, in its order, from the pass's outcome.
json ventTrace(const VentOutcome& outcome) {
  // Only a count of exactly 16 is taken as a wind rose; the single direction of the first level
  // (count 1) gets k = 1 but no names.
  const bool windRose = outcome.directionCount == 16;
  json directions = json::array();
  for (int i = 0; i < outcome.directionCount; ++i) {
    directions.push_back(directionTrace(outcome.directions[static_cast<std::size_t>(i)], i + 1, windRose));
  }
  const VentPlume& plume = outcome.plume;
  // entered turns the -1 of densities never entered into null, while the flow and fluxes the model
  // used are written as found.
  return {{"release_rate_ci_per_s", real(outcome.Q)},
          {"air_density_g_per_m3", entered(plume.RHOA)},
          {"vent_gas_density_g_per_m3", entered(plume.RHOS)},
          {"flow_m3_per_s_used", real(plume.VFLOW)},
          {"exit_velocity_m_per_s", real(plume.VEXIT)},
          {"momentum_flux_m4_per_s2", real(plume.FMOM)},
          {"buoyancy_flux_m4_per_s3", real(plume.FBUO)},
          {"directions", directions},
          {"critical_direction", outcome.critical},
          {"travel_time_min", real(outcome.dose.TAGE)},
          {"equilibrium_fraction_1", real(outcome.dose.EQF1)},
          {"equilibrium_fraction_2", real(outcome.dose.EQF2)},
          {"weighting_factor", real(outcome.dose.weighting)},
          {"dose_mrem_per_year", real(outcome.dose.DVENT)}};
}

json vent(const RunResults& run, const PassResult& pass, std::size_t i) {
  const VentRecord& record = pass.vents[i];
  const VentOutcome& outcome = pass.outcome.vents[i];
  // Vents are 1 up in the document: index i = 0 is vent 1, which is also the key of its vent
  // temperature.
  const int IVENT = static_cast<int>(i) + 1;
  // With the unit not yet asked, the empty optional compares unequal to kPerYear, so the rate is
  // labelled per second.
  const bool perYear = run.unit == ReleaseUnit::kPerYear;
  const Temperatures& T = run.temperatures;
  const auto temperature = T.TSTACK.find(IVENT);
  // A vent beyond the typed rates, or one with no vent temperature answered, gets null instead of
  // a lookup past the end.
  json v = {{"vent", IVENT},
            {"release_rate", i < run.typedRates.size() ? real(run.typedRates[i]) : json(nullptr)},
            {"release_rate_unit", perYear ? "curies/YEAR" : "curies/SECOND"},
            {"release_rate_ci_per_second", real(record.Q)},
            {"release_height_m", real(record.HGT)},
            {"diameter_m", entered(record.DIAM)},
            {"flow_m3_per_s", entered(record.VFLOW)},
            {"vertical_momentum", record.VERTMO},
            {"air_temperature_f", entered(T.TAIR)},
            {"vent_temperature_f", temperature != T.TSTACK.end() ? real(temperature->second) : json(nullptr)},
            {"concentration_ci_per_m3", real(outcome.CONC())},
            {"dose_mrem_per_year", real(outcome.DVENT())},
            {"trace", ventTrace(outcome)}};
  // A single direction means the first level: one height and the distance as typed. Otherwise all
  // 16 directions are read, the distance reported is that of the direction worst() picks, and the
  // critical direction is named from DWNNAM by IWORST.
  if (outcome.directionCount == 1) {
    v["effective_height_m"] = real(outcome.directions[0].rise.HEFF);
    v["receptor_distance_m"] = real(record.XDIST);
    v["critical_direction"] = nullptr;
  } else {
    DirectionArray heights{};
    for (std::size_t k = 0; k < 16; ++k) heights[k] = outcome.directions[k].rise.HEFF;
    v["effective_heights_m"] = byDirection(DWNNAM, heights);
    v["receptor_distances_m"] = byDirection(DWNNAM, record.DDIST);
    v["receptor_distance_m"] = real(outcome.worst().DIST);
    v["critical_direction"] = std::string(shortName(directionName(DWNNAM, outcome.IWORST())));
  }
  return v;
}

// The fields of a pass but its vents, which are written one by one.
json passFields(const PassResult& p) {
  // Level 1 stands for METOPT 0 and level 2 for any other value. The limit is written as the
  // constant 10.
  json j = {{"level", p.outcome.METOPT == 0 ? 1 : 2},
            {"complies", p.complies},
            {"dose_mrem_per_year", real(p.roundedDose)},
            {"dose_unrounded_mrem_per_year", real(p.outcome.DOSE)},
            {"limit_mrem_per_year", 10},
            {"release_rate_factor_at_limit", p.factorAtLimit ? json(p.factorAtLimit->value()) : json(nullptr)},
            {"unusual_inputs", unusualInputs(p.UNUSL)}};
  // The mean wind speed is written only at the first level, while the wind rose is written
  // whenever the pass has one, at either level.
  if (p.outcome.METOPT == 0) j["mean_wind_speed_m_per_s"] = real(p.wind.model.SITE.UBAR);
  if (p.wind.rose) j["wind_rose"] = windRose(*p.wind.rose, p.wind.model);
  return j;
}

// What the annual compliance report carries beyond the passes, for the pass that gave the verdict.
json annualVent(const RunResults& run, const PassResult& pass, const AnnualFacts& facts, std::size_t i) {
  const VentRecord& record = pass.vents[i];
  const int IVENT = static_cast<int>(i) + 1;
  // The vent temperature and the location are looked up by the 1-up vent number, and a vent absent
  // from either map gets null.
  const auto temperature = run.temperatures.TSTACK.find(IVENT);
  const auto place = facts.places.find(IVENT);
  return {{"vent", IVENT},
          {"release_height_m", real(record.HGT)},
          {"diameter_m", entered(record.DIAM)},
          {"flow_m3_per_s", entered(record.VFLOW)},
          {"vent_temperature_f", temperature != run.temperatures.TSTACK.end() ? real(temperature->second) : json(nullptr)},
          {"location", place == facts.places.end()
                           ? json(nullptr)
                           : json{{"form", place->second.form}, {"first", place->second.first}, {"second", place->second.second}}}};
}

json nearestOfKind(const AnnualFacts& facts) {
  json vents = json::array();
  // One entry per vent, in the map's order. Within a vent a kind with no receptor named is null,
  // and a kind listed twice keeps its last entry.
  for (const auto& [IVENT, nearest] : facts.nearestOfKind) {
    json kinds = json::object();
    for (const NearestReceptor& one : nearest) {
      kinds[one.kind] = one.name ? json{{"name", *one.name}, {"distance_m", one.distanceM}, {"toward", one.direction}} : json(nullptr);
    }
    vents.push_back({{"vent", IVENT}, {"nearest", kinds}});
  }
  return vents;
}

json distancesUsed(const PassResult& pass) {
  json vents = json::array();
  // Stops at the shorter of the records and the outcomes, as writeVents does.
  for (std::size_t i = 0; i < pass.vents.size() && i < pass.outcome.vents.size(); ++i) {
    const VentRecord& record = pass.vents[i];
    json v = {{"vent", static_cast<int>(i) + 1}};
    if (pass.outcome.METOPT == 0) {
      v["receptor_distance_m"] = real(record.XDIST);
    } else {
      // At the second level the nearest distance is the smallest of the 16 typed distances and the
      // critical one belongs to the worst direction. With the smallest distance 120 m and the
      // worst direction's at 300 m, 120 and 300 are written.
      const auto nearest = std::min_element(record.DDIST.begin(), record.DDIST.end());
      v["nearest_receptor_distance_m"] = real(*nearest);
      v["critical_receptor_distance_m"] = real(pass.outcome.vents[i].worst().DIST);
    }
    vents.push_back(v);
  }
  return vents;
}

json meteorology(const PassResult& pass, const AnnualFacts& facts) {
  // A pass without a wind rose is described as level 1 even when METOPT is not 0, so its mean wind
  // speed is written instead.
  if (pass.outcome.METOPT == 0 || !pass.wind.rose) return {{"level", 1}, {"mean_wind_speed_m_per_s", real(pass.wind.model.SITE.UBAR)}};
  const WindRose& rose = *pass.wind.rose;
  json ids = json::array();
  for (const std::string& id : rose.WRID) ids.push_back(withoutTrailingBlanks(id));
  // A file name that is empty once its trailing blanks are gone is written as null. The hourly
  // accounting is null when no hourly files are listed.
  const std::string_view file = withoutTrailingBlanks(rose.WRFILE);
  return {{"level", 2},
          {"wind_rose_identification", ids},
          {"wind_rose_file", file.empty() ? json(nullptr) : json(file)},
          {"modified", rose.MODIFD},
          {"hourly_files", facts.hourlyFiles},
          {"hourly_accounting", facts.hourlyFiles.empty() ? json(nullptr) : json(facts.hourlyAccounting)}};
}

json annualReport(const RunResults& run, const PassResult& pass, const AnnualFacts& facts) {
  json vents = json::array();
  for (std::size_t i = 0; i < pass.vents.size(); ++i) vents.push_back(annualVent(run, pass, facts, i));
  json files = json::array();
  for (const FileDigest& file : facts.filesRead) {
    files.push_back({{"role", file.role}, {"name", file.name}, {"size_bytes", file.size}, {"sha256", file.sha256}});
  }
  json report = {{"vents", vents},
                 {"receptors_by_kind", !facts.nearestOfKind.empty()},
                 {"meteorology", meteorology(pass, facts)},
                 {"result", {{"level", pass.outcome.METOPT == 0 ? 1 : 2},
                             {"complies", pass.complies},
                             {"dose_mrem_per_year", real(pass.roundedDose)},
                             {"limit_mrem_per_year", 10}}},
                 {"files_read", files},
                 {"files_not_read", facts.filesNotRead},
                 {"program_version", RADOVEX_VERSION},
                 {"self_test", {{"result", std::string(selfTestWord(facts.selfTest.state))}, {"detail", facts.selfTest.detail}}}};
  // receptors_by_kind says which of the two lists follows: nearest_receptors when receptors were
  // given by kind, otherwise distances_used, never both.
  if (facts.nearestOfKind.empty()) {
    report["distances_used"] = distancesUsed(pass);
  } else {
    report["nearest_receptors"] = nearestOfKind(facts);
  }
  return report;
}

// This run against an earlier one: what changed, each value as the results files write it.
json changedValues(const std::vector<ChangedValue>& changes) {
  json list = json::array();
  // then and now are written as the comparison holds them, not passed through real.
  for (const ChangedValue& c : changes) list.push_back({{"name", c.name}, {"then", c.then}, {"now", c.now}});
  return list;
}

// An earlier run with no start time recorded gives null. inputs_changed is the comparison's own
// summary from inputsChanged.
json comparison(const Comparison& c) {
  json vents = json::array();
  for (const ComparedVent& v : c.vents) {
    vents.push_back({{"vent", v.vent}, {"inputs_changed", changedValues(v.inputs)}, {"dose_then", v.doseThen}, {"dose_now", v.doseNow}});
  }
  return {{"last_results", c.lastName},
          {"last_run_started", c.lastStarted.empty() ? json(nullptr) : json(c.lastStarted)},
          {"last_schema_version", c.lastSchemaVersion},
          {"level_then", c.levelThen},
          {"level_now", c.levelNow},
          {"complies_then", c.compliesThen},
          {"complies_now", c.compliesNow},
          {"dose_then", c.doseThen},
          {"dose_now", c.doseNow},
          {"vents_added", c.ventsAdded},
          {"vents_removed", c.ventsRemoved},
          {"vents", vents},
          {"site_inputs_changed", changedValues(c.siteInputs)},
          {"wind_rose_changed", changedValues(c.windRose)},
          {"notes_appeared", c.notesAppeared},
          {"notes_went", c.notesWent},
          {"inputs_changed", c.inputsChanged()}};
}

// The document's fields but the passes and the vents.
json documentFields(const RunResults& results) {
  // The program version is the RADOVEX_VERSION the build defines, and an unknown start time is
  // null.
  json doc = {{"schema_version", kResultsSchemaVersion},
              {"program_version", RADOVEX_VERSION},
              {"run_started", results.started.empty() ? json(nullptr) : json(results.started)},
              {"limit_mrem_per_year", 10},
              {"ended_early", results.endedEarly},
              {"exit_status", results.status}};
  // The reason appears only when the run ended early.
  if (results.endedEarly) doc["reason"] = results.reason;
  if (results.title) {
    const TitlePage& t = *results.title;
    doc["problem_title"] = withoutTrailingBlanks(t.TITLE);
    doc["facility"] = {{"company", withoutTrailingBlanks(t.company)},
                       {"name", withoutTrailingBlanks(t.facility)},
                       {"address", withoutTrailingBlanks(t.address)},
                       {"contact", withoutTrailingBlanks(t.contact)},
                       {"telephone", withoutTrailingBlanks(t.telephone)}};
  }
  // The last pass's fields are copied to the top level, replacing any member of the same name, so
  // dose_mrem_per_year and complies there are the last pass's. A run with no pass has none of
  // them.
  if (!results.passes.empty()) {
    const json last = passFields(results.passes.back());
    for (auto field = last.begin(); field != last.end(); ++field) doc[field.key()] = field.value();
  }
  const VerdictAnalyses& analyses = results.analyses;
  if (analyses.sensitivity) doc["sensitivity"] = sensitivityJson(*analyses.sensitivity);
  // The uncertainty needs both its result and the file it was drawn from; either one alone writes
  // nothing.
  if (analyses.uncertainty && analyses.distributions) doc["uncertainty"] = uncertaintyJson(*analyses.uncertainty, *analyses.distributions);
  // The annual report is built on the last pass, so a run with no pass has none even when its
  // facts were gathered.
  if (results.annual && !results.passes.empty()) doc["annual_report"] = annualReport(results, results.passes.back(), *results.annual);
  if (results.comparison) doc["comparison"] = comparison(*results.comparison);
  return doc;
}

// The document is written as it is built, a vent at a time, so that a run of many vents never
// holds it whole; the layout is the library's own (members in key order, two blanks a level).
std::string indent(int depth) { return std::string(2 * static_cast<std::size_t>(depth), ' '); }

std::string dumped(const json& value, int depth) {
  // Indented two blanks a level, with non-ASCII text kept as is and each invalid UTF-8 sequence
  // replaced by U+FFFD.
  const std::string text = value.dump(2, ' ', false, json::error_handler_t::replace);
  // The library indents from column 0, so every line after the first is shifted by the margin of
  // the depth; the first follows the key already written. At depth 2, "{\n  \"a\": 1\n}" becomes
  // "{\n      \"a\": 1\n    }".
  const std::string margin = indent(depth);
  // Built in one pass: a vent's trace runs to hundreds of lines.
  std::string out;
  // One margin per line feed is all the growth there can be.
  out.reserve(text.size() + margin.size() * static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  std::size_t from = 0;
  // Each line is copied with its line feed and then the margin, so the margin starts the next
  // line.
  for (std::size_t end = text.find('\n'); end != std::string::npos; from = end + 1, end = text.find('\n', from)) {
    out.append(text, from, end + 1 - from).append(margin);
  }
  // The tail after the last line feed takes no margin; for a scalar that is all of it.
  return out.append(text, from, std::string::npos);
}

using Streamed = std::map<std::string, std::function<void(TextSink&, int depth)>>;

// `fields` and the `streamed` members together as one object, members in key order.
void writeObject(TextSink& out, const json& fields, const Streamed& streamed, int depth) {
  std::map<std::string, const json*> small;
  // The small members are held by pointer into `fields`, which outlives the call. Their keys are
  // merged with the streamed ones and sorted, so the order matches what the library gives for one
  // object.
  for (auto field = fields.begin(); field != fields.end(); ++field) small[field.key()] = &field.value();
  std::vector<std::string> keys;
  for (const auto& [key, value] : small) keys.push_back(key);
  for (const auto& [key, write] : streamed) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  out.write("{");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The key is escaped by the library, as in its own dump, and the value follows on the same
    // line.
    out.write((i == 0 ? "\n" : ",\n") + indent(depth + 1) + json(keys[i]).dump() + ": ");
    // A streamed member writes itself at depth + 1; any other is dumped and shifted there.
    if (const auto found = streamed.find(keys[i]); found != streamed.end()) {
      found->second(out, depth + 1);
    } else {
      out.write(dumped(*small.at(keys[i]), depth + 1));
    }
  }
  // An object with no members is written "{}", as the library writes an empty object.
  out.write(keys.empty() ? "}" : "\n" + indent(depth) + "}");
}

// An array whose `count` elements are written one at a time by `element`.
void writeArray(TextSink& out, std::size_t count, int depth, const std::function<void(std::size_t, int depth)>& element) {
  // An empty array is written "[]" on one line, matching the library's layout.
  if (count == 0) return out.write("[]");
  out.write("[");
  for (std::size_t i = 0; i < count; ++i) {
    out.write((i == 0 ? "\n" : ",\n") + indent(depth + 1));
    element(i, depth + 1);
  }
  out.write("\n" + indent(depth) + "]");
}

void writeVents(TextSink& out, const RunResults& results, const PassResult& p, int depth) {
  // A pass whose records and outcomes differ in number writes only the vents both have.
  const std::size_t count = std::min(p.vents.size(), p.outcome.vents.size());
  // Each vent's document, trace included, is built, dumped and dropped before the next, which
  // keeps memory to one vent.
  writeArray(out, count, depth, [&](std::size_t i, int at) { out.write(dumped(vent(results, p, i), at)); });
}

void writePass(TextSink& out, const RunResults& results, const PassResult& p, int depth) {
  // passFields has no member "vents", so the streamed vents are the only ones.
  writeObject(out, passFields(p), {{"vents", [&](TextSink& o, int at) { writeVents(o, results, p, at); }}}, depth);
}
}  // namespace

void writeResultsJson(const RunResults& results, TextSink& out) {
  // The passes are streamed, and so are the top-level vents when there is a pass. Those vents
  // rebuild the last pass's vents a second time rather than keeping them.
  Streamed streamed = {{"passes", [&](TextSink& o, int depth) {
                          writeArray(o, results.passes.size(), depth,
                                     [&](std::size_t i, int at) { writePass(o, results, results.passes[i], at); });
                        }}};
  if (!results.passes.empty()) {
    streamed["vents"] = [&](TextSink& o, int depth) { writeVents(o, results, results.passes.back(), depth); };
  }
  writeObject(out, documentFields(results), streamed, 0);
  // The document ends with a line feed.
  out.write("\n");
}

nlohmann::json resultsWithoutTraces(const RunResults& results) {
  // Built in memory, unlike writeResultsJson, which dropping the traces makes bearable. Otherwise
  // it holds the same members that writeResultsJson streams.
  json doc = documentFields(results);
  json passes = json::array();
  for (const PassResult& p : results.passes) {
    json pass = passFields(p);
    pass["vents"] = json::array();
    for (std::size_t i = 0; i < std::min(p.vents.size(), p.outcome.vents.size()); ++i) {
      json v = vent(results, p, i);
      // Removed after building, so a vent's trace is still worked out.
      v.erase("trace");
      pass["vents"].push_back(std::move(v));
    }
    passes.push_back(std::move(pass));
  }
  // The top-level vents are copied from the last pass before the passes are moved away.
  if (!passes.empty()) doc["vents"] = passes.back()["vents"];
  doc["passes"] = std::move(passes);
  return doc;
}

std::string resultsJson(const RunResults& results) {
  // The same streaming writer fills a string, so the text is what writeResultsJson writes.
  StringSink text;
  writeResultsJson(results, text);
  return text.text();
}
