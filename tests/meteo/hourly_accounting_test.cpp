/*
 * Tests the accounting kept while a wind rose is built from hourly observations: the one-line
 * summary with its thousands grouping, the text table, and the JSON. fixtureAccounting builds one
 * rose from an ISD-Lite file and its gzipped follow-on and keeps only the accounting. The table
 * and the JSON are checked against that accounting, and the JSON also against the guide's schema,
 * using an external Python validator.
 */
#include "meteo/hourly_accounting.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "meteo/hourly_support.hpp"
#include "scripted_run.hpp"

namespace {
HourlyAccounting fixtureAccounting() {
  return buildHourlyWindRose(
             std::vector<std::string>{hourlyFixture("725650-03017-2023"), hourlyFixture("725650-03017-2024.gz")}, raising({}))
      .accounting;
}
}  // namespace

TEST(HourlyAccounting, SaysHowManyHoursWereUsable) {
  HourlyAccounting a;
  a.usableHours = 8421;
  a.periodHours = 8784;
  // 8421 of 8784 hours is 95.87 %, shown with one decimal as 95.9. Both counts are grouped by
  // thousands.
  EXPECT_EQ(windRoseSummaryLine(a, "site.wr"), "radovex: wind rose written to site.wr: 8,421 of 8,784 hours usable (95.9 %)");
  EXPECT_EQ(withThousands(0), "0");
  EXPECT_EQ(withThousands(999), "999");
  EXPECT_EQ(withThousands(1234567), "1,234,567");
}

TEST(HourlyAccounting, ShowsEveryClassAndSectorAsATable) {
  const std::string table = accountingTable(fixtureAccounting());
  for (const char* line : {
           "  format    ISD-Lite, station 725650-03017\n",
           "  period    2023-12-31 00:00 to 2024-01-01 23:00 UTC, 48 hours\n",
           "  another observation of an hour already used          1    8.3 %\n",
           "  unreadable lines:",
           "  usable (calm and used)                               8   16.7 %\n",
           "  2023 Q4                                     24        4   16.7 %  below 90 %\n",
           "Direction correction: every used direction is a multiple of 10 degrees",
           "  calm and frequencies as written add up to ",
           "  dates     2023-12-31 18:00 to 2024-01-01 03:00 UTC\n",
       }) {
    // Each fragment must appear somewhere in the table. A fragment without a closing line end may
    // be followed by more on its line.
    EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
  }
}

TEST(HourlyAccounting, JsonKeepsToItsSchema) {
  // A rose made from dated data, one from rows without times, and data refused.
  ScopedTempDir dir;
  // Starts empty. When roseOfText throws WindRoseRefused, the accounting carried by the exception
  // is kept; if nothing is thrown, this stays a default accounting.
  HourlyAccounting refused;
  try {
    roseOfText("t", Rows().add(5, "90", "3").text, towerOptions());
  } catch (const WindRoseRefused& e) {
    refused = e.accounting();
  }
  const HourlyAccounting rows = roseOfText("t", Rows().add(5, "90", "3").text, raising(towerOptions())).accounting;
  const HourlyAccounting made = fixtureAccounting();
  int n = 0;
  std::string names;
  // The cast gives all three pointers one type, so the braced list can be deduced; refused alone
  // is not const.
  for (const HourlyAccounting* a : {&made, &rows, static_cast<const HourlyAccounting*>(&refused)}) {
    const std::string name = "a" + std::to_string(n++) + ".json";
    std::ofstream(name) << accountingJson(*a);
    names += " " + name;
  }
  EXPECT_NE(accountingJson(made).find("\"first\": \"2023-12-31T00:00Z\""), std::string::npos);
  EXPECT_NE(accountingJson(rows).find("\"first\": 1,"), std::string::npos);
  // Python with jsonschema validates each written file against the schema in the source tree. It
  // prints the first error and exits 1, so std::system returns 0 only when every file is valid.
  const std::string check =
      "/usr/bin/python3 -c 'import json, sys, jsonschema\n"
      "schema = json.load(open(sys.argv[1]))\n"
      "for name in sys.argv[2:]:\n"
      "    for e in jsonschema.Draft202012Validator(schema).iter_errors(json.load(open(name))): print(name, e.message); sys.exit(1)\n"
      "' " RADOVEX_SOURCE_DIR "/doc/wind-rose-accounting.schema.json" + names;
  EXPECT_EQ(std::system(check.c_str()), 0);
}
