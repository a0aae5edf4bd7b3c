/*
 * Reads a results file from an earlier run and sets it against the current run's results.
 * EarlierResults::read parses the text, checks its schema version and shape, and keeps the parsed
 * document in a shared Document. compareWith then takes the last pass of each as the verdict pass,
 * matches vents by number, and gathers changed vent inputs, site inputs, wind-rose entries and
 * unusual-input notes into a Comparison, which comparisonLine sums up. Values are compared by
 * their text form, so an absent value and a null one both read as "none".
 */
#include "outputs/comparison.hpp"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/directions.hpp"
#include "core/shortest.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/results_document.hpp"

using nlohmann::json;

struct EarlierResults::Document {
  json doc;
  // Stays 1 unless the file gives a schema_version.
  int version = 1;
};

namespace {
// The inputs of a vent that both levels have, as the results files name them.
constexpr std::string_view kVentInputs[] = {"release_rate", "release_rate_unit", "release_height_m", "diameter_m",
                                            "flow_m3_per_s", "vertical_momentum", "vent_temperature_f"};

// A value as the results files write it; "none" when there is none.
std::string text(const json* value) {
  if (value == nullptr || value->is_null()) return "none";
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number_float()) return shortestDecimal(value->get<double>());
  // Integers, booleans, arrays and objects fall through to their JSON text.
  return value->dump();
}

const json* member(const json& object, std::string_view key) {
  // Returns null for a non-object as well as for a missing key, so callers can look up inside
  // values of any type.
  if (!object.is_object()) return nullptr;
  const auto found = object.find(std::string(key));
  return found == object.end() ? nullptr : &*found;
}

double number(const json& object, std::string_view key) {
  const json* value = member(object, key);
  // A missing or non-numeric value reads as 0.
  return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
}

// The pass that gave the run's verdict: the last.
const json& verdictPass(const json& doc) { return doc["passes"].back(); }

// The reason `doc` is not a results file of this program whose run reached a verdict; nothing
// when it is one.
std::optional<std::string> notResults(const json& doc) {
  const std::string notOurs = "it is not a results file of radovex: ";
  if (!doc.is_object()) return notOurs + "it is not a JSON object";
  for (const char* key : {"program_version", "passes", "limit_mrem_per_year", "ended_early", "exit_status"}) {
    if (member(doc, key) == nullptr) return notOurs + "it has no " + key;
  }
  // The limit must equal 10; a file with any other limit is refused.
  if (!doc["program_version"].is_string() || !doc["passes"].is_array() || doc["limit_mrem_per_year"] != 10) {
    return notOurs + "its program_version, passes or limit_mrem_per_year are not those of a results file";
  }
  // An empty passes array is refused here, so for a file that gets through, verdictPass's back()
  // has a pass to return.
  if (doc["passes"].empty()) return std::string("its run reached no verdict: it holds no assessment to compare with");
  const json& pass = verdictPass(doc);
  const json* level = member(pass, "level");
  const json* vents = member(pass, "vents");
  if (level == nullptr || !(*level == 1 || *level == 2) || !member(pass, "complies") || !pass["complies"].is_boolean() ||
      !member(pass, "dose_mrem_per_year") || !pass["dose_mrem_per_year"].is_number() || vents == nullptr || !vents->is_array()) {
    return notOurs + "its last pass has no level, verdict, dose or vents";
  }
  // Each vent needs an integer number, which ventsByNumber reads with get<int>.
  for (const json& vent : *vents) {
    const json* number = member(vent, "vent");
    if (number == nullptr || !number->is_number_integer()) return notOurs + "a vent of its last pass has no number";
  }
  return std::nullopt;
}

// Each vent of the verdict pass by its number.
std::map<int, const json*> ventsByNumber(const json& doc) {
  std::map<int, const json*> vents;
  // When two vents share a number, emplace keeps the first.
  for (const json& vent : verdictPass(doc)["vents"]) vents.emplace(vent["vent"].get<int>(), &vent);
  return vents;
}

void addIfChanged(std::vector<ChangedValue>& changes, const std::string& name, const json* then, const json* now) {
  const std::string a = text(then);
  const std::string b = text(now);
  if (a != b) changes.push_back({name, a, b});
}

