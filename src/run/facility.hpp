// A facility described once, as a file a person can read, diff and keep: everything the dialogue
// asks, as values. Read from TOML (facility_file), turned into the dialogue's answers
// (facility_answers), and made again from a run's answers (facility_out).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/directions.hpp"
#include "core/records.hpp"
#include "core/wind.hpp"

/// Which levels of assessment the facility is assessed at.
enum class Levels {
  kMeanWind,              // the first level alone
  kWindRose,              // the second level alone
  kMeanWindThenWindRose,  // the dialogue's own path: the second level when the first does not comply
};

/// A number as the facility gives it, with the values typed first that drew a warning and were
/// changed (so that the notes of a run that changed them come out the same).
struct Answered {
  float value = 0.0f;
  std::vector<float> firstTyped{};
};

/// A table of 16 values by direction typed or read for review: the wind rose, or a vent's
/// distances. Its values are the ones kept after the review.
struct ReviewedTable {
  std::optional<std::string> file;      // read from this file (answered F)
  std::optional<std::string> saveAs;    // typed (K) and saved under this name
  bool correctedInReview = false;       // the review went into its correction dialogue
};

/// Where a vent stands, in the coordinate form of the receptors file.
struct FacilityPosition {
  std::string form{};   // "latitude/longitude", "easting/northing" or "x/y"
  double first = 0.0;
  double second = 0.0;
};

/// One vent.
struct FacilityVent {
  std::size_t line = 0;  // where its table starts in the facility file
  Answered releaseRate{};
  Answered releaseHeight{};
  std::optional<bool> verticalMomentum{};
  std::optional<Answered> diameter{};
  std::optional<Answered> flow{};
  std::optional<Answered> ventTemperature{};   // nothing: the default
  std::optional<Answered> receptorDistance{};  // the first level's receptor
  // The second level's 16 receptor distances, by direction index (toward DWNNAM(k)): from a file,
  // given by direction, or worked out from `position` and the receptors.
  ReviewedTable distances{};
  std::optional<DirectionArray> receptorDistances{};
  std::optional<FacilityPosition> position{};
};

/// The wind rose of the second level: from a file, from hourly observations, or given.
struct FacilityWindRose {
  std::size_t line = 0;
  ReviewedTable table{};
  std::vector<std::string> hourly{};                      // observation files
  std::vector<std::pair<std::string, std::string>> hourlyOptions{};  // the options of `radovex wind-rose`, as given
  std::optional<WindRose> given{};                       // calm, frequencies, speeds, unit, identification
};

/// The receptors around the mine, when the vents carry coordinates.
struct FacilityReceptors {
  std::size_t line = 0;
  std::string file{};
  std::vector<std::pair<std::string, std::string>> options{};  // the options of `radovex distances`, as given
};

/// A whole facility.
struct Facility {
  std::string path{};                         // the facility file, as named
  std::string problemTitle{};
  std::string report{};                       // the report's file name, or "printer"
  TitlePage titlePage{};                      // company, facility, address, contact, telephone
  ReleaseUnit unit = ReleaseUnit::kPerYear;
  Levels levels = Levels::kMeanWind;
  std::optional<Answered> airTemperature{};   // nothing: the default
  std::optional<Answered> meanWindSpeed{};    // nothing: the default
  std::optional<FacilityWindRose> windRose{};
  std::vector<FacilityVent> vents{};
  std::optional<FacilityReceptors> receptors{};

  /// True when the facility is assessed at the first level (perhaps then the second).
  bool firstLevel() const { return levels != Levels::kWindRose; }
  /// True when it may be assessed at the second level.
  bool secondLevel() const { return levels != Levels::kMeanWind; }
};

/// The names the facility file and the results file give the levels.
std::string_view levelsName(Levels levels);
