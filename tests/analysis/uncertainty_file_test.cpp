// The uncertainty file: what it reads, in the file's order, and every refusal with its line and
// reason.
#include "analysis/uncertainty_file.hpp"

#include <gtest/gtest.h>

#include "core/input_error.hpp"

namespace {
// The example of the documentation, its entries out of alphabetical order.
constexpr const char* kExample = R"(samples = 10000          # at least the number of inputs + 10
seed = 20261213          # required
method = "lhs"

[inputs]
"vent.*.release_rate"     = { distribution = "lognormal", median = "nominal", gsd = 1.5, note = "four samples a year" }
"vent.2.release_height_m" = { distribution = "uniform", low = "-10%", high = "+10%" }
"air_temperature_f"       = { distribution = "normal", mean = "nominal", sd = 5.0, low = 20.0, high = 65.0 }
"wind_speed_factor"       = { distribution = "triangular", low = 0.8, mode = 1, high = 1.2 }
)";

// The refusal of `text` as "FILE:LINE: REASON", or "accepted".
std::string refusal(const std::string& text) {
  // Parses under the fixed name u.toml and returns an InputError's what() text. Any other
  // exception escapes and fails the test, and a file that parses gives "accepted".
  try {
    parseUncertaintyFile(text, "u.toml");
  } catch (const InputError& error) {
    return error.what();
  }
  return "accepted";
}

// Parameters are indexed by the Parameter enum's value and dereferenced without a check, so call
// this only for a parameter the entry holds.
const ParameterValue& parameter(const InputEntry& entry, Parameter p) { return *entry.parameters[static_cast<std::size_t>(p)]; }
}  // namespace

// kExample puts vent.* before vent.2 and air, so a reader that sorted its entries would fail the
// four name checks below.
TEST(UncertaintyFile, ReadsTheEntriesInTheFilesOrder) {
  const UncertaintyFile file = parseUncertaintyFile(kExample, "u.toml");
  EXPECT_EQ(file.samples, 10000);
  EXPECT_EQ(file.seed, 20261213u);
  EXPECT_EQ(file.method, SamplingMethod::kLatinHypercube);
  ASSERT_EQ(file.inputs.size(), 4u);
  EXPECT_EQ(file.inputs[0].name, "vent.*.release_rate");
  EXPECT_EQ(file.inputs[1].name, "vent.2.release_height_m");
  EXPECT_EQ(file.inputs[2].name, "air_temperature_f");
  EXPECT_EQ(file.inputs[3].name, "wind_speed_factor");
  EXPECT_EQ(file.inputs[3].line, 9u);

  const InputEntry& rates = file.inputs[0];
  // The * in vent.*.release_rate sets everyVent; shared is absent here and so defaults to false.
  EXPECT_TRUE(rates.input.everyVent);
  EXPECT_FALSE(rates.shared);
  EXPECT_EQ(rates.distribution, DistributionKind::kLognormal);
  // The text "nominal" is kept as a kind, not a number, to be resolved against the pass's value.
  EXPECT_EQ(parameter(rates, Parameter::kMedian).kind, ParameterValue::Kind::kNominal);
  EXPECT_EQ(parameter(rates, Parameter::kGsd).number, 1.5);
  EXPECT_EQ(rates.note, "four samples a year");

  // vent.2 names a single vent, read as input.vent = 2.
  const InputEntry& height = file.inputs[1];
  EXPECT_EQ(height.input.vent, 2);
  EXPECT_EQ(parameter(height, Parameter::kLow).kind, ParameterValue::Kind::kPercent);
  // A percentage resolves against the nominal value: -10% of 2000 is 2000 × 0.9 = 1800, and +10%
  // gives 2200.
  EXPECT_EQ(parameter(height, Parameter::kLow).resolve(2000.0), 1800.0);
  EXPECT_EQ(parameter(height, Parameter::kHigh).resolve(2000.0), 2200.0);
  // An integer is a number like any other.
  EXPECT_EQ(parameter(file.inputs[3], Parameter::kMode).number, 1.0);
}

