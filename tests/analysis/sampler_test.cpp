// The sampler: its exact stream (golden files, recomputed independently by
// check_sampler_stream.py), one value in each stratum, and what each method draws.
#include "analysis/sampler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/samples_csv.hpp"
#include "analysis_support.hpp"

namespace {
const std::filesystem::path kGolden = std::filesystem::path(RADOVEX_SOURCE_DIR) / "tests/analysis/golden";

// The pass of the golden files: two vents that use every input.
PassNominals goldenPass() {
  std::map<std::string, double> values{{"air_temperature_f", 55.0}, {"wind_speed_factor", 1.0}};
  for (int vent = 1; vent <= 2; ++vent) {
    for (Quantity q : kQuantities) {
      if (isVentQuantity(q)) values[inputName({q, vent})] = q == Quantity::kVentTemperature ? 75.0 : 1.0;
    }
  }
  return passWith(2, values);
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The samples file of the golden analysis `name`, every dose 0: the golden files hold the stream.
std::string goldenSamples(const std::string& name) {
  const UncertaintyPlan plan = planUncertainty(fileAt((kGolden / (name + ".toml")).string()), goldenPass());
  const SampleMatrix samples = drawSamples(plan);
  return samplesCsvText(samples, std::vector<float>(samples.samples, 0.0f));
}
}  // namespace

TEST(Sampler, DrawsTheGoldenStreams) {
  for (const std::string name : {"stream-lhs", "stream-random"}) {
    const std::string drawn = goldenSamples(name);
    const std::filesystem::path golden = kGolden / (name + ".csv");
    // RADOVEX_WRITE_GOLDEN=1 writes the files anew, to be checked by check_sampler_stream.py.
    if (std::getenv("RADOVEX_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << drawn;
    EXPECT_EQ(drawn, contentsOf(golden)) << name;
  }
}

TEST(Sampler, PutsOneValueInEachStratumOfEachInput) {
  const UncertaintyPlan plan = planUncertainty(fileOf(R"("vent.1.release_rate" = { distribution = "lognormal", median = 1000, gsd = 3 }
"air_temperature_f" = { distribution = "normal", mean = 50, sd = 8, low = 30, high = 55 }
"vent.1.flow_m3_per_s" = { distribution = "triangular", low = 5, mode = 40, high = 41 }
"wind_speed_factor" = { distribution = "uniform", low = 0.5, high = 1.5 }
"vent.1.receptor_distance_m" = { distribution = "lognormal", median = 800, gsd = 2, low = 500 }
)",
                                                      1000),
                                               goldenPass());
  const std::size_t n = 1000;
  for (const PlannedInput& input : plan.inputs) {
    const std::vector<double> u = drawFractions(plan.seed, input.stream, n, plan.method);
    const Distribution& distribution = input.targets.at(0).distribution;
    const QuantileFunction quantile(distribution);
    std::vector<int> strata(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const double p = cumulativeAt(distribution, quantile(u[i]));
      ++strata.at(std::min(n - 1, static_cast<std::size_t>(p * static_cast<double>(n))));
    }
    EXPECT_EQ(std::count(strata.begin(), strata.end(), 1), static_cast<std::ptrdiff_t>(n)) << input.name;
  }
}

TEST(Sampler, DrawsAtRandomWithoutAPermutation) {
  // At random the fractions are the stream's alone: fewer samples are the first of more.
  const std::vector<double> eight = drawFractions(7, 3, 8, SamplingMethod::kRandom);
  const std::vector<double> twenty = drawFractions(7, 3, 20, SamplingMethod::kRandom);
  EXPECT_TRUE(std::equal(eight.begin(), eight.end(), twenty.begin()));
  // Each input j and each half of the seed has a stream of its own.
  EXPECT_NE(drawFractions(7, 4, 8, SamplingMethod::kRandom), eight);
  EXPECT_NE(drawFractions(7 + (std::uint64_t{1} << 32), 3, 8, SamplingMethod::kRandom), eight);
  // The Latin hypercube draws its permutation first.
  const std::vector<double> lhs = drawFractions(7, 3, 8, SamplingMethod::kLatinHypercube);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NE(lhs[i] * 8.0 - std::floor(lhs[i] * 8.0), eight[i]) << i;
}

TEST(Sampler, GivesASharedDrawToEveryVentAtOneFraction) {
  const UncertaintyPlan plan = planUncertainty(
      fileOf(R"("vent.*.release_rate" = { distribution = "uniform", low = "-10%", high = "+10%", shared = true })", 50),
      passWith(2, {{"vent.1.release_rate", 100.0}, {"vent.2.release_rate", 1000.0}}));
  const SampleMatrix samples = drawSamples(plan);
  ASSERT_EQ(samples.columns.size(), 2u);
  EXPECT_EQ(samples.columnStream, (std::vector<std::uint32_t>{0, 0}));
  for (std::size_t i = 0; i < samples.samples; ++i) EXPECT_NEAR(samples.at(i, 1), 10.0f * samples.at(i, 0), 1e-3f) << i;
}
