/*
 * Checks the title page RPTPAGE1 asks for and writes into an opened report. The answers are padded
 * to their field widths, each line stands at a fixed position, and the line count is left where
 * the next block expects it. When the answers run out, each question stands at its own row on the
 * screen.
 */
#include "report/title_page.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

TEST(TitlePage, WritesItsFiftyTwoLinesAndLeavesTheCountAt58) {
  ScopedTempDir dir;
  // F and R.LIS open the report. The rest answer title, company, facility, address, contact and
  // telephone in the order asked. The company answer is longer than its field.
  ScriptedRun s({"F", "R.LIS", "My title", std::string(60, 'C'), "Mine", "1 Road", "Ann", "555-0100"});
  const TitlePage typed = RPTPAGE1(s.con, s.run.rpt);
  EXPECT_EQ(typed.TITLE, "My title" + std::string(70, ' '));
  EXPECT_EQ(typed.facility, "Mine" + std::string(44, ' '));
  // 58 is the 6 lines an opened report starts with, as channel_test shows, plus this page's 52.
  EXPECT_EQ(s.run.rpt.lineCount(), 58);
  s.run.rpt.REPORT(0, "CloseReportFile");
  const auto lines = reportLines("R.LIS");
  // The three lines beyond the page are the end of the report that CloseReportFile writes.
  ASSERT_EQ(lines.size(), 52u + 3u);
  const std::string by(19, ' ');
  EXPECT_EQ(lines[0], std::string(56, ' ') + "03/01/24  09:05");
  EXPECT_EQ(lines[3], "   40 CFR Part 61");
  EXPECT_EQ(lines[11], "                       REPORT ON COMPLIANCE WITH");
  EXPECT_EQ(lines[13], "           THE CLEAN AIR ACT LIMITS FOR RADIONUCLIDE EMISSIONS");
  EXPECT_EQ(lines[15], "                   FROM THE RADOVEX CODE, VERSION 1.2");
  EXPECT_EQ(lines[26], by + "Prepared by:");
  EXPECT_EQ(lines[28], by + std::string(48, 'C'));  // a 60-character name keeps 48
  EXPECT_EQ(lines[29], by + "Mine");
  EXPECT_EQ(lines[30], by + "1 Road");
  EXPECT_EQ(lines[32], by + "Ann");
  EXPECT_EQ(lines[33], by + "555-0100");
  EXPECT_EQ(lines[41], by + "Prepared for:");
  EXPECT_EQ(lines[43], by + "ZEB");
  for (int blank : {1, 2, 6, 10, 16, 25, 27, 31, 34, 40, 42, 46, 51}) EXPECT_EQ(lines[blank], "") << blank;
}

TEST(TitlePage, QuestionsStandAtTheirRows) {
  ScopedTempDir dir;
  ScriptedRun s({"F", "R.LIS", "T", "Co", "Fac", "Addr", "Person"});
  // Only five answers follow the file name, so input runs out at the telephone question.
  EXPECT_THROW(RPTPAGE1(s.con, s.run.rpt), InputEnded);
  EXPECT_ROW(s.con, 1, 8, "Please type in a TITLE for this problem.");
  EXPECT_ROW(s.con, 3, 8, "T");
  EXPECT_ROW(s.con, 10, 8, "Please type in contact person's telephone number: ");
  EXPECT_ROW(s.con, 11, 0, "");
  // The cursor waits at row 12, column 8, below the telephone question.
  EXPECT_EQ(s.con.cursorRow(), 12);
  EXPECT_EQ(s.con.cursorCol(), 8);
}