// The inputs of one vent that changed; the receptor distances only when both passes are of one level.
std::vector<ChangedValue> ventInputs(const json& then, const json& now, int level) {
  std::vector<ChangedValue> changes;
  // A vent at ground level both times was never asked its opening and flow.
  const bool groundLevel = number(then, "release_height_m") == 0.0 && number(now, "release_height_m") == 0.0;
  for (std::string_view key : kVentInputs) {
    if (groundLevel && (key == "diameter_m" || key == "flow_m3_per_s" || key == "vertical_momentum")) continue;
    addIfChanged(changes, std::string(key), member(then, key), member(now, key));
  }
  if (level == 1) addIfChanged(changes, "receptor_distance_m", member(then, "receptor_distance_m"), member(now, "receptor_distance_m"));
  if (level == 2) {
    const json* a = member(then, "receptor_distances_m");
    const json* b = member(now, "receptor_distances_m");
    // Level-2 distances are keyed by the short names of the 16 DWNNAM directions; a direction
    // missing on one side reads as "none".
    for (int k = 1; k <= 16; ++k) {
      const std::string direction(shortName(directionName(DWNNAM, k)));
      addIfChanged(changes, "receptor_distances_m " + direction, a ? member(*a, direction) : nullptr, b ? member(*b, direction) : nullptr);
    }
  }
  return changes;
}

// The mean wind speed of the run's first-level pass; null when it had none.
const json* meanWindSpeed(const json& doc) {
  // Passes are searched in order, and the first one with a mean wind speed gives it.
  for (const json& pass : doc["passes"]) {
    if (const json* speed = member(pass, "mean_wind_speed_m_per_s")) return speed;
  }
  return nullptr;
}

std::vector<ChangedValue> windRoseChanges(const json& then, const json& now) {
  std::vector<ChangedValue> changes;
  const json* a = member(verdictPass(then), "wind_rose");
  const json* b = member(verdictPass(now), "wind_rose");
  // Nothing is compared unless both verdict passes carry a wind rose.
  if (a == nullptr || b == nullptr) return changes;
  addIfChanged(changes, "speed_unit", member(*a, "speed_unit"), member(*b, "speed_unit"));
  addIfChanged(changes, "calm", member(*a, "calm"), member(*b, "calm"));
  for (const char* table : {"frequencies", "speeds"}) {
    const json* ta = member(*a, table);
    const json* tb = member(*b, table);
    for (int k = 1; k <= 16; ++k) {
      // Wind-rose entries are keyed by DIRNAM names, whereas receptor distances use DWNNAM.
      const std::string direction(shortName(directionName(DIRNAM, k)));
      addIfChanged(changes, std::string(table == std::string_view("frequencies") ? "frequency " : "speed ") + direction,
                   ta ? member(*ta, direction) : nullptr, tb ? member(*tb, direction) : nullptr);
    }
  }
  return changes;
}

std::set<std::string> notes(const json& doc) {
  std::set<std::string> found;
  const json* kept = member(verdictPass(doc), "unusual_inputs");
  if (kept == nullptr || !kept->is_array()) return found;
  // Messages are gathered into a set, so a repeated message counts once and the result is sorted,
  // as set_difference needs.
  for (const json& note : *kept) {
    if (const json* message = member(note, "message"); message != nullptr && message->is_string()) found.insert(message->get<std::string>());
  }
  return found;
}

// A dose as the page writes every dose; "none" when the file gives none.
std::string doseOf(const json& object) {
  const json* dose = member(object, "dose_mrem_per_year");
  return dose != nullptr && dose->is_number() ? doseText(dose->get<double>()) : "none";
}
}  // namespace

std::size_t Comparison::inputsChanged() const {
  // Each added or removed vent counts as one change; notes and the verdict are not counted.
  std::size_t count = ventsAdded.size() + ventsRemoved.size() + siteInputs.size() + windRose.size();
  for (const ComparedVent& vent : vents) count += vent.inputs.size();
  return count;
}

std::variant<EarlierResults, std::string> EarlierResults::read(const std::string& name, const std::string& text) {
  auto document = std::make_shared<Document>();
  try {
    document->doc = json::parse(text);
  } catch (const json::exception& error) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without its tag; a
    // number past a double's range ("out_of_range.406") is refused the same way.
    const std::string_view what = error.what();
    // Keeps only the text after the "] " that ends the tag; without one, the whole message is
    // kept.
    const std::size_t start = what.find("] ");
    return "it is not a results file of radovex: it is not JSON: " +
           std::string(start == std::string_view::npos ? what : what.substr(start + 2));
  }
  if (const json* version = member(document->doc, "schema_version")) {
    // A schema_version, when present, must be an integer from 1 to kNewestComparedVersion; a file
    // without one is read as version 1.
    if (!version->is_number_integer() || *version < 1 || *version > kNewestComparedVersion) {
      return "its schema_version " + version->dump() + " is not one this version reads (1 to " +
             std::to_string(kNewestComparedVersion) + ")";
    }
    document->version = version->get<int>();
  }
  // The shape is checked after the version, so an unreadable version is the reason reported.
  if (const std::optional<std::string> why = notResults(document->doc)) return *why;
  EarlierResults earlier;
  // The Document is held by shared_ptr, so copies of EarlierResults share one parsed document.
  earlier.doc_ = std::move(document);
  earlier.name_ = name;
  return earlier;
}

