// Whole scripted runs in-process, from the introduction to the stop, with growing numbers of
// vents at both levels, and the bytes the ANSI back end sends for a whole run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.hpp"

namespace {
// Runs the answers again and again in one working directory, removing the report between runs;
// reports the time per vent. A run that does not end as planned stops the benchmark.
void timeWholeRuns(benchmark::State& state, const std::vector<std::string>& answers, int vents) {
  NullTerminal screenless;
  std::optional<ScriptedRun> run;
  for (auto _ : state) {
    state.PauseTiming();
    run.emplace(answers, &screenless);
    state.ResumeTiming();
    const int status = RADOVEX(run->run);
    state.PauseTiming();
    if (status != 0 || run->keyboard.reads() != answers.size()) {
      state.SkipWithError("the scripted run did not go as planned");
      break;
    }
    std::filesystem::remove("REPORT.LIS");
    state.ResumeTiming();
  }
  state.SetComplexityN(vents);
  state.counters["per_vent"] =
      benchmark::Counter(vents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FirstLevelRun(benchmark::State& state) {
  const int vents = static_cast<int>(state.range(0));
  ScopedTempDir dir;
  timeWholeRuns(state, firstLevelAnswers(vents), vents);
}
BENCHMARK(BM_FirstLevelRun)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SecondLevelRun(benchmark::State& state) {
  const int vents = static_cast<int>(state.range(0));
  ScopedTempDir dir;
  writeDistanceFile();
  writeWindRoseFile();
  timeWholeRuns(state, secondLevelAnswers(vents), vents);
}
BENCHMARK(BM_SecondLevelRun)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A whole first-level run drawn by the ANSI back end: the bytes it writes against the screen
// cells that changed between reads (the least any back end must draw) and against a full
// redraw of the 2000 cells at every read. The second argument is 1 when the terminal itself
// echoes what is typed (an interactive run) and 0 when the back end draws the echo (answers
// from a file, screen on a terminal).
void BM_AnsiBytesPerRun(benchmark::State& state) {
  const int vents = static_cast<int>(state.range(0));
  const bool typedEchoes = state.range(1) != 0;
  const std::vector<std::string> answers = firstLevelAnswers(vents);
  ScopedTempDir dir;
  long bytes = 0;
  long cells = 0;
  long reads = 0;
  for (auto _ : state) {
    CountingSink sink;
    AnsiTerminal ansi(sink, typedEchoes);
    CellCountingTerminal counted(ansi);
    ScriptedRun run(answers, &counted);
    if (RADOVEX(run.run) != 0) {
      state.SkipWithError("the scripted run did not go as planned");
      break;
    }
    state.PauseTiming();
    std::filesystem::remove("REPORT.LIS");
    bytes = sink.count;
    cells = counted.changedCells;
    reads = counted.reads;
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["changed_cells"] = static_cast<double>(cells);
  state.counters["reads"] = static_cast<double>(reads);
  state.counters["bytes_per_cell"] = cells > 0 ? static_cast<double>(bytes) / static_cast<double>(cells) : 0.0;
  state.counters["full_redraw_bytes"] = static_cast<double>((reads + 1) * Screen::kRows * Screen::kCols);
}
BENCHMARK(BM_AnsiBytesPerRun)
    ->ArgNames({"vents", "tty_echo"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond);
}  // namespace
