/*
 * Turns a vents file and a receptors file into distance tables for the 16 downwind directions of
 * each vent. The options are checked first. Placer then turns every position of both files into
 * either a WGS84 point (latitude and longitude, or UTM reversed through the given zone) or a
 * local-grid point, and both files must use the same coordinate form. surveyVent sights every
 * receptor from one vent. It keeps the nearest receptor within maxDistance in each direction, and
 * the nearest of each reported kind at any distance. Vents come out sorted by number, ready to be
 * written as distance files.
 */
#include "source/receptor_survey.hpp"

#include <algorithm>
#include <cctype>  // for isalpha
#include <charconv>
#include <stdexcept>

#include "core/input_error.hpp"
#include "core/text.hpp"
#include "files/files.hpp"
#include "source/distance_file_layout.hpp"

namespace {
// A receptor nearer a vent than this is taken for a mistake in the coordinates.
constexpr double kLeastDistance = 1.0;
// Written distances stay below what the review of the distances can show (F8.1).
constexpr double kLargestMaxDistance = 1.0e6;
// Files of coordinates beyond this size are no mine's.
constexpr std::size_t kLargestFile = std::size_t{16} << 20;

// The zone number of `text`, 1 to 60 in digits alone.
std::optional<int> utmZoneNumber(std::string_view text) {
  // from_chars must consume the whole text and land in 1 to 60: '13S' stops early, '' and '+13' do
  // not parse, and '-5' parses but falls outside the range.
  int zone = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zone);
  if (error != std::errc() || end != text.data() + text.size() || zone < 1 || zone > 60) return std::nullopt;
  return zone;
}

// True for a zone given with a latitude band letter, as "13S".
bool hasBandLetter(std::string_view text) {
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text.back())) &&
         utmZoneNumber(text.substr(0, text.size() - 1)).has_value();
}

std::optional<std::string> utmProblem(const DistanceOptions& options) {
  // A zone without a hemisphere and a hemisphere without a zone each get their own message; the
  // caller only comes here when at least one of the two is given.
  if (!options.hemisphere) return "--utm-zone needs --hemisphere north or --hemisphere south";
  if (!options.utmZone) return "--hemisphere needs --utm-zone";
  const std::string& zone = *options.utmZone;
  // Tested before the plain zone number, so '13S' gets the message about band letters rather than
  // the generic one; a single letter such as 'S' is too short to count as a band.
  if (hasBandLetter(zone)) {
    return "--utm-zone takes the zone number alone: in '" + withoutControlBytes(zone) +
           "' the latitude band letter could be read as a hemisphere; give the hemisphere as --hemisphere north or south";
  }
  if (!utmZoneNumber(zone)) return "--utm-zone '" + withoutControlBytes(zone) + "' is not a zone number from 1 to 60";
  // Compared without regard to case, so 'North' and 'SOUTH' pass, while 'N' or 'S' alone are
  // refused.
  const std::string hemisphere = lowerCaseAscii(*options.hemisphere);
  if (hemisphere != "north" && hemisphere != "south") {
    return "--hemisphere '" + withoutControlBytes(*options.hemisphere) + "' is neither north nor south (spelled out)";
  }
  return std::nullopt;
}

// What the arithmetic takes of a position: latitude and longitude, or a point on the local grid.
struct Place {
  // When set, the WGS84 point is used and grid is ignored; when empty, grid holds the local-grid
  // metres.
  std::optional<GeoPoint> geographic;
  GridPoint grid;
};

Sighting sighting(const Place& from, const Place& to) {
  // Only `from` is tested. Every place of one survey comes from the same coordinate form, so
  // `to.geographic` is set whenever `from.geographic` is.
  return from.geographic ? geodesicSighting(*from.geographic, *to.geographic) : planeSighting(from.grid, to.grid);
}

