// The sensitivity of the verdict: each input the verdict pass uses, varied alone.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/input_names.hpp"
#include "analysis/sensitivity.hpp"
#include "analysis/verdict_pass.hpp"

/// One input varied with the others at their pass values.
struct InputSensitivity {
  InputId input{};
  double nominal = 0.0;     // its pass value
  Swing swing{};            // the values 10 % (5 F) below and above it
  float doseLower = 0.0f;   // the pass's dose at swing.lower, mrem/year, unrounded
  float doseHigher = 0.0f;  // at swing.higher
  Crossings crossings{};    // where the verdict changes on each side

  /// How far the dose moves across the swing.
  float width() const;
};

/// The analysis: the pass's own dose, and every input it uses in the order of everyInput.
struct SensitivityResult {
  float dose = 0.0f;
  std::vector<InputSensitivity> inputs{};
  std::vector<InputId> notUsed{};  // the inputs named for the pass that it does not use
};

/// Every input of `pass` that it uses, varied alone.
SensitivityResult analyseSensitivity(const VerdictPass& pass);

/// The places in `result.inputs` of the `most` widest swings, widest first (the earlier input
/// first among equal widths).
std::vector<std::size_t> widestSwings(const SensitivityResult& result, std::size_t most);
