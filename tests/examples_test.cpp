// Every example of examples/ played as the user's guide (doc/user-guide.md) says, in a fresh
// directory of its own, with the report it writes holding what the guide quotes of it.
#include <gtest/gtest.h>

#include <map>

#include "files/list_reader.hpp"
#include "program_run.hpp"
#include "test_support.hpp"

namespace {
const std::filesystem::path kSource = RADOVEX_SOURCE_DIR;

// How the guide runs each example: the data files it copies into the directory first, and the
// report the example writes.
struct Example {
  std::vector<std::string> copied;
  std::string report;
};

const std::map<std::string, Example> kExamples = {
    {"first-level.txt", {{}, "first-level-report.lis"}},
    {"second-level-typed.txt", {{}, "second-level-typed-report.lis"}},
    {"second-level-files.txt", {{"wind-rose.dat", "distances.dat"}, "second-level-report.lis"}},
};

// The lines of the code block that follows the guide's note "report of examples/NAME".
std::vector<std::string> quotedReport(const std::string& name) {
  const std::vector<std::string> guide = splitLines(readFile(kSource / "doc/user-guide.md"));
  const std::string marker = "<!-- report of examples/" + name + " -->";
  for (std::size_t i = 0; i + 1 < guide.size(); ++i) {
    if (guide[i] != marker || guide[i + 1] != "```") continue;
    std::vector<std::string> quoted;
    for (std::size_t j = i + 2; j < guide.size() && guide[j] != "```"; ++j) quoted.push_back(guide[j]);
    return quoted;
  }
  return {};
}
}  // namespace

TEST(Examples, EachRunsAsTheGuideSaysAndItsReportHoldsWhatTheGuideQuotes) {
  std::size_t played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "examples")) {
    const std::string name = entry.path().filename();
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(name);
    const auto example = kExamples.find(name);
    ASSERT_NE(example, kExamples.end()) << "an example the user's guide does not run";
    ScopedTempDir dir;
    for (const std::string& file : example->second.copied) std::filesystem::copy(kSource / "examples" / file, file);
    const ProgramResult run = runProgram({.answers = splitLines(readFile(entry.path()))});
    EXPECT_EQ(run.status, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    const std::vector<std::string> report = reportLines(example->second.report);
    const std::vector<std::string> quoted = quotedReport(name);
    ASSERT_FALSE(quoted.empty()) << "the user's guide quotes nothing of its report";
    // Each quoted line stands in the report, in the order quoted.
    auto at = report.begin();
    for (const std::string& line : quoted) {
      if (line.empty()) continue;
      at = std::find(at, report.end(), line);
      EXPECT_NE(at, report.end()) << "not in the report, in order: " << line;
      if (at == report.end()) break;
    }
    ++played;
  }
  EXPECT_EQ(played, kExamples.size());
}
