/*
 * Writes the unusual-inputs section: a heading between blank lines, then one indented note for
 * each set flag in the order of flags 1 to 20, or "None." when no flag is set.
 */
#include "report/unusual.hpp"

#include "core/edit.hpp"

namespace {
std::string noteLine(std::string_view message) { return reportLine(edit::X(12) + std::string(message)); }
}  // namespace

void UNUSUAL(Report& rpt, const UnusualInputs& UNUSL) {
  rpt.REPORT(1, " ");
  rpt.REPORT(1, reportLine(edit::X(8) + "Input parameters outside the \"normal\" range:"));
  rpt.REPORT(1, " ");
  int written = 0;
  for (int k = 1; k <= 20; ++k) {
    const auto flag = static_cast<Unusual>(k);
    if (!UNUSL.isSet(flag)) continue;
    rpt.REPORT(1, noteLine(UnusualInputs::note(flag)));
    ++written;
  }
  if (written == 0) rpt.REPORT(1, noteLine("None."));
}
