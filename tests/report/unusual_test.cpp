/*
 * Checks the section UNUSUAL writes. It is a heading and "None." when no flag is set, and
 * otherwise one sentence per set flag.
 */
#include "report/unusual.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {
std::vector<std::string> notes(const UnusualInputs& flags) {
  ScopedTempDir dir;
  ScriptedRun s({"F", "N"});
  s.run.rpt.REPORT(0, "OpenReportFile");
  UNUSUAL(s.run.rpt, flags);
  s.run.rpt.REPORT(0, "CloseReportFile");
  auto lines = reportLines("N");
  // Drops the three closing lines, so only the section is compared.
  lines.resize(lines.size() - 3);  // the end of the report
  return lines;
}
}  // namespace

TEST(Unusual, NoFlagSaysNone) {
  const std::vector<std::string> expected = {"", "        Input parameters outside the \"normal\" range:", "",
                                             "            None."};
  EXPECT_EQ(notes(UnusualInputs{}), expected);
}

// Wind speed is set first but printed last: the order follows the flags, not the calls.
TEST(Unusual, SetFlagsInFlagOrder) {
  UnusualInputs flags;
  flags.warned(Unusual::kWindSpeedHigh, 0, 9.0f);
  flags.warned(Unusual::kDiameterSmall, 1, 0.2f);
  const auto lines = notes(flags);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "            Vent diameter is unusually SMALL.");
  EXPECT_EQ(lines[4], "            Wind speed is unusually HIGH.");
}
