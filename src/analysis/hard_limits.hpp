// The values an input may take when the analyses vary it: the hard limits of the dialogue's
// questions, as the model's 32-bit values.
#pragma once

#include <string>

#include "analysis/input_names.hpp"

/// One end of an input's values: a limit, itself allowed or not.
struct Bound {
  float value = 0.0f;
  bool included = false;
};

/// The values an input may take, compared as the 32-bit value the model is given.
struct InputRange {
  Bound low;
  Bound high;

  /// True when `value`, made the model's float, lies within the range (a value past the float
  /// range never does).
  bool admits(double value) const;
  /// The least value the range admits.
  float lowestAdmitted() const;
  /// The greatest value the range admits.
  float highestAdmitted() const;
  /// The admitted value nearest `value`.
  float nearestAdmitted(double value) const;
  /// The range in words for a refusal: "above 0", "at least 0.1", "from 55 to 75".
  std::string text() const;
};

/// The values the dialogue accepts for `quantity`.
const InputRange& hardRange(Quantity quantity);

/// The range of `input` in the verdict pass, the others at their pass values: the hard range,
/// narrowed for temperatures by the rule that no vent is colder than the air (a vent's
/// temperature at least the air's; the air's at most the coldest used vent's).
InputRange rangeInPass(const InputId& input, const PassNominals& pass);

/// The double `value` as the model's float; infinite past the float range.
float asModelFloat(double value);
