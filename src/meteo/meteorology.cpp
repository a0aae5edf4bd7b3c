#include "meteo/meteorology.hpp"

#include "console/edit.hpp"
#include "console/prompts.hpp"
#include "meteo/wind_rose.hpp"
#include "meteo/wind_rose_file.hpp"
#include "meteo/wind_rose_report.hpp"

namespace {
// Factors from the wind rose speed units to m/s, by IUNITS.
constexpr float UFACT[3] = {1.0f, 0.45f, 0.51f};
constexpr float kDefaultSpeed = 2.0f;

void writeSpeedLines(Report& rpt, float UBAR) {
  rpt.REPORT(1, " ");
  if (UBAR == kDefaultSpeed) {
    rpt.REPORT(1, "        Default mean wind speed used (2.0 m/sec).");
    return;
  }
  rpt.REPORT(2, "        Default mean wind speed not used.");
  rpt.REPORT(1, reportLine("        Mean wind speed is " + edit::F(UBAR, 5, 2) + " m/sec."));
}

// Sets the wind rose flags from the final values: frequencies as entered, speeds in m/s.
void flagWindRose(Unusl& UNUSL, const DirectionArray& FREQ, const DirectionArray& SPEED) {
  for (std::size_t i = 0; i < 16; ++i) {
    if (FREQ[i] < 0.02f) UNUSL(1) = 1;
    if (FREQ[i] > 0.2f) UNUSL(2) = 1;
    if (SPEED[i] < 1.0f) UNUSL(15) = 1;
    if (SPEED[i] > 8.0f) UNUSL(16) = 1;
  }
}

void windRose(Run& run, DirectionArray& FREQ, DirectionArray& SPEED) {
  WindRose rose;
  const char answer = GETFK(run);
  const bool KEYBD = !(answer == 'F' || answer == 'f');
  if (KEYBD) {
    GETWRK(run, rose);
  } else {
    GETWRF(run, rose);
  }
  CHECKWR(run, rose);
  if (KEYBD) SAVEWRK(run, rose);
  RPTWR(run.rpt, rose);
  FREQ = rose.FREQ;
  SPEED = rose.SPEED;
  for (float& s : SPEED) s = s * UFACT[rose.IUNITS - 1];
  flagWindRose(run.UNUSL, FREQ, SPEED);
  const float D = 1.0f - rose.CALM;
  for (float& f : FREQ) f = f / D;
}
}  // namespace

float GETU(Run& run, int& FLAGLO, int& FLAGHI) {
  ValueQuestion q;
  q.offer = DefaultOffer{kDefaultSpeed,
                         {{5, 8, "The default mean WIND SPEED is 2.0 m/sec."},
                          {7, 8, "Do you want to use the DEFAULT value?"}},
                         9};
  q.prompt = {{11, 8, "Please type in a value for the mean wind speed: "}};
  q.clearFrom = 12;
  q.hard = {{[](float u) { return u <= 0.1f; }, {{23, 0, "*** The mean wind speed must be greater than 0.1"}}}};
  q.low = SoftLimit{[](float u) { return u < 1.3f; }, "That is a very LOW wind speed.", &FLAGLO};
  q.high = SoftLimit{[](float u) { return u > 8.0f; }, "That is a very HIGH wind speed.", &FLAGHI};
  q.warningRow = 13;
  const float UBAR = askValue(run.con, q);
  writeSpeedLines(run.rpt, UBAR);
  return UBAR;
}

char GETFK(Run& run) {
  run.con.CLRSCR();
  const ChoiceQuestion q{{{5, 8, "Do you want to input the WIND ROSE from a FILE"},
                          {6, 8, "or from the KEYBOARD? (F=FILE, K=KEYBOARD): "}},
                         7,
                         "FK",
                         {23, 0, "*** Please type either an F or a K."}};
  return askChoice(run.con, q);
}

void METIN(Run& run, DirectionArray& FREQ, DirectionArray& SPEED) {
  if (run.SITE.METOPT == 0) {
    run.SITE.UBAR = GETU(run, run.UNUSL(11), run.UNUSL(12));
    return;
  }
  windRose(run, FREQ, SPEED);
}
