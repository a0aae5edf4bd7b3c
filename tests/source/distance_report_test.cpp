/*
 * Tests RPTD, which writes the 16 stack distances to the report in display order from N clockwise,
 * each in an eight-wide field with one decimal. The table sits under a title that names the
 * distance file, or calls it a modified file. With a vent count above one the table stands three
 * places further in. The table's 22-line block moves to a new page when it does not fit on the
 * current one.
 */
#include "source/distance_report.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/edit.hpp"
#include "test_support.hpp"

namespace {
// The report open in rep.lis with nothing written yet (line count 6).
class DistanceReportTest : public ::testing::Test {
 protected:
  // Opening the report uses the scripted keys F and rep.lis.
  DistanceReportTest() { s.run.rpt.REPORT(0, "OpenReportFile"); }

  // The report lines written so far, without the leading blank of each.
  std::vector<std::string> lines() { return reportLines("rep.lis"); }

  static DirectionArray thousands() {
    DirectionArray DDIST{};
    for (std::size_t i = 0; i < 16; ++i) DDIST[i] = 1000.0f * static_cast<float>(i + 1);
    return DDIST;
  }

  ScopedTempDir dir;
  ScriptedRun s{{"F", "rep.lis"}};
};
}  // namespace

TEST_F(DistanceReportTest, OneVent) {
  DirectionArray DDIST = thousands();
  DDIST[8] = 1000.0f;     // N
  DDIST[0] = 1500.5f;     // S
  // 1000000.0 needs nine characters with one decimal, so its field is filled with asterisks;
  // 999999.9 needs exactly eight.
  DDIST[9] = 1000000.0f;  // NNE: too wide for F8.1
  DDIST[7] = 999999.9f;   // NNW: still fits
  RPTD(s.run.rpt, 1, DDIST, edit::pad("A:STACK1.DAT", 40), false);
  const std::vector<std::string> expected = {
      "",
      "        STACK DISTANCES, FILE: A:STACK1.DAT",
      "",
      "                    Distance",
      "             DIR    (meters)",
      "             ---    ---------",
      "             N        1000.0",
      "             NNE    ********",
      "             NE      11000.0",
      "             ENE     12000.0",
      "             E       13000.0",
      "             ESE     14000.0",
      "             SE      15000.0",
      "             SSE     16000.0",
      "             S        1500.5",
      "             SSW      2000.0",
      "             SW       3000.0",
      "             WSW      4000.0",
      "             W        5000.0",
      "             WNW      6000.0",
      "             NW       7000.0",
      "             NNW    999999.9",
      "",
  };
  EXPECT_EQ(lines(), expected);
}

TEST_F(DistanceReportTest, SeveralVentsStandThreePlacesFurtherIn) {
  RPTD(s.run.rpt, 3, thousands(), edit::pad("D.DAT", 40), false);
  const std::vector<std::string> got = lines();
  // The 23 lines are a blank, the title, a blank, three heading lines, 16 rows and a closing
  // blank.
  ASSERT_EQ(got.size(), 23u);
  EXPECT_EQ(got[1], "           STACK DISTANCES, FILE: D.DAT");
  EXPECT_EQ(got[3], "                       Distance");
  EXPECT_EQ(got[5], "                ---    ---------");
  // N is index 8 and comes first; thousands() holds 9000 there.
  EXPECT_EQ(got[6], "                N        9000.0");
  EXPECT_EQ(got[21], "                NNW      8000.0");
}

TEST_F(DistanceReportTest, ModifiedTitleIsCutAt78) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";  // 40 characters
  RPTD(s.run.rpt, 1, thousands(), name, true);
  RPTD(s.run.rpt, 2, thousands(), name, true);
  const std::vector<std::string> got = lines();
  // The two calls write two tables of 23 lines each.
  ASSERT_EQ(got.size(), 46u);
  // The title line is cut to 78 characters. Its 40-character prefix leaves room for 38 characters
  // of the name, and the three extra places of indent for several vents leave 35.
  EXPECT_EQ(got[1], "        STACK DISTANCES, MODIFIED FILE: " + name.substr(0, 38));
  EXPECT_EQ(got[24], "           STACK DISTANCES, MODIFIED FILE: " + name.substr(0, 35));
}

TEST_F(DistanceReportTest, TheTableStartsOnANewPageWhen22LinesDoNotFit) {
  // At a count of 38 the block ends at 60 and the closing blank brings the count to 61. At 39 the
  // block still fits, the closing blank goes onto a new page, and the count ends at 6. At 40 the
  // block itself moves to a new page and the count ends at 28.
  struct Case {
    int lineCount;        // before the table
    int formFeedsBefore;  // page breaks before the title line
    int after;            // line count after the table
  };
  // The 23rd line, the closing blank, is outside the block and may start a page of its own.
  for (const Case c : {Case{38, 0, 61}, Case{39, 0, 6}, Case{40, 1, 28}}) {
    ScopedTempDir own;
    ScriptedRun fresh({"F", "r.lis"});
    Report& rpt = fresh.run.rpt;
    rpt.REPORT(0, "OpenReportFile");
    while (rpt.lineCount() < c.lineCount) rpt.REPORT(1, "x");
    RPTD(rpt, 1, thousands(), edit::pad("D.DAT", 40), false);
    EXPECT_EQ(rpt.lineCount(), c.after) << c.lineCount;
    const std::vector<std::string> got = reportLines("r.lis");
    const auto title = std::find(got.begin(), got.end(), "        STACK DISTANCES, FILE: D.DAT");
    // Form feeds are counted only up to the title, so a page break caused by the closing blank is
    // not included.
    EXPECT_EQ(std::count(got.begin(), title, "\f"), c.formFeedsBefore) << c.lineCount;
  }
}
