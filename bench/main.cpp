// The benchmark program: every benchmark, then the cost of one vent's assessment over the cost
// of the library calls it cannot do without, and the cost of a wind rose from hourly lines over
// splitting the lines alone, so that overhead shows as a ratio; and the uncertainty analysis's
// doses on two threads over one and over the same doses by numpy.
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
        for (const auto& [name, counter] : run.counters) counters_[run.run_name.function_name][name] = counter.value;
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

  /// Prints, when all three ran, the samples per second of the uncertainty analysis's doses on
  /// one thread and on two, and of the same doses by numpy: the speed-up from one thread to two
  /// and the program's speed over numpy's; then the same in CPU time, which the machine's other
  /// load changes less: per sample on one thread and on two (every thread's), numpy's, and the
  /// model alone on the pass's values (timed in microseconds).
  void printUncertaintyRatios() const {
    const double one = counter("BM_UncertaintyDoses/one_thread", "samples_per_second");
    const double two = counter("BM_UncertaintyDoses/two_threads", "samples_per_second");
    const double numpy = counter("BM_UncertaintyDosesNumpy", "samples_per_second");
    if (one <= 0.0 || two <= 0.0 || numpy <= 0.0) return;
    std::printf("Uncertainty doses, samples per second: 1 thread %.0f, 2 threads %.0f (speed-up %.2f); numpy %.0f; "
                "program over numpy: %.2f on 1 thread, %.2f on 2; largest relative difference of numpy's doses %.1E\n",
                one, two, two / one, numpy, one / numpy, two / numpy,
                counter("BM_UncertaintyDosesNumpy", "largest_relative_difference"));
    const double samples = counter("BM_UncertaintyDoses/one_thread", "samples");
    const auto cpuOne = cpu_.find("BM_UncertaintyDoses/one_thread");
    const auto cpuTwo = cpu_.find("BM_UncertaintyDoses/two_threads");
    const auto alone = cpu_.find("BM_UncertaintyModelAlone");
    const double numpyCpu = counter("BM_UncertaintyDosesNumpy", "samples_per_cpu_second");
    if (samples <= 0.0 || numpyCpu <= 0.0 || cpuTwo == cpu_.end() || alone == cpu_.end() || alone->second <= 0.0) return;
    const double perSample = cpuOne->second * 1.0E3 / samples;  // ms per run -> us per sample
    std::printf("CPU per sample: %.2f us on 1 thread, %.2f us on 2 (every thread's), numpy %.2f us: program over numpy %.2f; "
                "the model alone on the pass's values %.2f us, 1 thread over it %.2f\n",
                perSample, cpuTwo->second * 1.0E3 / samples, 1.0E6 / numpyCpu, 1.0E6 / numpyCpu / perSample, alone->second,
                perSample / alone->second);
  }

 private:
  // A counter of a benchmark that ran, or 0.
  double counter(const std::string& benchmark, const std::string& name) const {
    const auto run = counters_.find(benchmark);
    if (run == counters_.end()) return 0.0;
    const auto found = run->second.find(name);
    return found == run->second.end() ? 0.0 : found->second;
  }

  std::map<std::string, double> cpu_;
  std::map<std::string, std::map<std::string, double>> counters_;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  reporter.printHourlyRatios();
  reporter.printUncertaintyRatios();
  benchmark::Shutdown();
  return 0;
}
