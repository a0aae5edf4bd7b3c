/*
 * Turns an HourlyAccounting into two reports: a fixed-width text table (accountingTable) and a
 * JSON document (accountingJson), plus a one-line summary. Both walk the record classes in
 * kClasses order and the 16 sectors by index, so the two forms list the same rows in the same
 * order. The table is built with printed, withThousands and percent, and the JSON with
 * nlohmann::json, writing null wherever a value is absent. Columns and fields for the written wind
 * rose appear only when roseMade is set. When dated, an hour is a count of hours from 1970-01-01
 * 00:00 UTC; otherwise it is a row index from 0, shown counted from 1.
 */
#include "meteo/hourly_accounting.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/edit.hpp"
#include "core/directions.hpp"
#include "core/text.hpp"

namespace {
using nlohmann::json;

// This order fixes the order of the rows in the table and of the keys added to the JSON object.
// count() indexes classes by each enumerator's value.
constexpr RecordClass kClasses[kRecordClasses] = {
    RecordClass::kUnreadable, RecordClass::kOutsidePeriod, RecordClass::kAnotherObservation, RecordClass::kMissing,
    RecordClass::kCalm,       RecordClass::kNoDirection,   RecordClass::kUsed};

std::int64_t count(const HourlyAccounting& a, RecordClass c) { return a.classes[static_cast<std::size_t>(c)]; }

// A zero or negative whole gives 0 rather than a division by zero, so an empty input shows 0.0 %
// everywhere.
double ratio(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

std::string printed(const char* format, auto... values) {
  char text[256];
  // snprintf cuts the text to 255 bytes plus its terminator, so longer results are shortened,
  // never overrun.
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string percent(double share) { return printed("%5.1f %%", 100.0 * share); }

// Sectors are indexed from 0 here and passed to directionName counted from 1.
std::string directionText(std::size_t k) { return std::string(shortName(directionName(DIRNAM, static_cast<int>(k) + 1))); }

date::year_month_day dayOfHour(std::int64_t hour) {
  // Floor division by 24: hour 25 gives day 1, and hour -1 gives -1 / 24 = 0 minus 1, so day -1,
  // the day before the epoch.
  const std::int64_t day = hour / 24 - ((hour % 24 < 0) ? 1 : 0);
  return date::year_month_day{date::sys_days{date::days{static_cast<int>(day)}}};
}

std::string dayText(const date::year_month_day& d) {
  return printed("%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                 static_cast<unsigned>(d.day()));
}

std::string_view correctionKey(DirectionCorrection c) {
  // The last enumerator breaks out to the return after the switch, so that name also covers any
  // value outside the enumeration.
  switch (c) {
    case DirectionCorrection::kApplied: return "applied";
    case DirectionCorrection::kNotTensOfDegrees: return "not_tens_of_degrees";
    case DirectionCorrection::kSwitchedOff: break;
  }
  return "switched_off";
}

// An absent mean prints as a dash padded to the same 8 columns as "%8.2f".
std::string meanText(const std::optional<double>& mean) { return mean ? printed("%8.2f", *mean) : "       -"; }

// ---- The table ----

void addRecords(std::string& t, const HourlyAccounting& a) {
  t += "\nRecords                                            count    share\n";
  for (RecordClass c : kClasses) {
    t += printed("  %-45s %8s  %s\n", std::string(recordClassTitle(c)).c_str(), withThousands(count(a, c)).c_str(),
                 percent(ratio(count(a, c), a.records)).c_str());
  }
  t += printed("  %-45s %8s\n", "all records", withThousands(a.records).c_str());
  if (a.firstUnreadable.empty()) return;
  // The note "(the first 10)" appears only when more than 10 lines were unreadable.
  t += "  unreadable lines" + std::string(count(a, RecordClass::kUnreadable) > 10 ? " (the first 10)" : "") + ":";
  for (const UnreadableLine& u : a.firstUnreadable) t += " " + withoutControlBytes(u.file) + ":" + std::to_string(u.line);
  t += "\n";
}

void addHours(std::string& t, const HourlyAccounting& a) {
  t += "\nHours                                              hours    share of the period\n";
  t += printed("  %-45s %8s\n", "in the period", withThousands(a.periodHours).c_str());
  t += printed("  %-45s %8s  %s\n", "with an observation", withThousands(a.hoursPresent).c_str(),
               percent(ratio(a.hoursPresent, a.periodHours)).c_str());
  t += printed("  %-45s %8s  %s\n", "usable (calm and used)", withThousands(a.usableHours).c_str(),
               percent(usableShare(a)).c_str());
  if (a.quarters.empty()) return;
  t += "\nCompleteness by quarter                            hours   usable    share\n";
  for (const QuarterCompleteness& q : a.quarters) {
    // A quarter whose usable share is below kQuarterCompleteness is marked with the text "below 90
    // %".
    t += printed("  %d Q%d %38s %8s  %s%s\n", q.year, q.quarter, withThousands(q.hours).c_str(),
                 withThousands(q.usableHours).c_str(), percent(usableShare(q)).c_str(),
                 usableShare(q) < kQuarterCompleteness ? "  below 90 %" : "");
  }
}

void addSectors(std::string& t, const HourlyAccounting& a) {
  t += "\nDirection correction: " + std::string(directionCorrectionText(a.correction)) + "\n";
  t += "\nWind from  hours  corrected    share  mean m/s  harmonic  frequency      speed\n";
  t += "                     hours                          m/s    written  written m/s\n";
  for (std::size_t k = 0; k < 16; ++k) {
    const SectorAccount& s = a.sectors[k];
    t += printed("  %-4s %10s %10.1f %8.5f %s  %s", directionText(k).c_str(), withThousands(s.hours).c_str(),
                 s.correctedHours, s.share, meanText(s.arithmeticMean).c_str(), meanText(s.harmonicMean).c_str());
    if (a.roseMade) {
      // The written values are printed with the edit routines, apart from the printf columns
      // before them.
      t += "   " + edit::PE(s.writtenFrequency, 9, 2) + "  " + edit::PE(s.writtenSpeed, 9, 2) + (s.raised ? "  raised" : "");
    }
    t += "\n";
  }
  t += printed("  %-4s %10s %10s %8.5f", "calm", withThousands(count(a, RecordClass::kCalm)).c_str(), "", a.calmShare);
  // The written calm stands under the written frequencies.
  if (a.roseMade) t += std::string(1 + 8 + 2 + 8 + 3, ' ') + edit::E(a.writtenCalm, 9, 2);
  t += "\n";
  if (a.roseMade) {
    // The sum is converted to double to match %.4f.
    t += printed("  calm and frequencies as written add up to %.4f (the review accepts 0.99 to 1.01)\n",
                 static_cast<double>(a.writtenSum));
  }
}

void addRose(std::string& t, const HourlyAccounting& a) {
  if (!a.roseMade) return;
  t += "\nWind rose file (meters/s)\n";
  const char* const names[4] = {"source", "dates", "location", "distance"};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string line = printed("  %-9s ", names[i]) + a.identification[i];
    // Trailing blanks are trimmed, so an empty identification prints only its label.
    t += std::string(withoutTrailingBlanks(line)) + "\n";
  }
}

// ---- JSON ----

// A 32-bit value as the shortest decimal that reads back to it.
json real(float value) {
  // JSON has no NaN or infinity, so non-finite values become null.
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  // Going through the shortest text and back to double makes the JSON show 0.1 for 0.1f, rather
  // than the float's exact double value 0.10000000149011612.
  return std::strtod(text, nullptr);
}

json optionalMean(const std::optional<double>& mean) { return mean ? json(*mean) : json(nullptr); }

json hourJson(const HourlyAccounting& a, std::int64_t hour) {
  // Without dates the hour is given as a row number counted from 1.
  if (!a.dated) return hour + 1;
  const date::year_month_day d = dayOfHour(hour);
  // The hour within the day: for hour 25, day 1 starts at hour 24, giving 1 and
  // "1970-01-02T01:00Z".
  const std::int64_t h = hour - std::int64_t{date::sys_days{d}.time_since_epoch().count()} * 24;
  return dayText(d) + printed("T%02d:00Z", static_cast<int>(h));
}

json optionalText(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }
// An empty string is written as null, unlike optionalText, which writes any text it holds.
json textOrNull(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

json optionsJson(const HourlyOptions& o) {
  const auto day = [](const std::optional<date::sys_days>& d) {
    return d ? json(dayText(date::year_month_day{*d})) : json(nullptr);
  };
  return {{"format", formatName(o.format)},
          {"station", textOrNull(o.station)},
          {"direction_column", textOrNull(o.directionColumn)},
          {"speed_column", textOrNull(o.speedColumn)},
          {"time_column", textOrNull(o.timeColumn)},
          {"speed_unit", o.speedUnit ? json(speedUnitName(*o.speedUnit)) : json(nullptr)},
          {"utc_offset_hours", o.utcOffsetMinutes ? json(*o.utcOffsetMinutes / 60.0) : json(nullptr)},
          {"missing", o.missing},
          {"from", day(o.from)},
          {"to", day(o.to)},
          {"calm_below_m_per_s", o.calmBelow},
          {"direction_correction", o.directionCorrection},
          {"speed_mean", speedMeanName(o.speedMean)},
          {"raise_rare_sectors", o.raiseRareSectors},
          {"source", optionalText(o.source)},
          {"location", optionalText(o.location)},
          {"distance", optionalText(o.distance)}};
}

json classesJson(const HourlyAccounting& a) {
  json classes = json::object();
  for (RecordClass c : kClasses) {
    classes[std::string(recordClassKey(c))] = {{"count", count(a, c)}, {"share", ratio(count(a, c), a.records)}};
  }
  return classes;
}

json quartersJson(const HourlyAccounting& a) {
  json quarters = json::array();
  for (const QuarterCompleteness& q : a.quarters) {
    quarters.push_back({{"year", q.year},
                        {"quarter", q.quarter},
                        {"hours", q.hours},
                        {"usable_hours", q.usableHours},
                        {"usable_share", usableShare(q)},
                        {"below_90_percent", usableShare(q) < kQuarterCompleteness}});
  }
  return quarters;
}

json sectorsJson(const HourlyAccounting& a) {
  json sectors = json::array();
  for (std::size_t k = 0; k < 16; ++k) {
    const SectorAccount& s = a.sectors[k];
    json sector = {{"direction", directionText(k)},
                   {"hours", s.hours},
                   {"corrected_hours", s.correctedHours},
                   {"share", s.share},
                   {"arithmetic_mean_m_per_s", optionalMean(s.arithmeticMean)},
                   {"harmonic_mean_m_per_s", optionalMean(s.harmonicMean)},
                   {"raised", s.raised}};
    if (a.roseMade) {
      sector["frequency"] = s.frequency;
      sector["speed_m_per_s"] = s.speed;
      // The written values go through real, so their short float spelling is what appears;
      // frequency and speed above are written as they are.
      sector["written_frequency"] = real(s.writtenFrequency);
      sector["written_speed_m_per_s"] = real(s.writtenSpeed);
    }
    sectors.push_back(sector);
  }
  return sectors;
}

json unreadableJson(const HourlyAccounting& a) {
  json lines = json::array();
  for (const UnreadableLine& u : a.firstUnreadable) lines.push_back({{"file", u.file}, {"line", u.line}});
  return lines;
}

}  // namespace

std::string_view recordClassTitle(RecordClass c) {
  switch (c) {
    case RecordClass::kUnreadable: return "unreadable";
    case RecordClass::kOutsidePeriod: return "outside the period";
    case RecordClass::kAnotherObservation: return "another observation of an hour already used";
    case RecordClass::kMissing: return "missing";
    case RecordClass::kCalm: return "calm";
    case RecordClass::kNoDirection: return "no direction";
    case RecordClass::kUsed: break;
  }
  return "used";
}

std::string_view recordClassKey(RecordClass c) {
  switch (c) {
    case RecordClass::kUnreadable: return "unreadable";
    case RecordClass::kOutsidePeriod: return "outside_period";
    case RecordClass::kAnotherObservation: return "another_observation_of_hour";
    case RecordClass::kMissing: return "missing";
    case RecordClass::kCalm: return "calm";
    case RecordClass::kNoDirection: return "no_direction";
    case RecordClass::kUsed: break;
  }
  return "used";
}

double usableShare(const HourlyAccounting& a) { return ratio(a.usableHours, a.periodHours); }
double usableShare(const QuarterCompleteness& q) { return ratio(q.usableHours, q.hours); }

std::string hourText(const HourlyAccounting& a, std::int64_t hour) {
  // Without dates the hour is shown as a row counted from 1, with thousands separators, as in "row
  // 1,235".
  if (!a.dated) return "row " + withThousands(hour + 1);
  const date::year_month_day d = dayOfHour(hour);
  const std::int64_t h = hour - std::int64_t{date::sys_days{d}.time_since_epoch().count()} * 24;
  return dayText(d) + printed(" %02d:00", static_cast<int>(h));
}

std::string withThousands(std::int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // For 1234567, commas go in at offset 4 and then at offset 1, giving "1,234,567". Numbers of
  // three digits or fewer are left as they are.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return (n < 0 ? "-" : "") + digits;
}

std::string_view directionCorrectionText(DirectionCorrection c) {
  switch (c) {
    case DirectionCorrection::kApplied:
      return "every used direction is a multiple of 10 degrees: each sector's hours x 2.25 / its multiples of 10 "
             "(N, E, S, W x 0.75; the others x 1.125)";
    // Each text names the rule or the reason, and these lines appear as they are in the table.
    case DirectionCorrection::kNotTensOfDegrees: return "none: not every used direction is a multiple of 10 degrees";
    case DirectionCorrection::kSwitchedOff: break;
  }
  return "none: --no-direction-correction";
}

std::string optionsText(const HourlyAccounting& a) {
  const HourlyOptions& o = a.options;
  std::string line = printed("calm below %.2f m/s; %s mean speeds written", o.calmBelow,
                             std::string(speedMeanName(o.speedMean)).c_str());
  if (o.from) line += "; from " + dayText(date::year_month_day{*o.from});
  if (o.to) line += "; to " + dayText(date::year_month_day{*o.to});
  if (o.raiseRareSectors) line += "; rare sectors raised";
  if (!o.timeColumn.empty()) line += "; time column '" + withoutControlBytes(o.timeColumn) + "'";
  // "%+.2f" always shows the sign: 90 minutes prints "UTC+1.50 h" and -300 minutes prints
  // "UTC-5.00 h".
  if (o.utcOffsetMinutes) line += printed("; times at UTC%+.2f h", *o.utcOffsetMinutes / 60.0);
  if (o.speedUnit) line += "; speeds in " + std::string(speedUnitName(*o.speedUnit));
  return line;
}

std::string periodText(const HourlyAccounting& a) {
  // An empty period has no first or last hour to show.
  if (a.periodHours == 0) return "empty";
  // Dated periods add " UTC", as in "1970-01-01 00:00 to 1970-01-01 23:00 UTC, 24 hours".
  return hourText(a, a.periodFirstHour) + " to " + hourText(a, a.periodLastHour) + (a.dated ? " UTC, " : ", ") +
         withThousands(a.periodHours) + " hours";
}

std::string accountingTable(const HourlyAccounting& a) {
  std::string t = "Wind rose from hourly observations\n\n";
  std::string files;
  for (const std::string& f : a.files) files += (files.empty() ? "" : ", ") + withoutControlBytes(f);
  t += "  files     " + files + "\n";
  t += "  format    " + std::string(formatTitle(a.format)) +
       (a.station.empty() ? std::string() : ", station " + withoutControlBytes(a.station)) + "\n";
  t += "  options   " + optionsText(a) + "\n";
  t += "  period    " + periodText(a) + "\n";
  addRecords(t, a);
  addHours(t, a);
  addSectors(t, a);
  addRose(t, a);
  if (!a.warnings.empty()) {
    t += "\nWarnings\n";
    for (const std::string& w : a.warnings) t += "  " + withoutControlBytes(w) + "\n";
  }
  return t;
}

std::string accountingJson(const HourlyAccounting& a) {
  json doc = {{"files", a.files},
              {"format", formatName(a.format)},
              {"station", textOrNull(a.station)},
              {"options", optionsJson(a.options)},
              {"records", a.records},
              {"classes", classesJson(a)},
              {"first_unreadable_lines", unreadableJson(a)},
              {"period",
               {{"dated", a.dated},
                {"first", a.periodHours > 0 ? hourJson(a, a.periodFirstHour) : json(nullptr)},
                {"last", a.periodHours > 0 ? hourJson(a, a.periodLastHour) : json(nullptr)},
                {"hours", a.periodHours}}},
              {"hours_present", a.hoursPresent},
              {"usable_hours", a.usableHours},
              {"usable_share", usableShare(a)},
              {"first_usable_hour", a.firstUsableHour ? hourJson(a, *a.firstUsableHour) : json(nullptr)},
              {"last_usable_hour", a.lastUsableHour ? hourJson(a, *a.lastUsableHour) : json(nullptr)},
              {"quarters", quartersJson(a)},
              {"direction_correction", correctionKey(a.correction)},
              {"calm", {{"hours", count(a, RecordClass::kCalm)}, {"share", a.calmShare}}},
              {"sectors", sectorsJson(a)},
              {"rose_made", a.roseMade},
              {"warnings", a.warnings}};
  // The written rose's calm, sum and identification lines are added only when a rose was made.
  if (a.roseMade) {
    doc["calm"]["written"] = real(a.writtenCalm);
    doc["written_sum"] = real(a.writtenSum);
    json ids = json::array();
    // The identification lines are trimmed of trailing blanks here as in the table.
    for (const std::string& id : a.identification) ids.push_back(withoutTrailingBlanks(id));
    doc["identification"] = ids;
  }
  // Two-space indentation, with ASCII not forced. Strings that are not valid UTF-8 get the
  // replacement character instead of making dump throw.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string windRoseSummaryLine(const HourlyAccounting& a, std::string_view outputName) {
  // The usable share has one decimal, as in "8,700 of 8,760 hours usable (99.3 %)".
  return "radovex: wind rose written to " + std::string(outputName) + ": " + withThousands(a.usableHours) + " of " +
         withThousands(a.periodHours) + " hours usable (" + printed("%.1f", 100.0 * usableShare(a)) + " %)";
}
