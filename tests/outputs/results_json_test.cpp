// The results as data: how numbers and outside text are written. (The document's shape and its
// agreement with the report are checked by tests/results/check_results_json.py.)
#include "outputs/results_json.hpp"

#include <gtest/gtest.h>

TEST(ResultsJson, ThirtyTwoBitValuesAreTheirShortestDecimalsAndTextIsValidUtf8) {
  RunResults results;
  results.started = "2024-03-01T09:05";
  results.unit = ReleaseUnit::kPerSecond;
  results.typedRates = {0.1f};
  results.title = TitlePage{.TITLE = "T", .company = "Caf\xe9 \x1b[2J<Co>", .facility = "F", .address = "A",
                            .contact = "C", .telephone = "P"};
  PassResult pass;
  VentRecord vent{.HGT = 0.0f, .XDIST = 1000.0f, .Q = 0.1f};
  pass.vents = {vent};
  pass.wind.model.SITE.UBAR = 2.0f;
  pass.outcome = assessPass(pass.vents, pass.wind.model);
  pass.outcome.DOSE = 1.0f / 3.0f;
  pass.roundedDose = 0.333f;
  results.passes.push_back(pass);
  const std::string json = resultsJson(results);
  EXPECT_NE(json.find("\"release_rate\": 0.1,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"dose_unrounded_mrem_per_year\": 0.33333334,"), std::string::npos);
  EXPECT_NE(json.find("\"dose_mrem_per_year\": 0.333,"), std::string::npos);
  EXPECT_NE(json.find("\"release_height_m\": 0.0,"), std::string::npos);
  EXPECT_NE(json.find("\"diameter_m\": null,"), std::string::npos);  // never entered
  // The byte 0xE9 alone is not UTF-8: it becomes U+FFFD; the escape is written as \u001b.
  EXPECT_NE(json.find("\"company\": \"Caf\xef\xbf\xbd \\u001b[2J<Co>\""), std::string::npos) << json;
}
