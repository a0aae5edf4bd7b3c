// Surveys the receptors of a vents file and a receptors file and prints what it found as JSON
// (or as the table, with --table), for tests/source/check_geodesics.py to hold against PROJ:
//
//   radovex_survey_json VENTS.csv RECEPTORS.csv [--utm-zone N --hemisphere H] [--local-grid]
//                       [--max-distance METRES] [--table]
//
// It writes no distance file. Exit status 0, 64 for a wrong command line, 65 for refused data.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/exit_status.hpp"
#include "core/input_error.hpp"
#include "source/receptor_survey.hpp"
#include "source/receptor_survey_text.hpp"

namespace {
int usage(const std::string& why) {
  std::fprintf(stderr, "radovex_survey_json: %s\nUsage: radovex_survey_json VENTS.csv RECEPTORS.csv [--utm-zone N "
                       "--hemisphere H] [--local-grid] [--max-distance METRES] [--table]\n", why.c_str());
  return kUsageError;
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> files;
  DistanceOptions options{.utmZone = {}, .hemisphere = {}, .localGrid = false, .maxDistance = 60000.0, .outputDir = "."};
  bool table = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool valued = arg == "--utm-zone" || arg == "--hemisphere" || arg == "--max-distance";
    if (valued && i + 1 == args.size()) return usage(arg + " needs a value");
    if (arg == "--utm-zone") options.utmZone = args[++i];
    else if (arg == "--hemisphere") options.hemisphere = args[++i];
    else if (arg == "--max-distance") options.maxDistance = std::strtod(args[++i].c_str(), nullptr);
    else if (arg == "--local-grid") options.localGrid = true;
    else if (arg == "--table") table = true;
    else files.push_back(arg);
  }
  if (files.size() != 2) return usage("two files are needed, the vents and the receptors");
  if (const auto problem = distanceOptionsProblem(options)) return usage(*problem);
  try {
    const ReceptorSurvey survey = surveyReceptors(files[0], files[1], options);
    std::fputs((table ? surveyTable(survey) : surveyJson(survey)).c_str(), stdout);
  } catch (const InputError& error) {
    std::fprintf(stderr, "radovex_survey_json: %s\n", error.what());
    return kDataRefused;
  }
  return kComplies;
}
