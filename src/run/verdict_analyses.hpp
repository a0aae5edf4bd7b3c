// How sure the verdict is, as the options ask it: the uncertainty file read before the first
// screen, the analyses worked out once the run reached its end, and what they did not use.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "analysis/uncertainty_file.hpp"
#include "outputs/results.hpp"
#include "run/options.hpp"

/// What the options asked of the analyses.
struct AnalysesWanted {
  bool sensitivity = false;                    // --sensitivity
  std::optional<UncertaintyFile> uncertainty;  // --uncertainty, read at the start
  unsigned jobs = 0;                           // --jobs; 0 for one thread per processor

  /// True when any analysis was asked for.
  bool any() const { return sensitivity || uncertainty.has_value(); }
};

/// An uncertainty file holds at most this much: a few hundred entries are a few kilobytes.
inline constexpr std::size_t kMaxUncertaintyFile = std::size_t{1} << 20;

/// Reads and checks the uncertainty file at `path` (what needs the run is checked later).
/// Throws InputError with the file, the line and the reason.
UncertaintyFile readUncertaintyFile(const std::string& path);

/// What `options` ask of the analyses, the uncertainty file read and checked. Throws InputError
/// as readUncertaintyFile does.
AnalysesWanted wantedAnalyses(const Options& options);

/// Works out the analyses asked for on the verdict pass of `results` (which reached its end) into
/// results.analyses. Throws InputError when the file's distributions do not fit the pass (a
/// percentage of a value, a temperature range), and StopRequested when a stop signal comes.
void analyseVerdict(const AnalysesWanted& wanted, RunResults& results);

/// The inputs the analyses name that the verdict pass does not use, on `err` (one line; nothing
/// when there are none).
void sayInputsNotUsed(const VerdictAnalyses& analyses, std::FILE* err);
