// The pictures of how sure the verdict is: the sensitivity's tornado, the uncertainty's dose
// histogram with its cumulative curve, and the inputs' rank correlations.
#pragma once

#include <span>
#include <string>
#include <vector>

/// One input's bar of the tornado: the dose with the input at its lower and at its higher value.
struct SwingBar {
  std::string label;        // the input's name
  double doseLower = 0.0;   // mrem/year
  double doseHigher = 0.0;  // mrem/year
};

/// The swings as given (widest first), each a bar (class "swing") from the dose at one end of the
/// input's range to the dose at the other, about a line at the pass's `dose`; the lower value's
/// part is hatched so that the two ends read apart without colour.
std::string tornadoChart(const std::vector<SwingBar>& bars, double dose);

/// The doses of the samples as a histogram (bars of class "bin") with the share of samples at
/// or below each dose as a curve (class "cumulative"), the pass's own dose and the limit marked
/// (the limit named at the edge when it lies beyond the doses).
std::string doseHistogramChart(std::span<const float> doses, double deterministicDose);

/// One input's rank correlation with the dose.
struct InfluenceBar {
  std::string label;
  double prcc = 0.0;  // from -1 to 1
};

/// The inputs' partial rank correlations as bars (class "prcc") from 0 toward -1 or 1, largest
/// first as given.
std::string influenceChart(const std::vector<InfluenceBar>& bars);
