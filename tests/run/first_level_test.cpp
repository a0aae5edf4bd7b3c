// Whole first-level runs, played through RADOVEX in a scratch directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "run/radovex.hpp"
#include "core/scratch.hpp"
#include "test_support.hpp"

namespace {
// Nine answers to the title questions; withTitle puts them before each test's own answers.
const std::vector<std::string> kTitleAnswers = {"", "F", "REPORT.LIS", "Test run", "Mine Co", "Mine 1", "1 Road",
                                                "Ann", "555-0100"};

std::vector<std::string> withTitle(std::vector<std::string> rest) {
  std::vector<std::string> all = kTitleAnswers;
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

// The report after the title page (which has its own test).
std::vector<std::string> afterTitlePage(const std::vector<std::string>& lines) {
  // Drops the first 52 lines and needs at least that many; a shorter report would make the
  // iterator run past the end.
  return std::vector<std::string>(lines.begin() + 52, lines.end());
}

// The heading of each report page: 56 spaces, then the date and time from the fixed clock used by
// ScriptedRun.
const std::string kHeading = std::string(56, ' ') + "03/01/24  09:05";
}  // namespace

TEST(FirstLevel, WorkedExampleOneGroundLevelVentComplies) {
  ScopedTempDir dir;
  // The same eight answers after the title reappear in several tests below as the complying
  // one-vent run.
  ScriptedRun s(withTitle({"n", "y", "1", "0", "n", "1000", "y", ""}));
  EXPECT_EQ(RADOVEX(s.run), 0);
  const std::vector<std::string> expected = {
      "\f", kHeading, "", "",
      "                  Release Rate",
      "         Stack    (curies/YEAR)",
      "        -------   -------------",
      "            1       1.000E+00",
      "",
      "",
      "        Ground level release.",
      "",
      "        Distance from the source to the receptor is 1000 meters.",
      "",
      "        Default mean wind speed used (2.0 m/sec).",
      "", "", "    NOTES:", "    ------",
      "", "        Input parameters outside the \"normal\" range:", "", "            None.",
      "", "    RESULTS:", "    --------", "",
      "        Effective dose equivalent:    4.2E-02 (mrem/year).",
      "",
      "        Complies with emission standards.",
      "",
      "        *** This facility is in COMPLIANCE ***",
      "", "   ********** END OF COMPLIANCE REPORT **********", "\f"};
  // The report after the title page is compared line by line, including the form feeds at both
  // ends.
  EXPECT_EQ(afterTitlePage(reportLines("REPORT.LIS")), expected);
  // A run that reaches its verdict removes the scratch file, unlike the early end tested below.
  EXPECT_FALSE(std::filesystem::exists(kScratchName));
  EXPECT_ROW(s.con, 1, 8, "RESULTS:");
  EXPECT_ROW(s.con, 9, 8, "Press the \"Enter\" key to continue...");
}

// The worked example's 0.0424 mrem/year leaves room for 237 times its release rate.
TEST(FirstLevel, TheMarginIsShownOnTheResultsScreenOnlyWhenAsked) {
  // Each pass gets a fresh directory; SCOPED_TRACE labels a failure with the pass it came from.
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "--margin" : "no option");
    ScopedTempDir dir;
    ScriptedRun s(withTitle({"n", "y", "1", "0", "n", "1000", "y", ""}));
    EXPECT_EQ(RADOVEX(s.run, RunExtras{.showMargin = asked}), 0);
    EXPECT_ROW(s.con, 6, 8, "Complies with emission standards.");
    // Without the option the row is left empty rather than shifted up.
    EXPECT_ROW(s.con, 8, 0, asked ? "        Release rates could be multiplied by 237 and still comply." : "");
  }
}

