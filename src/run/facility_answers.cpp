#include "run/facility_answers.hpp"

#include <algorithm>

#include "core/shortest.hpp"
#include "core/text.hpp"

namespace {
constexpr std::string_view kLowWarning = ": change the LOW value? (Y/N)";
constexpr std::string_view kHighWarning = ": change the HIGH value? (Y/N)";
constexpr std::string_view kUseDefault = ": use the default? (Y/N)";

std::string yesNo(bool yes) { return yes ? "Y" : "N"; }

// "Vent 12: release height (meters)" as 12 and "release height (meters)"; nothing for another label.
std::optional<std::pair<int, std::string>> ventQuestion(const std::string& label) {
  if (!label.starts_with("Vent ")) return std::nullopt;
  const std::size_t colon = label.find(": ");
  if (colon == std::string::npos) return std::nullopt;
  const std::string number = label.substr(5, colon - 5);
  if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::make_pair(std::stoi(number), label.substr(colon + 2));
}

// The direction index k (1 to 16) whose name in `table` is `name`; 0 for none.
int directionNamed(std::string_view table, std::string_view name) {
  for (int k = 1; k <= 16; ++k) {
    if (shortName(directionName(table, k)) == name) return k;
  }
  return 0;
}

// The value of direction `name` of a table by direction index, named after `names`.
std::optional<std::string> valueToward(std::string_view names, std::string_view name, const DirectionArray& values) {
  const int k = directionNamed(names, name);
  if (k == 0) return std::nullopt;
  return shortestDecimal(values[static_cast<std::size_t>(k - 1)]);
}

// The entries a review corrects: those where the table kept differs from the table read; when the
// facility says the review corrected it and none differs, the first entry, typed again as it was.
std::vector<int> corrections(const DirectionArray& read, const DirectionArray& kept, bool corrected, int first) {
  std::vector<int> entries;
  for (int k = 1; k <= 16; ++k) {
    if (read[static_cast<std::size_t>(k - 1)] != kept[static_cast<std::size_t>(k - 1)]) entries.push_back(k);
  }
  if (entries.empty() && corrected) entries.push_back(first);
  return entries;
}

// The display number (1 to 16, from the north) of direction index k.
int displayNumber(int k) {
  return static_cast<int>(std::find(DORDER.begin(), DORDER.end(), k) - DORDER.begin()) + 1;
}
}  // namespace

const DirectionArray* finalDistances(const Facility& facility, const PreparedFiles& files, int IVENT) {
  const FacilityVent& vent = facility.vents[static_cast<std::size_t>(IVENT - 1)];
  // Given values are kept when typed, or when they correct the facility's own file in the review;
  // otherwise the run keeps what the file it reads holds.
  if (vent.receptorDistances && (vent.distances.saveAs || vent.distances.file)) return &*vent.receptorDistances;
  const auto read = files.distancesRead.find(IVENT);
  return read == files.distancesRead.end() ? nullptr : &read->second;
}

FacilityAnswers::FacilityAnswers(const Facility& facility, PreparedFiles files) : facility_(facility), files_(std::move(files)) {}

std::optional<std::string> FacilityAnswers::next(const std::string& label) {
  if (stopped_) return std::nullopt;
  std::optional<std::string> given = answer(label);
  if (!given) {
    stopped_ = true;
    why_ = "the facility file answers no question \"" + label + "\"";
  }
  lastLabel_ = label;
  return given;
}

void FacilityAnswers::refused(const std::string& answer) {
  stopped_ = true;
  why_ = "the question \"" + lastLabel_ + "\" refused the facility's answer \"" + escapedForTerminal(answer) + "\"";
}

// A question that is asked again after a warning gets the values the facility lists as typed
// first, then its value.
std::optional<std::string> FacilityAnswers::typed(const std::string& label, const Answered& value) {
  const std::size_t count = typedSoFar_[label]++;
  if (count < value.firstTyped.size()) return shortestDecimal(value.firstTyped[count]);
  return shortestDecimal(value.value);
}

