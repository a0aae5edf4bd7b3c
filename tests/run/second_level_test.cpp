// Whole second-level runs: the wind rose chosen at the start or taken after a failing first level.
#include <gtest/gtest.h>

#include <algorithm>

#include "run/radovex.hpp"
#include "core/scratch.hpp"
#include "test_support.hpp"

namespace {
using Lines = std::vector<std::string>;

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Lines titlePage(const std::string& report) {
  return {"", "F", report, "Title", "Co", "Facility", "Address", "Contact", "Phone"};
}

// Sixteen typed distances, all the same, accepted at the first review, saved as `file`.
Lines typedDistances(const std::string& metres, const std::string& file) {
  Lines lines = {"K"};
  lines.insert(lines.end(), 16, metres);
  lines.push_back("y");
  lines.push_back(file);
  return lines;
}

// A typed wind rose: identification, unit, calm, then frequency and speed of each direction.
Lines typedRose(const std::string& unit, const std::string& calm, const std::string& freq, const std::string& speed) {
  Lines lines = {"K", "Station", "2020-2024", "Mine site", "0 km", unit, calm};
  for (int k = 0; k < 16; ++k) {
    lines.push_back(freq);
    lines.push_back(speed);
  }
  return lines;
}

int count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::size_t indexOf(const Lines& lines, const std::string& line, std::size_t from = 0) {
  return static_cast<std::size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), line) - lines.begin());
}
}  // namespace

TEST(SecondLevel, OfferAcceptedAfterAFailingFirstLevelAsksOnlyWhatIsMissing) {
  ScopedTempDir dir;
  ScriptedRun s(join({titlePage("R.LIS"),
                      {"y", "2", "s", "1", "1"},                          // two vents of 1 Ci/s
                      {"4", "n", "1", "n", "1000", "10"},                 // vent 1, mean wind speed
                      {"0", "1000"},                                      // vent 2 at ground level
                      {"n", "1.0", "n"},                                  // a LOW wind speed, kept
                      {"y", "y"},                                         // air and vent 1 temperatures
                      {"", "y"},                                          // pause; take the wind rose
                      typedDistances("1000", "D1.DAT"), typedDistances("1000", "D2.DAT"),
                      typedRose("1", "0", "0.0625", "2"), {"y", "W.DAT"},
                      {"y"}}));                                           // vent 2's temperature only
  EXPECT_EQ(RADOVEX(s.run), 1);
  EXPECT_EQ(s.keyboard.reads(), 109u);  // every answer was asked for, nothing more
  const Lines lines = reportLines("R.LIS");
  // The second pass starts on a new page right after the first pass's results.
  const std::size_t firstVerdict = indexOf(lines, "        Does NOT comply with emission standards.");
  EXPECT_EQ(lines[firstVerdict + 2], "\f");
  EXPECT_EQ(lines[firstVerdict + 6], "        SITE DATA FOR VENT 1.");
  EXPECT_EQ(lines[firstVerdict + 8], "           STACK DISTANCES, FILE: D1.DAT");
  // Temperatures: the air once, vent 1 in the first pass, vent 2 (ground level) in the second.
  EXPECT_EQ(count(lines, "        Default air temperature used (55.0 degrees F)."), 1);
  EXPECT_EQ(count(lines, "        Default vent temperature used (55.0 degrees F). Vent 1."), 1);
  EXPECT_LT(firstVerdict, indexOf(lines, "        Default vent temperature used (55.0 degrees F). Vent 2."));
  // The flag of the first pass is listed again after the second.
  EXPECT_EQ(count(lines, "            Wind speed is unusually LOW."), 2);
  // All directions alike: the first, toward the south, is the critical receptor.
  EXPECT_EQ(count(lines, "             1000. meters to the S. Vent 1."), 1);
  EXPECT_EQ(count(lines, "             1000. meters to the S. Vent 2."), 1);
  const Lines expectedEnd = {"        Does NOT comply with emission standards.",
                             "",
                             "",
                             "        *** This facility is NOT in COMPLIANCE ***",
                             "",
                             "        Please send this report to your regional ZEB office.",
                             "",
                             "        You may contact your regional ZEB office to determine further action.",
                             "",
                             "   ********** END OF COMPLIANCE REPORT **********",
                             "\f"};
  EXPECT_EQ(Lines(lines.end() - 11, lines.end()), expectedEnd);
  EXPECT_FALSE(std::filesystem::exists(kScratchName));
}

