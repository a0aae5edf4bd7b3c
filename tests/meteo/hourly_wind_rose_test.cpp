#include "meteo/hourly_wind_rose.hpp"

#include <gtest/gtest.h>

#include "core/edit.hpp"
#include "core/directions.hpp"
#include "meteo/hourly_support.hpp"

namespace {
std::int64_t classCount(const HourlyAccounting& a, RecordClass c) { return a.classes[static_cast<std::size_t>(c)]; }

// The centre of sector k (0 to 15) in degrees, never a multiple of 10 but for N, E, S and W.
std::string centre(std::size_t k) { return edit::F(22.5 * static_cast<double>(k) + 0.5, 6, 1); }

// The refusal of the data as a whole, or "" when the rose is made.
std::string refusalOf(const std::string& text, const HourlyOptions& o) {
  try {
    expectConsistent(roseOfText("tower.csv", text, o).accounting);
  } catch (const WindRoseRefused& e) {
    expectConsistent(e.accounting());
    EXPECT_FALSE(e.accounting().roseMade);
    return e.reason();
  }
  return "";
}

// An ASOS file of station DEN with one observation per line: time, direction, knots.
std::string asos(const std::vector<std::string>& rows) {
  std::string text = "station,valid,drct,sknt\n";
  for (const std::string& row : rows) text += "DEN," + row + "\n";
  return text;
}
}  // namespace

TEST(HourlyWindRose, ClassifiesEachChosenObservation) {
  struct Case {
    double speed;
    double direction;
    RecordClass expected;
  };
  const Case cases[] = {
      {NAN, 90.0, RecordClass::kMissing},      // the speed decides first
      {NAN, NAN, RecordClass::kMissing},
      {0.0, NAN, RecordClass::kCalm},          // coded calm
      {0.49, 90.0, RecordClass::kCalm},        // below the threshold, whatever the direction
      {0.5, NAN, RecordClass::kNoDirection},   // at the threshold: wind, but from nowhere known
      {0.5, 90.0, RecordClass::kUsed},
      {12.0, 0.0, RecordClass::kUsed},         // a tower's 0 is north
  };
  for (const Case& c : cases) {
    Observation obs;
    obs.speed = c.speed;
    obs.direction = c.direction;
    EXPECT_EQ(classifyObservation(obs, 0.5), c.expected) << c.speed << " " << c.direction;
  }
}

TEST(HourlyWindRose, PutsABoundaryInTheSectorClockwiseOfIt) {
  const std::pair<double, int> cases[] = {
      {0.0, 0},  {360.0, 0},    {11.2499, 0}, {11.25, 1},     {33.75, 2},
      {348.7, 15}, {348.75, 0}, {180.0, 8},   {191.25, 9},   {359.99, 0},
  };
  for (const auto& [direction, sector] : cases) EXPECT_EQ(sectorOf(direction), sector) << direction;
  EXPECT_EQ(tensOfDegreesBySector(), (std::array<int, 16>{3, 2, 2, 2, 3, 2, 2, 2, 3, 2, 2, 2, 3, 2, 2, 2}));
}

TEST(HourlyWindRose, ZeroIsNorthOnlyWhereItIsNoCalmCode) {
  // 0 degrees with a speed: north in a tower's CSV, no direction in ISD-Lite; with no speed, calm in both.
  const HourlyAccounting tower = roseOfText("t", Rows().add(1, "0", "3").add(1, "0", "0").add(1, "90", "3").text,
                                            raising(towerOptions()))
                                     .accounting;
  EXPECT_EQ(tower.sectors[0].hours, 1);
  EXPECT_EQ(classCount(tower, RecordClass::kCalm), 1);
  const std::string isd =
      "2024 01 01 00   -94  -128 10250     0    30 -9999 -9999 -9999\n"
      "2024 01 01 01   -94  -128 10250     0     0 -9999 -9999 -9999\n"
      "2024 01 01 02   -94  -128 10250    90    30 -9999 -9999 -9999\n";
  const HourlyAccounting station = roseOfText("725650-03017-2024", isd, raising({})).accounting;
  EXPECT_EQ(station.sectors[0].hours, 0);
  EXPECT_EQ(classCount(station, RecordClass::kNoDirection), 1);
  EXPECT_EQ(classCount(station, RecordClass::kCalm), 1);
}

