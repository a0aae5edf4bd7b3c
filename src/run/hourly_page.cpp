/*
 * Builds the wind-rose page from an hourly accounting. facts gives name and value pairs, and
 * records, hours, quarters, sectors and identification each give one table. hourlyWindRosePage
 * puts them in a fixed order, leaving out the quarters table when there are no quarters and the
 * identification table when no rose was made. Shares print "-" when their whole is zero, so an
 * empty period divides nothing. The sectors table gains three columns for the written file only
 * when roseMade, and its calm row is padded to match.
 */
#include "run/hourly_page.hpp"

#include <cstdio>

#include "core/directions.hpp"
#include "core/edit.hpp"
#include "core/text.hpp"

namespace {
// The order of the Records table's rows; each class also indexes a.classes through its enum value.
constexpr RecordClass kClasses[kRecordClasses] = {
    RecordClass::kUnreadable, RecordClass::kOutsidePeriod, RecordClass::kAnotherObservation, RecordClass::kMissing,
    RecordClass::kCalm,       RecordClass::kNoDirection,   RecordClass::kUsed};

// snprintf cuts the text at 63 characters rather than overrun the buffer.
std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string percentOf(std::int64_t part, std::int64_t whole) {
  // 45 of 8760 gives "0.5 %"; a whole of 0 gives "-".
  return whole > 0 ? printed("%.1f %%", 100.0 * static_cast<double>(part) / static_cast<double>(whole)) : "-";
}

std::string meanText(const std::optional<double>& mean) { return mean ? printed("%.2f", *mean) : "-"; }

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  // Comma-separated with no leading separator: {"a", "b"} gives "a, b".
  for (const std::string& text : texts) all += (all.empty() ? "" : ", ") + text;
  return all;
}

std::vector<std::pair<std::string, std::string>> facts(const HourlyAccounting& a) {
  std::vector<std::pair<std::string, std::string>> facts = {
      {"Files", joined(a.files)},
      {"Format", std::string(formatTitle(a.format))},
      {"Station", a.station.empty() ? "none known" : a.station},
      {"Options", optionsText(a)},
      {"Period", periodText(a)},
      {"Direction correction", std::string(directionCorrectionText(a.correction))}};
  if (!a.firstUnreadable.empty()) {
    std::vector<std::string> lines;
    for (const UnreadableLine& u : a.firstUnreadable) lines.push_back(u.file + ":" + std::to_string(u.line));
    // The heading says "the first 10" when the count of unreadable records is over 10, while the
    // list shows whatever firstUnreadable holds.
    const bool more = a.classes[static_cast<std::size_t>(RecordClass::kUnreadable)] > 10;
    facts.emplace_back(more ? "Unreadable lines (the first 10)" : "Unreadable lines", joined(lines));
  }
  return facts;
}

PageTable records(const HourlyAccounting& a) {
  PageTable table{.heading = "Records", .columns = {"Class", "Records", "Share"}, .rows = {}, .note = {}};
  for (RecordClass c : kClasses) {
    const std::int64_t n = a.classes[static_cast<std::size_t>(c)];
    // Each class's share is taken of all records.
    table.rows.push_back({std::string(recordClassTitle(c)), withThousands(n), percentOf(n, a.records)});
  }
  table.rows.push_back({"all records", withThousands(a.records), ""});
  return table;
}

PageTable hours(const HourlyAccounting& a) {
  PageTable table{.heading = "Hours", .columns = {"Hours", "Count", "Share of the period"}, .rows = {}, .note = {}};
  table.rows.push_back({"in the period", withThousands(a.periodHours), ""});
  // These shares are of the hours in the period, not of the records.
  table.rows.push_back({"with an observation", withThousands(a.hoursPresent), percentOf(a.hoursPresent, a.periodHours)});
  table.rows.push_back({"usable (calm and used)", withThousands(a.usableHours), percentOf(a.usableHours, a.periodHours)});
  return table;
}

