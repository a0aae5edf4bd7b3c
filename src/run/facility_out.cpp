/*
 * Turns the ordered question-and-answer log of a finished run into a Facility, then writes that
 * Facility as TOML text. Interpreter replays the answers once, keeping the last text of each
 * question. It also keeps the numbers each numeric question took, which of them a LOW/HIGH warning
 * had changed, and which vents had their distances corrected in review. build() then reads those
 * maps by label, taking the last pass of the run for the distance and wind-rose tables.
 * facilityText writes top-level keys, then [facility], the wind rose and one [[vents]] entry per
 * vent.
 */
#include "run/facility_out.hpp"

#include <array>
#include <map>
#include <set>
#include <sstream>
#include <toml++/toml.h>

#include "console/number_reader.hpp"
#include "core/edit.hpp"
#include "core/shortest.hpp"
#include "core/text.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

namespace {
constexpr std::string_view kLowWarning = ": change the LOW value? (Y/N)";
constexpr std::string_view kHighWarning = ": change the HIGH value? (Y/N)";
constexpr std::string_view kUseDefault = ": use the default? (Y/N)";

// A one-letter answer as the question takes it: its first character, either case.
bool is(const std::string& answer, char letter) {
  // `letter - 'A' + 'a'` is the lower-case form of an upper-case letter, so 'Y' matches answers
  // starting with "Y" or "y"; an empty answer matches nothing.
  return !answer.empty() && (answer.front() == letter || answer.front() == letter - 'A' + 'a');
}
bool yes(const std::string& answer) { return is(answer, 'Y'); }

// A text as the dialogue keeps it: its first `n` characters, without the blanks at its end.
std::string kept(const std::string& answer, std::size_t n) { return std::string(withoutTrailingBlanks(edit::pad(answer, n))); }

// The values a numeric question took, and which of them a warning then had changed.
struct Typed {
  std::vector<float> values;
  std::vector<bool> changed;
  bool defaultTaken = false;

  // The last value is the one the run used; earlier values are kept only if a warning's Y changed
  // them. For example, typing 500, answering Y to the HIGH warning, then typing 50 gives value 50
  // with firstTyped [500]. With no values there is nothing to report.
  std::optional<Answered> answered() const {
    if (values.empty()) return std::nullopt;
    Answered a{.value = values.back()};
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (changed[i]) a.firstTyped.push_back(values[i]);
    }
    return a;
  }
};

// Reads the answers in order, question by question.
class Interpreter {
 public:
  Interpreter(const RunResults& results, const FileNaming& nameOf) : results_(results), nameOf_(nameOf) {}

  // A run that ended early or made no pass yields no facility. The answers must come in the order
  // they were given, because warnings and review answers act on the value typed just before them.
  std::optional<Facility> interpret(const std::vector<std::pair<std::string, std::string>>& answers) {
    if (results_.endedEarly || results_.passes.empty()) return std::nullopt;
    for (const auto& [label, answer] : answers) take(label, answer);
    return build();
  }

 private:
  void take(const std::string& label, const std::string& answer) {
    // A warning's label is its question's label plus the suffix. Stripping the suffix finds that
    // question's Typed, so "Vent 1: release height (meters): change the LOW value? (Y/N)" marks
    // the last height typed for Vent 1.
    const std::size_t warning = label.ends_with(kLowWarning) ? kLowWarning.size() : label.ends_with(kHighWarning) ? kHighWarning.size() : 0;
    if (warning > 0) {
      Typed& t = typed_[label.substr(0, label.size() - warning)];
      // A Y answer marks only the most recent value as changed; a warning before any value was
      // recorded changes nothing.
      if (!t.changed.empty() && yes(answer)) t.changed.back() = true;
      return;
    }
    if (label.ends_with(kUseDefault)) {
      typed_[label.substr(0, label.size() - kUseDefault.size())].defaultTaken = yes(answer);
      return;
    }
    const NumberRead number = readNumber(answer);
    // Text that readNumber refuses, and answers to non-numeric questions, are not recorded as
    // values. Their text is still kept as the question's last answer below.
    if (number.status == 0 && isNumeric(label)) {
      Typed& t = typed_[label];
      t.values.push_back(number.value);
      t.changed.push_back(false);
    }
    answers_[label] = answer;
    // The vent is the label up to its first ':', e.g. "Vent 2", the key vent() looks up.
    if (label.ends_with("distances OK? (Y/N)") && !yes(answer)) correctedDistances_.insert(label.substr(0, label.find(':')));
  }

