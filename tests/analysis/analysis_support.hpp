// Helpers of the analysis tests: a pass of made-up values and an uncertainty file from text.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <utility>

#include "analysis/input_names.hpp"
#include "analysis/uncertainty_file.hpp"

/// A pass whose inputs are those named in `values` ("vent.2.diameter_m", "air_temperature_f").
inline PassNominals passWith(int ventCount, std::map<std::string, double> values) {
  return {ventCount, [values = std::move(values)](const InputId& input) -> std::optional<double> {
            const auto found = values.find(inputName(input));
            return found == values.end() ? std::nullopt : std::optional<double>(found->second);
          }};
}

/// The uncertainty file of `inputs` (the lines after [inputs]) with `samples` samples.
inline UncertaintyFile fileOf(const std::string& inputs, int samples = 100, const std::string& method = "lhs") {
  return parseUncertaintyFile("samples = " + std::to_string(samples) + "\nseed = 20261213\nmethod = \"" + method + "\"\n[inputs]\n" + inputs,
                              "u.toml");
}

/// The uncertainty file kept at `path`, read whole.
inline UncertaintyFile fileAt(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return parseUncertaintyFile(text.str(), path);
}
