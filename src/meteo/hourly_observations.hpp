// Hourly wind observations read from a station's or a tower's files: ISD-Lite, ASOS CSV and a
// tower's own CSV, plain or gzipped, one line at a time.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "meteo/hourly_options.hpp"

/// One observation file as the command names it, or (for tests, benchmarks and fuzzing) its
/// bytes in memory.
struct ObservationFile {
  std::string name;                       // as named: its ending .gz, an ISD-Lite station id, the messages
  std::optional<std::string_view> bytes;  // the contents; when absent, the file `name` is opened
};

/// A file named to be read that cannot be opened or read: a wrong command line (status 64),
/// unlike InputError, which refuses what a file holds (status 65).
class ObservationFileError : public std::runtime_error {
 public:
  ObservationFileError(const std::string& file, const std::string& reason)
      : std::runtime_error(file + ": " + reason), file_(file) {}
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

/// The lines of a file, one at a time, without their line ends (LF or CR LF). A name ending in
/// .gz is read through zlib; a UTF-8 byte-order mark at the start is skipped. Only the lines not
/// yet returned are held.
class LineReader {
 public:
  /// Opens the file (ObservationFileError when it cannot be opened).
  explicit LineReader(const ObservationFile& file);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// The next line, valid until the next call; false at the end. ObservationFileError when the
  /// file cannot be read on, InputError when its compressed data is damaged or cut short.
  bool next(std::string_view& line);
  /// The number of the line last returned, from 1.
  std::size_t lineNumber() const { return line_; }

  /// Where the bytes come from when they are not split where they lie: a file, or zlib.
  class Source;

 private:
  bool refill();

  std::string name_;
  std::unique_ptr<Source> source_;
  std::string_view memory_;  // a plain file in memory is split where it lies
  std::string buffer_;       // otherwise: what was read and not yet returned
  std::size_t start_ = 0;    // where the next line starts, in memory_ or buffer_
  bool fromMemory_ = false;
  bool ended_ = false;
  bool started_ = false;
  std::size_t line_ = 0;
};

/// What one readable line holds: its time, speed and direction.
struct Observation {
  std::int64_t hour = 0;    // the hour it belongs to, hours since 1970-01-01 00:00 UTC; in a
                            // file without times, the row's number in the file, from 0
  std::int32_t offset = 0;  // seconds from the top of that hour, -1800 to 1799
  double speed = NAN;       // m/s; NaN when missing
  double direction = NAN;   // degrees from 0 to 360 (both north); NaN when missing, variable
                            // (VRB) or coded 0 (in ISD-Lite and ASOS data 0 is the calm code)
};

/// Takes what a reader finds, line by line.
class ObservationSink {
 public:
  virtual ~ObservationSink() = default;
  /// A readable record on line `line` of the file.
  virtual void observation(const Observation& obs, std::size_t line) = 0;
  /// A record on line `line` that does not parse in the file's format.
  virtual void unreadable(std::size_t line) = 0;
};

/// What a whole file turned out to be.
struct ObservationFileFacts {
  HourlyFormat format = HourlyFormat::kDetect;
  std::string station;  // the station the file names ("" when it names none)
  bool timed = true;    // false for a tower's CSV without a time column
  std::size_t records = 0;  // records read, readable or not (blank and comment lines are none)
};

/// Reads one file in the format the options force, or the one its content shows, and hands each
/// record to `sink`. Refuses (InputError, with the line) a file in none of the formats, a header
/// without the columns the format needs, and an ASOS file of more than one station.
ObservationFileFacts readObservations(const ObservationFile& file, const HourlyOptions& options, ObservationSink& sink);

/// The station id "USAF-WBAN" of an ISD-Lite file named as distributed (USAF-WBAN-YYYY,
/// optionally .gz, in any directory); "" for any other name.
std::string isdStationOfName(std::string_view name);
