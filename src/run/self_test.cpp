#include "run/self_test.hpp"

#include <fcntl.h>   // for open, O_DIRECTORY
#include <stdlib.h>  // for mkdtemp, getenv
#include <unistd.h>  // for chdir, fchdir, rmdir

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/terminal.hpp"
#include "context/run_context.hpp"
#include "core/exit_status.hpp"
#include "core/fd.hpp"
#include "core/stop_signal.hpp"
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

// A case that cannot be set up here (no space, no working directory, a name too long): the
// environment's fault, not the program's.
struct CouldNotRun : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void couldNotRun(const std::string& what) { throw CouldNotRun(what + ": " + std::strerror(errno)); }

// A new temporary directory for one case, entered for the life of the object. The way back is
// held open, so that it is found again however deep the working directory lies or if it was
// removed meanwhile; the case's directory is left and removed by its absolute name, never from
// inside it.
class CaseDirectory {
 public:
  CaseDirectory() : home_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!home_.valid()) couldNotRun("the working directory cannot be opened");
    const char* base = std::getenv("TMPDIR");
    path_ = std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/radovex-self-test-XXXXXX";
    if (::mkdtemp(path_.data()) == nullptr) couldNotRun("no temporary directory can be made in " + directoryOf(path_));
    if (::chdir(path_.c_str()) != 0) {
      const std::string made = path_;
      path_.clear();
      ::rmdir(made.c_str());
      couldNotRun("the temporary directory " + made + " cannot be entered");
    }
  }
  ~CaseDirectory() {
    [[maybe_unused]] const int back = ::fchdir(home_.get());
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  CaseDirectory(const CaseDirectory&) = delete;
  CaseDirectory& operator=(const CaseDirectory&) = delete;

 private:
  static std::string directoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

  OwnedFd home_;
  std::string path_;
};

void writeCaseFile(const std::string& name, const std::string& bytes) {
  std::string why;
  if (createNewFile(name, bytes, why) == Creation::kDone) return;
  if (why.empty()) why = std::strerror(errno);
  throw CouldNotRun("the file " + name + " of the case cannot be written: " + why);
}

// Plays one case; what went wrong, or nothing.
std::string play(const ReferenceCase& c) {
  CaseDirectory dir;
  for (const auto& [name, bytes] : c.files) writeCaseFile(name, bytes);
  ScriptKeyboard keyboard(splitLines(c.answers));
  NullTerminal terminal;
  Console con(keyboard, terminal);
  CapturingPrinter printer;
  RunContext run(con, printer, referenceClock);
  RunResults results;
  const int status = RADOVEX(run, RunExtras{.results = &results});
  // Ctrl-C stops the self-test, not just this case.
  throwIfStopped();
  // No reference run ends with this status: the run met a file it could not use.
  if (status == kCouldNotGoOn) throw CouldNotRun(results.reason);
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
  int notRun = 0;
  for (const ReferenceCase& c : cases) {
    std::string problem;
    try {
      problem = play(c);
    } catch (const StopRequested& stop) {
      std::fprintf(out, "%s: stopped by signal %d\n", c.name.c_str(), stop.signal);
      return signalStatus(stop.signal);
    } catch (const CouldNotRun& e) {
      problem = std::string("could not run: ") + e.what();
      ++notRun;
    } catch (const std::exception& e) {
      problem = std::string("FAILED: ") + e.what();
    }
    std::fprintf(out, "%s: %s\n", c.name.c_str(), problem.empty() ? "passed" : problem.c_str());
    if (problem.empty()) ++passed;
    if (!problem.empty() && !problem.starts_with("could not run")) ++failed;
  }
  std::fprintf(out, "%d passed, %d failed", passed, failed);
  if (notRun > 0) std::fprintf(out, ", %d could not run", notRun);
  std::fputs("\n", out);
  if (failed > 0) return 1;
  return notRun > 0 || passed == 0 ? kCouldNotGoOn : 0;
}
