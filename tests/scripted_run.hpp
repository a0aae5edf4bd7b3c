// A whole run played from a script in a directory of its own: for tests, benchmarks and fuzzing.
#pragma once

#include <stdlib.h>  // for mkdtemp

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "files/printer.hpp"
#include "console/terminal.hpp"
#include "context/run_context.hpp"

/// Makes a fresh directory, works in it for the life of the object, then removes it.
class ScopedTempDir {
 public:
  ScopedTempDir() {
    char pattern[] = "/tmp/radovex-test-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScopedTempDir() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

/// 09:05 on March 1, 2024: the clock of every scripted run.
inline Clock fixedClock() {
  Clock c;
  c.IYEAR = 2024;
  c.IMONTH = 3;
  c.IDAY = 1;
  c.IHOUR = 9;
  c.IMIN = 5;
  return c;
}

/// A run whose keyboard plays the given lines, with a capturing printer; the screens go to
/// `shown` when one is given, and nowhere otherwise.
struct ScriptedRun {
  explicit ScriptedRun(std::vector<std::string> lines, Terminal* shown = nullptr)
      : keyboard(std::move(lines)), con(keyboard, shown != nullptr ? *shown : terminal), run(con, printer, fixedClock) {
    run.rpt.setClock(fixedClock());
  }
  ScriptKeyboard keyboard;
  NullTerminal terminal;
  Console con;
  CapturingPrinter printer;
  RunContext run;
};

/// The whole contents of a file as bytes.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}
