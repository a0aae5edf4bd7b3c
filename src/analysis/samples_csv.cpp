#include "analysis/samples_csv.hpp"

#include "analysis/input_names.hpp"
#include "core/shortest.hpp"

std::string samplesCsvText(const SampleMatrix& samples, std::span<const float> doses) {
  std::string text;
  for (const InputId& column : samples.columns) text += inputName(column) + ",";
  text += "dose_mrem_per_year\n";
  for (std::size_t i = 0; i < samples.samples; ++i) {
    for (std::size_t c = 0; c < samples.columns.size(); ++c) {
      appendShortestDecimal(text, samples.at(i, c));
      text += ',';
    }
    appendShortestDecimal(text, doses[i]);
    text += '\n';
  }
  return text;
}