  static bool isNumeric(const std::string& label) {
    for (std::string_view q : {"release rate (", "release height (meters)", "vent inside diameter (meters)",
                               "distance from the receptor (meters)", "flow rate (cu m/sec)", "vent temperature (degrees F)",
                               "mean wind speed (m/sec)", "air temperature (degrees F)"}) {
      // Y/N questions whose labels contain one of these phrases are not numeric; "release rate ("
      // covers both rate units.
      if (label.find(q) != std::string::npos && !label.ends_with("(Y/N)")) return true;
    }
    return false;
  }

  std::string answer(const std::string& label) const {
    const auto found = answers_.find(label);
    return found == answers_.end() ? std::string() : found->second;
  }

  std::optional<Answered> number(const std::string& label) const {
    const auto found = typed_.find(label);
    // A question whose default was taken reports no number, even if values were typed before that
    // choice.
    return found == typed_.end() || found->second.defaultTaken ? std::nullopt : found->second.answered();
  }

  Facility build() const {
    Facility f;
    // Any answer other than P falls to the file name, cut to the 40 characters the dialogue keeps.
    f.report = is(answer("report: file or printer (F/P)"), 'P') ? "printer" : kept(answer("report: new file"), 40);
    f.problemTitle = kept(answer("problem title"), 78);
    f.titlePage = {.TITLE = f.problemTitle,
                   .company = kept(answer("company name"), 48),
                   .facility = kept(answer("facility name"), 48),
                   .address = kept(answer("facility address"), 48),
                   .contact = kept(answer("contact person"), 48),
                   .telephone = kept(answer("contact telephone number"), 48)};
    // A run whose results carry no unit is written per year.
    f.unit = results_.unit.value_or(ReleaseUnit::kPerYear);
    // The 16-direction question decides first; only when it is not Y does the "put in a wind rose"
    // answer choose between the two mean-wind levels.
    f.levels = yes(answer("wind rose for the 16 directions? (Y/N)")) ? Levels::kWindRose
               : yes(answer("put in a wind rose? (Y/N)"))            ? Levels::kMeanWindThenWindRose
                                                                     : Levels::kMeanWind;
    f.airTemperature = number("air temperature (degrees F)");
    f.meanWindSpeed = number("mean wind speed (m/sec)");
    const PassResult& last = results_.passes.back();
    // There is one vent per typed rate, numbered from 1 to match the "Vent N: " label prefixes.
    for (std::size_t i = 0; i < results_.typedRates.size(); ++i) f.vents.push_back(vent(static_cast<int>(i) + 1, last));
    if (last.outcome.METOPT == 1 && last.wind.rose) f.windRose = windRose(*last.wind.rose);
    return f;
  }