// The number the facility gives for the question `label`, when it is one of those typed as a
// value that may draw a warning.
const Answered* FacilityAnswers::numberFor(const std::string& label) const {
  const Facility& f = facility_;
  if (label == "mean wind speed (m/sec)" && f.meanWindSpeed) return &*f.meanWindSpeed;
  if (label == "air temperature (degrees F)" && f.airTemperature) return &*f.airTemperature;
  const auto vent = ventQuestion(label);
  if (!vent || vent->first < 1 || static_cast<std::size_t>(vent->first) > f.vents.size()) return nullptr;
  const FacilityVent& v = f.vents[static_cast<std::size_t>(vent->first - 1)];
  const std::string& q = vent->second;
  const auto given = [](const std::optional<Answered>& value) { return value ? &*value : nullptr; };
  if (q.starts_with("release rate (")) return &v.releaseRate;
  if (q == "release height (meters)") return &v.releaseHeight;
  if (q == "vent inside diameter (meters)") return given(v.diameter);
  if (q == "distance from the receptor (meters)") return given(v.receptorDistance);
  if (q == "flow rate (cu m/sec)") return given(v.flow);
  if (q == "vent temperature (degrees F)") return given(v.ventTemperature);
  return nullptr;
}

// A warning is answered "change it" when the value just given was one the facility lists as
// typed first; any other value (also each entry of a typed table) is kept.
std::string FacilityAnswers::changeAfterWarning(const std::string& question) const {
  const Answered* value = numberFor(question);
  const auto given = typedSoFar_.find(question);
  const std::size_t count = given == typedSoFar_.end() ? 0 : given->second;
  return yesNo(value != nullptr && count >= 1 && count - 1 < value->firstTyped.size());
}

std::optional<std::string> FacilityAnswers::answer(const std::string& label) {
  const Facility& f = facility_;
  if (label.ends_with(kLowWarning)) return changeAfterWarning(label.substr(0, label.size() - kLowWarning.size()));
  if (label.ends_with(kHighWarning)) return changeAfterWarning(label.substr(0, label.size() - kHighWarning.size()));
  if (label == "introduction: press Enter" || label == "results: press Enter") return std::string();
  if (label == "report: file or printer (F/P)") return std::string(f.report == "printer" ? "P" : "F");
  if (label == "report: new file") return f.report;
  if (label == "problem title") return f.problemTitle;
  if (label == "company name") return f.titlePage.company;
  if (label == "facility name") return f.titlePage.facility;
  if (label == "facility address") return f.titlePage.address;
  if (label == "contact person") return f.titlePage.contact;
  if (label == "contact telephone number") return f.titlePage.telephone;
  if (label == "several vents? (Y/N)") return yesNo(f.vents.size() > 1);
  if (label == "number of vents") return std::to_string(f.vents.size());
  if (label == "release rate unit (Y/S)") return std::string(f.unit == ReleaseUnit::kPerYear ? "Y" : "S");
  if (label == "wind rose for the 16 directions? (Y/N)") return yesNo(f.levels == Levels::kWindRose);
  if (label == "put in a wind rose? (Y/N)") return yesNo(f.levels == Levels::kMeanWindThenWindRose);
  if (const Answered* value = numberFor(label)) return typed(label, *value);
  if (label == std::string("mean wind speed (m/sec)") + std::string(kUseDefault)) return yesNo(!f.meanWindSpeed);
  if (label == std::string("air temperature (degrees F)") + std::string(kUseDefault)) return yesNo(!f.airTemperature);
  if (label.starts_with("wind rose") || label == "new wind rose file") return windRoseAnswer(label);
  if (const auto vent = ventQuestion(label); vent && vent->first >= 1 && static_cast<std::size_t>(vent->first) <= f.vents.size()) {
    return ventAnswer(vent->first, vent->second);
  }
  return std::nullopt;
}

std::optional<std::string> FacilityAnswers::ventAnswer(int IVENT, const std::string& question) {
  const FacilityVent& v = facility_.vents[static_cast<std::size_t>(IVENT - 1)];
  if (question == "vent vertical? (Y/N)") return yesNo(v.verticalMomentum.value_or(false));
  if (question == "vent path blocked? (Y/N)") return yesNo(!v.verticalMomentum.value_or(false));
  if (question == std::string("vent temperature (degrees F)") + std::string(kUseDefault)) return yesNo(!v.ventTemperature);
  if (question == "distances from file or keyboard (F/K)") return std::string(v.distances.saveAs ? "K" : "F");
  if (question == "distance file to read") {
    if (v.distances.file) return *v.distances.file;
    const auto prepared = files_.distances.find(IVENT);
    return prepared == files_.distances.end() ? std::nullopt : std::optional<std::string>(prepared->second);
  }
  if (question == "new distance file") return v.distances.saveAs;
  return distanceReview(IVENT, question);
}

