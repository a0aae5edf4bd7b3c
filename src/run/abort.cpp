/*
 * Ends a run abnormally. The reason goes to the console and, when a report is open, into the
 * report before it is closed. ABORT then throws RunStopped.
 */
#include "run/abort.hpp"

namespace {
void reportReason(Report& rpt, const std::string& TEXT) {
  // With MODE 6, a new page is started unless six lines still fit, so the reason and the
  // termination lines stay together.
  rpt.REPORT(6, " ");
  rpt.REPORT(1, TEXT);
  rpt.REPORT(1, " ");
  rpt.REPORT(1, "*** Abnormal Termination *** ");
  rpt.REPORT(0, "CloseReportFile");
}
}  // namespace

void endAbnormally(Run& run, const std::string& TEXT) {
  Console& con = run.con;
  if (con.cursorCol() != 0) con.printLine("");
  con.printLine("");
  con.printLine(" " + TEXT);
  con.printLine("");
  if (run.rpt.isOpen()) {
    try {
      reportReason(run.rpt, TEXT);
    } catch (const IoFailure& failure) {
      con.printLine(std::string(" ") + failure.what());
    }
  }
  con.printLine("*** Abnormal Termination ***");
}

void ABORT(Run& run, const std::string& TEXT) {
  endAbnormally(run, TEXT);
  throw RunStopped{kEndedEarly};
}