TEST(FirstLevel, ScratchRecordsAtEachStage) {
  ScopedTempDir dir;
  // Stop at the first site question: the records hold the typed rates, converted once.
  ScriptedRun s(withTitle({"y", "3", "y", "123.4", "2", "3"}));
  // Status 2 is the run ending because the scripted input ran out.
  EXPECT_EQ(RADOVEX(s.run), 2);
  const std::string bytes = readFile(kScratchName);
  // Three vents give four 100-byte records: the first four bytes are compared as raw bytes below,
  // and vents 1 to 3 are records 2 to 4.
  ASSERT_EQ(bytes.size(), 400u);
  // Records are numbered from 1; record n takes bytes 100 × (n − 1) up to 100 × n.
  const auto record = [&bytes](int n) {
    std::array<std::uint8_t, 100> raw{};
    std::copy(bytes.begin() + 100 * (n - 1), bytes.begin() + 100 * n, raw.begin());
    return VentRecord::fromBytes(raw);
  };
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\0", 4));
  const VentRecord first = record(2);
  // Compared exactly: it passes only if the program makes the same single float division of the
  // typed rate.
  EXPECT_EQ(first.Q, 123.4f / 3.15E7f);
  // Site fields not yet asked hold −1.
  EXPECT_EQ(first.DIAM, -1.0f);
  EXPECT_EQ(first.XDIST, -1.0f);
  EXPECT_EQ(first.RHOA, -1.0f);
  EXPECT_EQ(first.CONC, 0.0f);
  EXPECT_FALSE(first.VERTMO);
  EXPECT_EQ(record(4).Q, 3.0f / 3.15E7f);
}

TEST(FirstLevel, ThreeVentsWithWarningsFailAndTheOfferIsDeclined) {
  ScopedTempDir dir;
  ScriptedRun s(withTitle({
      "y", "3", "s", "1", "1", "1",                        // three vents of 1 Ci/s
      "10", "n", "n", "1", "n", "100", "n", "300", "n",    // vent 1 (HIGH, CLOSE, LARGE kept), mean wind speed
      "0", "1000",                                         // vent 2: ground level
      "0.1", "n", "n", "0.4", "y", "2", "50000", "10",     // vent 3: LOW kept, SMALL changed to 2
      "y",                                                 // default wind speed
      "y", "y",                                            // default air and vent 1 temperatures
      "n", "200", "n",                                     // vent 3 at 200 F, HIGH kept
      "", "n"}));                                          // pause, then no wind rose
  // Status 1 is a run that does not comply.
  EXPECT_EQ(RADOVEX(s.run), 1);
  const auto lines = reportLines("REPORT.LIS");
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  const std::vector<std::string> expectedTail = {"        Does NOT comply with emission standards.", "", "",
                                                 "        Doses may be lower if you use a wind rose.", "",
                                                 "   ********** END OF COMPLIANCE REPORT **********", "\f"};
  // Needs at least seven lines. Declining the wind rose ends with the lower-dose remark and no
  // NOT-in-compliance banner.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()), expectedTail);
  EXPECT_FALSE(has("        *** This facility is NOT in COMPLIANCE ***"));
  for (const char* line : {
           "        SITE DATA FOR VENT 1.", "            Release Height 10.00 meters.",
           "            Vertical momentum NOT present for vent   1", "            Vent diameter  1.00 meters.",
           "            Distance from the source to the receptor is 100 meters.",
           "            Volumetric flow rate is 300.000 cu m/sec.", "        SITE DATA FOR VENT 2.",
           "            Ground level release.", "            Release Height  0.10 meters.",
           "            Vent diameter  2.00 meters.",
           "            Distance from the source to the receptor is 50000 meters.",
           "            Volumetric flow rate is  10.000 cu m/sec.",
           "        Default air temperature used (55.0 degrees F).",
           "        Default vent temperature used (55.0 degrees F). Vent 1.",
           "        Default vent temperature not used. Vent 3.", "        Vent temperature 200.0 (degrees F).",
           "            Vent diameter is unusually SMALL.", "            Release height is unusually LOW.",
           "            Release height is unusually HIGH.", "            Vent temperature is unusually HIGH.",
           "            Vent flow is unusually HIGH.", "            Receptor is unusually CLOSE."}) {
    EXPECT_TRUE(has(line)) << line;
  }
  EXPECT_ROW(s.con, 10, 8, "As you do not want to put in a wind rose I can go no further.");
  EXPECT_FALSE(std::filesystem::exists(kScratchName));
}

