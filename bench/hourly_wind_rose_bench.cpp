// The wind rose of ten years of hourly observations (87,648 lines) in each format, beside only
// splitting the same bytes into lines with the same reader: what reading, classing and
// counting the records costs over the least any reader must do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "meteo/hourly_observations.hpp"
#include "meteo/hourly_wind_rose.hpp"

namespace {
constexpr int kFirstYear = 2014;
constexpr int kYears = 10;

// A repeatable stream of pseudo-random numbers.
struct Draws {
  std::uint32_t state = 19890301u;
  std::uint32_t next(std::uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

enum class Layout { kIsdLite, kAsosCsv, kTowerCsv };

// One line per hour of the ten years, shaped as each format's real files are; one hour in 40 is
// missing, one in 12 is calm.
std::string tenYears(Layout layout) {
  std::string text;
  if (layout == Layout::kAsosCsv) text = "station,valid,lon,lat,tmpf,drct,sknt,gust,metar\n";
  if (layout == Layout::kTowerCsv) text = "time,dir,speed,temp\n";
  Draws draw;
  char line[200];
  for (date::sys_days day = date::year{kFirstYear} / 1 / 1; day < date::sys_days{date::year{kFirstYear + kYears} / 1 / 1};
       day += date::days{1}) {
    const date::year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned d = static_cast<unsigned>(ymd.day());
    for (int h = 0; h < 24; ++h) {
      const bool missing = draw.next(40) == 0;
      const bool calm = draw.next(12) == 0;
      const int tens = 1 + static_cast<int>(draw.next(36));
      const int speed = calm ? 0 : 5 + static_cast<int>(draw.next(120));  // 0.1 m/s or knots
      const int temp = static_cast<int>(draw.next(400)) - 150;
      if (layout == Layout::kIsdLite) {
        std::snprintf(line, sizeof line, "%4d %02u %02u %02d%6d%6d%6d%6d%6d%6d%6d%6d\n", y, m, d, h, temp, temp - 40, 10150,
                      missing ? -9999 : calm ? 0 : 10 * tens, missing ? -9999 : speed, -9999, -9999, -9999);
      } else if (layout == Layout::kAsosCsv) {
        std::snprintf(line, sizeof line,
                      "DEN,%4d-%02u-%02u %02d:53,-104.6562,39.8466,%.2f,%s,%s,M,KDEN %02u%02d53Z %03d%02dKT 10SM FEW120 "
                      "A2990 RMK AO2\n",
                      y, m, d, h, temp / 10.0, missing ? "M" : calm ? "0.00" : std::to_string(10 * tens).c_str(),
                      missing ? "M" : std::to_string(speed / 5).c_str(), d, h, calm ? 0 : 10 * tens, speed / 5);
      } else {
        std::snprintf(line, sizeof line, "%4d-%02u-%02d %02d:00,%.1f,%s,%.1f\n", y, m, d, h, 3.6 * tens - 1.3,
                      missing ? "NA" : std::to_string(speed / 10.0).c_str(), temp / 10.0);
      }
      text += line;
    }
  }
  return text;
}

HourlyOptions optionsFor(Layout layout) {
  HourlyOptions o;
  o.raiseRareSectors = true;
  if (layout == Layout::kTowerCsv) {
    o.directionColumn = "dir";
    o.speedColumn = "speed";
    o.timeColumn = "time";
    o.speedUnit = SpeedUnit::kMetersPerSecond;
  }
  return o;
}

std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (char ch : text) lines += ch == '\n' ? 1 : 0;
  return lines;
}

void BM_HourlyWindRose(benchmark::State& state, Layout layout) {
  const std::string text = tenYears(layout);
  const HourlyOptions options = optionsFor(layout);
  const std::vector<ObservationFile> files = {{"725650-03017-2014", text}};
  for (auto _ : state) {
    const HourlyWindRose made = buildHourlyWindRose(files, options);
    benchmark::DoNotOptimize(made.rose.CALM);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lineCount(text)));
}
BENCHMARK_CAPTURE(BM_HourlyWindRose, isd_lite, Layout::kIsdLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HourlyWindRose, asos_csv, Layout::kAsosCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HourlyWindRose, tower_csv, Layout::kTowerCsv)->Unit(benchmark::kMillisecond);

// The floor: the same bytes split into lines by the same reader, and nothing else.
void BM_SplitLines(benchmark::State& state, Layout layout) {
  const std::string text = tenYears(layout);
  for (auto _ : state) {
    LineReader reader(ObservationFile{"lines", text});
    std::string_view line;
    std::size_t bytes = 0;
    while (reader.next(line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lineCount(text)));
}
BENCHMARK_CAPTURE(BM_SplitLines, isd_lite, Layout::kIsdLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitLines, asos_csv, Layout::kAsosCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitLines, tower_csv, Layout::kTowerCsv)->Unit(benchmark::kMillisecond);
}  // namespace
