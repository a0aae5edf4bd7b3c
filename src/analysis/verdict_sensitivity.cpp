/*
 * Varies each input the verdict pass uses, one at a time with the others at their pass values, and
 * ranks the inputs by how far the dose moves. analyseSensitivity takes the unvaried dose first and
 * then calls varied for each input that has a pass value. widestSwings later orders those results
 * by width().
 */
#include "analysis/verdict_sensitivity.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/hard_limits.hpp"
#include "core/compliance.hpp"
#include "core/stop_signal.hpp"

namespace {


InputSensitivity varied(const VerdictPass& pass, const PassNominals& nominals, const InputId& input, double nominal) {
  const std::span<const InputId> one(&input, 1);
  // Each evaluation overrides only this one input, given as a one-element span over a local. The
  // value is narrowed to the model's float before the pass is run again.
  const auto doseAt = [&](double value) {
    throwIfStopped();  // a search over many inputs still stops promptly
    const float given = asModelFloat(value);
    return doseWith(pass, one, std::span<const float>(&given, 1));
  };
  const InputRange range = rangeInPass(input, nominals);
  InputSensitivity result{.input = input, .nominal = nominal, .swing = swingValues(input.quantity, nominal, range)};
  result.doseLower = doseAt(result.swing.lower);
  result.doseHigher = doseAt(result.swing.higher);
  // The crossing search uses the same evaluator, so every probe it makes also checks the stop
  // signal.
  result.crossings = findCrossings(nominal, range, doseAt, exceedsLimit);
  return result;
}
}  // namespace

// The absolute value makes a falling dose count like a rising one: doseLower 3 and doseHigher 1
// give a width of 2.
float InputSensitivity::width() const { return std::abs(doseHigher - doseLower); }

SensitivityResult analyseSensitivity(const VerdictPass& pass) {
  const PassNominals nominals = nominalsOf(pass);
  SensitivityResult result;
  // Empty overrides give the pass's own dose.
  result.dose = doseWith(pass, {}, {});
  for (const InputId& input : everyInput(pass)) {
    const std::optional<double> nominal = passValue(pass, input);
    // An input named for the pass but without a value in it goes to notUsed, so inputs keeps
    // everyInput's order without those.
    if (!nominal) {
      result.notUsed.push_back(input);
      continue;
    }
    result.inputs.push_back(varied(pass, nominals, input, *nominal));
  }
  return result;
}

std::vector<std::size_t> widestSwings(const SensitivityResult& result, std::size_t most) {
  std::vector<std::size_t> order(result.inputs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // A stable sort keeps the earlier place first among equal widths: widths 2, 5, 5 give the order
  // 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return result.inputs[a].width() > result.inputs[b].width(); });
  // A `most` above the count keeps every place; zero keeps none.
  order.resize(std::min(most, order.size()));
  return order;
}
