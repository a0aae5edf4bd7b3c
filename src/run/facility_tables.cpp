/*
 * Prepares a facility's tables in one pass. A Preparer first records where each vent stands. Only
 * when the facility has a second level does it go on to handle the wind rose, then each vent's
 * distances, then the receptors survey if one is named. A table named as a file is read, checked
 * and kept as parsed. A table worked out here becomes bytes, which are parsed back the same way,
 * given a name under the report's ".d/" directory and queued in toWrite, so nothing is written
 * here. Every refusal throws InputError with the facility file's path and the line of the entry
 * concerned. prepared_ gathers results across the steps and is moved out at the end of prepare.
 */
#include "run/facility_tables.hpp"

#include <filesystem>

#include "core/directions.hpp"
#include "core/input_error.hpp"
#include "core/shortest.hpp"
#include "files/files.hpp"
#include "files/list_reader.hpp"
#include "meteo/hourly_accounting.hpp"
#include "meteo/hourly_observations.hpp"
#include "meteo/hourly_wind_rose.hpp"
#include "meteo/wind_rose_file.hpp"
#include "source/coordinates.hpp"
#include "source/distance_file_layout.hpp"
#include "source/receptor_survey.hpp"

namespace {
// The longest name, directory included, that preparedName lets through.
constexpr std::size_t kFileNameLength = 40;
constexpr std::string_view kWindRoseTitle = "WIND ROSE FILE CREATED FROM A FACILITY FILE.";
constexpr std::string_view kDistancesTitle = " STACK DISTANCES FILE CREATED FROM A FACILITY FILE.";

class Preparer {
 public:
  // f_ is a reference, so the Facility must outlive the Preparer; prepareTables keeps it alive for
  // the whole call.
  Preparer(const Facility& facility, bool replace) : f_(facility), replace_(replace) {}

  PreparedTables prepare() {
    notePlaces();
    if (f_.secondLevel() && f_.windRose) prepareWindRose(*f_.windRose);
    if (f_.secondLevel()) {
      // Vents are numbered from 1 in facility order, and that number keys the distance maps and
      // names the file: the third vent gives "vent-3.dat".
      for (std::size_t i = 0; i < f_.vents.size(); ++i) prepareDistances(static_cast<int>(i) + 1, f_.vents[i]);
      // The survey comes after each vent's own distances and adds files only for the vents it
      // returns.
      if (f_.receptors) prepareSurvey();
    }
    return std::move(prepared_);
  }

 private:
  // refuse never returns, so callers go on as if the check passed, as readNamed does when it
  // dereferences contents.
  [[noreturn]] void refuse(std::size_t line, const std::string& reason) const { throw InputError(f_.path, line, reason); }

  // "<stem>.d/": beside the report, so that each report's tables stay apart.
  std::string directory() const {
    // For the printer the stem is the facility file's own name without its directory; otherwise it
    // is the report's name as nameToOpen gives it. For example, the facility "dir/plant.fac" with
    // the printer gives "plant.d/", because replace_extension() drops ".fac".
    const std::string base = f_.report == "printer" ? std::filesystem::path(f_.path).filename().string() : nameToOpen(f_.report);
    return std::filesystem::path(base).replace_extension().string() + ".d/";
  }

  // A file the run will write and read: a name the dialogue keeps whole, new unless replacing.
  std::string preparedName(const std::string& file, std::size_t line) const {
    const std::string name = directory() + file;
    // "plant.d/" plus "vent-12.dat" is 19 characters and passes; a 30-character stem gives 32 + 11
    // = 43 and is refused.
    if (name.size() > kFileNameLength) {
      refuse(line, "the file " + name + " would have " + std::to_string(name.size()) + " characters: the dialogue keeps " +
                       std::to_string(kFileNameLength) + " (name the report more briefly)");
    }
    // symlink_status makes a dangling symlink count as existing too.
    if (!replace_ && std::filesystem::exists(std::filesystem::symlink_status(name))) {
      refuse(line, name + " exists (it is never overwritten; --force replaces it)");
    }
    return name;
  }

  void checkSaveAs(const std::optional<std::string>& saveAs, std::size_t line) const {
    // This check ignores replace_, so even --force never lets a save_as name that already exists
    // through.
    if (saveAs && std::filesystem::exists(std::filesystem::symlink_status(nameToOpen(*saveAs)))) {
      refuse(line, nameToOpen(*saveAs) + " exists: the dialogue never overwrites a saved file (give save_as a new name)");
    }
  }