TEST(UncertaintyFile, TakesTheDefaultsAndTheLongForms) {
  // This is the long form, with a table header per input and its keys one per line; method is left
  // out to show its default.
  const UncertaintyFile file = parseUncertaintyFile(R"(samples = 20
seed = 9223372036854775807

[inputs."vent.*.flow_m3_per_s"]
distribution = "uniform"
low = "-2.5%"
high = 50
shared = true
)",
                                                    "u.toml");
  EXPECT_EQ(file.method, SamplingMethod::kLatinHypercube);
  // 9223372036854775807 is 2^63 − 1, the largest TOML integer, and it is accepted as kLargestSeed.
  EXPECT_EQ(file.seed, kLargestSeed);
  ASSERT_EQ(file.inputs.size(), 1u);
  EXPECT_TRUE(file.inputs[0].shared);
  // A percentage keeps its sign in number, so "-2.5%" is stored as -2.5, while high is given as a
  // plain 50.
  EXPECT_EQ(parameter(file.inputs[0], Parameter::kLow).number, -2.5);
  EXPECT_EQ(parameter(file.inputs[0], Parameter::kHigh).line, 7u);
  // One input needs at least 1 + 10 = 11 samples, so 11 is accepted here. Seed 0 is allowed, and
  // "random" picks plain random sampling.
  EXPECT_EQ(parseUncertaintyFile("samples = 11\nseed = 0\nmethod = \"random\"\n[inputs]\nwind_speed_factor = "
                                 "{ distribution = \"uniform\", low = 0.5, high = 1.5 }\n",
                                 "u.toml")
                .method,
            SamplingMethod::kRandom);
}

