#include "source/site.hpp"

#include <climits>

#include "console/edit.hpp"
#include "console/prompts.hpp"
#include "run/scratch.hpp"
#include "source/distances.hpp"

namespace {
// Report lines of a vent start four places further in when there are several vents.
std::string indent(int NSTK) { return edit::X(NSTK > 1 ? 12 : 8); }

void writeResult(Run& run, int NSTK, const std::string& text) {
  run.rpt.REPORT(1, " ");
  run.rpt.REPORT(1, reportLine(indent(NSTK) + text));
}

// Clears the screen, shows the vent title and the introduction, then asks the value.
float askSiteValue(Run& run, int NSTK, int IVENT, int titleRow, const std::vector<ScreenText>& intro,
                   const ValueQuestion& q) {
  run.con.CLRSCR();
  if (NSTK > 1) run.con.PSTRING(titleRow, 8, ventTitle(IVENT));
  showTexts(run.con, intro);
  return askValue(run.con, q);
}

ValueQuestion siteQuestion(std::vector<ScreenText> prompt, int clearFrom, int warningRow) {
  ValueQuestion q;
  q.prompt = std::move(prompt);
  q.clearFrom = clearFrom;
  q.warningRow = warningRow;
  q.blankWarnings = true;
  return q;
}

HardLimit limit(std::function<bool(float)> breaks, const std::string& message) {
  return {std::move(breaks), {{23, 8, message}}};
}

// The receptor distance in as many columns as its whole metres need (I3, I4 or I5).
std::string wholeMetres(float XDIST) {
  const long long N = (XDIST < 1.0E18f) ? static_cast<long long>(XDIST) : LLONG_MAX;
  const int width = (N <= 999) ? 3 : (N <= 9999) ? 4 : 5;
  return edit::I(N, width);
}
}  // namespace

void SITETTL(Run& run, int NSTK, int IVENT, bool& TTLDUE) {
  if (!TTLDUE || NSTK <= 1) return;
  run.rpt.REPORT(20, " ");
  run.rpt.REPORT(1, reportLine("        SITE DATA FOR VENT " + shortNumber(IVENT) + "."));
  TTLDUE = false;
}

float GETH(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI) {
  ValueQuestion q = siteQuestion({{8, 8, "Please type in a value for the RELEASE HEIGHT (meters): "}}, 10, 10);
  q.hard = {limit([](float h) { return h < 0.0f; }, "*** The release height may not be negative."),
            limit([](float h) { return h > 0.0f && h < 0.1f; },
                  "*** The release height must be 0 or greater than 0.1 meters.")};
  q.low = SoftLimit{[](float h) { return h != 0.0f && h < 0.2f; }, "That is a very LOW release height.", &FLAGLO};
  q.high = SoftLimit{[](float h) { return h > 5.0f; }, "That is a very HIGH release height.", &FLAGHI};
  const float HGT = askSiteValue(run, NSTK, IVENT, 2,
                                 {{4, 8, "I need the RELEASE HEIGHT."},
                                  {6, 8, "See the User's Guide for the definition of release height."}},
                                 q);
  writeResult(run, NSTK, HGT > 0.0f ? "Release Height " + edit::F(HGT, 5, 2) + " meters." : "Ground level release.");
  return HGT;
}

bool VERTPIPE(Run& run, int NSTK, int IVENT) {
  Console& con = run.con;
  con.CLRSCR();
  if (NSTK > 1) con.PSTRING(1, 8, ventTitle(IVENT));
  con.PSTRING(3, 8, "Is the release vent vertical ? ");
  bool VERTMO = false;
  if (YESNO(con, 5)) {
    con.CLRROW(6);
    con.PSTRING(7, 8, "Does the release vent have anything blocking its path ?");
    con.PSTRING(9, 8, "An example is a rain cap. ");
    VERTMO = !YESNO(con, 11);
  }
  const std::string text = VERTMO ? "Vertical momentum present for vent " : "Vertical momentum NOT present for vent ";
  writeResult(run, NSTK, text + edit::I(IVENT, 3));
  return VERTMO;
}

float GETD(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI) {
  ValueQuestion q = siteQuestion({{7, 8, "Please type in a value for the VENT DIAMETER (meters): "}}, 9, 9);
  q.hard = {limit([](float d) { return d <= 0.0f; }, "*** The vent diameter must be positive.")};
  q.low = SoftLimit{[](float d) { return d < 0.5f; }, "That is a very SMALL vent.", &FLAGLO};
  q.high = SoftLimit{[](float d) { return d > 3.0f; }, "That is a very BIG vent.  ", &FLAGHI};
  const float DIAM = askSiteValue(run, NSTK, IVENT, 3, {{5, 8, "I need the VENT INSIDE DIAMETER."}}, q);
  writeResult(run, NSTK, "Vent diameter " + edit::F(DIAM, 5, 2) + " meters.");
  return DIAM;
}

