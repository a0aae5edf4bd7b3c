// The benchmark program: every benchmark, then the cost of one vent's assessment over the cost
// of the library calls it cannot do without, and the cost of a wind rose from hourly lines over
// splitting the lines alone, so that overhead shows as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
// Reports as usual and keeps each benchmark's CPU time per iteration.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // A single run's time, or the median of repetitions.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  /// Prints the ratio when both of its benchmarks ran.
  void printRatio() const {
    const auto vent = cpu_.find("BM_OneVentSixteenDirections");
    const auto calls = cpu_.find("BM_LibraryCallsOfOneVent");
    if (vent == cpu_.end() || calls == cpu_.end() || calls->second <= 0.0) return;
    std::printf("\nOne vent, 16 directions: %.0f ns; its library calls alone: %.0f ns; ratio %.2f\n", vent->second,
                calls->second, vent->second / calls->second);
  }

  /// Prints, for each format whose two benchmarks ran, the wind rose of ten years of hourly
  /// lines over only splitting them into lines (both timed in milliseconds).
  void printHourlyRatios() const {
    for (const char* format : {"isd_lite", "asos_csv", "tower_csv"}) {
      const auto rose = cpu_.find(std::string("BM_HourlyWindRose/") + format);
      const auto split = cpu_.find(std::string("BM_SplitLines/") + format);
      if (rose == cpu_.end() || split == cpu_.end() || split->second <= 0.0) continue;
      std::printf("Wind rose of 87,648 hourly lines, %s: %.1f ms; splitting them into lines alone: %.2f ms; ratio %.1f\n",
                  format, rose->second, split->second, rose->second / split->second);
    }
  }

 private:
  std::map<std::string, double> cpu_;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  reporter.printHourlyRatios();
  benchmark::Shutdown();
  return 0;
}