// The distances typed, and the review: corrected where the facility's table differs from the file
// read (or once, to the same value, where it says the review corrected it).
std::optional<std::string> FacilityAnswers::distanceReview(int IVENT, const std::string& question) {
  const FacilityVent& v = facility_.vents[static_cast<std::size_t>(IVENT - 1)];
  const DirectionArray* kept = finalDistances(facility_, files_, IVENT);
  if (kept == nullptr) return std::nullopt;
  if (!distanceCorrections_.contains(IVENT)) {
    const auto read = files_.distancesRead.find(IVENT);
    const DirectionArray& before = (v.distances.saveAs || read == files_.distancesRead.end()) ? *kept : read->second;
    std::vector<int> entries;
    for (int k : corrections(before, *kept, v.distances.correctedInReview, DORDER[0])) entries.push_back(displayNumber(k));
    distanceCorrections_[IVENT] = entries;
  }
  std::vector<int>& pending = distanceCorrections_[IVENT];
  if (question == "distances OK? (Y/N)") return yesNo(pending.empty());
  if (question == "distance to change (1-16)") {
    if (pending.empty()) return std::nullopt;
    const int n = pending.front();
    pending.erase(pending.begin());
    return std::to_string(n);
  }
  constexpr std::string_view kToward = "distance toward ";
  if (question.starts_with(kToward) && question.ends_with(" (meters)")) {
    const std::string name = question.substr(kToward.size(), question.size() - kToward.size() - 9);
    return valueToward(DWNNAM, name, *kept);
  }
  return std::nullopt;
}

std::optional<std::string> FacilityAnswers::windRoseAnswer(const std::string& question) {
  if (!facility_.windRose) return std::nullopt;
  const FacilityWindRose& w = *facility_.windRose;
  const WindRose* given = w.given ? &*w.given : nullptr;
  if (question == "wind rose from file or keyboard (F/K)") return std::string(w.table.saveAs ? "K" : "F");
  if (question == "wind rose file to read") return w.table.file ? w.table.file : files_.windRose;
  if (question == "new wind rose file") return w.table.saveAs;
  if (given != nullptr) {
    static const char* const kIdentification[] = {"wind rose: source of the data", "wind rose: dates covered",
                                                   "wind rose: location of the measurements", "wind rose: distance to the facility"};
    for (std::size_t i = 0; i < 4; ++i) {
      if (question == kIdentification[i]) return std::string(withoutTrailingBlanks(given->WRID[i]));
    }
    if (question == "wind rose: speed unit (1-3)") return std::to_string(given->IUNITS);
  }
  return windRoseReview(question);
}

// The wind rose's values typed, and its review, as for the distances (entry 0 is the calm).
std::optional<std::string> FacilityAnswers::windRoseReview(const std::string& question) {
  const FacilityWindRose& w = *facility_.windRose;
  const bool givenKept = w.given && (w.table.saveAs || w.table.file);
  const WindRose* kept = givenKept ? &*w.given : (files_.windRoseRead ? &*files_.windRoseRead : nullptr);
  if (kept == nullptr) return std::nullopt;
  if (!windRoseCorrections_) {
    const WindRose& before = (w.table.saveAs || !files_.windRoseRead) ? *kept : *files_.windRoseRead;
    windRoseCorrections_ = std::vector<int>{};
    if (before.CALM != kept->CALM) windRoseCorrections_->push_back(0);
    DirectionArray beforeBoth = before.FREQ, keptBoth = kept->FREQ;
    for (std::size_t i = 0; i < 16; ++i) {
      // A direction is typed again whole (frequency and speed) when either differs.
      if (before.SPEED[i] != kept->SPEED[i]) beforeBoth[i] = -1.0f;
    }
    for (int k : corrections(beforeBoth, keptBoth, w.table.correctedInReview && before.CALM == kept->CALM, 1)) {
      windRoseCorrections_->push_back(k);
    }
  }
  std::vector<int>& pending = *windRoseCorrections_;
  if (question == "wind rose: values OK? (Y/N)") return yesNo(pending.empty());
  if (question == "wind rose: value to change (0-16)") {
    if (pending.empty()) return std::nullopt;
    const int n = pending.front();
    pending.erase(pending.begin());
    return std::to_string(n);
  }
  if (question == "wind rose: calm") return shortestDecimal(kept->CALM);
  constexpr std::string_view kFrequency = "wind rose: frequency from ";
  if (question.starts_with(kFrequency)) return valueToward(DIRNAM, question.substr(kFrequency.size()), kept->FREQ);
  constexpr std::string_view kSpeed = "wind rose: speed from ";
  if (question.starts_with(kSpeed)) {
    const std::string rest = question.substr(kSpeed.size());
    return valueToward(DIRNAM, rest.substr(0, rest.find(' ')), kept->SPEED);
  }
  return std::nullopt;
}