int GETDIR(Run& run) {
  static const std::vector<ScreenText> kTexts = {
      {2, 8, "You have two choices regarding the meteorology:"},
      {4, 8, "    1) you may either use the AVERAGE WIND SPEED or"},
      {5, 8, "    2) you may use a WIND ROSE."},
      {7, 8, "If you choose to put in the WIND SPEED, then the wind"},
      {8, 8, "is assumed to blow toward the receptor 25% of the time."},
      {10, 8, "If you choose to put in a WIND ROSE, then, for each"},
      {11, 8, "of 16 directions you will enter:"},
      {12, 8, "    1) the frequency the wind blows from each direction, and"},
      {13, 8, "    2) the wind speed from each direction."},
      {14, 8, "In addition, for EACH vent specified, you will enter:"},
      {15, 8, "    3) the distance to the closest receptor at each direction."},
      {18, 8, "Do you wish to put in a WIND ROSE for EACH of the 16 directions?"},
  };
  run.con.CLRSCR();
  showTexts(run.con, kTexts);
  return YESNO(run.con, 20) ? 1 : 0;
}

float GETX(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI) {
  ValueQuestion q = siteQuestion(
      {{5, 8, "Please type in the DISTANCE"}, {6, 8, "from the RECEPTOR to the SOURCE (meters): "}}, 7, 8);
  q.hard = {limit([](float x) { return x <= 0.0f; }, "*** This distance must be greater than 0.")};
  q.low = SoftLimit{[](float x) { return x < 500.0f; }, "That is a very SHORT distance.", &FLAGLO};
  q.high = SoftLimit{[](float x) { return x > 60000.0f; }, "That is a very LONG distance. ", &FLAGHI};
  const float XDIST = askSiteValue(run, NSTK, IVENT, 3, {}, q);
  writeResult(run, NSTK, "Distance from the source to the receptor is " + wholeMetres(XDIST) + " meters.");
  return XDIST;
}

float GETV(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI) {
  ValueQuestion q = siteQuestion({{5, 8, "Enter a value for the volumetric flow rate (cu m/sec): "}}, 7, 8);
  q.hard = {limit([](float v) { return v <= 0.0f; }, "*** The flow rate must be greater than 0.")};
  q.low = SoftLimit{[](float v) { return v < 6.0f; }, "That is a very SMALL flow rate.", &FLAGLO};
  q.high = SoftLimit{[](float v) { return v > 270.0f; }, "That is a very LARGE flow rate.", &FLAGHI};
  const float VFLOW = askSiteValue(run, NSTK, IVENT, 3, {}, q);
  writeResult(run, NSTK, "Volumetric flow rate is " + edit::F(VFLOW, 7, 3) + " cu m/sec.");
  return VFLOW;
}

void SITEIN(Run& run) {
  ScratchFile scratch;
  const int NSTK = scratch.readNSTK();
  Site& SITE = run.SITE;
  Unusl& UNUSL = run.UNUSL;
  bool askedDirection = false;
  for (int IVENT = 1; IVENT <= NSTK; ++IVENT) {
    VentRecord record = scratch.read(IVENT);
    record.loadInto(SITE, run.DENS);
    bool TTLDUE = true;
    SITETTL(run, NSTK, IVENT, TTLDUE);
    if (SITE.HGT < 0.0f) SITE.HGT = GETH(run, NSTK, IVENT, UNUSL(5), UNUSL(6));
    if (SITE.DIAM < 0.0f && SITE.HGT != 0.0f) {
      SITE.VERTMO = VERTPIPE(run, NSTK, IVENT);
      SITE.DIAM = GETD(run, NSTK, IVENT, UNUSL(3), UNUSL(4));
    }
    if (SITE.METOPT == 0 && !askedDirection) {
      SITE.METOPT = GETDIR(run);
      askedDirection = true;
    }
    if (SITE.XDIST < 0.0f && SITE.METOPT != 1) SITE.XDIST = GETX(run, NSTK, IVENT, UNUSL(17), UNUSL(18));
    if (SITE.VFLOW < 0.0f && SITE.HGT != 0.0f) SITE.VFLOW = GETV(run, NSTK, IVENT, UNUSL(13), UNUSL(14));
    if (SITE.METOPT == 1) STKDIST(run, NSTK, IVENT, SITE.DDIST);
    record.storeFrom(SITE, run.DENS);
    scratch.write(IVENT, record);
  }
  scratch.close();
}
