#include "meteo/hourly_observations.hpp"

#include <fcntl.h>     // for open
#include <sys/stat.h>  // for fstat
#include <unistd.h>    // for read
#include <zlib.h>      // for inflate

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

#include "core/csv.hpp"
#include "core/fd.hpp"
#include "core/input_error.hpp"
#include "core/text.hpp"

// ---- Bytes: a file, or memory, each possibly through zlib ----

/// Where a LineReader's bytes come from when it cannot split them where they lie.
class LineReader::Source {
 public:
  virtual ~Source() = default;
  /// Up to `size` bytes into `out`; 0 at the end.
  virtual std::size_t read(char* out, std::size_t size) = 0;
};

namespace {

constexpr std::size_t kChunk = 64 * 1024;

class FileSource : public LineReader::Source {
 public:
  explicit FileSource(const std::string& name) : name_(name), fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (!fd_.valid()) throw ObservationFileError(name, std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_.get(), &st) == 0 && S_ISDIR(st.st_mode)) throw ObservationFileError(name, "is a directory");
  }
  std::size_t read(char* out, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_.get(), out, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw ObservationFileError(name_, std::string("cannot be read: ") + std::strerror(errno));
    }
  }

 private:
  std::string name_;
  OwnedFd fd_;
};

class MemorySource : public LineReader::Source {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(char* out, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size());
    std::memcpy(out, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
};

// gzip data, one member after another as gzip itself writes and reads them.
class GzipSource : public LineReader::Source {
 public:
  GzipSource(std::unique_ptr<LineReader::Source> raw, std::string name)
      : raw_(std::move(raw)), name_(std::move(name)), input_(kChunk, '\0') {
    if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) throw std::bad_alloc();
  }
  ~GzipSource() override { inflateEnd(&stream_); }
  GzipSource(const GzipSource&) = delete;
  GzipSource& operator=(const GzipSource&) = delete;

  std::size_t read(char* out, std::size_t size) override {
    for (;;) {
      if (stream_.avail_in == 0 && !rawEnded_) refillInput();
      if (stream_.avail_in == 0 && rawEnded_) {
        if (inMember_) throw InputError(name_, 0, "the compressed data ends early (a file cut short?)");
        return 0;
      }
      if (!inMember_) {
        // Another member follows the one that ended: gzip reads the two as one text.
        if (inflateReset(&stream_) != Z_OK) damaged();
        inMember_ = true;
      }
      stream_.next_out = reinterpret_cast<Bytef*>(out);
      stream_.avail_out = static_cast<uInt>(size);
      const int status = inflate(&stream_, Z_NO_FLUSH);
      if (status == Z_STREAM_END) {
        inMember_ = false;
      } else if (status != Z_OK && status != Z_BUF_ERROR) {
        damaged();
      }
      const std::size_t produced = size - stream_.avail_out;
      if (produced > 0) return produced;
    }
  }

 private:
  void refillInput() {
    const std::size_t n = raw_->read(input_.data(), input_.size());
    if (n == 0) rawEnded_ = true;
    stream_.next_in = reinterpret_cast<Bytef*>(input_.data());
    stream_.avail_in = static_cast<uInt>(n);
  }
  [[noreturn]] void damaged() {
    const char* why = stream_.msg != nullptr ? stream_.msg : "not gzip data";
    throw InputError(name_, 0, std::string("the compressed data is damaged (") + why + ")");
  }

  std::unique_ptr<LineReader::Source> raw_;
  std::string name_;
  std::string input_;
  z_stream stream_{};
  bool rawEnded_ = false;
  bool inMember_ = true;
};

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string_view withoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

LineReader::LineReader(const ObservationFile& file) : name_(file.name) {
  const bool gzipped = endsWith(file.name, ".gz");
  if (file.bytes && !gzipped) {
    fromMemory_ = true;
    memory_ = withoutByteOrderMark(*file.bytes);
    return;
  }
  std::unique_ptr<Source> raw;
  if (file.bytes) {
    raw = std::make_unique<MemorySource>(*file.bytes);
  } else {
    raw = std::make_unique<FileSource>(file.name);
  }
  source_ = gzipped ? std::make_unique<GzipSource>(std::move(raw), file.name) : std::move(raw);
}

LineReader::~LineReader() = default;

