// The benchmark program: every benchmark, then the cost of one vent's assessment over the cost
// of the library calls it cannot do without, so that overhead in the model shows as a ratio.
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
  benchmark::Shutdown();
  return 0;
}
