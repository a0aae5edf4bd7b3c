/*
 * Gathers the wind of a pass. With METOPT 0 it only asks the mean wind speed and reports it. Any
 * other METOPT leads to a wind rose, read from a file or typed, reviewed by CHECKWR, saved when
 * typed, reported and converted by passWindOf. The rose's unusual-input flags are set only after
 * that review, from the values finally kept.
 */
#include "meteo/meteorology.hpp"

#include "core/edit.hpp"
#include "core/report_fields.hpp"
#include "console/prompts.hpp"
#include "meteo/wind_rose.hpp"
#include "meteo/wind_rose_file.hpp"
#include "meteo/wind_rose_report.hpp"

namespace {
// The mean wind speed offered as the default, m/s.
constexpr float kDefaultSpeed = 2.0f;

// The default is recognised by exact equality, so a typed 2.0 reports the same as an accepted
// default.
void writeSpeedLines(Report& rpt, float UBAR) {
  rpt.REPORT(1, " ");
  if (UBAR == kDefaultMeanWindSpeed) {
    rpt.REPORT(1, "        Default mean wind speed used (2.0 m/sec).");
    return;
  }
  rpt.REPORT(2, "        Default mean wind speed not used.");
  rpt.REPORT(1, reportLine("        Mean wind speed is " + meanWindSpeedField(UBAR) + " m/sec."));
}

// Sets the wind rose flags from the final values, frequencies as entered and speeds in m/s,
// each with its direction. The thresholds are those the keyboard warns at.
void flagWindRose(UnusualInputs& UNUSL, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  // Only the soft limits are tested here; hard limits were already enforced while asking. For
  // example, a frequency of 0.015 sets kRoseFrequencyLow and a speed of 9.0 m/s sets
  // kRoseSpeedHigh.
  const ValueLimits& frequency = frequencyLimits();
  const ValueLimits& speed = roseSpeedLimits();
  for (int k = 1; k <= 16; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    // k is the 1-based direction passed with the flag, while i indexes the arrays.
    if (frequency.low->caught(FREQ[i])) UNUSL.found(Unusual::kRoseFrequencyLow, 0, k, FREQ[i]);
    if (frequency.high->caught(FREQ[i])) UNUSL.found(Unusual::kRoseFrequencyHigh, 0, k, FREQ[i]);
    if (speed.low->caught(SPEED[i])) UNUSL.found(Unusual::kRoseSpeedLow, 0, k, SPEED[i]);
    if (speed.high->caught(SPEED[i])) UNUSL.found(Unusual::kRoseSpeedHigh, 0, k, SPEED[i]);
  }
}

// The wind rose as entered and reviewed, and the wind the model takes from it.
Wind windRose(Console& con, Report& rpt, UnusualInputs& UNUSL, const NewFiles& files) {
  WindRose rose;
  const char answer = GETFK(con);
  // Any answer other than 'F' or 'f' is taken as keyboard entry.
  const bool KEYBD = !(answer == 'F' || answer == 'f');
  if (KEYBD) {
    GETWRK(con, rose);
  } else {
    GETWRF(con, rpt, rose);
  }
  // Review comes before saving and reporting, so both use the corrected values.
  CHECKWR(con, rose);
  if (KEYBD) SAVEWRK(con, rose, files);
  RPTWR(rpt, rose);
  const PassWind wind = passWindOf(rose);
  // Frequencies are flagged as entered, but speeds are flagged after conversion to m/s.
  flagWindRose(UNUSL, rose.FREQ, wind.SPEED);
  return {wind, rose};
}
}  // namespace

const ValueLimits& meanWindSpeedLimits() {
  // Exactly 0.1 is refused. A value of 1.2 warns low and 8.5 warns high, and unlike the rose
  // limits these warnings carry flags.
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.1f), "*** The mean wind speed must be greater than 0.1", 0)},
      .low = SoftLimit{below(1.3f), "That is a very LOW wind speed.", Unusual::kWindSpeedLow},
      .high = SoftLimit{above(8.0f), "That is a very HIGH wind speed.", Unusual::kWindSpeedHigh}};
  return kLimits;
}

float GETU(Console& con, Report& rpt, UnusualInputs& UNUSL) {
  const ValueQuestion q{.label = "mean wind speed (m/sec)",
                        .offer = DefaultOffer{kDefaultMeanWindSpeed,
                                              {{5, 8, "The default mean WIND SPEED is 2.0 m/sec."},
                                               {7, 8, "Do you want to use the DEFAULT value?"}},
                                              9},
                        .prompt = {{11, 8, "Please type in a value for the mean wind speed: "}},
                        .clearFrom = 12,
                        .limits = meanWindSpeedLimits(),
                        .warningRow = 13};
  const float UBAR = askValue(con, q, UNUSL);
  writeSpeedLines(rpt, UBAR);
  return UBAR;
}

char GETFK(Console& con) {
  con.CLRSCR();
  const ChoiceQuestion q{"wind rose from file or keyboard (F/K)",
                         {{5, 8, "Do you want to input the WIND ROSE from a FILE"},
                          {6, 8, "or from the KEYBOARD? (F=FILE, K=KEYBOARD): "}},
                         7,
                         "FK",
                         {23, 0, "*** Please type either an F or a K."}};
  return askChoice(con, q);
}

Wind METIN(RunContext& run, int METOPT) {
  // Only METOPT and UBAR are filled; every other field of the Wind keeps its default.
  if (METOPT == 0) return {.model = {.SITE = {.METOPT = 0, .UBAR = GETU(run.con, run.rpt, run.UNUSL)}}};
  return windRose(run.con, run.rpt, run.UNUSL, run.newFiles);
}
