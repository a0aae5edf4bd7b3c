// What a wind rose built from hourly observations did with every record, and how it is shown:
// a table for standard output, JSON (doc/wind-rose-accounting.schema.json), the summary line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meteo/hourly_options.hpp"

/// The class each record lands in, in the order they are decided.
enum class RecordClass {
  kUnreadable,          // the line does not parse in the format
  kOutsidePeriod,       // its hour lies outside the period
  kAnotherObservation,  // another observation of an hour already used
  kMissing,             // the speed is missing
  kCalm,                // speed below the calm threshold (or coded calm)
  kNoDirection,         // speed at or above the threshold, no direction (missing, VRB, coded 0)
  kUsed,                // direction and speed known, speed at or above the threshold
};
inline constexpr std::size_t kRecordClasses = 7;

/// The class's name as the accounting shows it ("unreadable", "outside the period", ...).
std::string_view recordClassTitle(RecordClass c);
/// The class's name in the JSON ("unreadable", "outside_period", ...).
std::string_view recordClassKey(RecordClass c);

/// Why the counts of the sectors were or were not corrected for directions reported to 10 degrees.
enum class DirectionCorrection {
  kApplied,           // every used direction a multiple of 10: each count times 2.25 / its multiples
  kNotTensOfDegrees,  // some used direction is not a multiple of 10: no correction
  kSwitchedOff,       // --no-direction-correction
};

/// An unreadable line: which file, which line.
struct UnreadableLine {
  std::string file;
  std::size_t line = 0;
};

/// One calendar quarter of the period.
struct QuarterCompleteness {
  int year = 0;
  int quarter = 0;              // 1 to 4
  std::int64_t hours = 0;       // the period's hours in the quarter
  std::int64_t usableHours = 0; // calm and used hours among them
};

/// One of the 16 sectors, index k - 1 for direction k (N, NNE, ...).
struct SectorAccount {
  std::int64_t hours = 0;        // used hours with the wind from the sector
  double correctedHours = 0.0;   // hours times the 10-degree correction (or the hours)
  double share = 0.0;            // the sector's share of all calm and used hours
  std::optional<double> arithmeticMean;  // m/s; none without a used hour
  std::optional<double> harmonicMean;    // m/s
  bool raised = false;           // raised to 0.0101 by --raise-rare-sectors
  double frequency = 0.0;        // what the file gets before its rounding (share, or after a raise)
  double speed = 0.0;            // the mean written before its rounding, m/s
  float writtenFrequency = 0.0f; // as the file holds it (3 significant digits)
  float writtenSpeed = 0.0f;     // as the file holds it (3 significant digits), m/s
};

/// Everything the command did, from the files to the written numbers.
struct HourlyAccounting {
  std::vector<std::string> files;          // as named
  HourlyOptions options;                   // as given
  HourlyFormat format = HourlyFormat::kDetect;  // as read
  std::string station;                     // the station ("" when none is known)

  std::int64_t records = 0;                // every record of every file
  std::array<std::int64_t, kRecordClasses> classes{};  // records by RecordClass
  std::vector<UnreadableLine> firstUnreadable;         // the first 10

  bool dated = true;                       // false: rows without times, each an hour
  std::int64_t periodFirstHour = 0;        // hours since 1970-01-01 00:00 UTC (dated), else row from 0
  std::int64_t periodLastHour = -1;
  std::int64_t periodHours = 0;            // the hours the period has
  std::int64_t hoursPresent = 0;           // hours of the period with an observation
  std::int64_t usableHours = 0;            // calm and used hours
  std::optional<std::int64_t> firstUsableHour;  // the first and last calm or used hour
  std::optional<std::int64_t> lastUsableHour;
  std::vector<QuarterCompleteness> quarters;    // dated periods only

  DirectionCorrection correction = DirectionCorrection::kSwitchedOff;
  double calmShare = 0.0;                  // calm hours over calm and used hours
  float writtenCalm = 0.0f;                // as the file holds it (2 significant digits)
  std::array<SectorAccount, 16> sectors{};
  float writtenSum = 0.0f;                 // calm plus the 16 frequencies as written, summed in 32 bits
  bool roseMade = false;                   // false when the data was refused before the rose
  std::array<std::string, 4> identification;  // the file's four identification lines, 48 characters

  std::vector<std::string> warnings;
};

/// The usable share of the whole period, 0 to 1 (0 for an empty period).
double usableShare(const HourlyAccounting& a);
/// The usable share of a quarter.
double usableShare(const QuarterCompleteness& q);
/// The completeness a quarter needs, as regulatory meteorological data is asked to have.
inline constexpr double kQuarterCompleteness = 0.90;

/// An hour of the accounting in words: "2023-07-01 13:00" (dated), "row 12" (from 1) otherwise.
std::string hourText(const HourlyAccounting& a, std::int64_t hour);

/// The options in one line: "calm below 0.50 m/s; arithmetic mean speeds written; from ...".
std::string optionsText(const HourlyAccounting& a);
/// The period in words: "2023-01-01 00:00 to 2023-12-31 23:00 UTC, 8,760 hours", or "empty".
std::string periodText(const HourlyAccounting& a);
/// What the 10-degree correction did, in a sentence without its full stop.
std::string_view directionCorrectionText(DirectionCorrection c);

/// The accounting as a readable table for standard output, ending with a line end.
std::string accountingTable(const HourlyAccounting& a);

/// The accounting as JSON text (doc/wind-rose-accounting.schema.json), ending with a line end.
std::string accountingJson(const HourlyAccounting& a);

/// The summary line, without the line end: "radovex: wind rose written to site.wr: 8,421 of
/// 8,784 hours usable (95.9 %)". The name stands as given: the line is escaped where it is shown.
std::string windRoseSummaryLine(const HourlyAccounting& a, std::string_view outputName);

/// A count with a comma every three digits: 8,784.
std::string withThousands(std::int64_t n);
