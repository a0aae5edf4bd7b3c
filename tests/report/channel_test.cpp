#include "report/channel.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {
const std::string kDateTime = std::string(56, ' ') + "03/01/24  09:05";

// Opens the report to a file named REPORT.LIS with the lines given before the answers.
void openToFile(ScriptedRun& s) { s.run.rpt.REPORT(0, "OpenReportFile"); }
}  // namespace

TEST(Report, PaginatesAtTheLimitOf61) {
  ScopedTempDir dir;
  ScriptedRun s({"f", "REPORT.LIS"});
  Report& rpt = s.run.rpt;
  openToFile(s);
  EXPECT_EQ(rpt.lineCount(), 6);
  for (int i = 0; i < 37; ++i) rpt.REPORT(1, "x");
  EXPECT_EQ(rpt.lineCount(), 43);
  rpt.REPORT(18, "block");  // 43 + 18 = 61 still fits
  EXPECT_EQ(rpt.lineCount(), 44);
  rpt.REPORT(18, "next");  // 44 + 18 > 61: a new page first
  EXPECT_EQ(rpt.lineCount(), 6);
  for (int i = 0; i < 52; ++i) rpt.REPORT(1, "x");
  EXPECT_EQ(rpt.lineCount(), 58);
  rpt.REPORT(1, "y");
  rpt.REPORT(1, "y");
  rpt.REPORT(1, "y");
  EXPECT_EQ(rpt.lineCount(), 61);  // three single lines still fit after 58
  rpt.REPORT(0, "CloseReportFile");
  const auto lines = reportLines("REPORT.LIS");
  // The heading of the new page: form feed line, date-time line, blank line.
  ASSERT_GT(lines.size(), 41u);
  EXPECT_EQ(lines[37], "block");
  EXPECT_EQ(lines[38], "\f");
  EXPECT_EQ(lines[39], kDateTime);
  EXPECT_EQ(lines[40], "");
  EXPECT_EQ(lines[41], "next");
}

TEST(Report, SixLineBlockAfterTheTitlePageStartsANewPage) {
  ScopedTempDir dir;
  ScriptedRun s({"F", "R"});
  openToFile(s);
  for (int i = 0; i < 52; ++i) s.run.rpt.REPORT(1, "x");
  s.run.rpt.REPORT(6, " ");
  EXPECT_EQ(s.run.rpt.lineCount(), 6);
}

TEST(Report, CommandsAndLinesThatOnlyLookLikeCommands) {
  ScopedTempDir dir;
  ScriptedRun s({"F", "R"});
  Report& rpt = s.run.rpt;
  openToFile(s);
  rpt.REPORT(1, "StartNewPage");   // a line, not a command
  rpt.REPORT(0, "startnewpage");   // a line too: the command words are exact
  rpt.REPORT(0, "StartNewPage  ");  // trailing blanks are ignored
  rpt.REPORT(0, "CloseReportFile");
  EXPECT_FALSE(rpt.isOpen());
  // Every line begins with one blank and ends with CR LF; trailing blanks are not kept.
  const std::string expected = " StartNewPage\r\n startnewpage\r\n \f\r\n " + kDateTime + "\r\n \r\n \r\n" +
                               "    ********** END OF COMPLIANCE REPORT **********\r\n \f\r\n";
  EXPECT_EQ(readFile("R"), expected);
}

TEST(Report, RefusesAnExistingFileAndAnUnusableName) {
  ScopedTempDir dir;
  writeFile("OLD.LIS", "keep me");
  ScriptedRun s({"F", "OLD.LIS", "no/such/dir/x", "NEW.LIS"});
  openToFile(s);
  EXPECT_EQ(readFile("OLD.LIS"), "keep me");
  EXPECT_TRUE(std::filesystem::exists("NEW.LIS"));
  EXPECT_EQ(s.con.bells(), 2);
  EXPECT_EQ(s.run.rpt.fileName(), "NEW.LIS" + std::string(33, ' '));
}

TEST(Report, ExistingFileMessages) {
  ScopedTempDir dir;
  writeFile("OLD.LIS", "");
  ScriptedRun s({"F", "OLD.LIS"});
  EXPECT_THROW(openToFile(s), InputEnded);
  EXPECT_ROW(s.con, 22, 8, "*** File OLD.LIS" + std::string(33, ' ') + " already exists.");
  EXPECT_ROW(s.con, 23, 8, "*** Please use a different file name.");
  ScriptedRun bad({"F", ""});
  EXPECT_THROW(bad.run.rpt.REPORT(0, "OpenReportFile"), InputEnded);
  EXPECT_ROW(bad.con, 22, 8, "*** File name " + std::string(40, ' ') + " is not valid.");
  EXPECT_ROW(bad.con, 23, 8, "*** Please reenter the file name.");
}

TEST(Report, PrinterGetsEveryCharacterThenLineFeedThenCarriageReturn) {
  ScriptedRun s({"x", "p"});
  Report& rpt = s.run.rpt;
  openToFile(s);
  EXPECT_TRUE(rpt.RPTOUT.TOPRN);
  EXPECT_EQ(s.con.bells(), 1);
  rpt.REPORT(1, "AB  ");
  rpt.REPORT(0, "CloseReportFile");
  const std::string end = "   ********** END OF COMPLIANCE REPORT **********" + std::string(29, ' ');  // 78 in all
  EXPECT_EQ(s.printer.bytes, "AB  \n\r \n\r" + end + "\n\r\f\n\r");
}

TEST(Report, PrinterThatCannotStartIsReportedAndTheQuestionAskedAgain) {
  ScopedTempDir dir;
  ScriptedRun s({"P", "F", "R"});
  s.printer.available = false;
  openToFile(s);
  EXPECT_FALSE(s.run.rpt.RPTOUT.TOPRN);
  EXPECT_TRUE(std::filesystem::exists("R"));
  EXPECT_EQ(s.con.bells(), 1);
}

TEST(Report, ALineWithNoReportOpenIsAFault) {
  ScriptedRun s({});
  EXPECT_THROW(s.run.rpt.REPORT(1, "lost"), IoFailure);
}
