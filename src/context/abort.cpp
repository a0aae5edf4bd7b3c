/*
 * Ends a run abnormally: the reason goes to the console and, when the report is open, into the
 * report, which is then closed; ABORT then throws RunStopped.
 */
#include "context/abort.hpp"

namespace {
void reportReason(Report& rpt, const std::string& TEXT) {
  rpt.REPORT(6, " ");
  rpt.REPORT(1, TEXT);
  rpt.REPORT(1, " ");
  rpt.REPORT(1, "*** Abnormal Termination *** ");
  rpt.REPORT(0, "CloseReportFile");
}
}  // namespace

void endAbnormally(Console& con, Report& rpt, const std::string& TEXT) {
  // Ends a partly written line first, so the reason starts on a row of its own.
  if (con.cursorCol() != 0) con.printLine("");
  con.printLine("");
  con.printLine(" " + TEXT);
  con.printLine("");
  if (rpt.isOpen()) {
    try {
      reportReason(rpt, TEXT);
    } catch (const IoFailure& failure) {
      con.printLine(std::string(" ") + failure.what());
    }
  }
  con.printLine("*** Abnormal Termination ***");
}

void ABORT(Console& con, Report& rpt, const std::string& TEXT) {
  endAbnormally(con, rpt, TEXT);
  throw RunStopped{kEndedEarly, TEXT};
}