TEST(SecondLevel, TypedAndCorrectedDataIsSavedAndReadBackWithTheSameResult) {
  ScopedTempDir dir;
  const Lines distances = {"K", "1500", "2000", "1500", "1500", "1500", "1500", "1500", "1500",
                           "1500", "1500", "1500", "1500", "1500", "1500", "1500", "1500",
                           "n", "2", "1500", "y", "D.DAT"};        // NNE corrected to 1500
  // Calm 0.3 makes the sum 1.1: the review goes straight to the correction; calm becomes 0.2.
  const Lines rose = join({typedRose("2", "0.3", "0.05", "5"), {"0", "0.2", "y", "W.DAT"}});
  ScriptedRun typed(join({titlePage("TYPED.LIS"), {"n", "y", "10", "0", "y"}, distances, rose, {"y", "y"}}));
  EXPECT_EQ(RADOVEX(typed.run), 0);
  const Lines first = reportLines("TYPED.LIS");
  EXPECT_EQ(count(first, "        STACK DISTANCES, MODIFIED FILE: D.DAT"), 1);
  EXPECT_EQ(count(first, "        WINDROSE DATA, MODIFIED FILE: W.DAT"), 1);
  EXPECT_EQ(count(first, "        FROM      Frequency   (miles/hr)"), 1);
  EXPECT_EQ(count(first, "         N          0.050        5.00"), 1);  // in the entry unit

  ScriptedRun fromFiles(join({titlePage("FILES.LIS"), {"n", "y", "10", "0", "y"}, {"F", "D.DAT", "y"},
                              {"F", "W.DAT", "y"}, {"y", "y"}}));
  EXPECT_EQ(RADOVEX(fromFiles.run), 0);
  const Lines second = reportLines("FILES.LIS");
  EXPECT_EQ(count(second, "        STACK DISTANCES, FILE: D.DAT"), 1);
  EXPECT_EQ(count(second, "        WINDROSE DATA, FILE: W.DAT"), 1);
  const std::string doseLine = first[indexOf(first, "    RESULTS:") + 3];
  EXPECT_EQ(doseLine.substr(0, 34), "        Effective dose equivalent:");
  EXPECT_EQ(second[indexOf(second, "    RESULTS:") + 3], doseLine);
  // Speeds in miles/hour are converted: 5 mi/h is 2.25 m/s, so no wind speed note.
  EXPECT_EQ(count(second, "            Windrose wind speed is unusually LOW."), 0);
}

TEST(SecondLevel, BadDistanceFileEndsTheRunWithTheReportClosed) {
  ScopedTempDir dir;
  writeFile("BAD.DAT", " title\r\n heading\r\n'S  ' 1.50E+03\r\n'SSW' 1.02.0\r\n");
  ScriptedRun s(join({titlePage("R.LIS"), {"n", "s", "1", "0", "y", "F", "BAD.DAT"}}));
  EXPECT_EQ(RADOVEX(s.run), 2);
  EXPECT_ROW(s.con, 1, 8, "There is something wrong with DATA line  2");
  const Lines lines = reportLines("R.LIS");
  EXPECT_EQ(count(lines, "        Ground level release."), 1);  // written before the file was read
  const Lines expectedEnd = {"Problem stopped due to error in STACK DISTANCE FILE.", "", "*** Abnormal Termination ***",
                             "", "   ********** END OF COMPLIANCE REPORT **********", "\f"};
  EXPECT_EQ(Lines(lines.end() - 6, lines.end()), expectedEnd);
  EXPECT_TRUE(std::filesystem::exists(kScratchName));
}

TEST(SecondLevel, KnotsAreConvertedBeforeTheFlagsAreSet) {
  ScopedTempDir dir;
  // 1.5 knots is 0.765 m/s: no warning when typed, but the converted speed is LOW.
  ScriptedRun s(join({titlePage("R.LIS"), {"n", "y", "10", "0", "y"}, typedDistances("2000", "D.DAT"),
                      typedRose("3", "0", "0.0625", "1.5"), {"y", "W.DAT"}, {"y", "y"}}));
  EXPECT_EQ(RADOVEX(s.run), 0);
  const Lines lines = reportLines("R.LIS");
  EXPECT_EQ(count(lines, "        FROM      Frequency   (knots)"), 1);
  EXPECT_EQ(count(lines, "         N          0.062        1.50"), 1);
  EXPECT_EQ(count(lines, "            Windrose wind speed is unusually LOW."), 1);
}

