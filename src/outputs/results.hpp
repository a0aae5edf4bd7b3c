// What a run found, kept for the outputs beyond the report: the results as data and the page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/margin.hpp"
#include "analysis/uncertainty_file.hpp"
#include "analysis/verdict_sensitivity.hpp"
#include "analysis/verdict_uncertainty.hpp"
#include "core/records.hpp"
#include "core/unusual.hpp"
#include "core/wind.hpp"
#include "model/pass.hpp"
#include "outputs/annual_facts.hpp"
#include "outputs/comparison_facts.hpp"

/// One assessment pass as it ended.
struct PassResult {
  std::vector<VentRecord> vents;  // each vent's record as the model took it
  Wind wind;                      // the wind the pass used, and the wind rose as reviewed
  PassOutcome outcome;            // each vent's concentration and dose with every step, and the total
  float roundedDose = 0.0f;       // the total rounded to three significant digits
  bool complies = true;
  std::optional<ThreeDigits> factorAtLimit;  // how far the release rates could go
  UnusualInputs UNUSL;            // the unusual inputs kept so far
};

/// How sure the verdict is, when asked (--sensitivity, --uncertainty): worked out on the pass
/// that gave the verdict, once the run reached its end.
struct VerdictAnalyses {
  std::optional<SensitivityResult> sensitivity;
  std::optional<UncertaintyResult> uncertainty;
  std::optional<UncertaintyFile> distributions;  // the file the uncertainty was drawn from
};

/// The run: when it began, what was typed of the sources, the passes, and how it ended.
struct RunResults {
  std::string started;                 // local date and time, ISO 8601
  std::string startedZone;             // the local time's zone then: its offset from UTC and name, "+01:00 CET"
  std::optional<TitlePage> title;      // the problem title and the facility, once typed
  std::string reportText;              // every line sent to the report without its trailing blanks, each
                                       // ended by a line feed; a line "\f" ends a page
  std::string reportFile;              // the report's file name as typed, once opened on a file
  bool reportPrinted = false;          // the report went to the printer
  std::optional<ReleaseUnit> unit;     // once asked
  std::vector<float> typedRates;       // each vent's release rate as typed, in `unit`
  Temperatures temperatures;           // the air and vent temperatures as answered so far
  std::vector<PassResult> passes;      // in order
  VerdictAnalyses analyses;            // of the last pass, when asked
  bool endedEarly = false;
  std::string reason;                  // why it ended early
  int status = 0;                      // the exit status
  std::optional<AnnualFacts> annual;   // what the annual report needs beyond the passes, once gathered
  std::optional<Comparison> comparison;  // this run against an earlier one (--compare)

  /// The run ended before its normal end, for `why`.
  void endedBecause(std::string why) {
    endedEarly = true;
    reason = std::move(why);
  }
};
