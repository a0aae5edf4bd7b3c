/*
 * Turns the text of a facility file, written in TOML, into a Facility, and stops with an
 * InputError (the path, a line, a reason) at the first thing it cannot take. Reader::read goes
 * through the document in a fixed order: the known keys, the texts with their length limits, the
 * title page, the unit, the levels, numbers checked against the dialogue's hard limits, the vents,
 * the wind rose and the receptors. Last, checkPath holds the file to what the chosen levels ask.
 * Every refusal throws, so a Facility that comes back has passed every check. readFacility reads
 * the whole file and hands its text to parseFacility.
 */
#include "run/facility_file.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/input_error.hpp"
#include "core/shortest.hpp"
#include "core/toml_text.hpp"
#include "files/files.hpp"
#include "meteo/hourly_options.hpp"
#include "meteo/meteorology.hpp"
#include "meteo/wind_rose.hpp"
#include "source/distances.hpp"
#include "source/site.hpp"
#include "source/temperatures.hpp"
#include "source/vents.hpp"

namespace {
// The lengths the dialogue keeps: a text past them would be cut without a word.
constexpr std::size_t kTitleLength = 78;
// Each title page line and each of the wind rose's identification lines keeps at most this many
// characters.
constexpr std::size_t kLineLength = 48;
// The longest file name kept for the report, distances_file, save_as and the wind rose's file.
constexpr std::size_t kFileNameLength = 40;
// The dialogue's defaults, taken when the facility leaves the value out.
constexpr float kDefaultTemperature = 55.0f;

// Appended to a number's key to name its list of values typed first, e.g. "release_height_m" gives
// "release_height_m_first_typed".
constexpr std::string_view kFirstTyped = "_first_typed";

// checkKeys refuses any top-level key outside this set, so a misspelled key is named and never
// just dropped.
const std::set<std::string_view> kTopKeys = {
    "problem_title", "report", "facility", "release_rate_unit", "levels", "air_temperature_f",
    "air_temperature_f_first_typed", "mean_wind_speed_m_per_s", "mean_wind_speed_m_per_s_first_typed", "wind_rose",
    "vents", "receptors"};
// The five keys of [facility]; readTitlePage requires every one.
const std::set<std::string_view> kFacilityKeys = {"company", "name", "address", "contact", "telephone"};
// Every key a [[vents]] table may hold, including the coordinate pairs that readPosition reads.
const std::set<std::string_view> kVentKeys = {
    "vent", "release_rate", "release_height_m", "vertical_momentum", "diameter_m", "flow_m3_per_s",
    "vent_temperature_f", "receptor_distance_m", "distances_file", "receptor_distances_m", "latitude", "longitude",
    "easting", "northing", "x", "y", "release_rate_first_typed", "release_height_m_first_typed",
    "diameter_m_first_typed", "flow_m3_per_s_first_typed", "vent_temperature_f_first_typed",
    "receptor_distance_m_first_typed"};
// The fixed keys of [wind_rose]; readWindRose also allows the name of each option that
// hourlyOptionNames lists.
const std::set<std::string_view> kWindRoseKeys = {"file", "hourly", "calm", "frequencies", "speeds", "speed_unit",
                                                  "identification", "save_as", "corrected_in_review"};
// The options of `radovex distances` that [receptors] may carry next to "file".
const std::set<std::string_view> kDistanceOptions = {"utm-zone", "hemisphere", "local-grid", "max-distance"};

// The source line where the node starts; elsewhere 0 stands for "no line to point at".
std::size_t lineOf(const toml::node& node) { return node.source().begin.line; }

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The message of a hard limit's refusal, as the question shows it, without its stars.
std::string limitMessage(const HardLimit& limit) {
  // Strips the leading stars and blanks from each line of the message and joins the lines with one
  // space, e.g. "** too low" and "*  check it" give "too low check it".
  std::string text;
  for (const ScreenText& line : limit.message) {
    std::string_view words = line.text;
    while (words.starts_with("*") || words.starts_with(" ")) words.remove_prefix(1);
    text += (text.empty() ? "" : " ") + std::string(words);
  }
  return text;
}

// Holds only the path for messages. Each method either returns a value that has passed its checks
// or throws through refuse.
class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  Facility read(std::string_view text) {
    const toml::table document = readTomlText(text, path_);
    // The path is kept in the Facility so that later messages can name the file.
    Facility f{.path = path_};
    checkKeys(document, kTopKeys, "the facility file", 0);
    f.problemTitle = requiredText(document, "problem_title", kTitleLength, 0);
    f.report = requiredText(document, "report", kFileNameLength, 0);
    readTitlePage(document, f);
    readUnit(document, f);
    readLevels(document, f);
    // Both numbers are optional; leaving one out means the dialogue's default is taken.
    f.airTemperature = optionalNumber(document, "air_temperature_f", airTemperatureLimits());
    f.meanWindSpeed = optionalNumber(document, "mean_wind_speed_m_per_s", meanWindSpeedLimits());
    // A vent's temperature is never below the air's (the default's 55 degrees F when not given).
    readVents(document, f, f.airTemperature ? f.airTemperature->value : kDefaultTemperature);
    // The wind rose and receptors come after the vents because checkPath, which runs last, needs
    // all three and the levels.
    readWindRose(document, f);
    readReceptors(document, f);
    checkPath(document, f);
    return f;
  }