bool LineReader::refill() {
  if (ended_) return false;
  // What was returned already goes; the start of an unfinished line stays.
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kChunk);
  const std::size_t n = source_->read(buffer_.data() + kept, kChunk);
  buffer_.resize(kept + n);
  if (!started_ && buffer_.size() >= kByteOrderMark.size()) {
    started_ = true;
    if (std::string_view(buffer_).substr(0, kByteOrderMark.size()) == kByteOrderMark) start_ = kByteOrderMark.size();
  }
  if (n == 0) {
    started_ = true;
    ended_ = true;
  }
  return n > 0;
}

bool LineReader::next(std::string_view& line) {
  if (fromMemory_) {
    if (start_ >= memory_.size()) return false;
    const std::size_t end = memory_.find('\n', start_);
    const std::size_t stop = end == std::string_view::npos ? memory_.size() : end;
    line = withoutCarriageReturn(memory_.substr(start_, stop - start_));
    start_ = stop + 1;
    ++line_;
    return true;
  }
  std::size_t searched = start_;
  for (;;) {
    const std::size_t end = buffer_.find('\n', searched);
    if (end != std::string::npos) {
      line = withoutCarriageReturn(std::string_view(buffer_).substr(start_, end - start_));
      start_ = end + 1;
      ++line_;
      return true;
    }
    searched = buffer_.size() - start_;
    if (!refill()) break;
  }
  if (start_ >= buffer_.size()) return false;
  // The last line, without a line end.
  line = withoutCarriageReturn(std::string_view(buffer_).substr(start_));
  start_ = buffer_.size();
  ++line_;
  return true;
}

// ---- Fields of a record ----

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

bool isBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), isBlank); }

// Without blanks around (a plain loop: the library's search for either of two characters costs
// more than the few characters of a field).
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Any speed at or above this many m/s is no wind that was measured.
constexpr double kHighestSpeed = 1000.0;

// The speed in m/s from a number in `factor`s of m/s; false when it can be no speed.
bool speedOf(double value, double factor, double& speed) {
  speed = value * factor;
  return value >= 0.0 && speed < kHighestSpeed;
}

// The direction in degrees; false when it can be no direction. In ISD-Lite and ASOS data 0 is
// the calm code, which says nothing of a direction.
bool directionOf(double value, bool zeroIsCalmCode, double& direction) {
  if (!(value >= 0.0 && value <= 360.0)) return false;
  direction = (zeroIsCalmCode && value == 0.0) ? NAN : value;
  return true;
}

// Dates and times through the date library. Each day's text is read once (the lines of a day
// follow one another) and each time of day's text once (an hourly file has few of them).
class TimestampReader {
 public:
  /// Seconds since 1970-01-01 00:00 of a date text DDDD?DD?DD (digits where `format` reads them)
  /// and a time text HH, HH:MM or HH:MM:SS; nothing when either is no date or time.
  std::optional<std::int64_t> seconds(std::string_view dayText, const char* dayFormat, std::string_view timeText) {
    const std::optional<date::sys_days> d = day(dayText, dayFormat);
    const int s = d ? secondsOfDay(timeText) : -1;
    if (s < 0) return std::nullopt;
    return static_cast<std::int64_t>(d->time_since_epoch().count()) * 86400 + s;
  }

 private:
  std::optional<date::sys_days> day(std::string_view text, const char* format) {
    if (text == lastDayText_ && lastFormat_ == format) return lastDay_;
    lastDayText_ = text;
    lastFormat_ = format;
    lastDay_ = readDay(text, format);
    return lastDay_;
  }

  // The seconds since midnight, or -1.
  int secondsOfDay(std::string_view text) {
    // Each character in 4 bits after the length: a key for the 8 characters of HH:MM:SS at most.
    if (text.size() > 8) return -1;
    std::uint64_t key = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char ch = text[i];
      const bool colon = i == 2 || i == 5;
      if (colon ? ch != ':' : !isDigit(ch)) return -1;
      key = key << 4 | static_cast<std::uint64_t>(colon ? 10 : ch - '0');
    }
    // A table of recent times, each at a place its key chooses: a time met again is not read again.
    auto& slot = times_[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 54)];
    if (slot.first != key) slot = {key, parseTime(text)};
    return slot.second;
  }

  static int parseTime(std::string_view text) {
    const char* format = text.size() == 2 ? "%H" : text.size() == 5 ? "%H:%M" : text.size() == 8 ? "%H:%M:%S" : nullptr;
    if (format == nullptr) return -1;
    std::istringstream in{std::string(text)};
    std::chrono::seconds time{-1};
    date::from_stream(in, format, time);
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || time.count() < 0 || time.count() >= 86400) return -1;
    return static_cast<int>(time.count());
  }

  std::string lastDayText_ = "-";
  const char* lastFormat_ = nullptr;
  std::optional<date::sys_days> lastDay_;
  std::array<std::pair<std::uint64_t, int>, 1024> times_{};  // key 0: no time (a key holds its length)
};

