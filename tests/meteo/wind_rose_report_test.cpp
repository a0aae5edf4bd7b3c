#include "meteo/wind_rose_report.hpp"

#include <gtest/gtest.h>

#include "core/edit.hpp"
#include "test_support.hpp"

namespace {
// A knots wind rose with a distinct frequency and speed in every direction.
WindRose sampleRose() {
  WindRose rose;
  rose.WRID = {edit::pad("Airport station", 48), edit::pad("1985-1989", 48), edit::pad("Casper", 48),
               edit::pad("12 miles", 48)};
  rose.CALM = 0.1f;
  for (std::size_t i = 0; i < 16; ++i) {
    rose.FREQ[i] = 0.05f + 0.001f * static_cast<float>(i);
    rose.SPEED[i] = 2.5f + static_cast<float>(i);
  }
  rose.FREQ[2] = 0.0834f;
  rose.SPEED[2] = 12.346f;
  rose.IUNITS = 3;
  rose.WRFILE = edit::pad("KEYWIND.DAT", 40);
  return rose;
}

// The report lines of RPTWR after `fillers` single lines, the report closed and read back.
std::vector<std::string> reportOf(const WindRose& rose, int fillers = 0) {
  ScopedTempDir dir;
  ScriptedRun s({"F", "REPORT.LIS"});
  s.run.rpt.REPORT(0, "OpenReportFile");
  for (int i = 0; i < fillers; ++i) s.run.rpt.REPORT(1, "filler");
  RPTWR(s.run.rpt, rose);
  s.run.rpt.REPORT(0, "CloseReportFile");
  return reportLines("REPORT.LIS");
}
}  // namespace

// The report file keeps no blanks at the end of a line, so the expected lines have none.
TEST(WindRoseReport, WritesThirtyLinesWithSpeedsInTheEntryUnit) {
  const std::vector<std::string> lines = reportOf(sampleRose());
  ASSERT_EQ(lines.size(), 33u);  // the section, then the three closing lines
  const std::vector<std::string> expected = {
      "",
      "        WINDROSE DATA, FILE: KEYWIND.DAT",
      "",
      "        Source of wind rose data: Airport station",
      "        Dates of coverage:        1985-1989",
      "        Wind rose location:       Casper",
      "        Distance to facility:     12 miles",
      "",
      "        Percent calm:  0.10",
      "",
      "        Wind                    Speed",
      "        FROM      Frequency   (knots)",
      "        ----      ---------   ----------",
      "         N          0.050        2.50",
      "         NNE        0.051        3.50",
      "         NE         0.083       12.35",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 16), expected);
  EXPECT_EQ(lines[28], "         NNW        0.065       17.50");
  EXPECT_EQ(lines[29], "");
  EXPECT_EQ(lines[31], "   ********** END OF COMPLIANCE REPORT **********");
}

TEST(WindRoseReport, ModifiedTitleUnitLabelsAndIdentificationCutTo44) {
  WindRose rose = sampleRose();
  rose.MODIFD = true;
  rose.WRFILE = std::string(40, 'F');
  rose.WRID[0] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv";  // 48 characters
  rose.IUNITS = 1;
  std::vector<std::string> lines = reportOf(rose);
  EXPECT_EQ(lines[1], "        WINDROSE DATA, MODIFIED FILE: " + std::string(40, 'F'));
  EXPECT_EQ(lines[1].size(), 78u);
  EXPECT_EQ(lines[3], "        Source of wind rose data: ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqr");
  EXPECT_EQ(lines[11], "        FROM      Frequency   (meters/s)");
  rose.IUNITS = 2;
  lines = reportOf(rose);
  EXPECT_EQ(lines[11], "        FROM      Frequency   (miles/hr)");
}

TEST(WindRoseReport, StartsANewPageWhenFewerThan29LinesAreLeft) {
  // After the report opens the page holds 6 lines: 26 more leave room for 29 (61), 27 do not.
  for (const auto& [fillers, newPage] : {std::pair{26, false}, std::pair{27, true}}) {
    const std::vector<std::string> lines = reportOf(sampleRose(), fillers);
    const auto first = static_cast<std::size_t>(fillers);
    EXPECT_EQ(lines[first - 1], "filler");
    if (newPage) {
      EXPECT_EQ(lines[first], "\f");
      EXPECT_EQ(lines[first + 3], "");
      EXPECT_EQ(lines[first + 4], "        WINDROSE DATA, FILE: KEYWIND.DAT");
    } else {
      EXPECT_EQ(lines[first], "");
      EXPECT_EQ(lines[first + 1], "        WINDROSE DATA, FILE: KEYWIND.DAT");
    }
  }
}