TEST(FirstLevel, InputThatEndsStopsTheRunAndClosesTheReport) {
  ScopedTempDir dir;
  ScriptedRun s(withTitle({"n", "y"}));
  EXPECT_EQ(RADOVEX(s.run), 2);
  const auto lines = reportLines("REPORT.LIS");
  const std::vector<std::string> expectedTail = {"Problem stopped because the keyboard input ended.", "",
                                                 "*** Abnormal Termination ***", "", 
                                                 "   ********** END OF COMPLIANCE REPORT **********", "\f"};
  // The early end still closes the report with its end line and form feed.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()), expectedTail);
  // Unlike a finished run, this one keeps the scratch file.
  EXPECT_TRUE(std::filesystem::exists(kScratchName));  // kept after an early end
}

TEST(FirstLevel, InputThatEndsBeforeTheReportLeavesNoFileBehind) {
  ScopedTempDir dir;
  ScriptedRun s({""});
  EXPECT_EQ(RADOVEX(s.run), 2);
  // One empty answer ends the run before the report opens, so neither a report nor a scratch file
  // is left.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(FirstLevel, TwoDigitVentNumbersInTitlesAndTemperatureLines) {
  ScopedTempDir dir;
  std::vector<std::string> answers = {"y", "10", "s"};
  // Ten rates, one for each vent after "s".
  answers.insert(answers.end(), 10, "1E-9");
  answers.insert(answers.end(), {"0", "n", "1000"});  // the meteorology question comes at the first vent
  // Vents 2 to 9 are ground level, two answers each.
  for (int vent = 2; vent <= 9; ++vent) answers.insert(answers.end(), {"0", "1000"});
  answers.insert(answers.end(), {"1", "n", "1", "1000", "10"});  // vent 10 is 1 m high
  answers.insert(answers.end(), {"y", "y", "y", ""});
  ScriptedRun s(withTitle(answers));
  EXPECT_EQ(RADOVEX(s.run), 0);
  const auto lines = reportLines("REPORT.LIS");
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("        SITE DATA FOR VENT 9."));
  EXPECT_TRUE(has("        SITE DATA FOR VENT 10."));
  // The vent number is right-aligned in four characters: "   1" for vent 1, "  10" here.
  EXPECT_TRUE(has("            Vertical momentum NOT present for vent  10"));
  EXPECT_TRUE(has("           10       1.000E-09"));
  EXPECT_TRUE(has("        Default vent temperature used (55.0 degrees F). Vent 10."));
}

TEST(FirstLevel, ASecondRunInTheSameDirectoryStopsWithoutTouchingAnything) {
  ScopedTempDir dir;
  ScratchFile firstRun;
  // This scratch file is held for the whole test, standing for a run already in progress.
  ASSERT_TRUE(firstRun.held());
  ScriptedRun second(withTitle({"n", "y", "1", "0", "n", "1000", "y", ""}));
  EXPECT_EQ(RADOVEX(second.run), 3);
  // The second run stops before reading any answer and writes no report.
  EXPECT_EQ(second.keyboard.reads(), 0u);
  EXPECT_FALSE(std::filesystem::exists("REPORT.LIS"));
  EXPECT_EQ(second.con.row(0).substr(0, 25), " Another RADOVEX run is w");
}

TEST(FirstLevel, APlantedScratchFileNameStopsTheRunTouchingNothing) {
  ScopedTempDir dir;
  writeFile("elsewhere", "kept");
  // The scratch name is a link to a file that must come through unchanged.
  std::filesystem::create_symlink("elsewhere", kScratchName);
  ScriptedRun s(withTitle({"n", "y", "1", "0", "n", "1000", "y", ""}));
  EXPECT_EQ(RADOVEX(s.run), 3);
  EXPECT_EQ(s.keyboard.reads(), 0u);
  EXPECT_EQ(readFile("elsewhere"), "kept");
  EXPECT_TRUE(std::filesystem::is_symlink(kScratchName));
  EXPECT_FALSE(std::filesystem::exists("REPORT.LIS"));
  EXPECT_EQ(s.con.row(0).substr(0, 40), " The name of the vent scratch file, _STA");
}

