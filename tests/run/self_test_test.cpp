// The self-test: the reference runs built into the program pass, and an altered one fails.
#include "run/self_test.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>

namespace {
std::string said(const std::vector<ReferenceCase>& cases, int& status) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  status = runSelfTest(cases, out);
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}
}  // namespace

TEST(SelfTest, TheBuiltInReferenceRunsPass) {
  int status = -1;
  const std::string out = said(referenceCases(), status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_GE(referenceCases().size(), 5u);
  EXPECT_NE(out.find("worked-example: passed\n"), std::string::npos);
  EXPECT_NE(out.find(std::to_string(referenceCases().size()) + " passed, 0 failed\n"), std::string::npos);
}

TEST(SelfTest, AnAlteredExpectedReportOrStatusFails) {
  std::vector<ReferenceCase> cases = referenceCases();
  ASSERT_GE(cases.size(), 2u);
  // Alter the first report that holds a dose line, and another case's status.
  const auto withDose = std::find_if(cases.begin(), cases.end(), [](const ReferenceCase& c) {
    return c.expectedReport.find("Effective dose equivalent:") != std::string::npos;
  });
  ASSERT_NE(withDose, cases.end());
  std::swap(*withDose, cases.front());
  ReferenceCase& first = cases.front();
  // The first digit of the dose line, wherever it stands.
  std::string& report = first.expectedReport;
  const std::size_t line = report.find("Effective dose equivalent:");
  ASSERT_NE(line, std::string::npos);
  const std::size_t digit = report.find_first_of("0123456789", line);
  report[digit] = report[digit] == '9' ? '8' : static_cast<char>(report[digit] + 1);
  const std::size_t lineNumber = 1 + static_cast<std::size_t>(std::count(report.begin(), report.begin() + static_cast<long>(digit), '\n'));
  cases[1].expectedStatus += 1;
  int status = -1;
  const std::string out = said(cases, status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find(first.name + ": FAILED at line " + std::to_string(lineNumber) + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find(cases[1].name + ": FAILED: exit status"), std::string::npos) << out;
  EXPECT_NE(out.find(std::to_string(cases.size() - 2) + " passed, 2 failed\n"), std::string::npos) << out;
}
