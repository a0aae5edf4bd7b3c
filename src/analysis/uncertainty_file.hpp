// The uncertainty file (--uncertainty FILE.toml): how many samples, the seed, the sampling
// method, and the distribution of each uncertain input, read and checked as far as can be
// without the run's values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/distribution.hpp"
#include "analysis/input_names.hpp"

/// How the fractions of each input are drawn.
enum class SamplingMethod {
  kLatinHypercube,  // "lhs": one value in each of the N strata of each input
  kRandom,          // "random": each value on its own
};

/// A parameter as the file gives it.
struct ParameterValue {
  enum class Kind { kNumber, kNominal, kPercent };
  Kind kind = Kind::kNumber;
  double number = 0.0;    // the number, or the signed percentage (-10 for "-10%")
  std::size_t line = 0;   // where the file gives it

  /// The value for an input whose pass value is `nominal`.
  double resolve(double nominal) const;
  /// The value as the file writes it: "nominal", a signed percentage ("+10%"), or the number.
  std::string asWritten() const;
  /// True when the value needs the pass value.
  bool relative() const { return kind != Kind::kNumber; }
};

/// One entry of [inputs].
struct InputEntry {
  std::string name{};  // as the file writes it
  InputPattern input{};
  DistributionKind distribution = DistributionKind::kUniform;
  ParameterSet<ParameterValue> parameters{};
  bool shared = false;  // vent.* only: one draw for every vent
  std::string note{};
  std::size_t line = 0;  // of its name
};

/// What the uncertainty file says.
struct UncertaintyFile {
  std::string path{};
  std::int64_t samples = 0;
  std::size_t samplesLine = 0;
  std::uint64_t seed = 0;
  SamplingMethod method = SamplingMethod::kLatinHypercube;
  std::vector<InputEntry> inputs{};  // in the order of the file
};

/// The most values drawn in all, samples x inputs.
inline constexpr std::int64_t kMostSampledValues = 50'000'000;
/// How many more samples than inputs the analysis needs at least.
inline constexpr std::int64_t kSamplesBeyondInputs = 10;

/// Reads the uncertainty file's `text`, named `path` in refusals. Throws InputError (file, line,
/// reason) for a file that is not TOML, a key it does not know, an unknown input name, a missing
/// or wrong parameter, low not below high, a distribution that could reach past its input's hard
/// limit unless low and high keep it inside, a percentage of a temperature, or a sample count
/// that cannot be enough (fewer than the entries + 10) or too many (samples x entries above 50
/// million). What needs the run (the vents, the pass values) is checked by planUncertainty.
UncertaintyFile parseUncertaintyFile(std::string_view text, const std::string& path);

/// The largest seed: the seed is a TOML integer from 0 up.
inline constexpr std::uint64_t kLargestSeed = 0x7FFF'FFFF'FFFF'FFFF;
