#include "source/rate_report.hpp"

#include "console/edit.hpp"
#include "run/scratch.hpp"

namespace {
// Seconds in a year as the conversion counts them.
constexpr float kSecondsPerYear = 3.15E7f;

void writeHeadings(Report& rpt, bool perSecond) {
  const char* const perSecondHeadings[] = {"           Release Rate  ", " Stack    (curies/SECOND)",
                                           "--------  ---------------"};
  const char* const perYearHeadings[] = {"          Release Rate ", " Stack    (curies/YEAR)",
                                         "-------   -------------"};
  for (const char* heading : perSecond ? perSecondHeadings : perYearHeadings) {
    rpt.REPORT(1, reportLine(edit::X(8) + heading));
  }
}
}  // namespace

void RPTQS(Run& run, const std::string& QUNIT) {
  ScratchFile scratch;
  const int NSTK = scratch.readNSTK();
  Report& rpt = run.rpt;
  rpt.REPORT(6, " ");
  writeHeadings(rpt, QUNIT[0] == 'S');
  for (int IVENT = 1; IVENT <= NSTK; ++IVENT) {
    VentRecord record = scratch.read(IVENT);
    rpt.REPORT(1, reportLine(edit::X(10) + edit::I(IVENT, 3) + edit::X(6) + edit::PE(record.Q, 10, 3)));
    if (QUNIT[0] == 'Y') {
      record.Q = record.Q / kSecondsPerYear;
      scratch.write(IVENT, record);
    }
  }
  rpt.REPORT(1, " ");
  scratch.close();
}
