/*
 * Tests readObservations, the reader of hourly wind observations. It tells ISD-Lite, ASOS CSV and
 * a tower's CSV apart by their content, hands each usable observation with its line number to an
 * ObservationSink, reports unreadable lines by number, and returns facts about the file. Recorded
 * keeps everything the sink is given. readFile and readText run one read into it, and refusal
 * turns an InputError into its message. The cases check the hours since 1970 and the offsets,
 * speed units, calm codes, time parsing, the refusals, and how the LineReader streams across
 * chunks and gzip members.
 */
#include "meteo/hourly_observations.hpp"

#include <gtest/gtest.h>

#include "core/input_error.hpp"
#include "meteo/hourly_support.hpp"

namespace {
// Everything a reader hands over.
struct Recorded : ObservationSink {
  // Observations and their line numbers are pushed side by side, so observations[i] came from line
  // lines[i].
  void observation(const Observation& obs, std::size_t line) override {
    observations.push_back(obs);
    lines.push_back(line);
  }
  void unreadable(std::size_t line) override { unreadableLines.push_back(line); }
  std::vector<Observation> observations;
  std::vector<std::size_t> lines;
  std::vector<std::size_t> unreadableLines;
  // Filled by readFile from readObservations' return value, not by any sink call.
  ObservationFileFacts facts;
};

// With default options no format is forced, so the reader decides the format from the content, as
// the format-detection test shows.
Recorded readFile(const ObservationFile& file, const HourlyOptions& o = {}) {
  Recorded r;
  r.facts = readObservations(file, o, r);
  return r;
}
// The name is the one refusals quote, as in "t.csv:1:". Passing the text as the file's content
// keeps the read off the disk.
Recorded readText(const std::string& text, const HourlyOptions& o = {}, const std::string& name = "obs") {
  return readFile({name, text}, o);
}

// Hours since 1970 of a UTC date and hour.
std::int64_t hourOf(int y, unsigned m, unsigned d, int h) {
  // The day count since the Unix epoch times 24, plus the hour. Every expected hour below is built
  // this way, so the tests never hard-code a raw number.
  return std::int64_t{date::sys_days{date::year{y} / m / d}.time_since_epoch().count()} * 24 + h;
}

// The refusal a reader gives, or "" when it gives none.
std::string refusal(const ObservationFile& file, const HourlyOptions& o = {}) {
  try {
    readFile(file, o);
  } catch (const InputError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(HourlyObservations, ReadsIsdLiteColumns) {
  // With no content given, the file is read from its path.
  const Recorded r = readFile({hourlyFixture("725650-03017-2023"), std::nullopt});
  EXPECT_EQ(r.facts.format, HourlyFormat::kIsdLite);
  EXPECT_EQ(r.facts.station, "725650-03017");
  EXPECT_EQ(r.facts.records, 7u);
  ASSERT_EQ(r.observations.size(), 6u);
  EXPECT_EQ(r.unreadableLines, std::vector<std::size_t>{7});  // hour "2X"
  EXPECT_EQ(r.observations[0].hour, hourOf(2023, 12, 31, 18));
  // ISD-Lite hours are already on the hour in UTC, so the offset is 0.
  EXPECT_EQ(r.observations[0].offset, 0);
  EXPECT_DOUBLE_EQ(r.observations[0].speed, 4.6);
  EXPECT_EQ(r.observations[0].direction, 270.0);
  EXPECT_EQ(r.observations[2].speed, 0.0);               // 0 0: the calm code
  EXPECT_TRUE(std::isnan(r.observations[2].direction));
  EXPECT_TRUE(std::isnan(r.observations[3].direction));  // 0 with a speed: no direction
  EXPECT_TRUE(std::isnan(r.observations[4].speed));      // -9999
}

TEST(HourlyObservations, ReadsGzippedIsdLite) {
  const Recorded r = readFile({hourlyFixture("725650-03017-2024.gz"), std::nullopt});
  EXPECT_EQ(r.facts.station, "725650-03017");
  ASSERT_EQ(r.observations.size(), 5u);
  EXPECT_EQ(r.observations[0].hour, hourOf(2024, 1, 1, 0));
  EXPECT_EQ(r.observations[4].direction, 360.0);
}

TEST(HourlyObservations, ReadsAsosCsv) {
  const Recorded r = readFile({hourlyFixture("asos-den.csv"), std::nullopt});
  EXPECT_EQ(r.facts.format, HourlyFormat::kAsosCsv);
  EXPECT_EQ(r.facts.station, "DEN");
  EXPECT_EQ(r.facts.records, 11u);                            // the comments are none
  EXPECT_EQ(r.unreadableLines, std::vector<std::size_t>{14});  // 30 February
  ASSERT_EQ(r.observations.size(), 10u);
  // The offset is the reading's time minus its hour, in seconds: 00:53 is 7 minutes before 01:00,
  // giving -420. Knots are converted to meters per second by the factor 0.514444.
  EXPECT_EQ(r.observations[0].hour, hourOf(2024, 3, 1, 1));  // 00:53 belongs to 01:00
  EXPECT_EQ(r.observations[0].offset, -7 * 60);
  EXPECT_DOUBLE_EQ(r.observations[0].speed, 7 * 0.514444);
  EXPECT_TRUE(std::isnan(r.observations[5].direction));  // 0 at 0 knots: the calm code
  EXPECT_TRUE(std::isnan(r.observations[6].direction));  // VRB
  EXPECT_TRUE(std::isnan(r.observations[7].speed));      // M
  EXPECT_EQ(r.observations[8].hour, hourOf(2024, 3, 1, 7));  // 06:30 goes to the later hour
  EXPECT_EQ(r.observations[8].offset, -30 * 60);
}

TEST(HourlyObservations, ReadsATowerCsv) {
  // Semicolons, quoted fields, a byte-order mark, CR LF, miles per hour, local standard time.
  HourlyOptions o;
  // Each setHourlyOption returns an empty string when the option is taken. ASSERT stops the test
  // at the first option refused.
  ASSERT_EQ(setHourlyOption(o, "direction-column", "WD_deg"), "");
  ASSERT_EQ(setHourlyOption(o, "speed-column", "WS_mph"), "");
  ASSERT_EQ(setHourlyOption(o, "speed-unit", "mph"), "");
  ASSERT_EQ(setHourlyOption(o, "time-column", "Timestamp"), "");
  ASSERT_EQ(setHourlyOption(o, "utc-offset", "-7"), "");
  ASSERT_EQ(setHourlyOption(o, "missing", "-999"), "");
  const Recorded r = readFile({hourlyFixture("tower.csv"), std::nullopt}, o);
  EXPECT_EQ(r.facts.format, HourlyFormat::kCsv);
  EXPECT_EQ(r.unreadableLines, std::vector<std::size_t>{9});  // "bad"
  ASSERT_EQ(r.observations.size(), 7u);
  // Local midnight at UTC-7 is 07:00 UTC, so 7 hours are added before the hour is counted. Miles
  // per hour are converted by 0.44704.
  EXPECT_EQ(r.observations[0].hour, hourOf(2024, 6, 1, 7));  // 00:00 at UTC-7
  EXPECT_DOUBLE_EQ(r.observations[0].speed, 5.2 * 0.44704);
  EXPECT_EQ(r.observations[1].direction, 247.5);  // the T form with seconds
  EXPECT_TRUE(std::isnan(r.observations[2].speed));
  EXPECT_EQ(r.observations[4].direction, 360.0);
  EXPECT_EQ(r.observations[5].direction, 0.0);  // no calm code here: 0 is north
  EXPECT_TRUE(std::isnan(r.observations[6].speed));  // --missing -999
}

TEST(HourlyObservations, ReadsTimesThroughTheDateLibrary) {
  struct Case {
    const char* time;
    std::int64_t hour;  // -1: the line is unreadable
    int offset;
  };
  // Rounding goes to the nearest hour, with :30 going up. 12:29:59 stays at noon, +1799 s. 11:31
  // goes to noon, -1740 s. 23:45 goes to the next day's 00:00, noon+12 with -900 s. Anything that
  // is not a real date, hour and minute in this exact layout is unreadable.
  const std::int64_t noon = hourOf(2024, 2, 29, 12);
  const Case cases[] = {
      {"2024-02-29 12:00", noon, 0},
      {"2024-02-29 12:29:59", noon, 1799},
      {"2024-02-29 12:30", noon + 1, -1800},  // :30 goes to the later hour
      {"2024-02-29T11:31", noon, -1740},
      {"2024-02-29 23:45", noon + 12, -900},  // into the next day
      {"2023-02-29 12:00", -1, 0},            // no such day
      {"2024-02-29 24:00", -1, 0},
      {"2024-02-29 12:00Z", -1, 0},
      {"2024-2-29 12:00", -1, 0},
      {"29/02/2024 12:00", -1, 0},
      {"1899-12-31 23:00", -1, 0},  // a slip of the year, not a century of empty quarters
      {"2100-01-01 00:00", -1, 0},
  };
  for (const Case& c : cases) {
    const Recorded r = readText(std::string("time,dir,speed\n") + c.time + ",90,3\n", towerOptions(true));
    // An hour of -1 marks a case whose one line must be counted as unreadable instead of giving an
    // observation.
    if (c.hour < 0) {
      EXPECT_EQ(r.unreadableLines.size(), 1u) << c.time;
      continue;
    }
    ASSERT_EQ(r.observations.size(), 1u) << c.time;
    EXPECT_EQ(r.observations[0].hour, c.hour) << c.time;
    EXPECT_EQ(r.observations[0].offset, c.offset) << c.time;
  }
}

TEST(HourlyObservations, CountsLinesThatDoNotParseAsUnreadable) {
  const std::string good = "2024 01 01 00   -94  -128 10250    10    21 -9999 -9999 -9999";
  const char* const bad[] = {
      "2024 01 01 00   -94  -128 10250    10",                              // cut short
      "2024 13 01 00   -94  -128 10250    10    21 -9999 -9999 -9999",     // month 13
      "2024 01 01 00   -94  -128 10250   370    21 -9999 -9999 -9999",     // 370 degrees
      "2024 01 01 00   -94  -128 10250    10   -21 -9999 -9999 -9999",     // a negative speed
      "2024 01 01 00   -94  -128 10250    1x    21 -9999 -9999 -9999",
  };
  for (const char* line : bad) {
    // Each bad line sits between two good ones. The unreadable line must be 2, and the format must
    // still be detected as ISD-Lite, so a single bad line does not sway detection.
    const Recorded r = readText(good + "\n" + line + "\n" + good + "\n", {});
    EXPECT_EQ(r.facts.format, HourlyFormat::kIsdLite) << line;
    EXPECT_EQ(r.unreadableLines, std::vector<std::size_t>{2}) << line;
  }
}

TEST(HourlyObservations, TellsTheFormatFromTheContent) {
  // A leading empty line, or a comment line before the header, does not stop the format being
  // recognized.
  EXPECT_EQ(readText("\n2024 01 01 00   -94  -128 10250    10    21 -9999 -9999 -9999\n").facts.format,
            HourlyFormat::kIsdLite);
  EXPECT_EQ(readText("#note\nstation;valid;drct;sknt\nDEN;2024-01-01 00:53;10;5\n").facts.format,
            HourlyFormat::kAsosCsv);
  // A tower's CSV needs its columns named; a text in no format is refused at its first line.
  EXPECT_NE(refusal({"t.csv", "time,dir,speed\n2024-01-01 00:00,10,5\n"}).find("t.csv:1: not hourly observations"),
            std::string::npos);
}

TEST(HourlyObservations, RefusesWhatNoFormatCanHold) {
  HourlyOptions asos;
  asos.format = HourlyFormat::kAsosCsv;
  HourlyOptions tower = towerOptions(true);
  tower.speedColumn = "wind speed";
  struct Case {
    std::string name;
    std::string text;
    HourlyOptions options;
    const char* refusal;
  };
  // Each case gives a name, a text and options, and the start of the refusal expected. The c.gz
  // text is a valid gzip stream cut to 20 bytes.
  const Case cases[] = {
      {"e", "", {}, "e: holds no observations"},
      {"two", "station,valid,drct,sknt\nDEN,2024-01-01 00:53,10,5\nAPA,2024-01-01 01:53,10,5\n", {},
       "two:3: station 'APA' after station 'DEN'"},
      {"a", "station,valid,drct\nDEN,2024-01-01 00:53,10\n", asos, "a:1: the header has no column named 'sknt'"},
      {"t", "time,dir,speed\n", tower,
       "t:1: the header has no column named 'wind speed' (--speed-column); its columns are 'time', 'dir', 'speed'"},
      {"q", "\"time,dir,speed\n", towerOptions(), "q:1: the header line: a field in double quotes is not closed"},
      {"d.gz", "not gzip at all", {}, "d.gz: the compressed data is damaged"},
      {"c.gz", gzipped("2024 01 01 00   -94  -128 10250    10    21\n").substr(0, 20), {},
       "c.gz: the compressed data ends early"},
  };
  for (const Case& c : cases) {
    const std::string why = refusal({c.name, c.text}, c.options);
    // rfind at position 0 succeeds only when the refusal begins with the expected text, so more
    // may follow it.
    EXPECT_EQ(why.rfind(c.refusal, 0), 0u) << c.name << ": " << why;
  }
}

TEST(HourlyObservations, AFileThatCannotBeOpenedIsNoDataError) {
  // Both a path that does not exist and a directory (the source tree) must throw
  // ObservationFileError, not give an empty reading.
  for (const std::string& name : {std::string("/nonexistent/725650-03017-2023"), std::string(RADOVEX_SOURCE_DIR)}) {
    Recorded r;
    EXPECT_THROW(readObservations({name, std::nullopt}, {}, r), ObservationFileError) << name;
  }
}

TEST(HourlyObservations, StreamsLinesAcrossChunksAndGzipMembers) {
  // Lines longer than the reader's chunks, a last line without its end, two gzip members.
  const std::string longLine(100000, 'x');
  const std::string text = "\xEF\xBB\xBF" "a\r\n" + longLine + "\n\xEF\xBB\xBF" "b\nlast";
  const std::string one = gzipped(text);
  // The same text is given plain, as one gzip member, and as two members split at byte 50000, in
  // the middle of the long line. All three must give the same lines.
  const std::string two = gzipped(text.substr(0, 50000)) + gzipped(text.substr(50000));
  for (const ObservationFile& file : {ObservationFile{"m", text}, ObservationFile{"m.gz", one}, ObservationFile{"two.gz", two}}) {
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) lines.emplace_back(line);
    // A CR before LF is dropped. The three leading bytes are removed only at the very start of the
    // text and kept before "b". The last line comes back although it has no line end, and
    // lineNumber() is 4 after it.
    EXPECT_EQ(lines, (std::vector<std::string>{"a", longLine, "\xEF\xBB\xBF" "b", "last"})) << file.name;
    EXPECT_EQ(reader.lineNumber(), 4u);
  }
}

TEST(HourlyObservations, TakesTheStationFromAnIsdLiteName) {
  // The station is taken from the first two dash groups of a name made of three groups, with an
  // optional .gz and any directory ignored. Any other suffix or shape gives "".
  EXPECT_EQ(isdStationOfName("data/725650-03017-2023.gz"), "725650-03017");
  EXPECT_EQ(isdStationOfName("A07049-99999-2021"), "A07049-99999");
  EXPECT_EQ(isdStationOfName("725650-03017-2023.txt"), "");
  EXPECT_EQ(isdStationOfName("denver.isd"), "");
}
