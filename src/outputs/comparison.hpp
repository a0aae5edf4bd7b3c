// This year against last: the run compared with the results file of an earlier run. The verdict
// passes of the two (the pass that gave each run's verdict) are set side by side: the vents
// matched by number, each input that changed, the wind, the unusual-input notes, the verdict and
// the dose.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "outputs/comparison_facts.hpp"
#include "outputs/results.hpp"

/// The highest results layout an earlier run's file may have.
inline constexpr int kNewestComparedVersion = 4;

/// An earlier run's results file, read and checked at the start of this run.
class EarlierResults {
 public:
  /// The earlier run in `text` (the file `name`): a results document of this program of any
  /// layout up to kNewestComparedVersion (one without `schema_version` is version 1) whose run
  /// reached a verdict; otherwise the reason it is refused.
  static std::variant<EarlierResults, std::string> read(const std::string& name, const std::string& text);

  /// This run against the earlier one. `now` must have reached a verdict.
  Comparison compareWith(const RunResults& now) const;

 private:
  struct Document;
  std::shared_ptr<const Document> doc_;
  std::string name_;
};

/// The line that says the comparison on standard error, without the program's name: "compared
/// with LAST.json of 2025-03-02: dose 4.12 -> 5.10 mrem/year, 3 inputs changed".
std::string comparisonLine(const Comparison& comparison);