TEST(UncertaintyFile, RefusesWhatItCannotUse) {
  // Each file is the header below, then its own lines from line 3 on.
  const std::string header = "seed = 1\nsamples = 100\n";
  struct Case {
    std::string text;  // after the header
    // The hard limits show in the refusals. low = 0 fails release_rate (above 0) and
    // release_height_m (at least 0.1), and low = 0.1 fails a wind speed that must be above 0.1.
    // high = 1e39 fails even wind_speed_factor, whose only stated bound is above 0, as it lies
    // past the float range.
    std::string refusal;
  };
  // Each refusal is matched whole, as FILE:LINE: reason; a missing part such as [inputs] has no
  // line to cite and drops the number. Vent numbers run from 1 to 2147483647 and refuse a leading
  // zero. A vent.* entry and a later vent.3 of the same quantity clash, cited at the later line
  // together with the earlier one's line. Percentages are refused for degrees F, and a normal or
  // lognormal without low is refused where the quantity has a floor.
  const Case cases[] = {
      // The file as a whole.
      {"[inputs\n", "u.toml:3: not a valid TOML file: Error while parsing table header: expected ']', saw '\\n'"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 1, high = 2\xC2\xB0 }\n",
       "u.toml:4: not a valid TOML file: characters beyond ASCII may stand only in quoted texts and comments"},
      {"sede = 2\n", "u.toml:3: unknown key 'sede': the file holds samples, seed, method and [inputs]"},
      {"method = \"monte carlo\"\n", "u.toml:3: method must be \"lhs\" (Latin hypercube) or \"random\""},
      {"", "u.toml: [inputs] is missing: name at least one uncertain input"},
      {"inputs = 3\n", "u.toml:3: inputs must be a table: [inputs], then one line per uncertain input"},
      {"[inputs]\n", "u.toml:3: [inputs] names no input"},
      // Input names.
      {"[inputs]\n\"vent.1.speed\" = {}\n", "u.toml:4: 'speed' is not an input of a vent"},
      {"[inputs]\nwind = {}\n", "u.toml:4: unknown input 'wind'"},
      {"[inputs]\nrelease_rate = {}\n",
       "u.toml:4: release_rate is each vent's own: name it vent.N.release_rate or vent.*.release_rate"},
      {"[inputs]\n\"vent.1.air_temperature_f\" = {}\n", "u.toml:4: air_temperature_f is the same for every vent: name it without vent."},
      {"[inputs]\n\"vent.0.diameter_m\" = {}\n", "u.toml:4: vent 0 cannot exist: vents are numbered from 1 to 2147483647"},
      {"[inputs]\n\"vent.2147483648.diameter_m\" = {}\n",
       "u.toml:4: vent 2147483648 cannot exist: vents are numbered from 1 to 2147483647"},
      {"[inputs]\n\"vent.01.diameter_m\" = {}\n", "u.toml:4: '01' is not a vent number (1, 2, ... or * for every vent)"},
      {"[inputs]\n\"vent.diameter_m\" = {}\n", "u.toml:4: a vent's input is named vent.N.<quantity> or vent.*.<quantity>"},
      {"[inputs]\nvent.1.diameter_m = { distribution = \"uniform\", low = 1, high = 2 }\n",
       "u.toml:4: write each vent's input name in quotes: \"vent.1.release_rate\" = { ... }"},
      // Entries.
      {"[inputs]\nair_temperature_f = 55\n",
       "u.toml:4: 'air_temperature_f' must be a table, such as { distribution = \"uniform\", low = \"-10%\", high = \"+10%\" }"},
      {"[inputs]\nwind_speed_factor = { low = 1, high = 2 }\n",
       "u.toml:4: 'wind_speed_factor' needs a distribution: normal, lognormal, uniform or triangular"},
      {"[inputs]\nwind_speed_factor = { distribution = \"gamma\" }\n",
       "u.toml:4: unknown distribution: it must be normal, lognormal, uniform or triangular"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 1, high = 2, sigma = 3 }\n",
       "u.toml:4: unknown key 'sigma' in 'wind_speed_factor'"},
      {"[inputs]\nwind_speed_factor = { distribution = \"normal\", mean = 1, sd = 0.1, low = 0.5, gsd = 2 }\n",
       "u.toml:4: 'gsd' is not a parameter of the normal distribution, which takes mean, sd, and low and high to truncate it"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 1, mode = 1.5, high = 2 }\n",
       "u.toml:4: 'mode' is not a parameter of the uniform distribution, which takes low, high"},
      {"[inputs]\nwind_speed_factor = { distribution = \"triangular\", low = 1, high = 2 }\n",
       "u.toml:4: the triangular distribution of 'wind_speed_factor' needs mode"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 1, high = 2, note = 3 }\n",
       "u.toml:4: note must be a text in quotes"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 1, high = 2, shared = true }\n",
       "u.toml:4: shared applies only to a vent.* entry, which gives every vent a value"},
      {"[inputs]\n\"vent.*.diameter_m\" = { distribution = \"uniform\", low = 1, high = 2, shared = \"yes\" }\n",
       "u.toml:4: shared must be true or false"},
      {"[inputs]\n\"vent.*.diameter_m\" = { distribution = \"uniform\", low = 1, high = 2 }\n"
       "\"vent.3.diameter_m\" = { distribution = \"uniform\", low = 1, high = 3 }\n",
       "u.toml:5: 'vent.3.diameter_m' is already given by 'vent.*.diameter_m' (line 4)"},
      // Values.
      {"[inputs]\nwind_speed_factor = { distribution = \"normal\", mean = 1, sd = \"nominal\", low = 0.5 }\n",
       "u.toml:4: sd must be a number"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = \"10%\", high = 2 }\n",
       "u.toml:4: low must be a number, \"nominal\" or a signed percentage of the nominal value such as \"+10%\""},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = true, high = 2 }\n",
       "u.toml:4: low must be a number, \"nominal\" or a signed percentage of the nominal value such as \"+10%\""},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 1, high = inf }\n", "u.toml:4: high must be a finite number"},
      {"[inputs]\nair_temperature_f = { distribution = \"uniform\", low = \"-10%\", high = 60 }\n",
       "u.toml:4: a percentage of a temperature in degrees F means nothing: give low in degrees F or as \"nominal\""},
      // Parameters that cannot describe the input.
      {"[inputs]\nwind_speed_factor = { distribution = \"normal\", mean = 1, sd = 0, low = 0.5 }\n",
       "u.toml:4: 'wind_speed_factor': sd must be above 0"},
      {"[inputs]\nwind_speed_factor = { distribution = \"lognormal\", median = 1, gsd = 1 }\n",
       "u.toml:4: 'wind_speed_factor': gsd must be above 1"},
      {"[inputs]\nwind_speed_factor = { distribution = \"lognormal\", median = -1, gsd = 2 }\n",
       "u.toml:4: 'wind_speed_factor': the median of a lognormal distribution must be above 0"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 2, high = 1 }\n",
       "u.toml:4: 'wind_speed_factor': low (2) must be below high (1)"},
      {"[inputs]\nwind_speed_factor = { distribution = \"normal\", mean = 1, sd = 1, low = 2, high = 2 }\n",
       "u.toml:4: 'wind_speed_factor': low (2) must be below high (2)"},
      {"[inputs]\nwind_speed_factor = { distribution = \"triangular\", low = 1, mode = 2.5, high = 2 }\n",
       "u.toml:4: 'wind_speed_factor': mode (2.5) must not be above high (2)"},
      {"[inputs]\n\"vent.1.release_rate\" = { distribution = \"normal\", mean = \"nominal\", sd = 100 }\n",
       "u.toml:4: 'vent.1.release_rate': a normal distribution without low can reach any value, but release_rate must be above 0: "
       "give a low"},
      {"[inputs]\n\"vent.1.release_height_m\" = { distribution = \"lognormal\", median = 4, gsd = 2 }\n",
       "u.toml:4: 'vent.1.release_height_m': a lognormal distribution without low can come near 0, but release_height_m must be at "
       "least 0.1: give a low"},
      {"[inputs]\n\"vent.1.release_height_m\" = { distribution = \"uniform\", low = 0, high = 2 }\n",
       "u.toml:4: 'vent.1.release_height_m': low = 0 is past the limit: release_height_m must be at least 0.1"},
      {"[inputs]\n\"vent.1.release_rate\" = { distribution = \"uniform\", low = 0, high = 2 }\n",
       "u.toml:4: 'vent.1.release_rate': low = 0 is past the limit: release_rate must be above 0"},
      {"[inputs]\nmean_wind_speed_m_per_s = { distribution = \"triangular\", low = 0.1, mode = 2, high = 4 }\n",
       "u.toml:4: 'mean_wind_speed_m_per_s': low = 0.1 is past the limit: mean_wind_speed_m_per_s must be above 0.1"},
      {"[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 1, high = 1e39 }\n",
       "u.toml:4: 'wind_speed_factor': high = 1e+39 is past the limit: wind_speed_factor must be above 0"},
      // A parameter on a line of its own is refused at its line.
      {"[inputs.wind_speed_factor]\ndistribution = \"normal\"\nmean = 1\nsd = -1\nlow = 0.5\n",
       "u.toml:6: 'wind_speed_factor': sd must be above 0"},
  };
  // The header is prepended to each case, and a mismatch prints the case's own text.
  for (const Case& c : cases) EXPECT_EQ(refusal(header + c.text), c.refusal) << c.text;
}