 private:
  // Never returns, so code after a refusal can dereference what it checked, as requiredText does
  // with node.
  [[noreturn]] void refuse(std::size_t line, const std::string& reason) const { throw InputError(path_, line, reason); }

  void checkKeys(const toml::table& table, const std::set<std::string_view>& known, const std::string& where,
                 std::size_t line) const {
    // A key's own line is preferred; the table's line is the fallback when the key has none.
    for (const auto& [key, node] : table) {
      if (known.contains(key.str())) continue;
      refuse(key.source().begin.line != 0 ? key.source().begin.line : line,
             "unknown key " + quoted(key.str()) + " in " + where + " (a key the program does not know would be lost)");
    }
  }

  // A missing key is reported at `line`, the line of the enclosing table (0 at top level), since
  // the key itself has no line.
  std::string requiredText(const toml::table& table, std::string_view key, std::size_t most, std::size_t line) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) refuse(line, std::string(key) + " is missing");
    return textOf(*node, key, most);
  }

  std::string textOf(const toml::node& node, std::string_view key, std::size_t most) const {
    const auto* text = node.as_string();
    // Numbers and booleans are refused too: the value must be a TOML string.
    if (text == nullptr) refuse(lineOf(node), std::string(key) + " must be a text in double quotes");
    const std::string& value = text->get();
    // std::string size counts bytes, so a character that takes several bytes in UTF-8 counts more
    // than once against `most`.
    if (value.size() > most) {
      refuse(lineOf(node), std::string(key) + " holds " + std::to_string(value.size()) + " characters: the dialogue keeps " +
                               std::to_string(most) + " and would cut the rest");
    }
    // A TOML string may hold escaped line breaks; the dialogue's answers are single lines.
    if (value.find_first_of("\r\n") != std::string::npos) refuse(lineOf(node), std::string(key) + " must be one line");
    return value;
  }

  std::optional<std::string> optionalFileName(const toml::table& table, std::string_view key) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return std::nullopt;
    std::string name = textOf(*node, key, kFileNameLength);
    // A name that nameToOpen reduces to nothing is refused here rather than when the run tries to
    // open it.
    if (nameToOpen(name).empty()) refuse(lineOf(*node), std::string(key) + " names no file");
    return name;
  }

  float numberOf(const toml::node& node, std::string_view key) const {
    const std::optional<double> value = node.value<double>();
    // Booleans are refused explicitly, even where a conversion would give a value.
    if (!value || node.is_boolean()) refuse(lineOf(node), std::string(key) + " must be a number");
    // The dialogue works in float, so the double is narrowed; e.g. 1e39 is past the float range,
    // becomes infinity, and is refused below.
    const auto single = static_cast<float>(*value);
    if (!std::isfinite(single)) refuse(lineOf(node), std::string(key) + " = " + shortestDecimal(*value) + " is beyond the range of a value");
    return single;
  }

  // A number the dialogue asks, checked against its question's hard limits; values listed as
  // typed first must each draw a warning (otherwise the dialogue would not ask to change them).
  std::optional<Answered> optionalNumber(const toml::table& table, std::string_view key, const ValueLimits& limits) const {
    const toml::node* node = table.get(key);
    const toml::node* first = table.get(std::string(key) + std::string(kFirstTyped));
    if (node == nullptr) {
      // A first-typed list without the value it leads up to is refused.
      if (first != nullptr) refuse(lineOf(*first), std::string(key) + std::string(kFirstTyped) + " needs " + std::string(key));
      return std::nullopt;
    }
    Answered answered{.value = numberOf(*node, key)};
    checkLimits(*node, key, answered.value, limits);
    // The value itself is checked against the hard limits first, then each value typed first.
    if (first != nullptr) answered.firstTyped = firstTyped(*first, key, limits);
    return answered;
  }

  // As optionalNumber, but an absent key is refused at the table's line.
  Answered requiredNumber(const toml::table& table, std::string_view key, const ValueLimits& limits, std::size_t line) const {
    std::optional<Answered> answered = optionalNumber(table, key, limits);
    if (!answered) refuse(line, std::string(key) + " is missing");
    return *answered;
  }

  void checkLimits(const toml::node& node, std::string_view key, float value, const ValueLimits& limits) const {
    // refusing returns the hard limit that the value breaks, or null when no limit does.
    if (const HardLimit* limit = limits.refusing(value)) {
      refuse(lineOf(node), std::string(key) + " = " + shortestDecimal(value) + ": " + limitMessage(*limit));
    }
  }

  // Each entry must be a number that passes the hard limits and is caught by the low or high
  // warning. Otherwise the dialogue would keep it at once, FacilityAnswers::typed would hand the
  // next question a value meant for a repeat, and the replay would fall out of step.
  std::vector<float> firstTyped(const toml::node& node, std::string_view key, const ValueLimits& limits) const {
    const std::string name = std::string(key) + std::string(kFirstTyped);
    const auto* values = node.as_array();
    if (values == nullptr) refuse(lineOf(node), name + " must be a list of numbers");
    std::vector<float> typed;
    for (const toml::node& each : *values) {
      const float value = numberOf(each, name);
      checkLimits(each, name, value, limits);
      // Either warning may be absent from a question's limits.
      const bool warned = (limits.low && limits.low->caught(value)) || (limits.high && limits.high->caught(value));
      if (!warned) refuse(lineOf(each), name + ": " + shortestDecimal(value) + " draws no warning, so the dialogue would keep it");
      typed.push_back(value);
    }
    return typed;
  }

  std::optional<bool> optionalBool(const toml::table& table, std::string_view key) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return std::nullopt;
    if (!node->is_boolean()) refuse(lineOf(*node), std::string(key) + " must be true or false");
    // The kind was checked above, so as_boolean is not null here.
    return node->as_boolean()->get();
  }

  const toml::table* optionalTable(const toml::table& table, std::string_view key) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return nullptr;
    // A key given as anything but a table is refused rather than read as missing.
    if (!node->is_table()) refuse(lineOf(*node), std::string(key) + " must be a table");
    return node->as_table();
  }

  void readTitlePage(const toml::table& document, Facility& f) const {
    const toml::table* page = optionalTable(document, "facility");
    // The title page has no default; all five lines are required.
    if (page == nullptr) refuse(0, "[facility] is missing: the title page names the company, facility, address, contact and telephone");
    const std::size_t line = page->source().begin.line;
    checkKeys(*page, kFacilityKeys, "[facility]", line);
    f.titlePage.company = requiredText(*page, "company", kLineLength, line);
    f.titlePage.facility = requiredText(*page, "name", kLineLength, line);
    f.titlePage.address = requiredText(*page, "address", kLineLength, line);
    f.titlePage.contact = requiredText(*page, "contact", kLineLength, line);
    f.titlePage.telephone = requiredText(*page, "telephone", kLineLength, line);
  }

  void readUnit(const toml::table& document, Facility& f) const {
    // Read as text of at most 20 characters, then matched exactly, so case matters.
    const std::string unit = requiredText(document, "release_rate_unit", 20, 0);
    if (unit == "curies/YEAR") {
      f.unit = ReleaseUnit::kPerYear;
    } else if (unit == "curies/SECOND") {
      f.unit = ReleaseUnit::kPerSecond;
    } else {
      // document.get is not null here because requiredText has already found the key.
      refuse(lineOf(*document.get("release_rate_unit")), "release_rate_unit must be \"curies/YEAR\" or \"curies/SECOND\"");
    }
  }

  void readLevels(const toml::table& document, Facility& f) const {
    const std::string levels = requiredText(document, "levels", 30, 0);
    // Matched through levelsName, so the file uses the same spellings that levelsName gives the
    // results file.
    for (Levels each : {Levels::kMeanWind, Levels::kWindRose, Levels::kMeanWindThenWindRose}) {
      if (levels == levelsName(each)) {
        f.levels = each;
        return;
      }
    }
    refuse(lineOf(*document.get("levels")), "levels must be \"mean-wind\", \"wind-rose\" or \"mean-wind-then-wind-rose\"");
  }

  void readVents(const toml::table& document, Facility& f, float TAIR) const {
    const toml::node* node = document.get("vents");
    // Absent, not an array of tables, or empty are all refused; at least one vent is needed.
    if (node == nullptr || !node->is_array_of_tables() || node->as_array()->empty()) {
      refuse(node != nullptr ? lineOf(*node) : 0, "[[vents]] is missing: one table per vent, in order");
    }
    // Vents are numbered by position: the first table is vent 1.
    for (const toml::node& each : *node->as_array()) f.vents.push_back(readVent(*each.as_table(), f.vents.size() + 1, TAIR));
  }

  FacilityVent readVent(const toml::table& table, std::size_t number, float TAIR) const {
    FacilityVent v{.line = table.source().begin.line};
    checkKeys(table, kVentKeys, "vent " + std::to_string(number), v.line);
    // The optional `vent` key only confirms the position; e.g. vent = 3 in the second table is
    // refused.
    if (const toml::node* vent = table.get("vent"); vent != nullptr) {
      // A value that does not read as an integer shows as "?" in the message.
      const std::optional<std::int64_t> given = vent->value<std::int64_t>();
      if (!given || *given != static_cast<std::int64_t>(number)) {
        refuse(lineOf(*vent), "vent = " + (given ? std::to_string(*given) : std::string("?")) + ", but this is vent " +
                                  std::to_string(number) + " (vents are numbered in the order of the file)");
      }
    }
    v.releaseRate = requiredNumber(table, "release_rate", releaseRateLimits(), v.line);
    v.releaseHeight = requiredNumber(table, "release_height_m", heightLimits(), v.line);
    v.verticalMomentum = optionalBool(table, "vertical_momentum");
    v.diameter = optionalNumber(table, "diameter_m", diameterLimits());
    v.flow = optionalNumber(table, "flow_m3_per_s", flowLimits());
    // The vent temperature's limits depend on the air temperature passed in, the given one or 55
    // degrees F.
    v.ventTemperature = optionalNumber(table, "vent_temperature_f", ventTemperatureLimits(TAIR));
    v.receptorDistance = optionalNumber(table, "receptor_distance_m", receptorDistanceLimits());
    v.distances.file = optionalFileName(table, "distances_file");
    readVentDistances(table, v);
    readPosition(table, v);
    return v;
  }

  void readVentDistances(const toml::table& table, FacilityVent& v) const {
    // receptor_distances_m holds the 16 distances by downwind name, plus save_as and
    // corrected_in_review.
    const toml::table* distances = optionalTable(table, "receptor_distances_m");
    if (distances == nullptr) return;
    DirectionArray values{};
    std::set<std::string> keys;
    // The accepted names are the short forms of DWNNAM's 16 entries, the directions toward which
    // the wind blows.
    for (int k = 1; k <= 16; ++k) keys.emplace(shortName(directionName(DWNNAM, k)));
    for (const auto& [key, node] : *distances) {
      const std::string name(key.str());
      if (name == "save_as" || name == "corrected_in_review") continue;
      if (!keys.contains(name)) refuse(key.source().begin.line, "unknown direction " + quoted(name) + " in receptor_distances_m");
    }
    for (int k = 1; k <= 16; ++k) {
      const std::string name(shortName(directionName(DWNNAM, k)));
      const toml::node* node = distances->get(name);
      // All 16 are required; a missing direction is reported at the table's line.
      if (node == nullptr) refuse(distances->source().begin.line, "receptor_distances_m has no distance toward " + name);
      const float value = numberOf(*node, "receptor_distances_m." + name);
      checkLimits(*node, "receptor_distances_m." + name, value, directionDistanceLimits());
      values[static_cast<std::size_t>(k - 1)] = value;
    }
    v.receptorDistances = values;
    // save_as and corrected_in_review are only read from a table that gives the distances.
    v.distances.saveAs = optionalFileName(*distances, "save_as");
    v.distances.correctedInReview = optionalBool(*distances, "corrected_in_review").value_or(false);
  }

  void readPosition(const toml::table& table, FacilityVent& v) const {
    // The three coordinate forms; the form is stored as "first/second", e.g. "easting/northing".
    static const std::pair<const char*, const char*> kForms[] = {{"latitude", "longitude"}, {"easting", "northing"}, {"x", "y"}};
    for (const auto& [first, second] : kForms) {
      const toml::node* a = table.get(first);
      const toml::node* b = table.get(second);
      if (a == nullptr && b == nullptr) continue;
      // A pair's halves come together; one without the other is refused at the line of the one
      // given.
      if (a == nullptr || b == nullptr) refuse((a != nullptr ? lineOf(*a) : lineOf(*b)), std::string(first) + " and " + second + " go together");
      // A second complete pair after the first is refused, so a vent stands in at most one form.
      if (v.position) refuse(lineOf(*a), "a vent stands in one form of coordinates only");
      if (!a->is_number() || !b->is_number()) refuse(lineOf(*a), std::string(first) + " and " + second + " must be numbers");
      v.position = FacilityPosition{std::string(first) + "/" + second, *a->value<double>(), *b->value<double>()};
    }
  }

  void readWindRose(const toml::table& document, Facility& f) const {
    const toml::table* table = optionalTable(document, "wind_rose");
    if (table == nullptr) return;
    FacilityWindRose w{.line = table->source().begin.line};
    std::set<std::string_view> known = kWindRoseKeys;
    // Hourly observation options sit directly in [wind_rose] under their own names.
    for (const HourlyOptionName& option : hourlyOptionNames()) known.insert(option.name);
    checkKeys(*table, known, "[wind_rose]", w.line);
    w.table.file = optionalFileName(*table, "file");
    w.table.saveAs = optionalFileName(*table, "save_as");
    w.table.correctedInReview = optionalBool(*table, "corrected_in_review").value_or(false);
    readHourly(*table, w);
    // Any one of calm, frequencies or speeds starts a given rose, and readGivenRose then requires
    // them all.
    if (table->get("calm") != nullptr || table->get("frequencies") != nullptr || table->get("speeds") != nullptr) {
      w.given = readGivenRose(*table, w.line);
    }
    // The ways the rose is given must total one. A given rose beside a file counts once: it is the
    // table kept over the file's. E.g. file plus hourly gives 2 and is refused.
    const int sources = (w.table.file ? 1 : 0) + (w.hourly.empty() ? 0 : 1) + (w.given && !w.table.file ? 1 : 0);
    if (sources != 1) refuse(w.line, "[wind_rose] gives the wind rose one way: file, hourly, or calm, frequencies and speeds");
    // save_as names where a typed rose is saved, so it needs the rose given here.
    if (w.table.saveAs && !w.given) refuse(w.line, "[wind_rose] save_as saves a wind rose given here: give its calm, frequencies and speeds");
    if (w.table.saveAs && w.table.file) refuse(w.line, "[wind_rose] gives a file to read or a name to save under, not both");
    f.windRose = std::move(w);
  }

  void readHourly(const toml::table& table, FacilityWindRose& w) const {
    const toml::node* hourly = table.get("hourly");
    for (const HourlyOptionName& option : hourlyOptionNames()) {
      const toml::node* node = table.get(option.name);
      if (node == nullptr) continue;
      // An hourly option without `hourly` is refused, not ignored.
      if (hourly == nullptr) refuse(lineOf(*node), std::string(option.name) + " is an option of hourly observations: give hourly too");
      std::string value;
      // An option that takes no value is a flag: true gives it with an empty value, false leaves
      // it out.
      if (option.value.empty()) {
        if (!node->is_boolean()) refuse(lineOf(*node), std::string(option.name) + " must be true or false");
        if (!node->as_boolean()->get()) continue;
      } else {
        // Numbers are written in their shortest decimal form, as they would be typed on the
        // command line.
        value = node->is_string() ? node->as_string()->get() : (node->is_number() ? shortestDecimal(*node->value<double>()) : "");
        if (!node->is_string() && !node->is_number()) refuse(lineOf(*node), std::string(option.name) + " must be a text or a number");
      }
      w.hourlyOptions.emplace_back(option.name, value);
    }
    if (hourly == nullptr) return;
    const auto* files = hourly->as_array();
    if (files == nullptr || files->empty()) refuse(lineOf(*hourly), "hourly must be a list of observation files");
    // Observation file names are limited to 4096 characters, not to the dialogue's 40.
    for (const toml::node& file : *files) w.hourly.push_back(textOf(file, "hourly", 4096));
    HourlyOptions options;
    // The options are checked as the wind-rose command would check them: each one set in turn,
    // then all of them together.
    for (const auto& [name, value] : w.hourlyOptions) {
      if (const std::string problem = setHourlyOption(options, name, value); !problem.empty()) refuse(lineOf(*hourly), problem);
    }
    if (const std::string problem = checkHourlyOptions(options); !problem.empty()) refuse(lineOf(*hourly), problem);
  }

  // Unlike the receptor distances, these are keyed by DIRNAM, the directions the wind blows from.
  DirectionArray byDirection(const toml::table& table, std::string_view key, const ValueLimits& limits) const {
    const toml::table* values = optionalTable(table, key);
    // Both frequencies and speeds are required once a given rose is read.
    if (values == nullptr) refuse(table.source().begin.line, std::string(key) + " is missing: a value for each of the 16 directions");
    DirectionArray result{};
    for (const auto& [name, node] : *values) {
      bool known = false;
      for (int k = 1; k <= 16; ++k) known = known || shortName(directionName(DIRNAM, k)) == name.str();
      if (!known) refuse(name.source().begin.line, "unknown direction " + quoted(name.str()) + " in " + std::string(key));
    }
    for (int k = 1; k <= 16; ++k) {
      const std::string name(shortName(directionName(DIRNAM, k)));
      const toml::node* node = values->get(name);
      if (node == nullptr) refuse(values->source().begin.line, std::string(key) + " has no value for wind from " + name);
      const float value = numberOf(*node, std::string(key) + "." + name);
      checkLimits(*node, std::string(key) + "." + name, value, limits);
      result[static_cast<std::size_t>(k - 1)] = value;
    }
    return result;
  }

  WindRose readGivenRose(const toml::table& table, std::size_t line) const {
    WindRose rose;
    const toml::node* calm = table.get("calm");
    if (calm == nullptr) refuse(line, "[wind_rose] calm is missing: the share of calm hours");
    rose.CALM = numberOf(*calm, "calm");
    checkLimits(*calm, "calm", rose.CALM, calmLimits());
    rose.FREQ = byDirection(table, "frequencies", frequencyLimits());
    rose.SPEED = byDirection(table, "speeds", roseSpeedLimits());
    const std::string unit = requiredText(table, "speed_unit", 20, line);
    // The unit maps to 1, 2 or 3; 0 marks anything else and is refused.
    rose.IUNITS = unit == "meters/s" ? 1 : unit == "miles/hr" ? 2 : unit == "knots" ? 3 : 0;
    if (rose.IUNITS == 0) refuse(lineOf(*table.get("speed_unit")), "speed_unit must be \"meters/s\", \"miles/hr\" or \"knots\"");
    // Optional; when given it must be exactly four lines.
    if (const toml::node* ids = table.get("identification")) {
      const auto* lines = ids->as_array();
      if (lines == nullptr || lines->size() != 4) refuse(lineOf(*ids), "identification must be four lines: source, dates, location, distance");
      for (std::size_t i = 0; i < 4; ++i) rose.WRID[i] = textOf(*lines->get(i), "identification", kLineLength);
    }
    // The review takes a wind rose whose calm and frequencies, added as it adds them, make 0.99 to 1.01.
    float SUM = rose.CALM;
    for (float freq : rose.FREQ) SUM += freq;
    if (SUM < 0.99f || SUM > 1.01f) refuse(line, "calm and frequencies add to " + shortestDecimal(SUM) + ": they must make 0.99 to 1.01");
    return rose;
  }

  void readReceptors(const toml::table& document, Facility& f) const {
    const toml::table* table = optionalTable(document, "receptors");
    if (table == nullptr) return;
    FacilityReceptors r{.line = table->source().begin.line};
    std::set<std::string_view> known = kDistanceOptions;
    known.insert("file");
    checkKeys(*table, known, "[receptors]", r.line);
    // The receptors file is required; like hourly names, it may run to 4096 characters.
    r.file = requiredText(*table, "file", 4096, r.line);
    for (const auto& [key, node] : *table) {
      if (key.str() == "file") continue;
      // A true option is a flag with an empty value; false drops it.
      if (node.is_boolean()) {
        if (node.as_boolean()->get()) r.options.emplace_back(key.str(), "");
      } else if (node.is_string() || node.is_number()) {
        r.options.emplace_back(key.str(), node.is_string() ? node.as_string()->get() : shortestDecimal(*node.value<double>()));
      } else {
        // Arrays, tables and dates are refused by the key's line.
        refuse(key.source().begin.line, std::string(key.str()) + " must be a text, a number, or true");
      }
    }
    f.receptors = std::move(r);
  }

  // What the chosen levels ask, and nothing more.
  void checkPath(const toml::table& document, const Facility& f) const {
    // Points at the key when it is present, else at its table.
    const auto lineOfKey = [&](const toml::table& table, std::string_view key) {
      const toml::node* node = table.get(key);
      return node != nullptr ? lineOf(*node) : table.source().begin.line;
    };
    const auto neverAsked = [&](const toml::table& table, std::string_view key, const std::string& why) {
      if (table.get(key) != nullptr) refuse(lineOfKey(table, key), std::string(key) + " is never asked: " + why);
    };
    // A mean wind speed is refused at the wind rose level alone, where the dialogue never asks for
    // it.
    if (!f.firstLevel()) neverAsked(document, "mean_wind_speed_m_per_s", "the wind rose level has no mean wind speed");
    if (f.secondLevel() && !f.windRose) refuse(0, "[wind_rose] is missing: the levels \"" + std::string(levelsName(f.levels)) + "\" need a wind rose");
    if (!f.secondLevel() && f.windRose) refuse(f.windRose->line, "[wind_rose] is never used at the level \"mean-wind\"");
    bool anyElevated = false;
    // readVents has already checked this array, and its i-th table is f.vents[i].
    const toml::array& vents = *document.get("vents")->as_array();
    for (std::size_t i = 0; i < f.vents.size(); ++i) {
      checkVentPath(*vents.get(i)->as_table(), f, f.vents[i]);
      anyElevated = anyElevated || f.vents[i].releaseHeight.value > 0.0f;
    }
    // The air's temperature is asked when a plume rise first needs it: at the second level always.
    if (!f.secondLevel() && !anyElevated) neverAsked(document, "air_temperature_f", "no vent's plume rises at the first level");
    const bool anyPosition = std::any_of(f.vents.begin(), f.vents.end(), [](const FacilityVent& v) { return v.position.has_value(); });
    // Coordinates and [receptors] must come together: one without the other is refused.
    if (anyPosition && !f.receptors) refuse(0, "[receptors] is missing: vents with coordinates need the receptors around them");
    if (!anyPosition && f.receptors) refuse(f.receptors->line, "[receptors] is never used: no vent gives its coordinates");
  }

  void checkVentPath(const toml::table& table, const Facility& f, const FacilityVent& v) const {
    const auto missing = [&](std::string_view key, const std::string& why) {
      refuse(v.line, std::string(key) + " is missing: " + why);
    };
    const auto neverAsked = [&](std::string_view key, const std::string& why) {
      if (const toml::node* node = table.get(key)) refuse(lineOf(*node), std::string(key) + " is never asked: " + why);
    };
    // An elevated vent must answer the plume-rise questions; a ground-level one must not give
    // them.
    if (v.releaseHeight.value > 0.0f) {
      if (!v.verticalMomentum) missing("vertical_momentum", "a vent above ground is asked whether it blows upward unblocked");
      if (!v.diameter) missing("diameter_m", "a vent above ground is asked its inside diameter");
      if (!v.flow) missing("flow_m3_per_s", "a vent above ground is asked its flow rate");
    } else {
      for (std::string_view key : {"vertical_momentum", "diameter_m", "flow_m3_per_s"}) neverAsked(key, "the vent releases at ground level");
      // At the second level a ground-level vent is still asked its temperature, so the key may
      // stay.
      if (!f.secondLevel()) neverAsked("vent_temperature_f", "a ground-level vent has no plume rise at the first level");
    }
    // The default vent temperature, 55 degrees F, is refused under warmer air.
    const bool temperatureAsked = f.secondLevel() || v.releaseHeight.value > 0.0f;
    // E.g. air at 70 degrees F, a vent temperature that is asked, and none given: the 55 degree
    // default would be refused, so the file must give one.
    const float TAIR = f.airTemperature ? f.airTemperature->value : kDefaultTemperature;
    if (temperatureAsked && !v.ventTemperature && TAIR > kDefaultTemperature) {
      missing("vent_temperature_f", "the default, 55 degrees F, is below the air temperature");
    }
    // Every vent needs a first-level receptor distance when the first level runs, and none may be
    // given at the wind rose level alone.
    if (f.firstLevel() && !v.receptorDistance) missing("receptor_distance_m", "the first level asks each vent's receptor distance");
    if (!f.firstLevel()) neverAsked("receptor_distance_m", "the wind rose level has a receptor in each direction instead");
    // A distances table beside a distances_file counts as one way, as with the wind rose; e.g. a
    // file plus coordinates makes two and is refused.
    const int ways = (v.distances.file ? 1 : 0) + (v.receptorDistances && !v.distances.file ? 1 : 0) + (v.position ? 1 : 0);
    if (f.secondLevel() && ways != 1) {
      refuse(v.line, "the wind rose level needs each vent's 16 receptor distances one way: distances_file, receptor_distances_m, or coordinates");
    }
    if (!f.secondLevel() && ways > 0) refuse(v.line, "receptor distances by direction are never asked at the level \"mean-wind\"");
    // save_as belongs to a table typed at the keyboard, which a read file is not.
    if (v.distances.file && v.distances.saveAs) refuse(v.line, "distances are read from a file or saved under a name, not both");
  }

  std::string path_;
};
}  // namespace

std::string_view levelsName(Levels levels) {
  switch (levels) {
    case Levels::kMeanWind: return "mean-wind";
    case Levels::kWindRose: return "wind-rose";
    case Levels::kMeanWindThenWindRose: return "mean-wind-then-wind-rose";
  }
  // Reached only for a value outside the three enumerators.
  return "mean-wind";
}

// A new Reader for each parse; it holds nothing beyond the path.
Facility parseFacility(std::string_view text, const std::string& path) { return Reader(path).read(text); }

Facility readFacility(const std::string& path) {
  std::string why;
  const std::optional<std::string> text = readWholeFile(path, std::size_t{4} << 20, why);
  if (!text) throw InputError(path, 0, "cannot be read: " + why);
  return parseFacility(*text, path);
}
