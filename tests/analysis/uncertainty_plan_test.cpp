// The uncertainty file set against a pass: inputs j, values made numbers, inputs not used, and
// the refusals that need the pass.
#include "analysis/uncertainty_plan.hpp"

#include <gtest/gtest.h>

#include "analysis_support.hpp"
#include "core/input_error.hpp"

namespace {
// Two vents, the second at ground level (no height, diameter, flow or temperature), first level.
PassNominals twoVents() {
  return passWith(2, {{"vent.1.release_rate", 2000.0},
                      {"vent.2.release_rate", 500.0},
                      {"vent.1.release_height_m", 4.0},
                      {"vent.1.vent_temperature_f", 75.0},
                      {"vent.1.receptor_distance_m", 1000.0},
                      {"vent.2.receptor_distance_m", 800.0},
                      {"air_temperature_f", 55.0},
                      {"mean_wind_speed_m_per_s", 2.0}});
}

std::string refusal(const std::string& inputs, const PassNominals& pass, int samples = 100) {
  try {
    planUncertainty(fileOf(inputs, samples), pass);
  } catch (const InputError& error) {
    return error.what();
  }
  return "accepted";
}
}  // namespace

TEST(UncertaintyPlan, NumbersTheInputsAndKeepsThoseNotUsed) {
  const UncertaintyPlan plan = planUncertainty(fileOf(R"("vent.*.release_rate" = { distribution = "uniform", low = "-10%", high = "+10%" }
"vent.*.release_height_m" = { distribution = "uniform", low = 1, high = 5 }
"vent.5.diameter_m" = { distribution = "uniform", low = 1, high = 2 }
"wind_speed_factor" = { distribution = "uniform", low = 0.5, high = 1.5 }
"vent.*.receptor_distance_m" = { distribution = "lognormal", median = "nominal", gsd = 1.2, shared = true }
)"),
                                               twoVents());
  ASSERT_EQ(plan.inputs.size(), 7u);
  const char* names[] = {"vent.1.release_rate",      "vent.2.release_rate", "vent.1.release_height_m", "vent.2.release_height_m",
                         "vent.5.diameter_m",         "wind_speed_factor",   "vent.*.receptor_distance_m"};
  for (std::uint32_t j = 0; j < 7; ++j) {
    EXPECT_EQ(plan.inputs[j].stream, j);
    EXPECT_EQ(plan.inputs[j].name, names[j]);
  }
  // Each vent's percentages of its own rate.
  EXPECT_EQ(plan.inputs[1].targets.at(0).distribution[Parameter::kLow], 450.0);
  EXPECT_EQ(plan.inputs[1].targets.at(0).distribution[Parameter::kHigh], 550.0);
  // A ground-level vent's height, a vent past the last and a second-level factor are not used.
  for (std::size_t j : {3u, 4u, 5u}) EXPECT_FALSE(plan.inputs[j].used()) << j;
  EXPECT_EQ(plan.notUsed, (std::vector<std::string>{"vent.2.release_height_m", "vent.5.diameter_m", "wind_speed_factor"}));
  // One shared draw sets both vents, each from its own median.
  const PlannedInput& shared = plan.inputs[6];
  ASSERT_EQ(shared.targets.size(), 2u);
  EXPECT_EQ(shared.targets[0].input, (InputId{Quantity::kReceptorDistance, 1}));
  EXPECT_EQ(shared.targets[1].distribution[Parameter::kMedian], 800.0);
}

