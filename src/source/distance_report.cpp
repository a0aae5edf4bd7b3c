#include "source/distance_report.hpp"

#include "core/edit.hpp"
#include "core/report_fields.hpp"

void RPTD(Report& rpt, int NSTK, const DirectionArray& DDIST, const std::string& DSFILE, bool DMODFD) {
  // Under the vent titles of several vents the table stands three places further in.
  const int IND = NSTK > 1 ? 8 : 5;
  const std::string file = DMODFD ? "STACK DISTANCES, MODIFIED FILE: " : "STACK DISTANCES, FILE: ";
  rpt.REPORT(22, " ");  // the whole table on one page
  rpt.REPORT(1, reportLine(edit::X(IND + 3) + file + edit::pad(DSFILE, 40)));
  rpt.REPORT(1, " ");
  for (const char* heading : {"       Distance ", "DIR    (meters)", "---    ---------"}) {
    rpt.REPORT(1, reportLine(edit::X(IND + 8) + heading));
  }
  for (int k : DORDER) {
    rpt.REPORT(1, reportLine(edit::X(IND - 1) + edit::X(9) + std::string(directionName(DWNNAM, k)) +
                             edit::X(4) + directionDistanceField(DDIST[static_cast<std::size_t>(k - 1)])));
  }
  rpt.REPORT(1, " ");
}
