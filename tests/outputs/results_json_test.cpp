// The results as data: how numbers and outside text are written. (The document's shape and its
// agreement with the report are checked by tests/results/check_results_json.py.)
#include "outputs/results_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

// Each unusual input lists what set it: the vent or the direction named as the report names it,
// the value, and after a warning the value kept.
TEST(ResultsJson, EachUnusualInputListsTheValuesThatSetIt) {
  RunResults results;
  PassResult pass;
  pass.UNUSL.warned(Unusual::kHeightHigh, 2, 5000.0f);
  pass.UNUSL.keptAfter(0, 4.0f);
  pass.UNUSL.found(Unusual::kRoseFrequencyLow, 0, 3, 0.015f);
  pass.UNUSL.found(Unusual::kDirectionDistanceClose, 1, 3, 450.0f);
  results.passes.push_back(pass);
  const nlohmann::json doc = nlohmann::json::parse(resultsJson(results));
  const nlohmann::json& kept = doc["unusual_inputs"];
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0]["flag"], 1);
  EXPECT_EQ(kept[0]["events"], nlohmann::json::parse(R"([{"vent": null, "wind_from": "NE", "receptor_toward": null,
      "value": 0.015, "unit": "fraction", "warned": false, "kept": null}])"));
  EXPECT_EQ(kept[1]["events"][0]["vent"], 2);
  EXPECT_EQ(kept[1]["events"][0]["value"], 5000.0);
  EXPECT_EQ(kept[1]["events"][0]["kept"], 4.0);
  EXPECT_EQ(kept[1]["events"][0]["warned"], true);
  EXPECT_EQ(kept[2]["events"][0]["receptor_toward"], "SW");  // DWNNAM(3), where DIRNAM(3) is NE
  EXPECT_EQ(kept[2]["events"][0]["wind_from"], nullptr);
}
