// Shared test helpers: reading files back and checking screen rows (scripted runs: scripted_run.hpp).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scripted_run.hpp"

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

/// A scripted run in a directory of its own whose report is open to the file R, then plays
/// `answers`: for routines that write report lines.
struct OpenRun {
  explicit OpenRun(std::vector<std::string> answers) : s(withReport(std::move(answers))) {
    s.run.rpt.REPORT(0, "OpenReportFile");
  }
  static std::vector<std::string> withReport(std::vector<std::string> answers) {
    answers.insert(answers.begin(), {"F", "R"});
    return answers;
  }
  /// Closes the report and returns its lines.
  std::vector<std::string> reportLines() {
    s.run.rpt.REPORT(0, "CloseReportFile");
    return ::reportLines("R");
  }
  ScopedTempDir dir;
  ScriptedRun s;
};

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
