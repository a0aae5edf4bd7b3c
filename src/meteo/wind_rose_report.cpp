#include "meteo/wind_rose_report.hpp"

#include "core/edit.hpp"
#include "core/report_fields.hpp"

namespace {
// A text line of the section: 8 blanks, then text, in a line of 78 characters.
std::string indented(const std::string& text) { return reportLine(edit::X(8) + text); }

// The identification texts are cut to 44 characters so that each line keeps its 78.
std::string identification(const std::string& label, const std::string& WRID) {
  return indented(label + edit::pad(WRID, 44));
}

// One table line: the direction, its frequency and its speed under their headings.
std::string directionLine(const WindRose& rose, int k) {
  const auto i = static_cast<std::size_t>(k - 1);
  return reportLine(edit::X(9) + std::string(directionName(DIRNAM, k)) + edit::X(5) + frequencyField(rose.FREQ[i]) +
                    edit::X(4) + roseSpeedField(rose.SPEED[i]));
}
}  // namespace

void RPTWR(Report& rpt, const WindRose& rose) {
  // The 30 lines of the section stay on one page.
  rpt.REPORT(29, " ");
  const std::string title = rose.MODIFD ? "WINDROSE DATA, MODIFIED FILE: " : "WINDROSE DATA, FILE: ";
  rpt.REPORT(1, indented(title + edit::pad(rose.WRFILE, 40)));
  rpt.REPORT(1, " ");
  rpt.REPORT(1, identification("Source of wind rose data: ", rose.WRID[0]));
  rpt.REPORT(1, identification("Dates of coverage:        ", rose.WRID[1]));
  rpt.REPORT(1, identification("Wind rose location:       ", rose.WRID[2]));
  rpt.REPORT(1, identification("Distance to facility:     ", rose.WRID[3]));
  rpt.REPORT(1, " ");
  rpt.REPORT(1, indented("Percent calm: " + calmField(rose.CALM)));
  rpt.REPORT(1, " ");
  rpt.REPORT(1, indented("Wind                    Speed   "));
  rpt.REPORT(1, indented("FROM      Frequency   (" + std::string(shortName(UNAME(rose.IUNITS))) + ")"));
  rpt.REPORT(1, indented("----      ---------   ----------"));
  for (int k = 1; k <= 16; ++k) rpt.REPORT(1, directionLine(rose, k));
  rpt.REPORT(1, " ");
}
