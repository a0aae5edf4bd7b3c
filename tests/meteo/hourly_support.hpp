// Shared pieces of the hourly wind rose tests: options for a tower's CSV, data made in memory,
// gzip in memory, and the checks every accounting must pass.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <string>
#include <variant>
#include <vector>

#include "meteo/hourly_wind_rose.hpp"
#include "meteo/wind_rose_file.hpp"

/// The fixtures of tests/meteo/hourly/.
inline std::string hourlyFixture(const std::string& name) {
  return std::string(RADOVEX_SOURCE_DIR) + "/tests/meteo/hourly/" + name;
}

/// A tower's CSV with columns dir and speed (m/s), and time when `timed`.
inline HourlyOptions towerOptions(bool timed = false) {
  HourlyOptions o;
  o.directionColumn = "dir";
  o.speedColumn = "speed";
  o.speedUnit = SpeedUnit::kMetersPerSecond;
  if (timed) o.timeColumn = "time";
  return o;
}

/// The options with --raise-rare-sectors.
inline HourlyOptions raising(HourlyOptions o) {
  o.raiseRareSectors = true;
  return o;
}

/// The wind rose of one file held in memory.
inline HourlyWindRose roseOfText(const std::string& name, const std::string& text, const HourlyOptions& o) {
  return buildHourlyWindRose(std::vector<ObservationFile>{{name, text}}, o);
}

/// A tower's CSV without times: `hours` rows from each direction at `speed` m/s.
struct Rows {
  std::string text = "dir,speed\n";
  Rows& add(int hours, const std::string& direction, const std::string& speed) {
    for (int i = 0; i < hours; ++i) text += direction + "," + speed + "\n";
    return *this;
  }
};

/// `text` gzipped, as one member.
inline std::string gzipped(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

/// What must hold of every accounting: each record in one class, the hours within the period,
/// and a made rose's file read back by the dialogue's reader and passing the review's sum.
inline void expectConsistent(const HourlyAccounting& a) {
  EXPECT_EQ(std::accumulate(a.classes.begin(), a.classes.end(), std::int64_t{0}), a.records);
  const auto cls = [&](RecordClass c) { return a.classes[static_cast<std::size_t>(c)]; };
  EXPECT_EQ(cls(RecordClass::kMissing) + cls(RecordClass::kCalm) + cls(RecordClass::kNoDirection) +
                cls(RecordClass::kUsed),
            a.hoursPresent);
  EXPECT_EQ(cls(RecordClass::kCalm) + cls(RecordClass::kUsed), a.usableHours);
  EXPECT_LE(a.hoursPresent, a.periodHours);
  std::int64_t quarterHours = 0;
  for (const QuarterCompleteness& q : a.quarters) quarterHours += q.hours;
  if (a.dated) {
    EXPECT_EQ(quarterHours, a.periodHours);
  }
}

/// The file the rose makes, read back: the rose read, or a failure.
inline WindRose readBack(const WindRose& rose) {
  const WindRoseFileContents read = parseWindRoseFile(hourlyWindRoseFileText(rose));
  EXPECT_TRUE(std::holds_alternative<WindRose>(read)) << hourlyWindRoseFileText(rose);
  if (!std::holds_alternative<WindRose>(read)) return {};
  const WindRose& back = std::get<WindRose>(read);
  float sum = back.CALM;
  for (float f : back.FREQ) sum += f;
  EXPECT_GE(sum, 0.99f);
  EXPECT_LE(sum, 1.01f);
  return back;
}