  std::string readNamed(const std::string& name, std::size_t line) const {
    const DataFileRead read = readDataFile(nameToOpen(name));
    // missing tells an absent file apart from one that exists but cannot be read.
    if (!read.contents) refuse(line, nameToOpen(name) + (read.missing ? " is not there" : " cannot be read: " + read.why));
    return *read.contents;
  }

  WindRose readWindRoseFile(const std::string& name, std::size_t line) const {
    const WindRoseFileContents read = parseWindRoseFile(readNamed(name, line));
    if (const auto* error = std::get_if<WindRoseFileError>(&read)) {
      refuse(line, nameToOpen(name) + ": the wind rose file is refused at " +
                       (error->calm ? std::string("its calm value") : "data line " + std::to_string(error->k)) + ": " + shownLine(*error));
    }
    const WindRose& rose = std::get<WindRose>(read);
    // Calm plus the 16 frequencies must lie within 0.99 to 1.01. Calm 0.1 with frequencies adding
    // to 0.895 gives 0.995 and is accepted; a total of 0.98 is refused.
    float SUM = rose.CALM;
    for (float freq : rose.FREQ) SUM += freq;
    if (SUM < 0.99f || SUM > 1.01f) {
      refuse(line, nameToOpen(name) + ": calm and frequencies add to " + shortestDecimal(SUM) + ": the review takes 0.99 to 1.01");
    }
    return rose;
  }

  void prepareWindRose(const FacilityWindRose& w) {
    checkSaveAs(w.table.saveAs, w.line);
    // A named file wins: it is read and kept, and nothing is written for it.
    if (w.table.file) {
      prepared_.files.windRoseRead = readWindRoseFile(*w.table.file, w.line);
      return;
    }
    if (w.table.saveAs) return;  // typed as given
    std::string bytes;
    // Hourly observations take precedence over given values, and they alone fill in the annual
    // report's accounting.
    if (!w.hourly.empty()) {
      const HourlyWindRose hourly = hourlyRose(w);
      bytes = hourlyWindRoseFileText(hourly.rose);
      prepared_.annual.hourlyFiles = w.hourly;
      prepared_.annual.hourlyAccounting = accountingTable(hourly.accounting);
    } else {
      bytes = windRoseFileText(*w.given, kWindRoseTitle);
    }
    const std::string name = preparedName("wind-rose.dat", w.line);
    prepared_.files.windRose = name;
    // The new bytes are parsed back with the dialogue's own parser, so what is kept is what the
    // dialogue will read. std::get throws bad_variant_access if the parser refuses them.
    prepared_.files.windRoseRead = std::get<WindRose>(parseWindRoseFile(bytes));
    prepared_.toWrite.emplace_back(name, bytes);
  }

  HourlyWindRose hourlyRose(const FacilityWindRose& w) const {
    HourlyOptions options;
    for (const auto& [name, value] : w.hourlyOptions) setHourlyOption(options, name, value);
    // Builder errors become InputError at the wind rose's line. An observation file's message is
    // kept as it is; other input errors get a prefix. Because refuse never returns, no return is
    // needed after the catches.
    try {
      return buildHourlyWindRose(w.hourly, options);
    } catch (const ObservationFileError& error) {
      refuse(w.line, error.what());
    } catch (const InputError& error) {
      refuse(w.line, std::string("the hourly observations give no wind rose: ") + error.what());
    }
  }

  void prepareDistances(int IVENT, const FacilityVent& v) {
    checkSaveAs(v.distances.saveAs, v.line);
    if (v.distances.file) {
      const DistanceFileContents read = parseDistanceFile(readNamed(*v.distances.file, v.line));
      if (const auto* error = std::get_if<DataLineError>(&read)) {
        refuse(v.line, nameToOpen(*v.distances.file) + ": the distance file is refused at data line " + std::to_string(error->k) +
                           ": " + shownLine(*error));
      }
      prepared_.files.distancesRead[IVENT] = std::get<DirectionArray>(read);
      return;
    }
    // Distances given per receptor are written only when there is no save_as name; with one,
    // nothing is prepared here.
    if (v.receptorDistances && !v.distances.saveAs) {
      const std::string bytes = distanceFileBytes(*v.receptorDistances, kDistancesTitle);
      addDistanceFile(IVENT, v.line, bytes);
    }
  }

