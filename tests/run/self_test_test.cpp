// The self-test: the reference runs built into the program pass, and an altered one fails.
#include "run/self_test.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Found by attack: in a removed working directory, or one deeper than PATH_MAX, the self-test
// blamed the program ("FAILED at line 1"), and in the deep one the first case removed the
// directory it stood in. Each case now runs in a temporary directory of its own and comes back
// by a descriptor; a case that cannot be set up says so, with status 3.
TEST(SelfTest, TellsTheEnvironmentFromTheProgram) {
  const auto inChild = [](const std::function<void()>& setUp) {
    const pid_t child = ::fork();
    if (child == 0) {
      setUp();
      std::FILE* out = std::fopen("/dev/null", "w");
      ::_exit(runSelfTest(referenceCases(), out));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const std::filesystem::path base = std::filesystem::temp_directory_path() / ("self-test-env-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base / "removed");
  EXPECT_EQ(inChild([&] {
              std::filesystem::current_path(base / "removed");
              std::filesystem::remove(base / "removed");
            }),
            0);
  EXPECT_EQ(inChild([&] {
              std::filesystem::current_path(base);
              for (int i = 0; i < 25; ++i) {
                const std::string name(200, 'd');
                ::mkdir(name.c_str(), 0755);
                if (::chdir(name.c_str()) != 0) ::_exit(99);
              }
            }),
            0);
  EXPECT_TRUE(std::filesystem::exists(base));  // nothing removed from under the cases
  EXPECT_EQ(inChild([] { ::setenv("TMPDIR", "/nonexistent-for-radovex", 1); }), 3);
  std::filesystem::remove_all(base);
}