TEST(HourlyWindRose, CorrectsDirectionsReportedToTenDegrees) {
  // Each of the 36 directions once: N, E, S and W get 3 of them, the others 2.
  Rows tens;
  for (int d = 10; d <= 360; d += 10) tens.add(1, std::to_string(d), "4");
  const HourlyAccounting corrected = roseOfText("t", tens.text, towerOptions()).accounting;
  EXPECT_EQ(corrected.correction, DirectionCorrection::kApplied);
  for (const SectorAccount& s : corrected.sectors) EXPECT_DOUBLE_EQ(s.share, 1.0 / 16.0);

  HourlyOptions off = towerOptions();
  off.directionCorrection = false;
  const HourlyAccounting plain = roseOfText("t", tens.text, off).accounting;
  EXPECT_EQ(plain.correction, DirectionCorrection::kSwitchedOff);
  EXPECT_DOUBLE_EQ(plain.sectors[0].share, 3.0 / 36.0);
  EXPECT_DOUBLE_EQ(plain.sectors[1].share, 2.0 / 36.0);

  // One direction off the tens: no correction for any.
  const HourlyAccounting mixed = roseOfText("t", tens.add(1, "275", "4").text, towerOptions()).accounting;
  EXPECT_EQ(mixed.correction, DirectionCorrection::kNotTensOfDegrees);
  EXPECT_DOUBLE_EQ(mixed.sectors[0].share, 3.0 / 37.0);
}

TEST(HourlyWindRose, ScalesFrequenciesSoThatCalmAndSectorsMakeOne) {
  const HourlyWindRose made = roseOfText(
      "t", Rows().add(3, "0", "0.2").add(1, "45", "2").add(1, "45", "6").add(16, "x", "3").add(15, "", "3").text,
      raising(towerOptions()));
  const HourlyAccounting& a = made.accounting;
  expectConsistent(a);
  EXPECT_EQ(classCount(a, RecordClass::kUnreadable), 16);  // direction "x"
  EXPECT_EQ(classCount(a, RecordClass::kNoDirection), 15);
  EXPECT_DOUBLE_EQ(a.calmShare, 3.0 / 5.0);
  EXPECT_DOUBLE_EQ(a.sectors[2].share, 2.0 / 5.0);
  EXPECT_DOUBLE_EQ(*a.sectors[2].arithmeticMean, 4.0);
  EXPECT_DOUBLE_EQ(*a.sectors[2].harmonicMean, 3.0);
  EXPECT_EQ(made.rose.SPEED[2], 4.0f);
  HourlyOptions harmonic = a.options;
  harmonic.speedMean = SpeedMean::kHarmonic;
  EXPECT_EQ(roseOfText("t", Rows().add(3, "0", "0.2").add(1, "45", "2").add(1, "45", "6").text, harmonic).rose.SPEED[2],
            3.0f);
}

TEST(HourlyWindRose, WrittenNumbersPassTheSumCheckAtTheirWorst) {
  // 100,000 hours whose shares the file's rounding moves as far as it can, down and up: the calm
  // by 0.005, eight sectors above 0.1 by 0.0005 each, eight near 0.01 by up to 0.00005 each.
  struct Case {
    int calm;
    int big;
    std::array<int, 8> small;
    double sumBelow, sumAbove;
  };
  const Case cases[] = {
      {11499, 10049, {1014, 1014, 1014, 1014, 1014, 1013, 1013, 1013}, 0.9907, 0.9909},
      {10501, 10051, {1137, 1137, 1137, 1136, 1136, 1136, 1136, 1136}, 1.0091, 1.0093},
  };
  for (const Case& c : cases) {
    Rows rows;
    rows.add(c.calm, "5", "0.2");
    for (std::size_t k = 0; k < 16; ++k) rows.add(k < 8 ? c.big : c.small[k - 8], centre(2 * (k % 8) + k / 8), "3");
    const HourlyWindRose made = roseOfText("t", rows.text, towerOptions());
    expectConsistent(made.accounting);
    EXPECT_EQ(made.accounting.correction, DirectionCorrection::kNotTensOfDegrees);
    EXPECT_GT(made.accounting.writtenSum, c.sumBelow);
    EXPECT_LT(made.accounting.writtenSum, c.sumAbove);
    const WindRose back = readBack(made.rose);
    EXPECT_EQ(hourlyWindRoseFileText(back), hourlyWindRoseFileText(made.rose));
  }
}

