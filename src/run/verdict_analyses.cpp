/*
 * Turns the options into the analyses wanted, reading the uncertainty file at the start so a bad
 * file is refused before the run. Once the run reaches its end, it works those analyses out on the
 * verdict pass. Then it says on standard error which inputs the analyses name that this pass did
 * not use. wantedAnalyses comes first; analyseVerdict needs results that reached their end.
 */
#include "run/verdict_analyses.hpp"

#include "analysis/parallel.hpp"
#include "core/input_error.hpp"
#include "core/text.hpp"
#include "files/files.hpp"
#include "outputs/verdict_pass_of.hpp"

UncertaintyFile readUncertaintyFile(const std::string& path) {
  std::string why;
  const std::optional<std::string> text = readWholeFile(path, kMaxUncertaintyFile, why);
  if (!text) throw InputError(path, 0, "cannot be read: " + why);
  return parseUncertaintyFile(*text, path);
}

AnalysesWanted wantedAnalyses(const Options& options) {
  AnalysesWanted wanted{.sensitivity = options.sensitivity, .uncertainty = std::nullopt, .jobs = options.jobs};
  if (!options.uncertaintyFile.empty()) wanted.uncertainty = readUncertaintyFile(options.uncertaintyFile);
  return wanted;
}

void analyseVerdict(const AnalysesWanted& wanted, RunResults& results) {
  const VerdictPass pass = verdictPassOf(results);
  VerdictAnalyses& analyses = results.analyses;
  if (wanted.sensitivity) analyses.sensitivity = analyseSensitivity(pass);
  if (wanted.uncertainty) {
    // A jobs count of 0 falls back to defaultJobCount; any other count is used as given.
    const unsigned jobs = wanted.jobs != 0 ? wanted.jobs : defaultJobCount();
    analyses.uncertainty = analyseUncertainty(pass, *wanted.uncertainty, jobs);
    // The distributions read from the file are kept in the analyses beside the uncertainty result
    // worked out from them.
    analyses.distributions = wanted.uncertainty;
  }
}

void sayInputsNotUsed(const VerdictAnalyses& analyses, std::FILE* err) {
  // The uncertainty file's inputs were named by the user: each is listed.
  if (analyses.uncertainty && !analyses.uncertainty->plan.notUsed.empty()) {
    std::string names;
    // Joins the names with commas, e.g. "a, b, c"; the joined list is escaped because the names
    // come from the user's file.
    for (const std::string& name : analyses.uncertainty->plan.notUsed) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(err, "radovex: the uncertainty file's inputs not used by the pass that gave the verdict: %s.\n",
                 escapedForTerminal(names).c_str());
  }
  // The sensitivity goes through every input there is a name for: only how many it passed over.
  if (analyses.sensitivity && !analyses.sensitivity->notUsed.empty()) {
    const std::size_t count = analyses.sensitivity->notUsed.size();
    std::fprintf(err, "radovex: the sensitivity passed over %zu input%s not used by the pass that gave the verdict (listed in the outputs).\n",
                 count, count == 1 ? "" : "s");
  }
}