  void addDistanceFile(int IVENT, std::size_t line, const std::string& bytes) {
    // For IVENT 2 this gives "<stem>.d/vent-2.dat", checked for length and existence like any
    // prepared name.
    const std::string name = preparedName("vent-" + std::to_string(IVENT) + ".dat", line);
    prepared_.files.distances[IVENT] = name;
    prepared_.files.distancesRead[IVENT] = std::get<DirectionArray>(parseDistanceFile(bytes));
    prepared_.toWrite.emplace_back(name, bytes);
  }

  // The vents that stand at coordinates, surveyed against the receptors file.
  void prepareSurvey() {
    const FacilityReceptors& r = *f_.receptors;
    DistanceOptions options;
    // Unknown option names are ignored. local-grid turns on whatever its value is, and strtod
    // gives 0 for a max-distance that is not a number.
    for (const auto& [name, value] : r.options) {
      if (name == "utm-zone") options.utmZone = value;
      if (name == "hemisphere") options.hemisphere = value;
      if (name == "local-grid") options.localGrid = true;
      if (name == "max-distance") options.maxDistance = std::strtod(value.c_str(), nullptr);
    }
    // The distance files go where the tables' files go, named by addDistanceFile.
    options.outputDir = directory();
    // The options are checked before the receptors file is read.
    if (const std::optional<std::string> problem = distanceOptionsProblem(options)) refuse(r.line, *problem);
    VentTable vents{.file = f_.path, .vents = {}};
    for (std::size_t i = 0; i < f_.vents.size(); ++i) {
      const FacilityVent& v = f_.vents[i];
      // Vents without a position are left out of the survey.
      if (!v.position) continue;
      // Any form other than the two named ones is taken as a local grid.
      const CoordinateForm form = v.position->form == "latitude/longitude" ? CoordinateForm::kLatitudeLongitude
                                  : v.position->form == "easting/northing"  ? CoordinateForm::kUtm
                                                                            : CoordinateForm::kLocalGrid;
      // The first vent with a position sets the form; a later vent in another form is refused at
      // its own line.
      if (!vents.vents.empty() && form != vents.form) refuse(v.line, "every vent stands in the same form of coordinates");
      vents.form = form;
      vents.vents.push_back({static_cast<int>(i) + 1, {v.position->first, v.position->second}, v.line});
    }
    const ReceptorTable receptors = readReceptors(readNamed(r.file, r.line), nameToOpen(r.file));
    const ReceptorSurvey survey = surveyTables(vents, receptors, options);
    // vent.vent is 1-based, so subtracting 1 finds the facility entry whose line goes into any
    // refusal.
    for (const VentSurvey& vent : survey.vents) addDistanceFile(vent.vent, f_.vents[static_cast<std::size_t>(vent.vent - 1)].line,
                                                                surveyDistanceFileBytes(vent));
    for (const VentSurvey& vent : survey.vents) noteNearest(vent);
  }

  // Where each vent stands, for the annual report.
  void notePlaces() {
    for (std::size_t i = 0; i < f_.vents.size(); ++i) {
      if (const std::optional<FacilityPosition>& p = f_.vents[i].position) {
        // Keyed by the same 1-based vent number as the distance files.
        prepared_.annual.places[static_cast<int>(i) + 1] = {p->form, p->first, p->second};
      }
    }
  }

  // The nearest receptor of each kind the annual report names, from one vent.
  void noteNearest(const VentSurvey& vent) {
    // operator[] creates the vent's list. It gets one row per reported kind, in kReportedKinds
    // order; a kind with no receptor seen keeps only its kind name.
    std::vector<NearestReceptor>& nearest = prepared_.annual.nearestOfKind[vent.vent];
    for (std::size_t i = 0; i < kReportedKinds.size(); ++i) {
      NearestReceptor one{.kind = std::string(reportedKindName(kReportedKinds[i]))};
      if (const std::optional<SightedReceptor>& seen = vent.nearestOfKind[i]) {
        one.name = seen->name;
        one.distanceM = seen->distance;
        one.direction = std::string(shortName(directionName(DWNNAM, seen->direction)));
      }
      nearest.push_back(std::move(one));
    }
  }

  const Facility& f_;
  bool replace_;
  PreparedTables prepared_;
};
}  // namespace

// A fresh Preparer per call means prepared_ always starts empty.
PreparedTables prepareTables(const Facility& facility, bool replace) { return Preparer(facility, replace).prepare(); }