TEST(HourlyWindRose, RefusesSectorsTheFileCannotHold) {
  // 196 hours from the east, 4 from the north (0.0199: held), 1 from the north-east, none from elsewhere.
  const std::string text = Rows().add(196, "90", "5").add(4, "0", "3").add(1, "45", "3").text;
  const std::string why = refusalOf(text, towerOptions());
  EXPECT_NE(why.find("1.00E-02 or less"), std::string::npos) << why;
  EXPECT_EQ(why.find(" N ("), std::string::npos) << why;
  EXPECT_NE(why.find(": NNE (0 hours, share 0), NE (1 hour, share 0.00498), ENE (0 hours"), std::string::npos) << why;
  EXPECT_NE(why.find("--raise-rare-sectors"), std::string::npos) << why;
}

TEST(HourlyWindRose, RaisesRareSectorsFromTheOthersInProportion) {
  const HourlyOptions raise = raising(towerOptions());
  // 2,000 hours: east 0.589, north and south 0.2 each, west 0.011. The twelve sectors without an
  // hour are raised; west, taken down in proportion to 0.00967, is raised too.
  const std::string text = Rows().add(1000, "90", "5").add(178, "95", "5").add(400, "0", "3").add(400, "180", "2")
                               .add(22, "270", "1.5").text;
  const HourlyWindRose made = roseOfText("t", text, raise);
  const HourlyAccounting& a = made.accounting;
  expectConsistent(a);
  int raised = 0;
  for (const SectorAccount& s : a.sectors) raised += s.raised ? 1 : 0;
  EXPECT_EQ(raised, 13);
  EXPECT_TRUE(a.sectors[12].raised);
  EXPECT_EQ(made.rose.FREQ[1], 0.0101f);
  EXPECT_EQ(made.rose.SPEED[1], 1.5f);  // no hour: the lowest mean speed of all
  EXPECT_EQ(made.rose.SPEED[12], 1.5f);
  const double left = 1.0 - 13 * 0.0101;
  EXPECT_NEAR(a.sectors[4].frequency, left * 1178.0 / 1978.0, 1e-12);
  EXPECT_NE(a.warnings.back().find("raised to 0.0101"), std::string::npos);
  readBack(made.rose);

  // With nine hours in ten calm there is too little share left to raise.
  const std::string calm = Rows().add(900, "0", "0.2").add(100, "90", "4").text;
  EXPECT_NE(refusalOf(calm, raise).find("cannot be raised"), std::string::npos);
}