TEST(UncertaintyPlan, RefusesWhatOnlyThePassShows) {
  struct Case {
    const char* inputs;
    const char* refusal;
  };
  const Case cases[] = {
      // A percentage that takes a height below its limit; the vent named for a vent.* entry.
      {R"("vent.1.release_height_m" = { distribution = "uniform", low = "-98%", high = "+10%" })",
       "u.toml:5: 'vent.1.release_height_m': low = 0.08 is past the limit: release_height_m must be at least 0.1 (the pass value is 4)"},
      {R"("vent.*.release_rate" = { distribution = "triangular", low = "-100%", mode = "nominal", high = "+50%" })",
       "u.toml:5: 'vent.*.release_rate' for vent 1: low = 0 is past the limit: release_rate must be above 0 (the pass value is 2000)"},
      {R"("vent.1.release_rate" = { distribution = "uniform", low = 10, high = "-99.5%" })",
       "u.toml:5: 'vent.1.release_rate': low (10) must be below high (10) (the pass value is 2000)"},
      // A truncation with nothing of the distribution between its ends.
      {R"("air_temperature_f" = { distribution = "normal", mean = 10, sd = 0.1, low = 50, high = 55 })",
       "u.toml:5: 'air_temperature_f': low and high leave nothing of the distribution to draw from"},
      // Values past the float range.
      {R"("vent.1.release_rate" = { distribution = "lognormal", median = 1e30, gsd = 1e10 })",
       "u.toml:5: 'vent.1.release_rate': can reach 8.028575281731342e-53, which is 0 as a 32-bit value, but release_rate must be "
       "above 0"},
      {R"("vent.1.release_rate" = { distribution = "lognormal", median = 1e30, gsd = 1e3, low = 1 })",
       "u.toml:5: 'vent.1.release_rate': can reach 4.252148809347812e+54, past the largest 32-bit value"},
      // No vent colder than the air.
      {R"("air_temperature_f" = { distribution = "normal", mean = "nominal", sd = 5, low = 20 })",
       "u.toml:5: without a high, the air temperature could reach any value, above the temperature of vent 1, which could be as low "
       "as 75 F: no vent may be colder than the air"},
      {R"("air_temperature_f" = { distribution = "uniform", low = 50, high = 80 })",
       "u.toml:5: the air temperature could reach 80 F, above the temperature of vent 1, which could be as low as 75 F: no vent may "
       "be colder than the air"},
      {R"("vent.*.vent_temperature_f" = { distribution = "uniform", low = 50, high = 80 })",
       "u.toml:5: the air temperature could reach 55 F, above the temperature of vent 1, which could be as low as 50 F: no vent may "
       "be colder than the air"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.inputs, twoVents()), c.refusal) << c.inputs;
  // Ranges that keep the air below the vent are taken, also at equal temperatures.
  EXPECT_EQ(refusal("\"air_temperature_f\" = { distribution = \"uniform\", low = 40, high = 75 }\n"
                    "\"vent.1.vent_temperature_f\" = { distribution = \"triangular\", low = 75, mode = 80, high = 90 }",
                    twoVents()),
            "accepted");
}

TEST(UncertaintyPlan, CountsTheSamplesAgainstTheInputsOfTheRun) {
  const std::string rates = R"("vent.*.release_rate" = { distribution = "uniform", low = "-10%", high = "+10%" })";
  const PassNominals thirty = passWith(30, {});
  EXPECT_EQ(refusal(rates, thirty, 39), "u.toml:1: samples = 39 is too few for the 30 inputs of this run: it needs at least 40");
  EXPECT_EQ(refusal(rates, thirty, 1666667),
            "u.toml:1: samples = 1666667 is too many for the 30 inputs of this run: samples x inputs may be at most 50000000");
  EXPECT_EQ(refusal(rates, thirty, 40), "accepted");
  // Shared, the vents make one input.
  EXPECT_EQ(refusal(R"("vent.*.release_rate" = { distribution = "uniform", low = 1, high = 2, shared = true })", thirty, 11), "accepted");
}

TEST(UncertaintyPlan, TakesTheExampleFileForItsRun) {
  // The values of examples/second-level-files.txt: vent 2 at ground level, the wind rose level.
  const PassNominals pass = passWith(2, {{"vent.1.release_rate", 50.0},
                                         {"vent.2.release_rate", 20.0},
                                         {"vent.1.release_height_m", 3.0},
                                         {"vent.1.diameter_m", 1.0},
                                         {"vent.1.flow_m3_per_s", 30.0},
                                         {"vent.1.vent_temperature_f", 70.0},
                                         {"vent.1.receptor_distance_factor", 1.0},
                                         {"vent.2.receptor_distance_factor", 1.0},
                                         {"air_temperature_f", 55.0},
                                         {"wind_speed_factor", 1.0}});
  const UncertaintyPlan plan = planUncertainty(fileAt(std::string(RADOVEX_SOURCE_DIR) + "/examples/uncertainty.toml"), pass);
  EXPECT_EQ(plan.inputs.size(), 8u);
  EXPECT_TRUE(plan.notUsed.empty());
}
