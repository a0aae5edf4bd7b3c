/*
 * Builds the one summary line from a run's results. An early end, or no pass at all, gives the
 * trimmed reason; otherwise it gives the verdict of the last pass, with its margin when asked.
 * Then comes where the report went and each named output, and the whole line is escaped for the
 * terminal and ended by a line feed.
 */
#include "run/summary.hpp"

#include "core/report_fields.hpp"
#include "core/text.hpp"

namespace {
// The dose as the report writes it, without the blanks of its field.
std::string reportedDose(float DOSE) { return std::string(withoutLeadingBlanks(doseField(DOSE))); }

std::string verdict(const PassResult& pass) {
  return std::string(pass.complies ? "COMPLIES" : "DOES NOT COMPLY") + " at the " +
         (pass.outcome.METOPT == 0 ? "first" : "second") + " level: " + reportedDose(pass.roundedDose) +
         " mrem/year (limit 10)";
}

std::string margin(const PassResult& pass) {
  // With a factor at the limit the margin names it. Without one, a complying pass says no factor
  // on the release rates makes it fail, and a failing pass says no factor makes it comply.
  if (pass.factorAtLimit) return "; margin x" + pass.factorAtLimit->text();
  return pass.complies ? "; margin: no factor on the release rates fails" : "; margin: no factor complies";
}

std::string report(const RunResults& results) {
  if (results.reportPrinted) return "; report printed";
  return results.reportFile.empty() ? "; no report" : "; report " + results.reportFile;
}
}  // namespace

std::string summaryLine(const RunResults& results, const NamedOutputs& outputs, bool outputsKept, bool showMargin) {
  std::string line = "radovex: ";
  // An empty pass list is treated as an early end, so back() below is only reached when there is
  // at least one pass.
  if (results.endedEarly || results.passes.empty()) {
    line += "ended early: " + std::string(withoutTrailingBlanks(results.reason));
  } else {
    line += verdict(results.passes.back());
    if (showMargin) line += margin(results.passes.back());
  }
  line += report(results);
  for (const auto& [what, name] : outputs) line += "; " + what + " " + name + (outputsKept ? "" : " not written");
  // The reason, the names and the report's name may hold anything.
  return escapedForTerminal(line) + "\n";
}
