/*
 * Renders a ReceptorSurvey two ways: as a fixed-width text table, one block per vent, and as an
 * indented JSON document. Both walk the vents in stored order. Within a vent they take the
 * directions in DORDER, reading element k - 1 of the vent's array, and then the four reported
 * kinds, indexing nearestOfKind in step with kReportedKinds. The text side joins a heading, one
 * line per direction and one line per kind. The JSON side builds nested nlohmann values and dumps
 * them once. The preprocessor check fails the build unless RADOVEX_VERSION is defined, because the
 * document records it as program_version.
 */
#include "source/receptor_survey_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/edit.hpp"
#include "core/directions.hpp"
#include "core/text.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

namespace {
using nlohmann::json;

// A value in as few digits as read back to it, in fixed form ("1230", "12.3", "60000").
template <typename Real>
std::string shortest(Real value) {
  // With fixed format and no precision, to_chars writes the fewest digits that read back to the
  // same value, and ptr marks the end of those characters, so the string holds exactly them.
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

// Copies the short form of DWNNAM's name for index k into a string, so callers can pad it or store
// it in JSON.
std::string directionOf(int k) { return std::string(shortName(directionName(DWNNAM, k))); }

// ---- the table ----

std::string degreesWithHemisphere(double value, char positive, char negative) {
  // Writes the magnitude with five decimals, drops the field's leading blanks and adds the letter
  // chosen by sign; -105.5 with 'E' and 'W' gives "105.50000 W", and exactly 0 takes the positive
  // letter.
  return std::string(withoutLeadingBlanks(edit::F(std::fabs(value), 10, 5))) + " " + (value < 0.0 ? negative : positive);
}

std::string ventHeading(const ReceptorSurvey& survey, const VentSurvey& vent) {
  std::string heading = "Vent " + std::to_string(vent.vent) + " at ";
  // A local grid leaves geographic empty, so its heading goes straight from "at " to the grid
  // coordinates.
  if (vent.geographic) {
    heading += degreesWithHemisphere(vent.geographic->latitude, 'N', 'S') + ", " +
               degreesWithHemisphere(vent.geographic->longitude, 'E', 'W');
  }
  // For UTM the given coordinates follow the geographic position in parentheses; a local grid
  // shows them bare, and the latitude/longitude form adds no given coordinates at all.
  if (survey.form == CoordinateForm::kUtm) heading += " (";
  if (survey.form != CoordinateForm::kLatitudeLongitude) {
    const CoordinateColumns names = coordinateColumns(survey.form);
    heading += std::string(names.first) + " " + shortest(vent.given.first) + " m, " + std::string(names.second) + " " +
               shortest(vent.given.second) + " m";
  }
  if (survey.form == CoordinateForm::kUtm) heading += ")";
  return heading + "\n";
}

std::string directionLine(const DirectionDistance& direction, int k, double maxDistance) {
  std::string line = "  " + edit::pad(directionOf(k), 9) + edit::A(shortest(direction.distance), 10);
  // An empty direction gets no receptor columns; its file distance is the maximum distance, and
  // the line states it, e.g. "no receptor within 60000 m".
  if (!direction.receptor) return line + "   no receptor within " + shortest(maxDistance) + " m\n";
  const SightedReceptor& r = *direction.receptor;
  // Distance and bearing here are the unrounded doubles at one decimal, so they can differ
  // slightly from the 32-bit file column.
  return line + edit::F(r.distance, 14, 1) + edit::F(r.bearing, 9, 1) + "  " + edit::pad(kindName(r.kind), 11) + r.name +
         "\n";
}

std::string nearestLine(ReportedKind kind, const std::optional<SightedReceptor>& nearest) {
  const std::string line = "    " + edit::pad(reportedKindName(kind), 20);
  if (!nearest) return line + "none in the receptors file\n";
  return line + edit::F(nearest->distance, 10, 1) + " m  " + edit::pad(directionOf(nearest->direction), 5) +
         edit::F(nearest->bearing, 5, 1) + " deg  " + nearest->name + "\n";
}

std::string ventTable(const ReceptorSurvey& survey, const VentSurvey& vent) {
  std::string text = ventHeading(survey, vent);
  text += "  Direction  File (m)  Distance (m)  Bearing  Kind       Receptor\n";
  // directions is indexed by k - 1, so each k that DORDER gives must lie in 1..16.
  for (int k : DORDER) text += directionLine(vent.directions[static_cast<std::size_t>(k - 1)], k, survey.maxDistance);
  text += "  Nearest of each kind:\n";
  // kReportedKinds and nearestOfKind share the index i, so the two must keep the same order.
  for (std::size_t i = 0; i < kReportedKinds.size(); ++i) text += nearestLine(kReportedKinds[i], vent.nearestOfKind[i]);
  return text;
}

// ---- the document ----

// A 32-bit value as the shortest decimal that reads back to it.
json real(float value) { return std::strtod(shortest(value).c_str(), nullptr); }

std::string formName(CoordinateForm form) {
  switch (form) {
    case CoordinateForm::kLatitudeLongitude:
      return "latitude_longitude";
    case CoordinateForm::kUtm:
      return "utm";
    case CoordinateForm::kLocalGrid:
      break;
  }
  // The local grid case breaks out of the switch to this return, and so does any value the switch
  // does not name.
  return "local_grid";
}

json receptorJson(const SightedReceptor& r) {
  return {{"name", r.name},
          {"kind", std::string(kindName(r.kind))},
          {"distance_m", r.distance},
          {"bearing_deg", r.bearing},
          {"direction", directionOf(r.direction)}};
}

json directionJson(const DirectionDistance& direction, int k) {
  return {{"direction", directionOf(k)},
          {"distance_m", real(direction.distance)},
          {"empty", !direction.receptor},
          {"receptor", direction.receptor ? receptorJson(*direction.receptor) : json(nullptr)}};
}

json ventJson(const ReceptorSurvey& survey, const VentSurvey& vent) {
  const CoordinateColumns names = coordinateColumns(survey.form);
  json directions = json::array();
  for (int k : DORDER) directions.push_back(directionJson(vent.directions[static_cast<std::size_t>(k - 1)], k));
  json nearest = json::object();
  for (std::size_t i = 0; i < kReportedKinds.size(); ++i) {
    std::string key = std::string(reportedKindName(kReportedKinds[i]));
    // JSON keys take underscores for spaces, so "business or office" becomes "business_or_office".
    std::replace(key.begin(), key.end(), ' ', '_');
    nearest[key] = vent.nearestOfKind[i] ? receptorJson(*vent.nearestOfKind[i]) : json(nullptr);
  }
  return {{"vent", vent.vent},
          {"given", {{std::string(names.first), vent.given.first}, {std::string(names.second), vent.given.second}}},
          {"latitude", vent.geographic ? json(vent.geographic->latitude) : json(nullptr)},
          {"longitude", vent.geographic ? json(vent.geographic->longitude) : json(nullptr)},
          {"directions", directions},
          {"nearest", nearest}};
}
}  // namespace

std::string surveyTable(const ReceptorSurvey& survey) {
  std::string text;
  // A single blank line separates vent blocks, and the first block has none before it.
  for (const VentSurvey& vent : survey.vents) text += (text.empty() ? "" : "\n") + ventTable(survey, vent);
  return text;
}

std::string surveyJson(const ReceptorSurvey& survey) {
  json vents = json::array();
  for (const VentSurvey& vent : survey.vents) vents.push_back(ventJson(survey, vent));
  const json doc = {{"program_version", RADOVEX_VERSION},
                    {"coordinates", formName(survey.form)},
                    {"max_distance_m", survey.maxDistance},
                    {"vents", vents}};
  // error_handler_t::replace makes dump write U+FFFD for invalid UTF-8 bytes instead of throwing;
  // with ensure_ascii false, valid non-ASCII text stays unescaped.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
