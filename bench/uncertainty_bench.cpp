// The doses of an uncertainty analysis: 100,000 samples of the second-level example with every
// input it uses uncertain (bench/every-input.toml), computed by the program on one thread and on
// two, and the same doses computed by the model written as numpy array operations over all the
// samples at once (bench/numpy_model.py, run with /usr/bin/python3), which also checks that its
// doses agree with the program's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/samples_csv.hpp"
#include "analysis/uncertainty_file.hpp"
#include "analysis/verdict_uncertainty.hpp"
#include "core/shortest.hpp"
#include "model/pass.hpp"
#include "outputs/verdict_pass_of.hpp"
#include "facility_run.hpp"
#include "scripted_run.hpp"

namespace {
const std::filesystem::path kSource = RADOVEX_SOURCE_DIR;

// The largest relative difference allowed between numpy's doses and the program's: their
// exponentials and logarithms are not the same functions, so the last bits may differ.
constexpr double kAgreement = 1.0E-5;

// The verdict pass of examples/second-level-files.toml, played through the dialogue in a
// directory of its own with the example's wind rose and distance files.
VerdictPass secondLevelPass() {
  ScopedTempDir dir;
  for (const char* file : {"second-level-files.toml", "wind-rose.dat", "distances.dat"}) {
    std::filesystem::copy(kSource / "examples" / file, file);
  }
  const FacilityRun run = runFacility("second-level-files.toml");
  if (run.results.passes.empty()) {
    std::fprintf(stderr, "the second-level example did not run: %s\n", run.whyStopped.c_str());
    std::exit(1);
  }
  return verdictPassOf(run.results);
}

// The pass and the drawn samples, made once for every benchmark here.
struct Analysis {
  VerdictPass pass;
  SampleMatrix samples;
};

const Analysis& analysis() {
  static const Analysis made = [] {
    Analysis a{.pass = secondLevelPass(), .samples = {}};
    const std::filesystem::path file = kSource / "bench" / "every-input.toml";
    const UncertaintyFile parsed = parseUncertaintyFile(readFile(file), file.string());
    a.samples = drawSamples(planUncertainty(parsed, nominalsOf(a.pass)));
    return a;
  }();
  return made;
}

// The program's doses of every sample on `jobs` threads. The samples per second are of the wall
// time; the CPU time is the whole process's, every thread's, so that it shows what the threads
// add to the work even when the machine's other load leaves them less than a core each.
void BM_UncertaintyDoses(benchmark::State& state, unsigned jobs) {
  const Analysis& a = analysis();
  for (auto _ : state) benchmark::DoNotOptimize(sampleDoses(a.pass, a.samples, jobs).data());
  state.counters["samples"] = static_cast<double>(a.samples.samples);
  state.counters["samples_per_second"] =
      benchmark::Counter(static_cast<double>(a.samples.samples), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_UncertaintyDoses, one_thread, 1u)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_UncertaintyDoses, two_threads, 2u)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The floor under one sample's dose: the model alone on the pass's own values, without setting
// any value or converting it (what doseWith adds to each sample).
void BM_UncertaintyModelAlone(benchmark::State& state) {
  const Analysis& a = analysis();
  for (auto _ : state) benchmark::DoNotOptimize(passDose(a.pass.vents, a.pass.wind));
}
BENCHMARK(BM_UncertaintyModelAlone)->Unit(benchmark::kMicrosecond);

// A list of numbers in JSON.
std::string numbers(const auto& values) {
  std::string text = "[";
  for (const float value : values) {
    if (text.size() > 1) text += ", ";
    appendShortestDecimal(text, value);
  }
  return text + "]";
}

std::string number(float value) {
  std::string text;
  appendShortestDecimal(text, value);
  return text;
}

// The values of the pass that numpy_model.py takes apart from the samples, as JSON.
std::string passJson(const VerdictPass& pass) {
  std::ostringstream json;
  json << "{\"rates_per_year\": " << (pass.unit == ReleaseUnit::kPerYear ? "true" : "false")
       << ",\n \"air_temperature_f\": " << number(pass.TAIR) << ",\n \"frequencies\": " << numbers(pass.wind.FREQ)
       << ",\n \"speeds_m_per_s\": " << numbers(pass.wind.SPEED) << ",\n \"rose_speeds\": " << numbers(pass.rose->SPEED)
       << ",\n \"rose_unit\": " << pass.rose->IUNITS << ",\n \"vents\": [";
  for (std::size_t i = 0; i < pass.vents.size(); ++i) {
    const VentRecord& vent = pass.vents[i];
    const auto stack = pass.TSTACK.find(static_cast<int>(i) + 1);
    json << (i > 0 ? ",\n  " : "\n  ") << "{\"release_rate\": " << number(pass.typedRates[i])
         << ", \"q_ci_per_s\": " << number(vent.Q) << ", \"height_m\": " << number(vent.HGT)
         << ", \"diameter_m\": " << number(vent.DIAM) << ", \"flow_m3_per_s\": " << number(vent.VFLOW)
         << ", \"vertical_momentum\": " << (vent.VERTMO ? "true" : "false")
         << ", \"air_density\": " << number(vent.RHOA) << ", \"gas_density\": " << number(vent.RHOS)
         << ", \"vent_temperature_f\": " << (stack != pass.TSTACK.end() ? number(stack->second) : "null")
         << ", \"distances_m\": " << numbers(vent.DDIST) << "}";
  }
  json << "]}\n";
  return json.str();
}

// What numpy_model.py printed: "name value" lines.
std::map<std::string, double> figures(const std::string& printed) {
  std::map<std::string, double> found;
  std::istringstream lines(printed);
  std::string name;
  double value = 0.0;
  while (lines >> name >> value) found[name] = value;
  return found;
}

// The same doses by numpy, in another process: the pass's values and the samples (with the
// program's doses, to be compared) written to files, the script run once; it times its dose
// computation itself and prints the samples per second.
void BM_UncertaintyDosesNumpy(benchmark::State& state) {
  const Analysis& a = analysis();
  const std::vector<float> doses = sampleDoses(a.pass, a.samples, 2);
  ScopedTempDir dir;
  std::ofstream("pass.json") << passJson(a.pass);
  std::ofstream("samples.csv") << samplesCsvText(a.samples, doses);
  const std::string command =
      "/usr/bin/python3 '" + (kSource / "bench" / "numpy_model.py").string() + "' pass.json samples.csv";
  std::map<std::string, double> found;
  for (auto _ : state) {
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string printed;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) printed += buffer;
    if (pipe == nullptr || pclose(pipe) != 0) {
      state.SkipWithError("bench/numpy_model.py failed (is python3-numpy installed? tools/install-deps bench)");
      break;
    }
    found = figures(printed);
  }
  if (state.error_occurred()) return;
  if (!found.contains("samples_per_second") || !found.contains("samples_per_cpu_second") ||
      !found.contains("largest_relative_difference")) {
    state.SkipWithError("bench/numpy_model.py printed no figures");
    return;
  }
  if (!(found["largest_relative_difference"] <= kAgreement)) {
    state.SkipWithError("numpy's doses differ from the program's by more than 1E-5 (relative)");
    return;
  }
  state.counters["samples_per_second"] = found["samples_per_second"];
  state.counters["samples_per_cpu_second"] = found["samples_per_cpu_second"];
  state.counters["largest_relative_difference"] = found["largest_relative_difference"];
}
BENCHMARK(BM_UncertaintyDosesNumpy)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
