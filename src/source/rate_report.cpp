/*
 * Writes the release-rate table of the report and, in the same pass over the vents, converts each
 * vent's stored rate to curies per second. QUNIT chooses which heading set is printed.
 */
#include "source/rate_report.hpp"

#include "core/edit.hpp"
#include "core/report_fields.hpp"

namespace {
void writeHeadings(Report& rpt, ReleaseUnit QUNIT) {
  const char* const perSecondHeadings[] = {"           Release Rate  ", " Stack    (curies/SECOND)",
                                           "--------  ---------------"};
  const char* const perYearHeadings[] = {"          Release Rate ", " Stack    (curies/YEAR)",
                                         "-------   -------------"};
  for (const char* heading : QUNIT == ReleaseUnit::kPerSecond ? perSecondHeadings : perYearHeadings) {
    rpt.REPORT(1, reportLine(edit::X(8) + heading));
  }
}
}  // namespace

void RPTQS(Report& rpt, ScratchFile& vents, ReleaseUnit QUNIT) {
  rpt.REPORT(6, " ");
  writeHeadings(rpt, QUNIT);
  vents.forEachVent([&rpt, QUNIT](int IVENT, VentRecord& vent) {
    rpt.REPORT(1, reportLine(edit::X(10) + edit::I(IVENT, 3) + edit::X(6) + releaseRateField(vent.Q)));
    // The row is written before this overwrite, so the report shows the rate in the unit the user
    // chose; after the pass every stored Q is per second.
    vent.Q = releaseRatePerSecond(vent.Q, QUNIT);
  });
  rpt.REPORT(1, " ");
}
