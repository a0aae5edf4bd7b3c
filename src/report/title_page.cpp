/*
 * Writes the report's first page. RPTPAGE1 opens the report through the channel's command, asks
 * for the title and the facility's identification on the console, and then writes the title page
 * stamped with the channel's date-time line. Every line goes out with MODE 1, so the channel
 * breaks the page only where its line count would pass the limit.
 */
#include "report/title_page.hpp"

#include <vector>

#include "core/edit.hpp"
#include "console/prompts.hpp"

namespace {
// The office that receives compliance reports, named on the title page.
const std::string kOfficeName = "Regional Radiation Program Office";
const std::string kOfficeAddress = "Denver, CO 80202";

// Indents the text by 19 blanks, then pads or cuts it to the 78 characters of a report line.
std::string blockLine(const std::string& text) { return reportLine(edit::X(19) + text); }

void blankLines(Report& rpt, int count) {
  for (int i = 0; i < count; ++i) rpt.REPORT(1, " ");
}

TitlePage askFacility(Console& con) {
  TitlePage f;
  con.PSTRING(1, 8, "Please type in a TITLE for this problem.");
  // The title may take 78 characters, while each of the facility fields below is held to 48.
  f.TITLE = askText(con, 3, 8, 78, "problem title");
  con.PSTRING(5, 8, "I need some information identifying the company and facility");
  con.PSTRING(6, 8, "that this compliance report is for.");
  con.PSTRING(8, 8, "You may type in up to 48 characters in each field.");
  con.PSTRING(10, 8, "Please type in your company's name: ");
  f.company = askText(con, 12, 8, 48, "company name");
  // The prompt on row 10 is cleared so the next question can reuse that row.
  con.CLRROW(10);
  con.PSTRING(10, 8, "Please type in your facility's name: ");
  f.facility = askText(con, 12, 8, 48, "facility name");
  con.PSTRING(14, 8, "Please type in your facility's address: ");
  f.address = askText(con, 16, 8, 48, "facility address");
  con.PSTRING(18, 8, "Please type in name of the contact person at your facility:");
  f.contact = askText(con, 20, 8, 48, "contact person");
  con.CLRROW(10);
  con.PSTRING(10, 8, "Please type in contact person's telephone number: ");
  f.telephone = askText(con, 12, 8, 48, "contact telephone number");
  return f;
}

// The page is 52 lines, and it starts from the count of 6 that open sets. That reaches 58, which
// stays within kPageLimit of 61, so the title page never breaks.
void writeTitlePage(Report& rpt, const TitlePage& f, const std::string& dateTime) {
  rpt.REPORT(1, dateTime);
  blankLines(rpt, 2);
  rpt.REPORT(1, "   40 CFR Part 61");
  rpt.REPORT(1, "   National Emission Standards");
  rpt.REPORT(1, "   for Hazardous Air Pollutants");
  blankLines(rpt, 5);
  rpt.REPORT(1, "                       REPORT ON COMPLIANCE WITH");
  blankLines(rpt, 1);
  rpt.REPORT(1, "           THE CLEAN AIR ACT LIMITS FOR RADIONUCLIDE EMISSIONS");
  blankLines(rpt, 1);
  rpt.REPORT(1, "                   FROM THE RADOVEX CODE, VERSION 1.2");
  blankLines(rpt, 10);
  rpt.REPORT(1, blockLine("Prepared by:"));
  blankLines(rpt, 1);
  // Company, facility and address form one block, and contact and telephone form another, with a
  // blank line between them.
  for (const std::string* s : {&f.company, &f.facility, &f.address}) rpt.REPORT(1, blockLine(*s));
  blankLines(rpt, 1);
  for (const std::string* s : {&f.contact, &f.telephone}) rpt.REPORT(1, blockLine(*s));
  blankLines(rpt, 7);
  rpt.REPORT(1, blockLine("Prepared for:"));
  blankLines(rpt, 1);
  rpt.REPORT(1, blockLine("ZEB"));
  rpt.REPORT(1, blockLine(kOfficeName));
  rpt.REPORT(1, blockLine(kOfficeAddress));
  blankLines(rpt, 6);
}
}  // namespace

TitlePage RPTPAGE1(Console& con, Report& rpt) {
  con.CLRSCR();
  // The report has to be open before any line is sent, because REPORT throws for a line sent while
  // none is open. So the destination is chosen before the facility questions.
  rpt.REPORT(0, "OpenReportFile");
  con.CLRSCR();
  const TitlePage f = askFacility(con);
  writeTitlePage(rpt, f, rpt.dateTimeLine());
  return f;
}