PageTable quarters(const HourlyAccounting& a) {
  PageTable table{.heading = "Completeness by quarter",
                  .columns = {"Quarter", "Hours", "Usable", "Share", "Below 90 %"},
                  .rows = {},
                  .note = "A quarter below 90 % usable hours is short of the completeness asked of regulatory "
                          "meteorological data; the wind rose is written all the same."};
  for (const QuarterCompleteness& q : a.quarters) {
    table.rows.push_back({std::to_string(q.year) + " Q" + std::to_string(q.quarter), withThousands(q.hours),
                          withThousands(q.usableHours), percentOf(q.usableHours, q.hours),
                          usableShare(q) < kQuarterCompleteness ? "below" : ""});
  }
  return table;
}

PageTable sectors(const HourlyAccounting& a) {
  PageTable table{.heading = "Sectors",
                  .columns = {"Wind from", "Hours", "Corrected", "Share", "Mean m/s", "Harmonic m/s"},
                  .rows = {},
                  .note = {}};
  // Columns and rows must agree, so each row gets the same three cells below under the same
  // condition.
  if (a.roseMade) table.columns.insert(table.columns.end(), {"Written frequency", "Written m/s", "Raised"});
  // Sectors are numbered 1 to 16 for directionName.
  for (std::size_t k = 0; k < 16; ++k) {
    const SectorAccount& s = a.sectors[k];
    std::vector<std::string> row = {std::string(shortName(directionName(DIRNAM, static_cast<int>(k) + 1))),
                                    withThousands(s.hours), printed("%.1f", s.correctedHours), printed("%.2f %%", 100.0 * s.share),
                                    meanText(s.arithmeticMean), meanText(s.harmonicMean)};
    if (a.roseMade) {
      // Written values are formatted with edit::PE at width 9 with 2 decimals, with leading blanks
      // dropped.
      row.insert(row.end(), {std::string(withoutLeadingBlanks(edit::PE(s.writtenFrequency, 9, 2))),
                             std::string(withoutLeadingBlanks(edit::PE(s.writtenSpeed, 9, 2))), s.raised ? "raised" : ""});
    }
    table.rows.push_back(std::move(row));
  }
  // The calm row fills the six base columns: its count, a blank corrected cell, its share and
  // blank means.
  std::vector<std::string> calm = {"calm", withThousands(a.classes[static_cast<std::size_t>(RecordClass::kCalm)]), "",
                                   printed("%.2f %%", 100.0 * a.calmShare), "", ""};
  // Calm is formatted with edit::E, where the sectors use edit::PE.
  if (a.roseMade) calm.insert(calm.end(), {std::string(withoutLeadingBlanks(edit::E(a.writtenCalm, 9, 2))), "", ""});
  table.rows.push_back(std::move(calm));
  if (a.roseMade) {
    table.note = "Calm and the frequencies as written add up to " + printed("%.4f", static_cast<double>(a.writtenSum)) +
                 " (the review accepts 0.99 to 1.01).";
  }
  return table;
}

PageTable identification(const HourlyAccounting& a) {
  PageTable table{.heading = "The wind rose file's identification lines", .columns = {"Line", "Text"}, .rows = {}, .note = {}};
  const char* const names[4] = {"source", "dates", "location", "distance"};
  // Four identification lines, each with trailing blanks dropped.
  for (std::size_t i = 0; i < 4; ++i) table.rows.push_back({names[i], std::string(withoutTrailingBlanks(a.identification[i]))});
  return table;
}
}  // namespace

WindRosePage hourlyWindRosePage(const HourlyAccounting& a, const std::optional<WindRose>& rose,
                                const std::string& fileName, const std::string& refusal) {
  // Warnings are passed on from the accounting unchanged.
  WindRosePage page{.title = fileName, .facts = facts(a), .rose = rose, .refusal = refusal, .tables = {}, .warnings = a.warnings};
  page.tables = {records(a), hours(a)};
  if (!a.quarters.empty()) page.tables.push_back(quarters(a));
  page.tables.push_back(sectors(a));
  if (a.roseMade) page.tables.push_back(identification(a));
  return page;
}
