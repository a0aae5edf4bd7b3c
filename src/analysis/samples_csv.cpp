#include "analysis/samples_csv.hpp"

#include "analysis/input_names.hpp"
#include "core/shortest.hpp"

void writeSamplesCsv(const SampleMatrix& samples, std::span<const float> doses, TextSink& out) {
  std::string line;
  for (const InputId& column : samples.columns) line += inputName(column) + ",";
  line += "dose_mrem_per_year\n";
  out.write(line);
  // A line at a time: fifty million values would make half a gigabyte of text held whole.
  for (std::size_t i = 0; i < samples.samples; ++i) {
    line.clear();
    for (std::size_t c = 0; c < samples.columns.size(); ++c) {
      appendShortestDecimal(line, samples.at(i, c));
      line += ',';
    }
    appendShortestDecimal(line, doses[i]);
    line += '\n';
    out.write(line);
  }
}

std::string samplesCsvText(const SampleMatrix& samples, std::span<const float> doses) {
  StringSink text;
  writeSamplesCsv(samples, doses, text);
  return text.text();
}