// How the positions of the two files become places, after the options.
class Placer {
 public:
  // utmZone_ stays empty without --utm-zone. surveyTables builds a Placer only after
  // distanceOptionsProblem has passed, so a given zone parses here and the hemisphere is north or
  // south.
  explicit Placer(const DistanceOptions& options) : localGrid_(options.localGrid) {
    if (options.utmZone) {
      utmZone_ = utmZoneNumber(*options.utmZone);
      north_ = lowerCaseAscii(options.hemisphere.value_or("")) == "north";
    }
  }

  // Refuses a file whose coordinates the options do not name.
  void checkForm(CoordinateForm form, const std::string& file, std::size_t line) const {
    // Taken together, the four tests require UTM exactly when --utm-zone is given, and a local
    // grid exactly when --local-grid is given; latitude and longitude need neither option.
    if (form == CoordinateForm::kUtm && !utmZone_) {
      throw InputError(file, line, "easting and northing need their zone: give --utm-zone and --hemisphere");
    }
    if (form == CoordinateForm::kLocalGrid && !localGrid_) {
      throw InputError(file, line, "x and y are metres on a local grid: give --local-grid to use them");
    }
    if (form != CoordinateForm::kUtm && utmZone_) {
      throw InputError(file, line, "--utm-zone is given, but the file has no easting and northing");
    }
    if (form != CoordinateForm::kLocalGrid && localGrid_) {
      throw InputError(file, line, "--local-grid is given, but the file has no x and y");
    }
  }

  // For UTM, utmPoint throws with the row's file and line when the position lies outside the zone.
  // The local-grid case leaves the switch, so every form reaches a return.
  Place place(Position position, CoordinateForm form, const std::string& file, std::size_t line) const {
    switch (form) {
      case CoordinateForm::kLatitudeLongitude:
        return {.geographic = GeoPoint{position.first, position.second}, .grid = {}};
      case CoordinateForm::kUtm:
        return {.geographic = utmPoint(position, file, line), .grid = {}};
      case CoordinateForm::kLocalGrid:
        break;
    }
    return {.geographic = std::nullopt, .grid = GridPoint{position.first, position.second}};
  }

 private:
  GeoPoint utmPoint(Position position, const std::string& file, std::size_t line) const {
    // utmZone_ is set whenever this runs, because checkForm refuses a UTM file without a zone.
    const std::optional<GeoPoint> point = fromUtm(position.first, position.second, *utmZone_, north_);
    if (!point) {
      throw InputError(file, line, "the easting and northing lie outside what UTM zone " + std::to_string(*utmZone_) +
                                       (north_ ? " north" : " south") + " allows");
    }
    return *point;
  }

  bool localGrid_ = false;
  std::optional<int> utmZone_;
  bool north_ = true;
};

// A receptor with its place.
struct PlacedReceptor {
  // Points into the receptors vector of the table given to surveyTables, which is not changed
  // while the placed receptors are used.
  const Receptor* receptor;
  Place place;
};

// The reported kind a receptor counts as; nothing for `other`.
std::optional<std::size_t> reportedIndex(ReceptorKind kind) {
  // Business and office share index 2, the slot of ReportedKind::kBusinessOrOffice; the index
  // chooses the slot of VentSurvey::nearestOfKind.
  switch (kind) {
    case ReceptorKind::kResidence:
      return 0;
    case ReceptorKind::kSchool:
      return 1;
    case ReceptorKind::kBusiness:
    case ReceptorKind::kOffice:
      return 2;
    case ReceptorKind::kFarm:
      return 3;
    case ReceptorKind::kOther:
      break;
  }
  return std::nullopt;
}

// Keeps `seen` in `slot` when it is nearer than what the slot holds; of two at the same
// distance the first in the file stays.
void keepNearer(std::optional<SightedReceptor>& slot, const SightedReceptor& seen) {
  // Strict less-than keeps the earlier receptor on a tie, and receptors are visited in file order.
  if (!slot || seen.distance < slot->distance) slot = seen;
}