TEST(HourlyWindRose, UsesOneObservationPerHour) {
  const HourlyOptions raise = raising({});
  struct Case {
    std::vector<std::string> rows;  // time, direction, knots
    double direction;               // of the one used
  };
  const Case cases[] = {
      {{"2024-03-01 00:53,10,5", "2024-03-01 01:10,20,5"}, 10},  // nearer the top of 01:00
      {{"2024-03-01 00:50,10,5", "2024-03-01 01:10,20,5"}, 10},  // equally near: the earlier
      {{"2024-03-01 01:10,20,5", "2024-03-01 00:50,10,5"}, 10},  // whatever the order of the lines
      {{"2024-03-01 00:40,30,5", "2024-03-01 01:00,20,M"}, -1},  // the nearest is used whatever it holds
      {{"2024-03-01 00:30,30,5", "2024-03-01 01:29,20,5"}, 20},  // :30 belongs to 01:00
  };
  for (const Case& c : cases) {
    const HourlyAccounting a = roseOfText("asos.csv", asos(c.rows) + asos({"2024-03-01 05:00,270,5"}).substr(24),
                                          raise).accounting;
    expectConsistent(a);
    EXPECT_EQ(classCount(a, RecordClass::kAnotherObservation), 1) << c.rows[0];
    EXPECT_EQ(a.hoursPresent, 2) << c.rows[0];
    if (c.direction < 0) {
      EXPECT_EQ(classCount(a, RecordClass::kMissing), 1);
    } else {
      EXPECT_EQ(a.sectors[static_cast<std::size_t>(sectorOf(c.direction))].hours, 1) << c.rows[0];
    }
  }
  // The same hour in two files: the file named first wins.
  const std::string first = asos({"2024-03-01 01:20,90,5", "2024-03-01 02:00,270,5"});
  const std::string second = asos({"2024-03-01 01:00,180,5"});
  const HourlyWindRose both = buildHourlyWindRose(std::vector<ObservationFile>{{"a", first}, {"b", second}}, raise);
  EXPECT_EQ(both.accounting.sectors[4].hours, 1);
  EXPECT_EQ(both.accounting.sectors[8].hours, 0);
}

TEST(HourlyWindRose, CountsThePeriodAndItsQuarters) {
  // A leap year with one day of observations, the rest of its hours absent.
  HourlyOptions o = raising(towerOptions(true));
  ASSERT_EQ(setHourlyOption(o, "from", "2024-01-01"), "");
  ASSERT_EQ(setHourlyOption(o, "to", "2024-12-31"), "");
  std::string text = "time,dir,speed\n2023-12-31 23:00,90,3\n2025-01-01 00:00,90,3\n";
  for (int h = 0; h < 24; ++h) text += "2024-04-01 " + edit::I(h, 2, 2) + ":00,90,3\n";
  const HourlyAccounting a = roseOfText("t", text, o).accounting;
  expectConsistent(a);
  EXPECT_EQ(a.periodHours, 8784);
  EXPECT_EQ(classCount(a, RecordClass::kOutsidePeriod), 2);
  ASSERT_EQ(a.quarters.size(), 4u);
  EXPECT_EQ(a.quarters[0].hours, 91 * 24);
  EXPECT_EQ(a.quarters[1].usableHours, 24);
  EXPECT_EQ(a.warnings.size(), 4u + 1u);  // every quarter below 90 %, and the raise
  EXPECT_EQ(a.warnings[1].rfind("2024 Q2: 24 of 2,184 hours usable (1.1 %)", 0), 0u) << a.warnings[1];

  // By default: 00:00 of the first record's day to 23:00 of the last's.
  o.from = o.to = std::nullopt;
  const HourlyAccounting d =
      roseOfText("t", "time,dir,speed\n2024-03-01 13:00,90,3\n2024-03-02 01:00,90,3\n", o).accounting;
  EXPECT_EQ(d.periodHours, 48);
  EXPECT_EQ(hourText(d, *d.firstUsableHour), "2024-03-01 13:00");
}