  FacilityVent vent(int IVENT, const PassResult& last) const {
    const std::string prefix = "Vent " + std::to_string(IVENT) + ": ";
    // The rate label names the run's unit, so a per-second run is read from the SECOND question
    // and every other run from the YEAR one.
    const std::string rate = results_.unit == ReleaseUnit::kPerSecond ? "release rate (curies/SECOND)" : "release rate (curies/YEAR)";
    FacilityVent v;
    v.releaseRate = number(prefix + rate).value_or(Answered{});
    v.releaseHeight = number(prefix + "release height (meters)").value_or(Answered{});
    // Left unset when the vertical question was never answered. Otherwise momentum needs the vent
    // to be vertical and its path not blocked.
    if (!answer(prefix + "vent vertical? (Y/N)").empty()) {
      v.verticalMomentum = yes(answer(prefix + "vent vertical? (Y/N)")) && !yes(answer(prefix + "vent path blocked? (Y/N)"));
    }
    v.diameter = number(prefix + "vent inside diameter (meters)");
    v.flow = number(prefix + "flow rate (cu m/sec)");
    v.ventTemperature = number(prefix + "vent temperature (degrees F)");
    v.receptorDistance = number(prefix + "distance from the receptor (meters)");
    // Distance tables exist only when METOPT is 1 and the last pass has an entry for this vent, at
    // index IVENT - 1.
    if (last.outcome.METOPT == 1 && static_cast<std::size_t>(IVENT) <= last.vents.size()) {
      const DirectionArray& DDIST = last.vents[static_cast<std::size_t>(IVENT - 1)].DDIST;
      v.distances.correctedInReview = correctedDistances_.contains("Vent " + std::to_string(IVENT));
      // Distances read from a file are written out only if the review corrected them; keyboard
      // distances are always written, together with the name to save them under.
      if (is(answer(prefix + "distances from file or keyboard (F/K)"), 'F')) {
        v.distances.file = nameOf_(kept(answer(prefix + "distance file to read"), 40));
        if (v.distances.correctedInReview) v.receptorDistances = DDIST;
      } else {
        v.distances.saveAs = kept(answer(prefix + "new distance file"), 40);
        v.receptorDistances = DDIST;
      }
    }
    return v;
  }

  FacilityWindRose windRose(const WindRose& rose) const {
    FacilityWindRose w;
    w.table.correctedInReview = rose.MODIFD;
    // The wind rose follows the same rule as the distances: a file's table is copied only when the
    // review modified it.
    if (is(answer("wind rose from file or keyboard (F/K)"), 'F')) {
      w.table.file = nameOf_(kept(answer("wind rose file to read"), 40));
      if (rose.MODIFD) w.given = rose;
    } else {
      w.table.saveAs = kept(answer("new wind rose file"), 40);
      w.given = rose;
    }
    return w;
  }

  const RunResults& results_;
  const FileNaming& nameOf_;
  std::map<std::string, std::string> answers_;  // the last answer to each question
  std::map<std::string, Typed> typed_;          // the values of each numeric question
  std::set<std::string> correctedDistances_;    // "Vent N" whose distances the review corrected
};

// ---- The file's text ----

std::string quoted(const std::string& text) {
  std::ostringstream out;
  out << toml::value<std::string>(text);
  return out.str();
}

std::string numberText(float value) { return shortestDecimal(value); }

// An absent value writes nothing. Values a warning changed follow as "<key>_first_typed", e.g.
// release_rate = 50 then release_rate_first_typed = [500].
void writeNumber(std::string& out, std::string_view key, const std::optional<Answered>& value) {
  if (!value) return;
  out += std::string(key) + " = " + numberText(value->value) + "\n";
  if (value->firstTyped.empty()) return;
  out += std::string(key) + "_first_typed = [";
  for (std::size_t i = 0; i < value->firstTyped.size(); ++i) out += (i == 0 ? "" : ", ") + numberText(value->firstTyped[i]);
  out += "]\n";
}

// The direction indices of DIRNAM from the north clockwise (DORDER is DWNNAM's).
constexpr std::array<int, 16> kWindFromNorth = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// A table by direction, in `order` (from the north clockwise), after its own `lines`.
void writeByDirection(std::string& out, const std::string& table, const std::string& lines, std::string_view names,
                      const DirectionArray& values, const std::array<int, 16>& order) {
  out += "\n[" + table + "]\n" + lines;
  for (int k : order) {
    // Each k is a 1-based direction index, so its value sits at k - 1.
    out += std::string(shortName(directionName(names, k))) + " = " + numberText(values[static_cast<std::size_t>(k - 1)]) + "\n";
  }
}