namespace {
// Plays its lines; just before handing out line `at` it does `meddle` to the directory.
class MeddlingKeyboard : public Keyboard {
 public:
  MeddlingKeyboard(std::vector<std::string> lines, std::size_t at, std::function<void()> meddle)
      : script_(std::move(lines)), at_(at), meddle_(std::move(meddle)) {}
  std::optional<std::string> readLine() override {
    // reads() is checked before each line is handed out. With at_ = 15, the meddling happens once,
    // after 15 lines were read and before the 16th.
    if (script_.reads() == at_) meddle_();
    return script_.readLine();
  }

 private:
  // Plays the lines and counts the reads that decide when to meddle.
  ScriptKeyboard script_;
  std::size_t at_;
  std::function<void()> meddle_;
};
}  // namespace

// A second run admitted after the scratch file was removed writes its own records under the
// name; the first run must stop rather than compute with them.
TEST(FirstLevel, AScratchFileRemovedOrChangedDuringTheRunEndsItWithoutAVerdict) {
  const std::vector<std::string> answers = withTitle({"n", "y", "5000", "0", "n", "1000", "y", ""});
  // At the wind speed question the site data of the vent has been written.
  const std::size_t windSpeedQuestion = kTitleAnswers.size() + 6;
  const std::function<void()> meddlings[] = {
      [] {
        std::filesystem::remove(kScratchName);
        // A new file of 200 bytes, two 100-byte records, under the same name.
        writeFile(kScratchName, std::string(4, '\x01') + std::string(196, '\0'));
      },
      [] {
        // Opened for reading and writing without truncating, so only the four bytes at offset 188,
        // inside the second record, change.
        std::fstream other(kScratchName, std::ios::in | std::ios::out | std::ios::binary);
        other.seekp(188);  // vent 1's release rate
        other.write("\0\0\0\0", 4);
      },
  };
  for (const auto& meddle : meddlings) {
    ScopedTempDir dir;
    MeddlingKeyboard keyboard(answers, windSpeedQuestion, meddle);
    NullTerminal terminal;
    Console con(keyboard, terminal);
    CapturingPrinter printer;
    RunContext run(con, printer, fixedClock);
    // Status 3: the run ends once as abnormal, with no compliance banner of either kind.
    EXPECT_EQ(RADOVEX(run), 3);
    const auto lines = reportLines("REPORT.LIS");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** Abnormal Termination ***"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("COMPLIANCE ***") != std::string::npos; }),
              0);
    EXPECT_NE(con.text().find("The vent scratch file _STACKS.TMP was"), std::string::npos);
  }
}

// The clock gives the hour 0 to 23; the report stamps it on a 12-hour clock and the results keep
// it as read.
TEST(FirstLevel, AnAfternoonRunIsStampedOnATwelveHourClock) {
  ScopedTempDir dir;
  ScriptKeyboard keyboard(withTitle({"n", "y", "1", "0", "n", "1000", "y", ""}));
  NullTerminal terminal;
  Console con(keyboard, terminal);
  CapturingPrinter printer;
  // The clock is a callable, so this lambda starts from the fixed clock and changes only the hour
  // and minute.
  RunContext run(con, printer, [] {
    Clock afternoon = fixedClock();
    afternoon.IHOUR = 15;
    afternoon.IMIN = 30;
    return afternoon;
  });
  RunResults results;
  EXPECT_EQ(RADOVEX(run, RunExtras{.results = &results}), 0);
  const auto lines = reportLines("REPORT.LIS");
  // Hour 15 is stamped as 03 on the title page and again on the second line after it, the first
  // line being the form feed.
  EXPECT_EQ(lines[0], std::string(56, ' ') + "03/01/24  03:30");
  EXPECT_EQ(afterTitlePage(lines)[1], std::string(56, ' ') + "03/01/24  03:30");
  // The results keep the hour as read, 15.
  EXPECT_EQ(results.started, "2024-03-01T15:30");
}
