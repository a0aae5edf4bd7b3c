// Receptor distances from coordinates: for each vent, the nearest receptor in each of the 16
// directions, the distances the vent's distance file keeps, and the nearest receptor of each
// kind the annual report lists.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/directions.hpp"
#include "source/coordinates.hpp"
#include "source/receptor_geometry.hpp"

/// What the command line says about the coordinates and the distances, as given.
struct DistanceOptions {
  std::optional<std::string> utmZone;     // the zone number alone, "13"
  std::optional<std::string> hemisphere;  // "north" or "south", spelled out
  bool localGrid = false;                 // x and y are metres on a local grid
  double maxDistance = 60000.0;           // metres: the distance of a direction with no receptor
  std::string outputDir;                  // where the distance files go
};

/// The message for options that cannot go together or hold a wrong value (the command then
/// ends with kUsageError); nothing when they are right.
std::optional<std::string> distanceOptionsProblem(const DistanceOptions& options);

/// The name of vent `vent`'s distance file in `outputDir` as given: "DIR/vent-N.dat".
std::string ventFileName(const std::string& outputDir, int vent);

/// The message when the name of the largest vent's distance file is longer than the 40
/// characters the dialogue keeps of a file name; nothing when it fits.
std::optional<std::string> ventFileNameProblem(const std::string& outputDir, int largestVent);

/// The kinds of receptor the annual report names the nearest of, in its order.
enum class ReportedKind { kResidence, kSchool, kBusinessOrOffice, kFarm };

/// The four reported kinds, in the report's order.
inline constexpr std::array<ReportedKind, 4> kReportedKinds = {ReportedKind::kResidence, ReportedKind::kSchool,
                                                               ReportedKind::kBusinessOrOffice, ReportedKind::kFarm};

/// The reported kind's name: "residence", "school", "business or office", "farm".
std::string_view reportedKindName(ReportedKind kind);

/// A receptor as seen from one vent.
struct SightedReceptor {
  std::string name;
  ReceptorKind kind = ReceptorKind::kOther;
  double distance = 0.0;  // metres, as computed (not rounded)
  double bearing = 0.0;   // degrees clockwise from true north
  int direction = 0;      // the direction index k of its sector: DWNNAM(k) names where it lies
};

/// One of a vent's 16 directions.
struct DirectionDistance {
  float distance = 0.0f;                    // metres, as the distance file writes it
  std::optional<SightedReceptor> receptor;  // the nearest in the sector; nothing: none within the
                                            // maximum distance, which `distance` then holds
};

/// What was found around one vent.
struct VentSurvey {
  int vent = 0;
  Position given{};                      // its position as the file gives it
  std::optional<GeoPoint> geographic;    // its latitude and longitude; nothing on a local grid
  std::array<DirectionDistance, 16> directions{};  // by direction index: element k - 1 is DWNNAM(k)
  std::array<std::optional<SightedReceptor>, 4> nearestOfKind{};  // by kReportedKinds; nothing
                                                                  // when the file has none

  /// The 16 distances by direction index, as the distance file holds them.
  DirectionArray distances() const;
};

/// What was found around every vent.
struct ReceptorSurvey {
  CoordinateForm form{};
  double maxDistance = 0.0;        // metres
  std::vector<VentSurvey> vents;   // by vent number
};

/// Surveys the receptors around each vent. The options must be right (distanceOptionsProblem)
/// and the two tables use the same coordinates the options allow; a table that does not, a UTM
/// position outside its zone or a receptor less than 1 m from a vent throws InputError.
ReceptorSurvey surveyTables(const VentTable& vents, const ReceptorTable& receptors, const DistanceOptions& options);

/// Reads the vents file and the receptors file and surveys them (surveyTables); a file that
/// cannot be read, or holds what cannot be used, throws InputError.
ReceptorSurvey surveyReceptors(const std::string& ventsFile, const std::string& receptorsFile,
                               const DistanceOptions& options);

/// The bytes of vent `survey`'s distance file, titled as made from coordinates.
std::string surveyDistanceFileBytes(const VentSurvey& survey);