TEST(UncertaintyFile, RefusesSeedsAndSampleCountsOutOfBounds) {
  // Two inputs set both bounds: at least 2 + 10 = 12 samples, and at most 50000000 / 2 = 25000000,
  // so that samples × inputs stays within 50000000.
  const std::string inputs = "[inputs]\nwind_speed_factor = { distribution = \"uniform\", low = 0.5, high = 1.5 }\n"
                             "air_temperature_f = { distribution = \"uniform\", low = 40, high = 50 }\n";
  struct Case {
    std::string head;
    std::string refusal;
  };
  const Case cases[] = {
      {"samples = 100\n", "u.toml: seed is missing: give a fixed seed, such as seed = 20261213, so that the analysis can be repeated"},
      {"seed = -1\nsamples = 100\n", "u.toml:1: seed must be a whole number from 0 to 9223372036854775807"},
      {"seed = 1.0\nsamples = 100\n", "u.toml:1: seed must be a whole number from 0 to 9223372036854775807"},
      {"seed = 9223372036854775808\nsamples = 100\n",
       "u.toml:1: not a valid TOML file: Error while parsing decimal integer: '9223372036854775808' is not representable in 64 bits"},
      {"seed = 1\n", "u.toml: samples is missing: how many samples to draw, such as samples = 10000"},
      {"seed = 1\nsamples = 1e4\n", "u.toml:2: samples must be a whole number"},
      {"seed = 1\nsamples = 11\n",
       "u.toml:2: samples = 11 is too few: the analysis needs at least the number of inputs + 10, here at least 12"},
      {"seed = 1\nsamples = 25000001\n",
       "u.toml:2: samples = 25000001 is too many: samples x inputs may be at most 50000000, here at most 25000000 samples"},
  };
  // Each head comes before the inputs, so the head's lines are numbered from 1.
  for (const Case& c : cases) EXPECT_EQ(refusal(c.head + inputs), c.refusal) << c.head;
  // Both bounds themselves are accepted, 12 and 25000000, against the refused 11 and 25000001.
  EXPECT_EQ(refusal("seed = 1\nsamples = 12\n" + inputs), "accepted");
  EXPECT_EQ(refusal("seed = 1\nsamples = 25000000\n" + inputs), "accepted");
}