TEST(HourlyWindRose, NamesTheRoseInFortyEightCharacters) {
  const HourlyOptions o = raising({});
  const HourlyWindRose isd = buildHourlyWindRose(
      std::vector<std::string>{hourlyFixture("725650-03017-2023"), hourlyFixture("725650-03017-2024.gz")}, o);
  expectConsistent(isd.accounting);
  EXPECT_EQ(isd.rose.WRID[0], edit::pad("ISD-Lite 725650-03017", 48));
  EXPECT_EQ(isd.rose.WRID[1], edit::pad("2023-12-31 18:00 to 2024-01-01 03:00 UTC", 48));
  EXPECT_EQ(isd.rose.WRID[2], edit::pad("725650-03017", 48));
  EXPECT_EQ(isd.rose.WRID[3], std::string(48, ' '));
  EXPECT_EQ(isd.rose.IUNITS, 1);

  HourlyOptions t = raising(towerOptions());
  t.source = "Tower\x07 at the mine " + std::string(40, 'x');
  t.location = std::string(47, 'a') + "\xC3\xA9";  // a two-byte character across column 48
  t.distance = "1.2 km";
  const HourlyWindRose named = roseOfText("t", Rows().add(3, "90", "3").text, t);
  EXPECT_EQ(named.rose.WRID[0], ("Tower  at the mine " + std::string(40, 'x')).substr(0, 48));
  EXPECT_EQ(named.rose.WRID[1], edit::pad("row 1 to row 3", 48));
  EXPECT_EQ(named.rose.WRID[2], std::string(47, 'a') + " ");
  EXPECT_EQ(named.rose.WRID[3], edit::pad("1.2 km", 48));
}

TEST(HourlyWindRose, WritesTheDialoguesFileWithItsOwnFirstLine) {
  const HourlyWindRose made = roseOfText("t", Rows().add(10, "90", "3").add(2, "0", "0").text, raising(towerOptions()));
  const std::string text = hourlyWindRoseFileText(made.rose);
  EXPECT_EQ(text.substr(0, 43), " WIND ROSE FILE CREATED FROM HOURLY DATA.\r\n");
  const std::string keyboard = windRoseFileText(made.rose);
  EXPECT_EQ(text.substr(43), keyboard.substr(keyboard.find("\r\n") + 2));
  EXPECT_NE(text.find(" meters/s\r\n 0.17E+00\r\n"), std::string::npos);
  const WindRose back = readBack(made.rose);
  EXPECT_EQ(back.WRID, made.rose.WRID);
  EXPECT_EQ(back.FREQ, made.rose.FREQ);
  EXPECT_EQ(back.SPEED, made.rose.SPEED);
}

TEST(HourlyWindRose, RefusesDataThatGivesNoRose) {
  EXPECT_NE(refusalOf("dir,speed\n", towerOptions()).find("no calm or used hour"), std::string::npos);
  EXPECT_NE(refusalOf(Rows().add(5, "90", "0.1").text, towerOptions()).find("every usable hour is calm"),
            std::string::npos);
  // Two stations over two files; a station other than --station.
  HourlyOptions o;
  const std::string den = asos({"2024-03-01 01:00,90,5"});
  const std::vector<ObservationFile> two = {{"a", den}, {"b", "station,valid,drct,sknt\nAPA,2024-03-01 02:00,90,5\n"}};
  EXPECT_THROW(buildHourlyWindRose(two, o), InputError);
  o.station = "APA";
  try {
    buildHourlyWindRose(std::vector<ObservationFile>{two[0]}, o);
    ADD_FAILURE() << "station DEN accepted as APA";
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "a: is of station DEN, not APA as --station says");
  }
  // Options the checks refuse never reach the data.
  o.calmBelow = 0.1;
  EXPECT_THROW(buildHourlyWindRose(two, o), std::invalid_argument);
}

TEST(HourlyWindRose, TheGuidesExampleMakesARose) {
  // Two weeks of a tower's hours in local standard time (UTC-7): they reach into a fifteenth UTC day.
  HourlyOptions o;
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"direction-column", "WD_deg"}, {"speed-column", "WS_mph"}, {"speed-unit", "mph"},
           {"time-column", "Timestamp"}, {"utc-offset", "-7"}, {"raise-rare-sectors", ""}}) {
    ASSERT_EQ(setHourlyOption(o, name, value), "") << name;
  }
  const HourlyWindRose made =
      buildHourlyWindRose(std::vector<std::string>{std::string(RADOVEX_SOURCE_DIR) + "/examples/hourly-tower.csv"}, o);
  expectConsistent(made.accounting);
  EXPECT_EQ(made.accounting.hoursPresent, 14 * 24);
  EXPECT_EQ(made.accounting.periodHours, 15 * 24);
  readBack(made.rose);
}
