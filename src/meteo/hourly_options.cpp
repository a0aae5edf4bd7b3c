/*
 * Turns the command's hourly options into an HourlyOptions value, checks that the values go
 * together, and gives the names of formats, units and means. setHourlyOption sends each long name
 * to a small setter, and every setter returns "" or a message naming the wrong value.
 * checkHourlyOptions then judges the whole set, so it is meant to run once every option has been
 * set. The tower options (columns, unit, time column, offset, --missing) make the files a tower's
 * CSV, both in that check and in effectiveFormat. readDay reuses one thread-local stream for every
 * date it reads.
 */
#include "meteo/hourly_options.hpp"

#include <cmath>
#include <sstream>

#include "core/text.hpp"

namespace {

// The tower's own options: each of them makes the files a tower's CSV.
bool towerOptionGiven(const HourlyOptions& o) {
  // The optionals count as soon as they hold a value, so --utc-offset 0 still makes the files a
  // tower's CSV.
  return !o.directionColumn.empty() || !o.speedColumn.empty() || !o.timeColumn.empty() || o.speedUnit ||
         o.utcOffsetMinutes || !o.missing.empty();
}

std::string setFormat(HourlyOptions& o, std::string_view value) {
  // Only these three formats are looked for, so "detect" is refused as a value even though
  // formatName has a name for it.
  for (HourlyFormat f : {HourlyFormat::kIsdLite, HourlyFormat::kAsosCsv, HourlyFormat::kCsv}) {
    if (value == formatName(f)) {
      o.format = f;
      return "";
    }
  }
  return "--format takes isd-lite, asos-csv or csv, not '" + std::string(value) + "'";
}

std::string setSpeedUnit(HourlyOptions& o, std::string_view value) {
  for (SpeedUnit u : {SpeedUnit::kMetersPerSecond, SpeedUnit::kMilesPerHour, SpeedUnit::kKnots}) {
    if (value == speedUnitName(u)) {
      o.speedUnit = u;
      return "";
    }
  }
  return "--speed-unit takes m/s, mph or knots, not '" + std::string(value) + "'";
}

std::string setSpeedMean(HourlyOptions& o, std::string_view value) {
  for (SpeedMean m : {SpeedMean::kArithmetic, SpeedMean::kHarmonic}) {
    if (value == speedMeanName(m)) {
      o.speedMean = m;
      return "";
    }
  }
  return "--speed-mean takes arithmetic or harmonic, not '" + std::string(value) + "'";
}

// Hours east of UTC, -14 to 14, in whole minutes (5.5 for UTC+05:30).
std::string setUtcOffset(HourlyOptions& o, std::string_view value) {
  // When no number is read, the short-circuit of !hours keeps *hours from being read. -7 gives
  // -420 minutes and 5.5 gives 330. A value of more than 14 hours either way, or one whose minutes
  // are not whole, is refused.
  const std::optional<double> hours = decimalNumber(value);
  const double minutes = hours ? *hours * 60.0 : NAN;
  if (!hours || std::fabs(*hours) > 14.0 || minutes != std::round(minutes)) {
    return "--utc-offset takes the hours from UTC, -14 to 14 (e.g. -7 or 5.5), not '" + std::string(value) + "'";
  }
  o.utcOffsetMinutes = static_cast<int>(minutes);
  return "";
}

std::string setDay(std::optional<date::sys_days>& day, std::string_view option, std::string_view value) {
  // A text that is not a day also clears any day an earlier --from or --to set, and the message is
  // returned as well.
  day = readDay(value);
  if (day) return "";
  return std::string(option) + " takes a date YYYY-MM-DD from 1900 to 2099, not '" + std::string(value) + "'";
}

std::string setCalmBelow(HourlyOptions& o, std::string_view value) {
  const std::optional<double> speed = decimalNumber(value);
  // No lower bound is applied here; checkHourlyOptions refuses a value below kLeastCalmBelow.
  if (!speed) return "--calm-below takes a speed in m/s, not '" + std::string(value) + "'";
  o.calmBelow = *speed;
  return "";
}

std::string setText(std::string& field, std::string_view value) {
  field = value;
  return "";
}

std::string setOptionalText(std::optional<std::string>& field, std::string_view value) {
  // An empty value still sets the optional, so --source "" gives a blank line where the default
  // text would otherwise go.
  field = std::string(value);
  return "";
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

std::optional<date::sys_days> readDay(std::string_view text, const char* format) {
  // Checks the shape before any parsing: 10 characters, with digits everywhere except positions 4
  // and 7, where the format's separators stand.
  const bool digits = text.size() == 10 && isDigit(text[0]) && isDigit(text[1]) && isDigit(text[2]) &&
                      isDigit(text[3]) && isDigit(text[5]) && isDigit(text[6]) && isDigit(text[8]) && isDigit(text[9]);
  if (!digits) return std::nullopt;
  // One stream for every date read: making a stream costs more than reading a date from it.
  thread_local std::istringstream in;
  // A failed earlier read leaves failbit or eofbit set on the shared stream; without clear() every
  // later read would fail at once.
  in.clear();
  in.str(std::string(text));
  date::sys_days day{};
  date::from_stream(in, format, day);
  // A text the library cannot read as a day sets failbit, and any character left unread also
  // refuses the text.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  const int year = static_cast<int>(date::year_month_day{day}.year());
  // "1024-05-01" parses, but year 1024 is below kFirstObservationYear and gives nothing.
  if (year < kFirstObservationYear || year > kLastObservationYear) return std::nullopt;
  return day;
}

const std::vector<HourlyOptionName>& hourlyOptionNames() {
  // Kept static so that the string_views point at literals that live for the whole program; a '\n'
  // in a help text puts it on two usage lines.
  static const std::vector<HourlyOptionName> names = {
      {"format", "isd-lite|asos-csv|csv", "the files' format (default: told from the content)"},
      {"station", "ID", "the station's id when the data and file names hold none"},
      {"direction-column", "NAME", "a tower's CSV: the column of the wind direction, degrees"},
      {"speed-column", "NAME", "a tower's CSV: the column of the wind speed"},
      {"speed-unit", "m/s|mph|knots", "a tower's CSV: the unit of its speeds"},
      {"time-column", "NAME", "a tower's CSV: the column of YYYY-MM-DD HH:MM times\n(without it, each row is an hour)"},
      {"utc-offset", "HOURS", "a tower's CSV: its times are local standard time,\nHOURS from UTC"},
      {"missing", "TEXT", "a tower's CSV: TEXT also means missing (may be repeated)"},
      {"from", "DATE", "the first day of the period, YYYY-MM-DD, UTC"},
      {"to", "DATE", "the last day of the period, YYYY-MM-DD, UTC"},
      {"calm-below", "SPEED", "calm below SPEED m/s (default 0.5, at least 0.11)"},
      {"no-direction-correction", "", "no correction of directions reported to 10 degrees"},
      {"speed-mean", "arithmetic|harmonic", "the mean speed written (default arithmetic)"},
      {"raise-rare-sectors", "", "raise a sector the file cannot hold to 0.0101"},
      {"source", "TEXT", "identification line 1 (default: the format and station)"},
      {"location", "TEXT", "identification line 3 (default: the station)"},
      {"distance", "TEXT", "identification line 4, the distance (default blank)"},
  };
  return names;
}

// A switch ignores its value, --missing appends to the list, and every other setter overwrites, so
// the last value given wins.
std::string setHourlyOption(HourlyOptions& o, std::string_view name, std::string_view value) {
  if (name == "format") return setFormat(o, value);
  if (name == "station") return setText(o.station, value);
  if (name == "direction-column") return setText(o.directionColumn, value);
  if (name == "speed-column") return setText(o.speedColumn, value);
  if (name == "speed-unit") return setSpeedUnit(o, value);
  if (name == "time-column") return setText(o.timeColumn, value);
  if (name == "utc-offset") return setUtcOffset(o, value);
  if (name == "missing") {
    o.missing.emplace_back(value);
    return "";
  }
  if (name == "from") return setDay(o.from, "--from", value);
  if (name == "to") return setDay(o.to, "--to", value);
  if (name == "calm-below") return setCalmBelow(o, value);
  if (name == "no-direction-correction") {
    o.directionCorrection = false;
    return "";
  }
  if (name == "speed-mean") return setSpeedMean(o, value);
  if (name == "raise-rare-sectors") {
    o.raiseRareSectors = true;
    return "";
  }
  if (name == "source") return setOptionalText(o.source, value);
  if (name == "location") return setOptionalText(o.location, value);
  if (name == "distance") return setOptionalText(o.distance, value);
  return "unknown option '--" + std::string(name) + "'";
}

// The rules are tried in order and the first one broken gives the message. The !(>=) form also
// refuses a NaN --calm-below.
std::string checkHourlyOptions(const HourlyOptions& o) {
  if (!(o.calmBelow >= kLeastCalmBelow)) {
    return "--calm-below must be at least 0.11 m/s, so that every sector's mean speed is above 0.1";
  }
  const bool tower = towerOptionGiven(o);
  if (tower && (o.format == HourlyFormat::kIsdLite || o.format == HourlyFormat::kAsosCsv)) {
    return "--direction-column, --speed-column, --speed-unit, --time-column, --utc-offset and --missing "
           "apply to --format csv only";
  }
  // A tower's CSV comes from --format csv or from any tower option. With only --missing NA given,
  // the next rule asks for the columns and the unit.
  const bool csv = o.format == HourlyFormat::kCsv || tower;
  if (csv && (o.directionColumn.empty() || o.speedColumn.empty() || !o.speedUnit)) {
    return "a tower's CSV needs --direction-column, --speed-column and --speed-unit";
  }
  if (o.utcOffsetMinutes && o.timeColumn.empty()) return "--utc-offset needs --time-column";
  if (csv && o.timeColumn.empty() && (o.from || o.to)) {
    return "--from and --to need dates: without --time-column no row has one";
  }
  // Equal days pass, which makes a period of one day.
  if (o.from && o.to && *o.from > *o.to) return "--from must not be after --to";
  return "";
}

// When --format is given it wins; the content is only consulted when neither it nor a tower option
// says anything.
HourlyFormat effectiveFormat(const HourlyOptions& o) {
  if (o.format != HourlyFormat::kDetect) return o.format;
  return towerOptionGiven(o) ? HourlyFormat::kCsv : HourlyFormat::kDetect;
}

std::string_view formatName(HourlyFormat format) {
  switch (format) {
    case HourlyFormat::kIsdLite: return "isd-lite";
    case HourlyFormat::kAsosCsv: return "asos-csv";
    case HourlyFormat::kCsv: return "csv";
    // kDetect leaves the switch so that the switch lists every enumerator, and the name after it
    // serves as the fallback.
    case HourlyFormat::kDetect: break;
  }
  return "detect";
}

std::string_view formatTitle(HourlyFormat format) {
  switch (format) {
    case HourlyFormat::kIsdLite: return "ISD-Lite";
    case HourlyFormat::kAsosCsv: return "ASOS CSV";
    case HourlyFormat::kCsv: return "tower CSV";
    case HourlyFormat::kDetect: break;
  }
  return "detected";
}

std::string_view speedUnitName(SpeedUnit unit) {
  switch (unit) {
    case SpeedUnit::kMilesPerHour: return "mph";
    case SpeedUnit::kKnots: return "knots";
    case SpeedUnit::kMetersPerSecond: break;
  }
  // kMetersPerSecond and any value outside the switch both fall through to m/s.
  return "m/s";
}

std::string_view speedMeanName(SpeedMean mean) { return mean == SpeedMean::kHarmonic ? "harmonic" : "arithmetic"; }

double metersPerSecond(SpeedUnit unit) {
  // For example, a tower speed of 10 knots becomes 5.14444 m/s when multiplied by this factor.
  switch (unit) {
    case SpeedUnit::kMilesPerHour: return 0.44704;
    case SpeedUnit::kKnots: return 0.514444;
    case SpeedUnit::kMetersPerSecond: break;
  }
  return 1.0;
}
