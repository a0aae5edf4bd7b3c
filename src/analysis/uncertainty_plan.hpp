// The uncertainty file set against the verdict pass: each entry expanded to its inputs, each
// value relative to the pass made a number, and what only the pass can tell checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/distribution.hpp"
#include "analysis/input_names.hpp"
#include "analysis/uncertainty_file.hpp"

/// One pass input that a draw sets, with its pass value and its distribution.
struct DrawTarget {
  InputId input{};
  double nominal = 0.0;
  Distribution distribution{};
};

/// One uncertain input of the analysis, input j: one draw per sample, from its own stream.
struct PlannedInput {
  std::uint32_t stream = 0;   // j: the entries in file order, vent.* once per vent, shared once
  std::string name{};           // "vent.2.release_rate"; "vent.*.release_rate" for a shared draw
  std::size_t entry = 0;      // its entry in UncertaintyFile::inputs
  std::vector<DrawTarget> targets{};  // the inputs the draw sets (several when shared); none when not used

  /// True when the pass uses the input, so that it is drawn.
  bool used() const { return !targets.empty(); }
};

/// The analysis as it will be drawn.
struct UncertaintyPlan {
  std::int64_t samples = 0;
  std::uint64_t seed = 0;
  SamplingMethod method = SamplingMethod::kLatinHypercube;
  std::vector<PlannedInput> inputs{};   // every input j in order, used or not
  std::vector<std::string> notUsed{};   // the names of the inputs the pass does not use
};

/// The file's entries set against the verdict pass: vent.* expanded to one input per vent (one in
/// all when shared), "nominal" and percentages made numbers from the pass values, an input the
/// pass does not use kept with its j but not drawn. Throws InputError (the file, the entry's or
/// the value's line, the reason) for a distribution that could reach past its input's range
/// once resolved, a truncation that leaves nothing to draw, a value past the 32-bit range, an
/// air temperature that could exceed a vent's, or a sample count below the inputs + 10 or above
/// 50 million values.
UncertaintyPlan planUncertainty(const UncertaintyFile& file, const PassNominals& pass);