// The hour an observation at `seconds` belongs to: the nearest, :30 going to the later one.
void placeInHour(std::int64_t seconds, Observation& obs) {
  const std::int64_t shifted = seconds + 1800;
  obs.hour = shifted / 3600 - (shifted % 3600 < 0 ? 1 : 0);
  obs.offset = static_cast<std::int32_t>(seconds - obs.hour * 3600);
}

// ---- ISD-Lite ----

// A field of fixed columns (from 1) as a whole number, or nothing.
std::optional<long> integerAt(std::string_view line, std::size_t first, std::size_t width) {
  const std::string_view text = trimmed(line.substr(first - 1, width));
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

constexpr long kIsdMissing = -9999;

// Year 1-4, month 6-7, day 9-10, hour (UTC) 12-13, direction 32-37, speed in 0.1 m/s 38-43.
bool readIsdLine(std::string_view line, TimestampReader& times, Observation& obs) {
  if (line.size() < 43 || line[4] != ' ' || line[7] != ' ' || line[10] != ' ') return false;
  const std::optional<std::int64_t> seconds = times.seconds(line.substr(0, 10), "%Y %m %d", line.substr(11, 2));
  const std::optional<long> direction = integerAt(line, 32, 6);
  const std::optional<long> speed = integerAt(line, 38, 6);
  if (!seconds || !direction || !speed) return false;
  placeInHour(*seconds, obs);
  obs.speed = NAN;
  obs.direction = NAN;
  if (*speed != kIsdMissing && !speedOf(static_cast<double>(*speed), 0.1, obs.speed)) return false;
  if (*direction != kIsdMissing && !directionOf(static_cast<double>(*direction), true, obs.direction)) return false;
  return true;
}

// ---- The two CSV formats ----

// How the fields of one CSV format are read.
struct CsvLayout {
  char separator = ',';
  std::size_t direction = 0;
  std::size_t speed = 0;
  std::optional<std::size_t> time;
  std::optional<std::size_t> station;
  double factor = 1.0;      // to m/s
  bool zeroIsCalmCode = false;
  int utcOffsetMinutes = 0;
  std::vector<std::string> missing;
};

bool isMissing(const CsvLayout& layout, std::string_view field) {
  return std::find(layout.missing.begin(), layout.missing.end(), field) != layout.missing.end();
}

// YYYY-MM-DD HH:MM, or with a T between them, seconds allowed.
std::optional<std::int64_t> timestampOf(std::string_view text, TimestampReader& times) {
  if (text.size() < 13 || (text[10] != ' ' && text[10] != 'T')) return std::nullopt;
  return times.seconds(text.substr(0, 10), "%Y-%m-%d", text.substr(11));
}

// The number of fields a record must have for the layout's columns.
std::size_t fieldsNeeded(const CsvLayout& layout) {
  return 1 + std::max({layout.direction, layout.speed, layout.time.value_or(0), layout.station.value_or(0)});
}

bool readCsvFields(const std::vector<std::string_view>& fields, const CsvLayout& layout, TimestampReader& times,
                   std::size_t row, Observation& obs) {
  if (fields.size() < fieldsNeeded(layout)) return false;
  if (layout.time) {
    const std::optional<std::int64_t> seconds = timestampOf(fields[*layout.time], times);
    if (!seconds) return false;
    placeInHour(*seconds - std::int64_t{layout.utcOffsetMinutes} * 60, obs);
  } else {
    obs.hour = static_cast<std::int64_t>(row);
    obs.offset = 0;
  }
  obs.speed = NAN;
  obs.direction = NAN;
  const std::string_view speed = fields[layout.speed];
  if (!isMissing(layout, speed)) {
    const std::optional<double> value = decimalNumber(speed);
    if (!value || !speedOf(*value, layout.factor, obs.speed)) return false;
  }
  const std::string_view direction = fields[layout.direction];
  if (!isMissing(layout, direction) && direction != "VRB") {
    const std::optional<double> value = decimalNumber(direction);
    if (!value || !directionOf(*value, layout.zeroIsCalmCode, obs.direction)) return false;
  }
  return true;
}

// The index of the column `name` in the header, or nothing.
std::optional<std::size_t> columnOf(const std::vector<std::string_view>& header, std::string_view name) {
  const auto found = std::find(header.begin(), header.end(), name);
  if (found == header.end()) return std::nullopt;
  return static_cast<std::size_t>(found - header.begin());
}

std::string columnList(const std::vector<std::string_view>& header) {
  std::string list;
  for (std::string_view name : header) list += (list.empty() ? "'" : ", '") + withoutControlBytes(name) + "'";
  return list;
}

const char* const kAsosColumns[] = {"station", "valid", "drct", "sknt"};

bool isAsosHeader(const std::vector<std::string_view>& header) {
  return std::all_of(std::begin(kAsosColumns), std::end(kAsosColumns),
                     [&](const char* name) { return columnOf(header, name).has_value(); });
}

std::size_t requiredColumn(const std::vector<std::string_view>& header, std::string_view name, const std::string& file,
                           std::size_t line, std::string_view what) {
  const std::optional<std::size_t> index = columnOf(header, name);
  if (!index) {
    throw InputError(file, line, "the header has no column named '" + withoutControlBytes(name) + "' (" +
                                     std::string(what) + "); its columns are " + columnList(header));
  }
  return *index;
}

CsvLayout asosLayout(const std::vector<std::string_view>& header, char separator, const std::string& file,
                     std::size_t line) {
  CsvLayout layout;
  layout.separator = separator;
  const char* what = "ASOS CSV needs station, valid, drct and sknt";
  layout.station = requiredColumn(header, "station", file, line, what);
  layout.time = requiredColumn(header, "valid", file, line, what);
  layout.direction = requiredColumn(header, "drct", file, line, what);
  layout.speed = requiredColumn(header, "sknt", file, line, what);
  layout.factor = metersPerSecond(SpeedUnit::kKnots);
  layout.zeroIsCalmCode = true;
  layout.missing = {"M", "null", ""};
  return layout;
}

CsvLayout towerLayout(const std::vector<std::string_view>& header, char separator, const HourlyOptions& options,
                      const std::string& file, std::size_t line) {
  CsvLayout layout;
  layout.separator = separator;
  layout.direction = requiredColumn(header, options.directionColumn, file, line, "--direction-column");
  layout.speed = requiredColumn(header, options.speedColumn, file, line, "--speed-column");
  if (!options.timeColumn.empty()) layout.time = requiredColumn(header, options.timeColumn, file, line, "--time-column");
  layout.factor = metersPerSecond(options.speedUnit.value_or(SpeedUnit::kMetersPerSecond));
  layout.utcOffsetMinutes = options.utcOffsetMinutes.value_or(0);
  layout.missing = {"", "M", "NA", "-", "-9999"};
  layout.missing.insert(layout.missing.end(), options.missing.begin(), options.missing.end());
  return layout;
}

// Reads a whole file, line by line, once its format is known.
class FileReader {
 public:
  FileReader(const ObservationFile& file, const HourlyOptions& options, ObservationSink& sink)
      : file_(file.name), options_(options), sink_(sink), lines_(file) {}

  ObservationFileFacts read() {
    std::string_view line;
    if (!nextContentLine(line, false)) throw InputError(file_, 0, "holds no observations (the file is empty)");
    facts_.format = effectiveFormat(options_);
    if (facts_.format == HourlyFormat::kDetect) facts_.format = detect(line);
    if (facts_.format == HourlyFormat::kIsdLite) {
      facts_.station = isdStationOfName(file_);
      readIsd(line);
    } else {
      readCsv(line);
    }
    return facts_;
  }

 private:
  // The next line that is not blank (nor, with `comments`, a comment); false at the end.
  bool nextContentLine(std::string_view& line, bool comments) {
    while (lines_.next(line)) {
      if (isBlankLine(line)) continue;
      if (comments && line.front() == '#') continue;
      return true;
    }
    return false;
  }

  HourlyFormat detect(std::string_view first) {
    Observation obs;
    if (readIsdLine(first, times_, obs)) return HourlyFormat::kIsdLite;
    std::string_view header = first;
    if (header.front() != '#' || nextContentLine(header, true)) {
      CsvSplitter splitter;
      std::string why;
      if (splitter.split(header, detectSeparator(header), why) && isAsosHeader(splitter.fields())) {
        pendingHeader_ = std::string(header);
        return HourlyFormat::kAsosCsv;
      }
    }
    throw InputError(file_, lines_.lineNumber(),
                     "not hourly observations in a format this command reads: ISD-Lite (fixed columns), ASOS CSV "
                     "(a header naming station, valid, drct and sknt), or a tower's CSV (give --direction-column, "
                     "--speed-column and --speed-unit)");
  }

  void readIsd(std::string_view line) {
    do {
      if (isBlankLine(line)) continue;
      ++facts_.records;
      Observation obs;
      if (readIsdLine(line, times_, obs)) {
        sink_.observation(obs, lines_.lineNumber());
      } else {
        sink_.unreadable(lines_.lineNumber());
      }
    } while (lines_.next(line));
  }

  void readCsv(std::string_view first) {
    const bool asos = facts_.format == HourlyFormat::kAsosCsv;
    std::string header = pendingHeader_.value_or(std::string(first));
    if (asos && !pendingHeader_ && header.front() == '#') {
      std::string_view next;
      if (!nextContentLine(next, true)) throw InputError(file_, 0, "holds comments and no header line");
      header = next;
    }
    const std::size_t headerLine = lines_.lineNumber();
    CsvSplitter splitter;
    std::string why;
    const char separator = detectSeparator(header);
    if (!splitter.split(header, separator, why)) throw InputError(file_, headerLine, "the header line: " + why);
    const CsvLayout layout = asos ? asosLayout(splitter.fields(), separator, file_, headerLine)
                                  : towerLayout(splitter.fields(), separator, options_, file_, headerLine);
    facts_.timed = layout.time.has_value();
    const std::size_t needed = fieldsNeeded(layout);
    std::string_view line;
    while (nextContentLine(line, asos)) {
      const std::size_t row = facts_.records++;
      Observation obs;
      // The fields after the last one read are not looked at.
      const bool split = splitter.split(line, separator, why, needed);
      if (split && layout.station) checkStation(splitter.fields(), *layout.station);
      if (split && readCsvFields(splitter.fields(), layout, times_, row, obs)) {
        sink_.observation(obs, lines_.lineNumber());
      } else {
        sink_.unreadable(lines_.lineNumber());
      }
    }
  }

  // One station only: a second one refuses the file at its first line.
  void checkStation(const std::vector<std::string_view>& fields, std::size_t column) {
    if (column >= fields.size() || fields[column].empty()) return;
    const std::string_view station = fields[column];
    if (facts_.station.empty()) {
      facts_.station = station;
    } else if (station != facts_.station) {
      throw InputError(file_, lines_.lineNumber(),
                       "station '" + withoutControlBytes(station) + "' after station '" +
                           withoutControlBytes(facts_.station) + "': the observations must be of one station");
    }
  }

  std::string file_;
  const HourlyOptions& options_;
  ObservationSink& sink_;
  LineReader lines_;
  TimestampReader times_;
  ObservationFileFacts facts_;
  std::optional<std::string> pendingHeader_;  // the ASOS header that detection found
};

}  // namespace

ObservationFileFacts readObservations(const ObservationFile& file, const HourlyOptions& options, ObservationSink& sink) {
  return FileReader(file, options, sink).read();
}

std::string isdStationOfName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (endsWith(name, ".gz")) name.remove_suffix(3);
  // USAF (6 letters or digits), WBAN (5 digits), the year (4 digits).
  if (name.size() != 17 || name[6] != '-' || name[12] != '-') return "";
  const auto alnum = [](char ch) { return isDigit(ch) || (ch >= 'A' && ch <= 'Z'); };
  if (!std::all_of(name.begin(), name.begin() + 6, alnum) || !std::all_of(name.begin() + 7, name.begin() + 12, isDigit) ||
      !std::all_of(name.begin() + 13, name.end(), isDigit)) {
    return "";
  }
  return std::string(name.substr(0, 12));
}