VentSurvey surveyVent(const VentLocation& vent, const Place& at, const std::vector<PlacedReceptor>& receptors,
                      double maxDistance, const std::string& receptorsFile) {
  VentSurvey survey{.vent = vent.vent, .given = vent.position, .geographic = at.geographic};
  // Slot k - 1 holds direction index k; it stays empty when no receptor within maxDistance falls
  // in that sector.
  std::array<std::optional<SightedReceptor>, 16> nearest{};
  for (const PlacedReceptor& placed : receptors) {
    const Receptor& receptor = *placed.receptor;
    const Sighting seen = sighting(at, placed.place);
    // Tested before both filters, so a receptor of kind other under 1 m from any vent still stops
    // the whole survey.
    if (seen.distance < kLeastDistance) {
      throw InputError(receptorsFile, receptor.line,
                       "the receptor '" + receptor.name + "' is less than 1 m from vent " + std::to_string(vent.vent));
    }
    const SightedReceptor sighted{.name = receptor.name,
                                  .kind = receptor.kind,
                                  .distance = seen.distance,
                                  .bearing = seen.bearing,
                                  .direction = directionOfSector(sectorOf(seen.bearing))};
    // Kinds are tracked at any distance, so the nearest school may lie beyond maxDistance.
    // Example: with maxDistance 5000, a residence at 5200 m due east fills the residence slot but
    // leaves the east direction empty.
    if (const std::optional<std::size_t> reported = reportedIndex(receptor.kind)) {
      keepNearer(survey.nearestOfKind[*reported], sighted);
    }
    if (seen.distance <= maxDistance) keepNearer(nearest[static_cast<std::size_t>(sighted.direction - 1)], sighted);
  }
  for (std::size_t i = 0; i < 16; ++i) {
    // A direction with no receptor takes maxDistance, rounded down as well: 5000 stays 5000, 12345
    // gives 12300, and a receptor at 1236.7 m gives 1230.
    survey.directions[i] = {.distance = roundedDownDistance(nearest[i] ? nearest[i]->distance : maxDistance),
                            .receptor = nearest[i]};
  }
  return survey;
}

std::string fileContents(const std::string& name) {
  const std::optional<std::string> contents = readRegularFile(name, kLargestFile + 1);
  if (!contents) throw InputError(name, 0, "cannot be read (no such regular file, or no permission)");
  if (contents->size() > kLargestFile) throw InputError(name, 0, "the file is larger than 16 MiB");
  return *contents;
}
}  // namespace

std::optional<std::string> distanceOptionsProblem(const DistanceOptions& options) {
  // The checks run in a fixed order, and only the first problem found is returned.
  if (options.localGrid && (options.utmZone || options.hemisphere)) {
    return "--local-grid cannot go with --utm-zone or --hemisphere: the coordinates are on a local grid or in UTM";
  }
  if (options.utmZone || options.hemisphere) {
    if (std::optional<std::string> problem = utmProblem(options)) return problem;
  }
  // Written as a negated range, so a NaN max distance is refused as well.
  if (!(options.maxDistance >= kLeastDistance && options.maxDistance < kLargestMaxDistance)) {
    return "--max-distance must be at least 1 and less than 1000000 (metres)";
  }
  if (options.outputDir.empty()) return "--output-dir needs the directory for the distance files";
  return std::nullopt;
}

std::string ventFileName(const std::string& outputDir, int vent) {
  // A trailing slash is not doubled: 'out/' and 'out' both give 'out/vent-7.dat'.
  const std::string separator = !outputDir.empty() && outputDir.back() == '/' ? "" : "/";
  return outputDir + separator + "vent-" + std::to_string(vent) + ".dat";
}