Comparison EarlierResults::compareWith(const RunResults& results) const {
  const json& then = doc_->doc;
  // The current run is compared in its JSON form and read with the same lookups as the earlier
  // file.
  const json now = resultsWithoutTraces(results);
  Comparison c;
  c.lastName = name_;
  const json* started = member(then, "run_started");
  // An absent or non-string run_started leaves the date empty, which comparisonLine reports as an
  // unknown date.
  c.lastStarted = started != nullptr && started->is_string() ? started->get<std::string>() : "";
  c.lastSchemaVersion = doc_->version;
  c.levelThen = verdictPass(then)["level"].get<int>();
  c.levelNow = verdictPass(now)["level"].get<int>();
  c.compliesThen = verdictPass(then)["complies"].get<bool>();
  c.compliesNow = verdictPass(now)["complies"].get<bool>();
  c.doseThen = doseOf(verdictPass(then));
  c.doseNow = doseOf(verdictPass(now));
  const std::map<int, const json*> ventsThen = ventsByNumber(then);
  const std::map<int, const json*> ventsNow = ventsByNumber(now);
  // The level is 0 when the two verdict passes differ in level, and then ventInputs compares no
  // receptor distances.
  const int level = c.levelThen == c.levelNow ? c.levelNow : 0;
  // Map order visits vents by ascending number, so the removed and added lists come out sorted.
  for (const auto& [number, vent] : ventsThen) {
    if (!ventsNow.contains(number)) c.ventsRemoved.push_back(number);
  }
  for (const auto& [number, vent] : ventsNow) {
    const auto earlier = ventsThen.find(number);
    if (earlier == ventsThen.end()) {
      c.ventsAdded.push_back(number);
      continue;
    }
    // A vent present in both runs is listed even when none of its inputs changed, together with
    // its dose then and now.
    c.vents.push_back({number, ventInputs(*earlier->second, *vent, level), doseOf(*earlier->second), doseOf(*vent)});
  }
  const json& firstThen = verdictPass(then)["vents"];
  const json& firstNow = verdictPass(now)["vents"];
  if (!firstThen.empty() && !firstNow.empty()) {
    // The air temperature is read from the first vent of each verdict pass, as one site-wide
    // value.
    addIfChanged(c.siteInputs, "air_temperature_f", member(firstThen.front(), "air_temperature_f"), member(firstNow.front(), "air_temperature_f"));
  }
  const json* speedThen = meanWindSpeed(then);
  const json* speedNow = meanWindSpeed(now);
  // The mean wind speed is compared only when both runs have one.
  if (speedThen != nullptr && speedNow != nullptr) addIfChanged(c.siteInputs, "mean_wind_speed_m_per_s", speedThen, speedNow);
  c.windRose = windRoseChanges(then, now);
  const std::set<std::string> notesThen = notes(then);
  const std::set<std::string> notesNow = notes(now);
  // Notes present now but not before have appeared; the reverse have gone.
  std::set_difference(notesNow.begin(), notesNow.end(), notesThen.begin(), notesThen.end(), std::back_inserter(c.notesAppeared));
  std::set_difference(notesThen.begin(), notesThen.end(), notesNow.begin(), notesNow.end(), std::back_inserter(c.notesWent));
  return c;
}

std::string comparisonLine(const Comparison& c) {
  // The date is the first ten characters of run_started; a shorter value gives "an unknown date".
  const std::string date = c.lastStarted.size() >= 10 ? c.lastStarted.substr(0, 10) : "an unknown date";
  const std::size_t changed = c.inputsChanged();
  // With exactly 1 change the line says "1 input changed"; any other count, 0 included, takes the
  // plural.
  return "compared with " + c.lastName + " of " + date + ": dose " + c.doseThen + " -> " + c.doseNow + " mrem/year, " +
         std::to_string(changed) + (changed == 1 ? " input changed" : " inputs changed");
}
