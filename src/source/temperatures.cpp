/*
 * Asks the air temperature once and each vent's temperature, offering 55 degrees F as the default,
 * writes both to the report, and turns them into the vent's air and vent densities. STKHEAT is the
 * entry point: it fills TAIR when it is still negative, then asks the vent temperature only when
 * the vent's RHOA is still negative. The air must come first, because the vent temperature's hard
 * limit refuses anything below TAIR. The answer is stored in T.TSTACK under the vent number, and
 * densities() supplies RHOA and RHOS.
 */
#include "source/temperatures.hpp"

#include "core/edit.hpp"
#include "core/report_fields.hpp"
#include "console/prompts.hpp"
#include "model/plume.hpp"

namespace {
// The default temperature of air and vent, degrees F.
constexpr float kDefaultTemperature = 55.0f;

// A shared layout: prompt on row 11, cleared from row 12, warnings on row 13 and blanked after the
// answer; callers add the offer and the limits.
ValueQuestion temperatureQuestion(const std::string& label, int IVENT, const std::string& prompt) {
  ValueQuestion q;
  q.label = label;
  q.IVENT = IVENT;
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
  // The exact-equality test means a typed 55 is also reported as the default used.
  if (TAIR == kDefaultTemperature) {
    rpt.REPORT(1, "        Default air temperature used (55.0 degrees F).");
    return;
  }
  rpt.REPORT(2, "        Default air temperature not used.");
  rpt.REPORT(1, reportLine("        Air temperature " + temperatureField(TAIR) + " (degrees F)."));
}

void writeVentLines(Report& rpt, int NSTK, int IVENT, float TSTACK) {
  // The vent number is appended only when there are several vents.
  const std::string vent = (NSTK > 1) ? " Vent " + edit::shortI(IVENT) + "." : "";
  rpt.REPORT(1, " ");
  if (TSTACK == kDefaultTemperature) {
    rpt.REPORT(1, reportLine("        Default vent temperature used (55.0 degrees F)." + vent));
    return;
  }
  rpt.REPORT(2, reportLine("        Default vent temperature not used." + vent));
  rpt.REPORT(1, reportLine("        Vent temperature " + temperatureField(TSTACK) + " (degrees F)."));
}
}  // namespace

const ValueLimits& airTemperatureLimits() {
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.0f), "*** The air temperature must be greater than 0.")},
      .low = SoftLimit{below(45.0f), "That is a very LOW air temperature.", Unusual::kAirTemperatureLow},
      .high = SoftLimit{above(65.0f), "That is a very HIGH air temperature.", Unusual::kAirTemperatureHigh}};
  return kLimits;
}

// Built on every call, not held static, because the refusal depends on TAIR. With TAIR 60, a vent
// temperature of 55 is refused, and the message on rows 22 and 23 shows "60.0".
ValueLimits ventTemperatureLimits(float TAIR) {
  // A vent colder than the air is refused, the default included.
  return {.hard = {refuse(atOrBelow(0.0f), "*** The vent temperature must be greater than 0."),
                   {below(TAIR),
                    {{22, 8, "*** The AIR temperature is: " + FRMAT(TAIR, 1)},
                     {23, 8, "*** The VENT temperature must not be less than the AIR temperature."}}}},
          .low = SoftLimit{below(45.0f), "That is a very LOW vent temperature.", Unusual::kVentTemperatureLow},
          .high = SoftLimit{above(150.0f), "That is a very HIGH vent temperature.", Unusual::kVentTemperatureHigh}};
}

float GETAT(Console& con, Report& rpt, UnusualInputs& UNUSL) {
  // Vent number 0, since the air temperature belongs to no single vent.
  ValueQuestion q =
      temperatureQuestion("air temperature (degrees F)", 0, "Please type in a value for the AIR TEMPERATURE degrees F: ");
  q.offer = defaultOffer({{5, 8, "The default value for the average AIR TEMPERATURE is 55 degrees F."}});
  q.limits = airTemperatureLimits();
  const float TAIR = askValue(con, q, UNUSL);
  writeAirLines(rpt, TAIR);
  return TAIR;
}

float GETST(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL, float TAIR) {
  ValueQuestion q = temperatureQuestion(ventLabel(IVENT, "vent temperature (degrees F)"), IVENT,
                                        "Please type in a value for the VENT TEMPERATURE degrees F: ");
  std::vector<ScreenText> texts;
  // The title goes on row 3 only with several vents, above the default text on row 5.
  if (NSTK > 1) texts.push_back({3, 8, ventTitle(IVENT)});
  texts.push_back({5, 8, "The default value for the average VENT TEMPERATURE is 55 degrees F."});
  q.offer = defaultOffer(std::move(texts));
  q.limits = ventTemperatureLimits(TAIR);
  const float TSTACK = askValue(con, q, UNUSL);
  writeVentLines(rpt, NSTK, IVENT, TSTACK);
  return TSTACK;
}

void STKHEAT(RunContext& run, Temperatures& T, int NSTK, int IVENT, VentRecord& vent) {
  if (T.TAIR < 0.0f) T.TAIR = GETAT(run.con, run.rpt, run.UNUSL);
  // A vent that already has densities is skipped, and T.TSTACK is then left as it was for that
  // vent.
  if (vent.RHOA >= 0.0f) return;
  const float TSTACK = GETST(run.con, run.rpt, NSTK, IVENT, run.UNUSL, T.TAIR);
  // T.TSTACK is indexed directly by vent number.
  T.TSTACK[IVENT] = TSTACK;
  const Densities DENS = densities(T.TAIR, TSTACK);
  vent.RHOA = DENS.RHOA;
  vent.RHOS = DENS.RHOS;
}
