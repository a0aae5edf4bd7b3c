// What a run found, kept for the outputs beyond the report: the results as data, the margin to
// the limit, the pictures.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/records.hpp"
#include "core/unusual.hpp"
#include "meteo/wind_rose.hpp"
#include "model/margin.hpp"
#include "model/pass.hpp"
#include "report/title_page.hpp"

/// One assessment pass as it ended.
struct PassResult {
  std::vector<VentRecord> vents;  // each vent's record after the pass
  PassWind wind;                  // the wind the pass used
  std::optional<WindRose> rose;   // the wind rose as reviewed, at the second level
  PassOutcome outcome;            // each vent's concentration and dose, and the total
  float roundedDose = 0.0f;       // the total rounded to three significant digits
  bool complies = true;
  std::optional<RateFactor> factorAtLimit;  // how far the release rates could go
  Unusl UNUSL;                    // the unusual inputs kept so far
};

/// The run: when it began, what was typed of the sources, the passes, and how it ended.
struct RunResults {
  std::string started;                 // local date and time, ISO 8601
  std::optional<TitlePage> title;      // the problem title and the facility, once typed
  std::vector<std::string> reportLines;  // every line sent to the report, form feed lines included
  std::optional<ReleaseUnit> unit;     // once asked
  std::vector<float> typedRates;       // each vent's release rate as typed, in `unit`
  std::optional<float> TAIR;           // the air temperature, once asked
  std::map<int, float> TSTACK;         // each vent's temperature, once asked
  std::vector<PassResult> passes;      // in order
  bool endedEarly = false;
  std::string reason;                  // why it ended early
  int status = 0;                      // the exit status

  /// The run ended before its normal end, for `why`.
  void endedBecause(std::string why) {
    endedEarly = true;
    reason = std::move(why);
  }
};
