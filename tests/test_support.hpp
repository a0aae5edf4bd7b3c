// Shared test helpers: a scratch directory, a scripted run, and reading files back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/printer.hpp"
#include "console/terminal.hpp"
#include "run/run.hpp"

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

/// A run whose keyboard plays the given lines, with no display and a capturing printer.
struct ScriptedRun {
  explicit ScriptedRun(std::vector<std::string> lines)
      : keyboard(std::move(lines)), con(keyboard, terminal), run(con, printer, fixedClock) {
    run.CLOCK = fixedClock();
  }
  ScriptKeyboard keyboard;
  NullTerminal terminal;
  Console con;
  CapturingPrinter printer;
  Run run;
};

/// The whole contents of a file as bytes.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

/// The lines of a report file without the leading blank and the CR LF of each.
inline std::vector<std::string> reportLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  const std::string bytes = readFile(path);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    lines.push_back(line.empty() ? line : line.substr(1));
    start = end + 2;
  }
  return lines;
}

/// Writes a text file for a test.
inline void writeFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

/// Checks that row `row` of the screen shows `text` from column `col` and blanks after it.
#define EXPECT_ROW(screen, r, c, text)                                                     \
  EXPECT_EQ((screen).row(r), std::string(c, ' ') + std::string(text) +                     \
                                 std::string(80 - (c) - std::string(text).size(), ' '))     \
      << "row " << (r)
