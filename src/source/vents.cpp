/*
 * Asks the source term at the console: whether there are several vents and how many, the unit
 * release rates are typed in, and each vent's rate. Each question goes through askValue or
 * askChoice with limits held as function-local statics, which are built on first call and returned
 * by reference after that.
 */
#include "source/vents.hpp"

#include "core/edit.hpp"

const ValueLimits& ventCountLimits() {
  // The count is the value cut toward zero; it must be a positive 32-bit integer.
  constexpr const char* kMessage = "The number of vents must be greater than zero.";
  // 2147483648 is 2^31 and is exact as a float. Refusing it and everything above keeps the int
  // cast in GETNSTK in range, so values from 1.0 up to just under 2^31 pass.
  static const ValueLimits kLimits{.hard = {refuse(below(1.0f), kMessage, 1), refuse(atOrAbove(2147483648.0f), kMessage, 1)}};
  return kLimits;
}

const ValueLimits& releaseRateLimits() {
  static const ValueLimits kLimits{.hard = {refuse(atOrBelow(0.0f), "*** The release rate must be > 0.")}};
  return kLimits;
}

int GETNSTK(Console& con) {
  con.CLRSCR();
  con.PSTRING(1, 8, "Do you have multiple vents (multiple release points) ?");
  // A No returns 1 at once; the count is asked only when there are several vents.
  if (!YESNO(con, 3, "several vents? (Y/N)")) return 1;
  con.CLRROW(4);
  const ValueQuestion q{.label = "number of vents",
                        .prompt = {{5, 8, "Enter the number of vents: "}},
                        .clearFrom = 6,
                        .limits = ventCountLimits()};
  // The cast cuts toward zero, so 3.7 becomes 3.
  return static_cast<int>(askValue(con, q));
}

ReleaseUnit GETQUNIT(Console& con) {
  con.CLRSCR();
  con.PSTRING(5, 8, "I am shortly going to ask you for the RELEASE RATE from each mine vent.");
  con.PSTRING(7, 8, "First, please specify the units you want to use,");
  con.PSTRING(8, 8, "Y for curies/YEAR, or S for curies/SECOND.");
  const ChoiceQuestion q{"release rate unit (Y/S)", {{10, 8, "Please type in a Y OR S: "}}, 11, "YS", {23, 8, "*** Enter a Y or an S."}};
  const char answer = askChoice(con, q);
  // Both cases of Y give per-year; any other answer askChoice returns gives per-second.
  return (answer == 'y' || answer == 'Y') ? ReleaseUnit::kPerYear : ReleaseUnit::kPerSecond;
}

float GETQ(Console& con, int IVENT, ReleaseUnit QUNIT) {
  con.CLRSCR();
  const bool perYear = QUNIT == ReleaseUnit::kPerYear;
  const std::string unit = perYear ? "(Curies/YEAR): " : "(Curies/SEC): ";
  const ValueQuestion q{
      .label = ventLabel(IVENT, perYear ? "release rate (curies/YEAR)" : "release rate (curies/SECOND)"),
      .prompt = {{5, 8, edit::pad("Type in radon release RATE for vent" + edit::I(IVENT, 3) + ", " + unit, 78)}},
      .cursor = {{5, 63}},
      .clearFrom = 6,
      .limits = releaseRateLimits()};
  return askValue(con, q);
}
