#include "run/self_test.hpp"

#include <stdlib.h>  // for mkdtemp
#include <unistd.h>  // for chdir, getcwd

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/terminal.hpp"
#include "context/run_context.hpp"
#include "files/files.hpp"
#include "files/list_reader.hpp"
#include "files/printer.hpp"
#include "run/radovex.hpp"

namespace {
// The clock of every reference run: 09:05 on 1 March 2024.
Clock referenceClock() { return Clock{.IDAY = 1, .IHOUR = 9, .IMIN = 5, .IMONTH = 3, .IYEAR = 2024}; }

// The first line (from 1) where the two texts differ, cut into CR LF lines.
std::size_t firstDifferentLine(const std::string& have, const std::string& want) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < have.size() && i < want.size() && have[i] == want[i]; ++i) {
    if (have[i] == '\n') ++line;
  }
  return line;
}

// A directory of its own for one case, made and entered for the life of the object.
class CaseDirectory {
 public:
  CaseDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "radovex-self-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory could be made");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~CaseDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Plays one case; what went wrong, or nothing.
std::string play(const ReferenceCase& c) {
  CaseDirectory dir;
  for (const auto& [name, bytes] : c.files) std::ofstream(name, std::ios::binary) << bytes;
  ScriptKeyboard keyboard(splitLines(c.answers));
  NullTerminal terminal;
  Console con(keyboard, terminal);
  CapturingPrinter printer;
  RunContext run(con, printer, referenceClock);
  const int status = RADOVEX(run);
  const std::optional<std::string> report = readRegularFile("REPORT.LIS");
  if (!report) return "FAILED: no report written";
  if (*report != c.expectedReport) return "FAILED at line " + std::to_string(firstDifferentLine(*report, c.expectedReport));
  if (status != c.expectedStatus) {
    return "FAILED: exit status " + std::to_string(status) + ", not " + std::to_string(c.expectedStatus);
  }
  return {};
}
}  // namespace

int runSelfTest(const std::vector<ReferenceCase>& cases, std::FILE* out) {
  int passed = 0;
  int failed = 0;
  for (const ReferenceCase& c : cases) {
    std::string problem;
    try {
      problem = play(c);
    } catch (const std::exception& e) {
      problem = std::string("FAILED: ") + e.what();
    }
    std::fprintf(out, "%s: %s\n", c.name.c_str(), problem.empty() ? "passed" : problem.c_str());
    (problem.empty() ? passed : failed) += 1;
  }
  std::fprintf(out, "%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
