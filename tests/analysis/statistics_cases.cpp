// Writes analyses for check_statistics.py to recompute with NumPy and SciPy: for each case a
// samples file NAME.csv and the program's statistics NAME.json, in the directory named.
//
//   radovex_statistics_cases DIR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "analysis/parallel.hpp"
#include "analysis/samples_csv.hpp"
#include "analysis/sampler.hpp"
#include "analysis/statistics.hpp"
#include "analysis/uncertainty_plan.hpp"
#include "analysis_support.hpp"

namespace {
// The decision's rule for these cases: the dose rounded to three significant digits, over 10.
bool exceedsLimit(float dose) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2e", static_cast<double>(dose));
  return std::strtod(text, nullptr) > 10.0;
}

nlohmann::json orNull(const std::optional<double>& value) { return value ? nlohmann::json(*value) : nlohmann::json(nullptr); }

// The samples and statistics of one case; `inputColumns` the column of each input (the first
// of a shared draw).
void write(const std::string& dir, const std::string& name, const SampleMatrix& samples, const std::vector<float>& doses,
           const std::vector<std::size_t>& inputColumns) {
  std::vector<std::span<const float>> inputs;
  for (std::size_t c : inputColumns) inputs.emplace_back(samples.values[c]);
  const DoseStatistics stats = summarizeDoses(doses, exceedsLimit, inputs);
  nlohmann::json influences = nlohmann::json::array();
  for (const InputInfluence& influence : stats.influences) {
    influences.push_back({{"column", inputColumns[influence.input]}, {"prcc", orNull(influence.prcc)}, {"srrc", orNull(influence.srrc)}});
  }
  const nlohmann::json json = {{"samples", stats.samples},
                               {"exceeding", {{"count", stats.exceeding.count}, {"value", stats.exceeding.value},
                                              {"low", stats.exceeding.low}, {"high", stats.exceeding.high}}},
                               {"mean", stats.mean}, {"sd", stats.sd}, {"p5", stats.p5}, {"p50", stats.p50},
                               {"p95", stats.p95}, {"p99", stats.p99}, {"influences", influences}};
  std::ofstream(dir + "/" + name + ".csv", std::ios::binary) << samplesCsvText(samples, doses);
  std::ofstream(dir + "/" + name + ".json", std::ios::binary) << json.dump(1) << "\n";
}

// The columns that stand for the inputs: the first of each draw.
std::vector<std::size_t> firstOfEachDraw(const SampleMatrix& samples) {
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < samples.columns.size(); ++c) {
    if (c == 0 || samples.columnStream[c] != samples.columnStream[c - 1]) columns.push_back(c);
  }
  return columns;
}

// A made-up dose of two vents, near the limit, rising with the rates and falling with the
// distances and the wind; the air plays a small part.
float madeUpDose(const SampleMatrix& s, std::size_t i) {
  const float q1 = s.at(i, 0), q2 = s.at(i, 1), air = s.at(i, 2), wind = s.at(i, 3), d1 = s.at(i, 4), d2 = s.at(i, 5);
  const float perVent = 0.009f * (1.0f + (air - 55.0f) / 400.0f) / wind;
  return perVent * q1 / std::pow(d1 / 1000.0f, 1.5f) + perVent * q2 / std::pow(d2 / 1000.0f, 1.5f);
}

void sampledCase(const std::string& dir, const std::string& name, const std::string& method, int samples) {
  const UncertaintyFile file = fileOf(R"("vent.*.release_rate" = { distribution = "lognormal", median = "nominal", gsd = 1.5 }
"air_temperature_f" = { distribution = "normal", mean = "nominal", sd = 5.0, low = 20.0, high = 65.0 }
"wind_speed_factor" = { distribution = "triangular", low = 0.8, mode = 1.0, high = 1.2 }
"vent.*.receptor_distance_m" = { distribution = "lognormal", median = "nominal", gsd = 1.3, shared = true }
)",
                                      samples, method);
  const PassNominals pass = passWith(2, {{"vent.1.release_rate", 700.0}, {"vent.2.release_rate", 400.0},
                                         {"air_temperature_f", 55.0}, {"wind_speed_factor", 1.0},
                                         {"vent.1.receptor_distance_m", 1000.0}, {"vent.2.receptor_distance_m", 800.0}});
  const SampleMatrix drawn = drawSamples(planUncertainty(file, pass));
  const std::vector<float> doses = evaluateSamples(drawn.samples, [&](std::size_t i) { return madeUpDose(drawn, i); }, 2);
  write(dir, name, drawn, doses, firstOfEachDraw(drawn));
}

// Columns made by hand: one of whole numbers (ties), one of tenths, one that never varies; the
// dose rounded to tenths (ties), over the limit now and then.
void tiesCase(const std::string& dir) {
  SampleMatrix made{.samples = 400, .columns = {{Quantity::kReleaseRate, 1}, {Quantity::kDiameter, 1}, {Quantity::kFlow, 1}},
                    .columnStream = {0, 1, 2}, .values = {{}, {}, {}}};
  std::vector<float> doses;
  for (std::size_t i = 0; i < made.samples; ++i) {
    const float whole = static_cast<float>((i * 7) % 13);
    const float other = static_cast<float>((i * 37) % 101) / 10.0f;
    made.values[0].push_back(whole);
    made.values[1].push_back(other);
    made.values[2].push_back(2.0f);
    doses.push_back(std::round(10.0f * (3.0f + 0.6f * whole + 0.2f * other)) / 10.0f);
  }
  write(dir, "ties", made, doses, {0, 1, 2});
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: radovex_statistics_cases DIR\n";
    return 64;
  }
  sampledCase(argv[1], "lhs", "lhs", 2000);
  sampledCase(argv[1], "random", "random", 500);
  tiesCase(argv[1]);
  return 0;
}
