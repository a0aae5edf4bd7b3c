/*
 * Checks the command-line options of the hourly wind rose. setHourlyOption takes one name and
 * value and returns "" or the reason it refused. checkHourlyOptions then judges the options as a
 * whole. metersPerSecond gives the speed factors. Values are set one at a time before the combined
 * check, because a value accepted on its own can still be refused together with others.
 */
#include "meteo/hourly_options.hpp"

#include <gtest/gtest.h>

namespace {
// The options of a command line given as name, value pairs; the first message of a wrong value.
std::string set(HourlyOptions& o, const std::vector<std::pair<std::string, std::string>>& given) {
  for (const auto& [name, value] : given) {
    // Stops at the first refusal, so the reason returned belongs to the pair that caused it, and
    // later pairs are never set.
    if (std::string why = setHourlyOption(o, name, value); !why.empty()) return why;
  }
  return "";
}
}  // namespace

TEST(HourlyOptions, EveryOptionNamedIsSet) {
  HourlyOptions o;
  for (const HourlyOptionName& option : hourlyOptionNames()) {
    // Each name gets a value it accepts; every other name takes "x", which the test requires to be
    // accepted too.
    const std::string value = option.name == "format"       ? "csv"
                              : option.name == "speed-unit" ? "knots"
                              : option.name == "speed-mean" ? "harmonic"
                              : option.name == "utc-offset" ? "5.5"
                              : option.name == "from" || option.name == "to" ? "2024-02-29"
                              : option.name == "calm-below" ? "0.3"
                                                            : "x";
    EXPECT_EQ(setHourlyOption(o, option.name, value), "") << option.name;
  }
  EXPECT_EQ(o.format, HourlyFormat::kCsv);
  EXPECT_EQ(o.speedUnit, SpeedUnit::kKnots);
  // "5.5" hours becomes 5 × 60 + 30 = 330 minutes.
  EXPECT_EQ(o.utcOffsetMinutes, 330);
  EXPECT_EQ(o.from, date::sys_days{date::year{2024} / 2 / 29});
  EXPECT_EQ(o.calmBelow, 0.3);
  EXPECT_FALSE(o.directionCorrection);
  EXPECT_EQ(o.speedMean, SpeedMean::kHarmonic);
  EXPECT_TRUE(o.raiseRareSectors);
  EXPECT_EQ(o.missing, std::vector<std::string>{"x"});
  EXPECT_EQ(o.distance, "x");
  EXPECT_EQ(checkHourlyOptions(o), "");
}

TEST(HourlyOptions, RefusesWrongValues) {
  // Every pair here must be refused by setHourlyOption alone, before any combined check.
  const std::pair<const char*, const char*> cases[] = {
      {"format", "isd"},        {"speed-unit", "km/h"},   {"speed-mean", "median"}, {"utc-offset", "15"},
      {"utc-offset", "5.51"},   {"utc-offset", "-7h"},    {"from", "2023-02-29"},   {"to", "2024-1-1"},   {"to", "2100-01-01"},
      {"calm-below", "slow"},   {"calm-below", "nan"},    {"hours", "1"},
  };
  for (const auto& [name, value] : cases) {
    // A fresh options object for each case, so one refusal leaves nothing behind for the next.
    HourlyOptions o;
    EXPECT_NE(setHourlyOption(o, name, value), "") << name << " " << value;
  }
}

TEST(HourlyOptions, RefusesWrongCombinations) {
  const std::vector<std::pair<std::string, std::string>> tower = {
      {"direction-column", "dir"}, {"speed-column", "ws"}, {"speed-unit", "m/s"}};
  struct Case {
    std::vector<std::pair<std::string, std::string>> given;
    const char* message;  // "" when they go together
  };
  const Case cases[] = {
      {{}, ""},
      {{{"calm-below", "0.11"}}, ""},
      {{{"calm-below", "0.1"}}, "--calm-below must be at least 0.11 m/s"},
      {{{"format", "csv"}}, "a tower's CSV needs --direction-column, --speed-column and --speed-unit"},
      {{{"direction-column", "dir"}}, "a tower's CSV needs"},
      {{{"format", "isd-lite"}, {"missing", "x"}}, "--direction-column, --speed-column, --speed-unit"},
      {{{"from", "2024-01-01"}}, ""},
      {{{"from", "2024-01-02"}, {"to", "2024-01-01"}}, "--from must not be after --to"},
      {{{"utc-offset", "-7"}, {"direction-column", "d"}, {"speed-column", "s"}, {"speed-unit", "mph"}},
       "--utc-offset needs --time-column"},
  };
  for (const Case& c : cases) {
    HourlyOptions o;
    ASSERT_EQ(set(o, c.given), "");
    // rfind(message, 0) == 0 means the result starts with the message. An empty message matches
    // any result, so the next check demands that the result be empty too.
    EXPECT_EQ(checkHourlyOptions(o).rfind(c.message, 0), 0u) << checkHourlyOptions(o);
    if (c.message[0] == '\0') {
      EXPECT_EQ(checkHourlyOptions(o), "");
    }
  }
  // A tower's rows without times have no dates for --from and --to.
  HourlyOptions o;
  ASSERT_EQ(set(o, tower), "");
  // With the direction column, speed column and unit given, the format is CSV without --format
  // being set.
  EXPECT_EQ(effectiveFormat(o), HourlyFormat::kCsv);
  EXPECT_EQ(checkHourlyOptions(o), "");
  // set adds to o, so the tower's options stay in place while --to, and then --time-column, are
  // added.
  ASSERT_EQ(set(o, {{"to", "2024-01-01"}}), "");
  EXPECT_EQ(checkHourlyOptions(o), "--from and --to need dates: without --time-column no row has one");
  ASSERT_EQ(set(o, {{"time-column", "t"}}), "");
  EXPECT_EQ(checkHourlyOptions(o), "");
}

TEST(HourlyOptions, ConvertsSpeedsWithTheExactFactors) {
  // Exact equality of doubles, so the factors must be exactly these literals.
  EXPECT_EQ(metersPerSecond(SpeedUnit::kKnots), 0.514444);
  EXPECT_EQ(metersPerSecond(SpeedUnit::kMilesPerHour), 0.44704);
  EXPECT_EQ(metersPerSecond(SpeedUnit::kMetersPerSecond), 1.0);
}