// Vent numbers are positive and written without leading zeros, so the largest vent gives the
// longest name. Example: 'out' and vent 12 give 'out/vent-12.dat', 15 characters.
std::optional<std::string> ventFileNameProblem(const std::string& outputDir, int largestVent) {
  const std::string name = ventFileName(outputDir, largestVent);
  if (name.size() <= kFileNameLength) return std::nullopt;
  return "the distance file name '" + withoutControlBytes(name) + "' has " + std::to_string(name.size()) +
         " characters, and the dialogue keeps " + std::to_string(kFileNameLength) +
         " of a file name: choose a shorter --output-dir";
}

std::string_view reportedKindName(ReportedKind kind) {
  // kFarm leaves the switch, so every kind reaches a return, and 'farm' is the answer after it.
  switch (kind) {
    case ReportedKind::kResidence:
      return "residence";
    case ReportedKind::kSchool:
      return "school";
    case ReportedKind::kBusinessOrOffice:
      return "business or office";
    case ReportedKind::kFarm:
      break;
  }
  return "farm";
}

// Copies the rounded distances by direction index, the order in which distanceFileBytes writes its
// data lines.
DirectionArray VentSurvey::distances() const {
  DirectionArray DDIST{};
  for (std::size_t i = 0; i < 16; ++i) DDIST[i] = directions[i].distance;
  return DDIST;
}

ReceptorSurvey surveyTables(const VentTable& vents, const ReceptorTable& receptors, const DistanceOptions& options) {
  // Option problems belong to no file or line, so they come as std::invalid_argument rather than
  // InputError.
  if (const std::optional<std::string> problem = distanceOptionsProblem(options)) throw std::invalid_argument(*problem);
  const Placer placer(options);
  placer.checkForm(vents.form, vents.file, vents.headerLine);
  // Only the vents file's form was checked against the options; the receptors must then match it,
  // and the message names the vents' two columns.
  if (receptors.form != vents.form) {
    throw InputError(receptors.file, receptors.headerLine, "the receptors' coordinates are not those of the vents (" +
                                                               std::string(coordinateColumns(vents.form).first) + ", " +
                                                               std::string(coordinateColumns(vents.form).second) + ")");
  }
  // Every position of both files is placed before any sighting, so a UTM position outside its zone
  // is refused before any distance is computed; ventPlaces[i] belongs to vents.vents[i].
  std::vector<Place> ventPlaces;
  for (const VentLocation& vent : vents.vents) ventPlaces.push_back(placer.place(vent.position, vents.form, vents.file, vent.line));
  std::vector<PlacedReceptor> placed;
  for (const Receptor& receptor : receptors.receptors) {
    placed.push_back({&receptor, placer.place(receptor.position, receptors.form, receptors.file, receptor.line)});
  }
  ReceptorSurvey survey{.form = vents.form, .maxDistance = options.maxDistance, .vents = {}};
  for (std::size_t i = 0; i < vents.vents.size(); ++i) {
    survey.vents.push_back(surveyVent(vents.vents[i], ventPlaces[i], placed, options.maxDistance, receptors.file));
  }
  // Sorted by vent number, whatever the order of the vents file.
  std::sort(survey.vents.begin(), survey.vents.end(),
            [](const VentSurvey& a, const VentSurvey& b) { return a.vent < b.vent; });
  return survey;
}

ReceptorSurvey surveyReceptors(const std::string& ventsFile, const std::string& receptorsFile,
                               const DistanceOptions& options) {
  // Both files are read and parsed before surveyTables checks the options, so a read or parse
  // error is reported first even when the options are also wrong.
  const VentTable vents = readVents(fileContents(ventsFile), ventsFile);
  const ReceptorTable receptors = readReceptors(fileContents(receptorsFile), receptorsFile);
  return surveyTables(vents, receptors, options);
}

std::string surveyDistanceFileBytes(const VentSurvey& survey) {
  // The coordinates title line tells these files apart from keyboard-made ones; parseDistanceFile
  // skips the title either way.
  return distanceFileBytes(survey.distances(), kCoordinatesTitleLine);
}
