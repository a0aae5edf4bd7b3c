/*
 * Runs the verdict pass again for each drawn sample and summarizes the resulting doses.
 * analyseUncertainty plans against the pass's nominals, draws the samples and computes the doses
 * on several jobs. It then pairs each used input's first column with those doses for the
 * statistics, and takes the unvaried dose last.
 */
#include "analysis/verdict_uncertainty.hpp"

#include <algorithm>
#include <span>

#include "analysis/parallel.hpp"
#include "core/compliance.hpp"
#include "core/stop_signal.hpp"

namespace {
// The column of each used input: the first its draw sets.
std::vector<std::size_t> firstColumns(const UncertaintyPlan& plan, const SampleMatrix& samples) {
  std::vector<std::size_t> columns;
  for (const PlannedInput& input : plan.inputs) {
    if (!input.used()) continue;
    // An input whose stream sets several columns is represented by its first one.
    const auto first = std::find(samples.columnStream.begin(), samples.columnStream.end(), input.stream);
    columns.push_back(static_cast<std::size_t>(first - samples.columnStream.begin()));
  }
  return columns;
}
}  // namespace

std::vector<float> sampleDoses(const VerdictPass& pass, const SampleMatrix& samples, unsigned jobs) {
  return evaluateSamples(
      samples.samples,
      [&](std::size_t sample) {
        throwIfStopped();
        // Each sample gets a fresh vector, so jobs running at once write to no shared storage.
        std::vector<float> values(samples.columns.size());
        for (std::size_t c = 0; c < values.size(); ++c) values[c] = samples.at(sample, c);
        return doseWith(pass, samples.columns, values);
      },
      jobs);
}

UncertaintyResult analyseUncertainty(const VerdictPass& pass, const UncertaintyFile& file, unsigned jobs) {
  UncertaintyResult result;
  result.plan = planUncertainty(file, nominalsOf(pass));
  result.samples = drawSamples(result.plan);
  result.doses = sampleDoses(pass, result.samples, jobs);
  // This must follow drawSamples, since it searches the drawn columns. The statistics' influences
  // index into this list.
  result.inputColumns = firstColumns(result.plan, result.samples);
  std::vector<std::span<const float>> inputs;
  // The spans point into result.samples, which is not changed before summarizeDoses reads them.
  for (std::size_t c : result.inputColumns) inputs.emplace_back(result.samples.values[c]);
  result.statistics = summarizeDoses(result.doses, exceedsLimit, inputs);
  result.dose = doseWith(pass, {}, {});
  return result;
}
