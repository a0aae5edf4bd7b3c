// What the annual compliance report carries beyond the assessment, as plain data: where the
// vents stand, the nearest receptor of each kind, where the wind came from, the files the run
// read, and the program's self-test. The run layer gathers it; the page and the results write it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/file_digest.hpp"

/// Where a vent stands, as the facility file gives it.
struct VentPlace {
  std::string form{};  // "latitude/longitude", "easting/northing" or "x/y"
  double first = 0.0;
  double second = 0.0;
};

/// The nearest receptor of one kind the annual report names, from one vent.
struct NearestReceptor {
  std::string kind{};                  // "residence", "school", "business or office", "farm"
  std::optional<std::string> name{};   // nothing: the receptors file has none of this kind
  double distanceM = 0.0;              // metres, as computed
  std::string direction{};             // the direction it lies toward from the vent: "NNE"
};

/// How the program's self-test, run before the outputs were written, ended.
enum class SelfTestState { kNotRun, kPassed, kFailed, kCouldNotRun };

/// The self-test's outcome and its last line ("12 passed, 0 failed"), or why it could not run.
struct SelfTestOutcome {
  SelfTestState state = SelfTestState::kNotRun;
  std::string detail{};
};

/// Everything the annual report needs that the run's passes do not hold.
struct AnnualFacts {
  std::map<int, VentPlace> places;                          // by vent number, when given
  std::map<int, std::vector<NearestReceptor>> nearestOfKind;  // by vent number, the four kinds in order,
                                                              // when the receptors' kinds are known
  std::vector<std::string> hourlyFiles;  // the observation files the wind rose was built from
  std::string hourlyAccounting;          // what was done with their hours, as a table of text
  std::vector<FileDigest> filesRead;     // in the order read
  std::vector<std::string> filesNotRead;  // a file read that could not be read again to be named: why
  SelfTestOutcome selfTest;
};

/// The state's word as the page and the results write it: "passed", "failed", "could not run",
/// "not run".
std::string_view selfTestWord(SelfTestState state);
