#include "source/vents.hpp"

#include "console/edit.hpp"
#include "console/prompts.hpp"

int GETNSTK(Run& run) {
  Console& con = run.con;
  con.CLRSCR();
  con.PSTRING(1, 8, "Do you have multiple vents (multiple release points) ?");
  if (!YESNO(con, 3)) return 1;
  con.CLRROW(4);
  ValueQuestion q;
  q.prompt = {{5, 8, "Enter the number of vents: "}};
  q.clearFrom = 6;
  // The count is the value cut toward zero; it must be a positive 32-bit integer.
  q.hard = {{[](float v) { return !(v >= 1.0f && v < 2147483648.0f); },
             {{23, 1, "The number of vents must be greater than zero."}}}};
  return static_cast<int>(askValue(con, q));
}

void GETQUNIT(Run& run, std::string& QUNIT) {
  Console& con = run.con;
  con.CLRSCR();
  con.PSTRING(5, 8, "I am shortly going to ask you for the RELEASE RATE from each mine vent.");
  con.PSTRING(7, 8, "First, please specify the units you want to use,");
  con.PSTRING(8, 8, "Y for curies/YEAR, or S for curies/SECOND.");
  const ChoiceQuestion q{{{10, 8, "Please type in a Y OR S: "}}, 11, "YS", {23, 8, "*** Enter a Y or an S."}};
  const char answer = askChoice(con, q);
  QUNIT[0] = (answer == 'y' || answer == 'Y') ? 'Y' : 'S';
}

float GETQ(Run& run, int IVENT, const std::string& QUNIT) {
  Console& con = run.con;
  con.CLRSCR();
  const std::string unit = (QUNIT[0] == 'Y') ? "(Curies/YEAR): " : "(Curies/SEC): ";
  ValueQuestion q;
  q.prompt = {{5, 8, edit::pad("Type in radon release RATE for vent" + edit::I(IVENT, 3) + ", " + unit, 78)}};
  q.cursor = {{5, 63}};
  q.clearFrom = 6;
  q.hard = {{[](float v) { return v <= 0.0f; }, {{23, 8, "*** The release rate must be > 0."}}}};
  return askValue(con, q);
}
