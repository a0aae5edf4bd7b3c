/*
 * Asks the air temperature and each vent's temperature through console questions with hard and
 * soft limits, writes to the report whether the default was taken, and turns the two temperatures
 * into densities. STKHEAT drives it: the air temperature is asked only while run.TAIR is negative,
 * and the vent's only while run.DENS.RHOA is negative, so a vent whose densities are already set
 * asks nothing. GETAT must have given run.TAIR before GETST runs, because the air temperature is
 * the vent temperature's lower limit.
 */
#include "model/temperatures.hpp"

#include "console/edit.hpp"
#include "console/prompts.hpp"
#include "model/plume.hpp"

namespace {
// The default temperature of air and vent, degrees F.
constexpr float kDefaultTemperature = 55.0f;

// Both temperature questions share where the prompt is placed and the screen area that is cleared
// and used for warnings.
ValueQuestion temperatureQuestion(const std::string& prompt) {
  ValueQuestion q;
  q.prompt = {{11, 8, prompt}};
  q.clearFrom = 12;
  q.warningRow = 13;
  q.blankWarnings = true;
  return q;
}

DefaultOffer defaultOffer(std::vector<ScreenText> texts) {
  texts.push_back({7, 8, "Do you want to use the DEFAULT value?"});
  return {kDefaultTemperature, std::move(texts), 9};
}

void writeAirLines(Report& rpt, float TAIR) {
  rpt.REPORT(1, " ");
  // The comparison is exact, so a typed 55 is reported as the default used, just as taking the
  // offer is.
  if (TAIR == kDefaultTemperature) {
    rpt.REPORT(1, "        Default air temperature used (55.0 degrees F).");
    return;
  }
  rpt.REPORT(2, "        Default air temperature not used.");
  rpt.REPORT(1, reportLine("        Air temperature " + edit::F(TAIR, 5, 1) + " (degrees F)."));
}

void writeVentLines(Report& rpt, int NSTK, int IVENT, float TSTACK) {
  // The vent number is added only when there is more than one vent.
  const std::string vent = (NSTK > 1) ? " Vent " + shortNumber(IVENT) + "." : "";
  rpt.REPORT(1, " ");
  if (TSTACK == kDefaultTemperature) {
    rpt.REPORT(1, reportLine("        Default vent temperature used (55.0 degrees F)." + vent));
    return;
  }
  rpt.REPORT(2, reportLine("        Default vent temperature not used." + vent));
  rpt.REPORT(1, reportLine("        Vent temperature " + edit::F(TSTACK, 5, 1) + " (degrees F)."));
}
}  // namespace

float GETAT(Run& run, int& FLAGLO, int& FLAGHI) {
  ValueQuestion q = temperatureQuestion("Please type in a value for the AIR TEMPERATURE degrees F: ");
  q.offer = defaultOffer({{5, 8, "The default value for the average AIR TEMPERATURE is 55 degrees F."}});
  // Values at or below 0 are refused outright; below 45 or above 65 the question carries a message
  // and the caller's FLAGLO or FLAGHI.
  q.hard = {{[](float t) { return t <= 0.0f; }, {{23, 8, "*** The air temperature must be greater than 0."}}}};
  q.low = SoftLimit{[](float t) { return t < 45.0f; }, "That is a very LOW air temperature.", &FLAGLO};
  q.high = SoftLimit{[](float t) { return t > 65.0f; }, "That is a very HIGH air temperature.", &FLAGHI};
  const float TAIR = askValue(run.con, q);
  writeAirLines(run.rpt, TAIR);
  return TAIR;
}

float GETST(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI, float TAIR) {
  ValueQuestion q = temperatureQuestion("Please type in a value for the VENT TEMPERATURE degrees F: ");
  std::vector<ScreenText> texts;
  if (NSTK > 1) texts.push_back({3, 8, ventTitle(IVENT)});
  texts.push_back({5, 8, "The default value for the average VENT TEMPERATURE is 55 degrees F."});
  q.offer = defaultOffer(std::move(texts));
  // A vent colder than the air is refused, the default included.
  const HardLimit belowAir{[TAIR](float t) { return t < TAIR; },
                           {{22, 8, "*** The AIR temperature is: " + FRMAT(TAIR, 1)},
                            {23, 8, "*** The VENT temperature must not be less than the AIR temperature."}}};
  // Both hard limits apply: with TAIR at 60, a typed 50 passes the first limit but is refused by
  // belowAir.
  q.hard = {{[](float t) { return t <= 0.0f; }, {{23, 8, "*** The vent temperature must be greater than 0."}}},
            belowAir};
  q.low = SoftLimit{[](float t) { return t < 45.0f; }, "That is a very LOW vent temperature.", &FLAGLO};
  q.high = SoftLimit{[](float t) { return t > 150.0f; }, "That is a very HIGH vent temperature.", &FLAGHI};
  const float TSTACK = askValue(run.con, q);
  writeVentLines(run.rpt, NSTK, IVENT, TSTACK);
  return TSTACK;
}

void STKHEAT(Run& run, int NSTK, int IVENT) {
  // Slots 7 and 8 of UNUSL take the air temperature's low and high flags; slots 9 and 10 take the
  // vent's.
  if (run.TAIR < 0.0f) run.TAIR = GETAT(run, run.UNUSL(7), run.UNUSL(8));
  // A non-negative RHOA means the densities were already worked out, so the vent temperature is
  // not asked again.
  if (run.DENS.RHOA >= 0.0f) return;
  run.TSTACK = GETST(run, NSTK, IVENT, run.UNUSL(9), run.UNUSL(10), run.TAIR);
  // The densities are worked out only once both temperatures, in degrees F, are known.
  densities(run.TAIR, run.TSTACK, run.DENS);
}