// Text from the keyboard and from files reaches the report and the saved files without its
// control bytes, which would clear the screen, ring the bell or break the page where the report
// is read; bytes from 128 up stay as they are.
TEST(SecondLevel, ControlBytesFromOutsideBecomeBlanksInTheReportAndTheSavedFiles) {
  ScopedTempDir dir;
  const char typed[] = "\x1b[2J\x07Mine\fCo\rX\0Y\x7f\xe9";
  const std::string company(typed, sizeof typed - 1);
  Lines answers = titlePage("R.LIS");
  answers[4] = company;
  Lines rose = typedRose("1", "0", "0.0625", "2");
  rose[1] = "\x1b]0;owned\x07 station";
  ScriptedRun s(join({answers, {"n", "y", "10", "0", "y"}, typedDistances("1000", "D.DAT"), rose, {"y", "W.DAT"}, {"y", "y"}}));
  EXPECT_EQ(RADOVEX(s.run), 0);
  const std::string report = readFile("R.LIS");
  for (const char control : {'\x1b', '\x07', '\0', '\r', '\x7f'}) {
    EXPECT_EQ(std::count(report.begin(), report.end(), control), control == '\r' ? std::count(report.begin(), report.end(), '\n') : 0)
        << "byte " << static_cast<int>(control);
  }
  const Lines lines = reportLines("R.LIS");
  EXPECT_EQ(count(lines, std::string(19, ' ') + " [2J Mine Co X Y \xe9"), 1);
  EXPECT_EQ(count(lines, "        Source of wind rose data:  ]0;owned  station"), 1);
  EXPECT_NE(readFile("W.DAT").find("\r\n  ]0;owned  station"), std::string::npos);
  EXPECT_EQ(readFile("W.DAT").find('\x1b'), std::string::npos);
}

// A whole second-level run whose numbers were worked out apart by tests/reference/model.py:
// the critical receptors, and a total of 13.0497599 mrem/year, so near the step to 13.1 that a
// dose a ten-thousandth too high would show.
TEST(SecondLevel, DoseAndCriticalReceptorsAreThoseWorkedOutApart) {
  ScopedTempDir dir;
  // Display order N, NNE, ... NNW: vent 1 has its receptor 400 m to the NNW (kept after the
  // SMALL warning) and 600 m to the S; vent 2 500 m to the N.
  Lines vent1 = {"K", "900", "1100", "1300", "1500", "700", "2000", "2500", "3000",
                 "600", "800", "1000", "1200", "1400", "1600", "1800", "400", "n", "y", "D1.DAT"};
  Lines vent2 = {"K", "500", "650", "800", "950", "1100", "1250", "1400", "1550",
                 "1700", "1850", "2000", "2150", "2300", "2450", "2600", "2750", "y", "D2.DAT"};
  Lines rose = {"K", "Station", "2020-2024", "Mine site", "0 km", "1", "0.10"};
  const char* frequencies[] = {"0.10", "0.08", "0.05", "0.04", "0.06", "0.05", "0.04", "0.05",
                               "0.07", "0.06", "0.05", "0.04", "0.06", "0.07", "0.05", "0.03"};
  const char* speeds[] = {"3.0", "2.5", "2.0", "1.5", "4.0", "3.5", "2.8", "2.2",
                          "5.0", "4.5", "3.2", "2.6", "1.8", "2.4", "3.8", "6.0"};
  for (int k = 0; k < 16; ++k) rose.insert(rose.end(), {frequencies[k], speeds[k]});
  rose.insert(rose.end(), {"y", "W.DAT"});
  ScriptedRun s(join({titlePage("R.LIS"), {"y", "2", "s", "6.2657E-5", "3.1327E-6"},
                      {"10", "n", "y", "n", "1.5", "y", "40"},  // 10 m kept after the HIGH warning
                      vent1, {"0"}, vent2, rose,
                      {"y", "n", "75", "y"}}));  // air 55 by default, vent 1 at 75, vent 2 at 55
  EXPECT_EQ(RADOVEX(s.run), 1);
  const Lines lines = reportLines("R.LIS");
  EXPECT_EQ(count(lines, "              600. meters to the S. Vent 1."), 1);
  EXPECT_EQ(count(lines, "              500. meters to the N. Vent 2."), 1);
  EXPECT_EQ(count(lines, "        Effective dose equivalent:       13.0 (mrem/year)."), 1);
  EXPECT_EQ(count(lines, "        *** This facility is NOT in COMPLIANCE ***"), 1);
}