void writeWindRose(std::string& out, const FacilityWindRose& w) {
  out += "\n# Frequencies and speeds by the direction the wind blows FROM.\n[wind_rose]\n";
  if (w.table.file) out += "file = " + quoted(*w.table.file) + "\n";
  if (w.table.saveAs) out += "save_as = " + quoted(*w.table.saveAs) + "\n";
  if (w.table.correctedInReview) out += "corrected_in_review = true\n";
  if (!w.given) return;
  const WindRose& rose = *w.given;
  out += "identification = [";
  // WRID has four identification lines, each written without its trailing blanks.
  for (std::size_t i = 0; i < 4; ++i) out += (i == 0 ? "" : ", ") + quoted(std::string(withoutTrailingBlanks(rose.WRID[i])));
  out += "]\nspeed_unit = " + quoted(std::string(withoutTrailingBlanks(UNAME(rose.IUNITS)))) + "\n";
  out += "calm = " + numberText(rose.CALM) + "\n";
  writeByDirection(out, "wind_rose.frequencies", "", DIRNAM, rose.FREQ, kWindFromNorth);
  writeByDirection(out, "wind_rose.speeds", "", DIRNAM, rose.SPEED, kWindFromNorth);
}

void writeVent(std::string& out, const FacilityVent& v) {
  // Each vent is a new [[vents]] element. The [vents.receptor_distances_m] table written after its
  // keys belongs to that element, so it must come last in the vent.
  out += "\n[[vents]]\n";
  writeNumber(out, "release_rate", v.releaseRate);
  writeNumber(out, "release_height_m", v.releaseHeight);
  if (v.verticalMomentum) out += std::string("vertical_momentum = ") + (*v.verticalMomentum ? "true" : "false") + "\n";
  writeNumber(out, "diameter_m", v.diameter);
  writeNumber(out, "flow_m3_per_s", v.flow);
  writeNumber(out, "vent_temperature_f", v.ventTemperature);
  writeNumber(out, "receptor_distance_m", v.receptorDistance);
  if (v.distances.file) out += "distances_file = " + quoted(*v.distances.file) + "\n";
  if (!v.receptorDistances) return;
  std::string lines;
  if (v.distances.saveAs) lines += "save_as = " + quoted(*v.distances.saveAs) + "\n";
  if (v.distances.correctedInReview) lines += "corrected_in_review = true\n";
  // The comment line is ended by the newline that writeByDirection writes before the table header.
  out += "\n# Distances by the direction the receptor lies TOWARD.";
  writeByDirection(out, "vents.receptor_distances_m", lines, DWNNAM, *v.receptorDistances, DORDER);
}
}  // namespace

std::optional<Facility> facilityOfRun(const std::vector<std::pair<std::string, std::string>>& answers,
                                      const RunResults& results, const FileNaming& nameOf) {
  return Interpreter(results, nameOf).interpret(answers);
}

std::string facilityText(const Facility& f) {
  // The top-level keys are written before any table header, because in TOML every key after a
  // header belongs to that table.
  std::string out = "# A facility file, made by radovex " RADOVEX_VERSION " from the answers of a run: `radovex assess`\n"
                    "# of it gives that run's report again.\n";
  out += "problem_title = " + quoted(f.problemTitle) + "\n";
  out += "report = " + quoted(f.report) + "\n";
  out += std::string("release_rate_unit = ") + (f.unit == ReleaseUnit::kPerYear ? "\"curies/YEAR\"" : "\"curies/SECOND\"") + "\n";
  out += "levels = " + quoted(std::string(levelsName(f.levels))) + "\n";
  writeNumber(out, "air_temperature_f", f.airTemperature);
  writeNumber(out, "mean_wind_speed_m_per_s", f.meanWindSpeed);
  out += "\n[facility]\n";
  out += "company = " + quoted(f.titlePage.company) + "\n";
  out += "name = " + quoted(f.titlePage.facility) + "\n";
  out += "address = " + quoted(f.titlePage.address) + "\n";
  out += "contact = " + quoted(f.titlePage.contact) + "\n";
  out += "telephone = " + quoted(f.titlePage.telephone) + "\n";
  if (f.windRose) writeWindRose(out, *f.windRose);
  for (const FacilityVent& v : f.vents) writeVent(out, v);
  return out;
}
