// Shared pieces of the benchmarks: a working directory, scripted answers for whole runs, and
// terminal stand-ins that count what a run shows.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "files/printer.hpp"
#include "console/terminal.hpp"
#include "run/radovex.hpp"
#include "context/run_context.hpp"
#include "scripted_run.hpp"

/// The answers up to the vents: the introduction, a report file, the title and five lines.
inline std::vector<std::string> titleAnswers() {
  return {"", "F", "REPORT.LIS", "Benchmark run", "Mine Co", "Mine 1", "1 Road", "Ann", "555-0100"};
}

/// The vent count and the release rates: `vents` vents sharing 100 curies per year, so the
/// total dose, and with it the path through the results, is the same for every count.
inline void addRates(std::vector<std::string>& answers, int vents) {
  if (vents == 1) {
    answers.insert(answers.end(), {"n", "y", "100"});
    return;
  }
  answers.insert(answers.end(), {"y", std::to_string(vents), "y"});
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.6E", 100.0 / vents);
  for (int i = 0; i < vents; ++i) answers.emplace_back(rate);
}

/// One elevated vent's first site answers: 4 m high, vertical and open, 1.5 m across (no value
/// draws a warning); the first vent also answers whether a wind rose is used.
inline void addVentShape(std::vector<std::string>& answers, int vent, const char* windRose) {
  answers.insert(answers.end(), {"4", "y", "n", "1.5"});
  if (vent == 1) answers.emplace_back(windRose);
}

/// A whole first-level run of `vents` elevated vents 1200 m from their receptors, with the
/// default wind speed and temperatures; the facility complies.
inline std::vector<std::string> firstLevelAnswers(int vents) {
  std::vector<std::string> answers = titleAnswers();
  addRates(answers, vents);
  for (int i = 1; i <= vents; ++i) {
    addVentShape(answers, i, "n");
    answers.insert(answers.end(), {"1200", "40"});  // distance, flow rate
  }
  answers.emplace_back("y");  // default wind speed
  answers.emplace_back("y");  // default air temperature
  for (int i = 1; i <= vents; ++i) answers.emplace_back("y");  // default vent temperature
  answers.emplace_back("");   // the results screen
  return answers;
}

/// Writes the receptor distance file DIST.DAT: 1200 m in every direction.
inline void writeDistanceFile() {
  static const char* const kToward[16] = {"S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW",
                                          "N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE"};
  std::FILE* f = std::fopen("DIST.DAT", "wb");
  std::fputs(" STACK DISTANCES FILE CREATED FROM KEYBOARD.\r\n DIR  DISTANCE\r\n", f);
  for (const char* name : kToward) std::fprintf(f, "'%-3s' 1.20E+03\r\n", name);
  std::fclose(f);
}

/// Writes the wind rose file WIND.DAT: 10 percent calm, the rest spread evenly over the 16
/// directions at speeds from 1.5 to 5.25 m/s.
inline void writeWindRoseFile() {
  static const char* const kFrom[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                        "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
  std::FILE* f = std::fopen("WIND.DAT", "wb");
  std::fputs(" WIND ROSE FILE CREATED FROM KEYBOARD.\r\n Benchmark wind rose\r\n Station 1\r\n 2023\r\n"
             " All hours\r\n meters/s\r\n 0.10E+00\r\n DIR-FROM  FREQUENCY   SPEED       \r\n",
             f);
  for (int k = 0; k < 16; ++k) {
    std::fprintf(f, "'%-3s'     5.62E-02   %.2E\r\n", kFrom[k], 1.5 + 0.25 * k);
  }
  std::fclose(f);
}

/// A whole second-level run of `vents` elevated vents: the 16 receptor distances of every vent
/// and the wind rose read from DIST.DAT and WIND.DAT, default temperatures.
inline std::vector<std::string> secondLevelAnswers(int vents) {
  std::vector<std::string> answers = titleAnswers();
  addRates(answers, vents);
  for (int i = 1; i <= vents; ++i) {
    addVentShape(answers, i, "y");
    answers.insert(answers.end(), {"40", "F", "DIST.DAT", "y"});  // flow rate, distances from the file
  }
  answers.insert(answers.end(), {"F", "WIND.DAT", "y"});  // the wind rose from the file
  answers.emplace_back("y");                               // default air temperature
  for (int i = 1; i <= vents; ++i) answers.emplace_back("y");  // default vent temperature
  return answers;
}

/// Counts the bytes a terminal back end writes.
class CountingSink : public ByteSink {
 public:
  void write(const std::string& bytes) override { count += static_cast<long>(bytes.size()); }
  long count = 0;
};

/// Passes everything to another back end and counts the screen cells that changed since the
/// display was last brought up to date: the least any back end has to draw.
class CellCountingTerminal : public Terminal {
 public:
  explicit CellCountingTerminal(Terminal& inner) : inner_(inner) {
    for (auto& row : shown_) row.assign(Screen::kCols, ' ');
  }
  void beforeRead(const Screen& screen) override {
    countChanges(screen);
    ++reads;
    inner_.beforeRead(screen);
  }
  void afterRead(const Screen& screen, int row, int col, const std::string& line) override {
    inner_.afterRead(screen, row, col, line);
  }
  void finish(const Screen& screen) override {
    countChanges(screen);
    inner_.finish(screen);
  }

  long changedCells = 0;
  long reads = 0;

 private:
  void countChanges(const Screen& screen) {
    for (int r = 0; r < Screen::kRows; ++r) {
      const std::string now = screen.row(r);
      std::string& before = shown_[static_cast<std::size_t>(r)];
      for (int c = 0; c < Screen::kCols; ++c) {
        if (now[static_cast<std::size_t>(c)] != before[static_cast<std::size_t>(c)]) ++changedCells;
      }
      before = now;
    }
  }

  Terminal& inner_;
  std::array<std::string, Screen::kRows> shown_;
};
