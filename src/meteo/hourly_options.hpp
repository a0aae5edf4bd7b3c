// The options of a wind rose built from hourly observations, and the rules they must keep.
#pragma once

#include <date/date.h>  // for date::sys_days

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The layout of an observation file.
enum class HourlyFormat {
  kDetect,   // told from the content: ISD-Lite or ASOS CSV
  kIsdLite,  // fixed columns, one line an hour (NOAA's ISD-Lite)
  kAsosCsv,  // an airport data service's CSV export: station, valid, drct, sknt
  kCsv,      // an operator's own tower: columns named by the options
};

/// The unit of the speeds in a tower's CSV.
enum class SpeedUnit { kMetersPerSecond, kMilesPerHour, kKnots };

/// Which mean of a sector's speeds the file gets.
enum class SpeedMean { kArithmetic, kHarmonic };

/// Every option of the command; a default-made value is the command without options.
struct HourlyOptions {
  HourlyFormat format = HourlyFormat::kDetect;  // --format
  std::string station;                          // --station: the station's id when the data has none
  std::string directionColumn;                  // --direction-column (tower CSV)
  std::string speedColumn;                      // --speed-column (tower CSV)
  std::string timeColumn;                       // --time-column (tower CSV); empty: every row is an hour
  std::optional<SpeedUnit> speedUnit;           // --speed-unit (tower CSV)
  std::optional<int> utcOffsetMinutes;          // --utc-offset: the tower logs local standard time
  std::vector<std::string> missing;             // --missing: more texts that mean missing (tower CSV)
  std::optional<date::sys_days> from;           // --from: the first day of the period (UTC)
  std::optional<date::sys_days> to;             // --to: the last day of the period (UTC)
  double calmBelow = 0.5;                       // --calm-below: calm below this speed, m/s
  bool directionCorrection = true;              // false with --no-direction-correction
  SpeedMean speedMean = SpeedMean::kArithmetic;  // --speed-mean
  bool raiseRareSectors = false;                // --raise-rare-sectors
  std::optional<std::string> source;            // --source: identification line 1
  std::optional<std::string> location;          // --location: identification line 3
  std::optional<std::string> distance;          // --distance: identification line 4
};

/// One option of the command, as its usage lists it.
struct HourlyOptionName {
  std::string_view name;   // the long name without its dashes
  std::string_view value;  // the value's name in the usage ("" for a switch)
  std::string_view help;   // one line of what it does
};

/// Every option that HourlyOptions holds, in the order the usage lists them.
const std::vector<HourlyOptionName>& hourlyOptionNames();

/// Sets the option `name` (without dashes) from `value` (ignored for a switch); "" when done,
/// otherwise the message that says what is wrong with the value. --missing adds a text each
/// time; any other option given again takes the last value.
std::string setHourlyOption(HourlyOptions& options, std::string_view name, std::string_view value);

/// "" when the options go together, otherwise the message of the wrong combination (status 64).
std::string checkHourlyOptions(const HourlyOptions& options);

/// The format the files are read in: the one forced, csv when a tower's column or unit is given,
/// otherwise kDetect.
HourlyFormat effectiveFormat(const HourlyOptions& options);

/// The format's name as --format takes it: "isd-lite", "asos-csv", "csv" ("detect" for kDetect).
std::string_view formatName(HourlyFormat format);
/// The format's name in prose: "ISD-Lite", "ASOS CSV", "tower CSV".
std::string_view formatTitle(HourlyFormat format);
/// The unit's name as --speed-unit takes it: "m/s", "mph", "knots".
std::string_view speedUnitName(SpeedUnit unit);
/// The mean's name as --speed-mean takes it: "arithmetic", "harmonic".
std::string_view speedMeanName(SpeedMean mean);
/// The exact factor from the unit to m/s: 1, 0.44704 (mph), 0.514444 (knots).
double metersPerSecond(SpeedUnit unit);

/// The years an observation or a period can lie in: a date outside them is a slip (1024 for
/// 2024), which would otherwise stretch the period over centuries of empty quarters.
inline constexpr int kFirstObservationYear = 1900;
inline constexpr int kLastObservationYear = 2099;

/// The day of a date text of 10 characters, digits where `format` (default YYYY-MM-DD) has
/// them, read by the date library; nothing for any other text, a day no calendar has, or a year
/// outside kFirstObservationYear to kLastObservationYear.
std::optional<date::sys_days> readDay(std::string_view text, const char* format = "%Y-%m-%d");

/// The speed below which an hour is calm, at least: every sector's mean is then above the
/// wind rose file's 0.1.
inline constexpr double kLeastCalmBelow = 0.11;
