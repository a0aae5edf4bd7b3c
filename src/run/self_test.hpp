// The self-test: this binary plays its reference runs and must write their reports byte for byte.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

/// One reference run: the answers typed, the data files they name, the report the run must
/// write (REPORT.LIS) and its exit status.
struct ReferenceCase {
  std::string name;
  std::string answers;  // the lines typed, each ended by a line feed
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::string expectedReport;
  int expectedStatus;
};

/// The reference runs built into the program (tests/reference).
const std::vector<ReferenceCase>& referenceCases();

/// Plays each case in a new temporary directory with the clock at 09:05 on 1 March 2024, and
/// says on `out` "<case>: passed" or "<case>: FAILED at line N" (or "... exit status S, not E"),
/// or "<case>: could not run: <reason>" when the case could not be set up or its run met a file
/// it could not use (no space, no working directory, a path too long), then "N passed, M
/// failed" (", K could not run"). Returns 0 when all pass, 1 when one failed, 3 when none
/// failed but one could not run.
int runSelfTest(const std::vector<ReferenceCase>& cases, std::FILE* out);
