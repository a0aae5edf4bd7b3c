/*
 * Asks each vent's site values on the console, writes every answer to the report and returns it.
 * SITEIN drives the run: it reads the vent count once, then visits each vent record and asks only
 * the values still negative. It skips momentum, diameter and flow for a ground-level release
 * (height 0). It asks the meteorology choice at most once, and when the wind rose is chosen it
 * passes each vent to STKDIST for the distances of the 16 directions. Each GET function builds a
 * ValueQuestion through siteQuestion with one of the limit tables, and askValue uses those tables
 * to refuse or flag the answer.
 */
#include "source/site.hpp"

#include "core/edit.hpp"
#include "core/report_fields.hpp"
#include "source/distances.hpp"

namespace {
// Report lines of a vent start four places further in when there are several vents.
std::string indent(int NSTK) { return edit::X(NSTK > 1 ? 12 : 8); }

// Every result line follows a blank report line.
void writeResult(Report& rpt, int NSTK, const std::string& text) {
  rpt.REPORT(1, " ");
  rpt.REPORT(1, reportLine(indent(NSTK) + text));
}

// The site questions share their pattern: the warnings are blanked after the answer.
ValueQuestion siteQuestion(int IVENT, const std::string& question, std::vector<ScreenText> prompt, int clearFrom,
                           int warningRow, const ValueLimits& limits) {
  // Designated initializers must follow the declaration order of ValueQuestion's fields; any field
  // not named keeps its default.
  return {.label = ventLabel(IVENT, question),
          .IVENT = IVENT,
          .prompt = std::move(prompt),
          .clearFrom = clearFrom,
          .limits = limits,
          .warningRow = warningRow,
          .blankWarnings = true};
}

// Clears the screen, shows the vent title and the introduction, then asks the value.
float askSiteValue(Console& con, int NSTK, int IVENT, int titleRow, const std::vector<ScreenText>& intro,
                   const ValueQuestion& q, UnusualInputs& UNUSL) {
  // The screen is cleared before each question. The vent title shows only when there are several
  // vents, at the row the caller chooses so it fits above that question's layout.
  con.CLRSCR();
  if (NSTK > 1) con.PSTRING(titleRow, 8, ventTitle(IVENT));
  showTexts(con, intro);
  return askValue(con, q, UNUSL);
}

}  // namespace

const ValueLimits& heightLimits() {
  // Function-local statics are built on the first call and shared afterwards, so the returned
  // reference stays valid. Negative heights and those in the 0-to-0.1 band are refused; a height
  // up to 0.2 warns as low and one above 5 warns as high, each with its Unusual tag.
  static const ValueLimits kLimits{
      .hard = {refuse(below(0.0f), "*** The release height may not be negative."),
               refuse(between(0.0f, 0.1f), "*** The release height must be 0 or greater than 0.1 meters.")},
      // A ground-level release (0) is not a low one.
      .low = SoftLimit{between(0.0f, 0.2f), "That is a very LOW release height.", Unusual::kHeightLow},
      .high = SoftLimit{above(5.0f), "That is a very HIGH release height.", Unusual::kHeightHigh}};
  return kLimits;
}

const ValueLimits& diameterLimits() {
  // Zero and negative diameters are refused; a diameter below 0.5 warns as small and one above 3
  // as big.
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.0f), "*** The vent diameter must be positive.")},
      .low = SoftLimit{below(0.5f), "That is a very SMALL vent.", Unusual::kDiameterSmall},
      .high = SoftLimit{above(3.0f), "That is a very BIG vent.  ", Unusual::kDiameterLarge}};
  return kLimits;
}

const ValueLimits& receptorDistanceLimits() {
  // Zero and negative distances are refused; a distance below 500 m warns as short and one above
  // 60000 m as long.
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.0f), "*** This distance must be greater than 0.")},
      .low = SoftLimit{below(500.0f), "That is a very SHORT distance.", Unusual::kReceptorClose},
      .high = SoftLimit{above(60000.0f), "That is a very LONG distance. ", Unusual::kReceptorFar}};
  return kLimits;
}

const ValueLimits& flowLimits() {
  // Zero and negative flows are refused; a flow below 6 warns as small and one above 270 as large.
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.0f), "*** The flow rate must be greater than 0.")},
      .low = SoftLimit{below(6.0f), "That is a very SMALL flow rate.", Unusual::kFlowLow},
      .high = SoftLimit{above(270.0f), "That is a very LARGE flow rate.", Unusual::kFlowHigh}};
  return kLimits;
}

void SITETTL(Report& rpt, int NSTK, int IVENT, bool& TTLDUE) {
  // Clearing TTLDUE afterwards makes a second call for the same vent write nothing.
  if (!TTLDUE || NSTK <= 1) return;
  rpt.REPORT(20, " ");
  rpt.REPORT(1, reportLine("        SITE DATA FOR VENT " + edit::shortI(IVENT) + "."));
  TTLDUE = false;
}

float GETH(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL) {
  const ValueQuestion q =
      siteQuestion(IVENT, "release height (meters)",
                   {{8, 8, "Please type in a value for the RELEASE HEIGHT (meters): "}}, 10, 10, heightLimits());
  const float HGT = askSiteValue(con, NSTK, IVENT, 2,
                                 {{4, 8, "I need the RELEASE HEIGHT."},
                                  {6, 8, "See the User's Guide for the definition of release height."}},
                                 q, UNUSL);
  // A height of exactly 0 is reported as a ground-level release rather than as a number.
  writeResult(rpt, NSTK, HGT > 0.0f ? "Release Height " + heightField(HGT) + " meters." : "Ground level release.");
  return HGT;
}

bool VERTPIPE(Console& con, Report& rpt, int NSTK, int IVENT) {
  con.CLRSCR();
  if (NSTK > 1) con.PSTRING(1, 8, ventTitle(IVENT));
  con.PSTRING(3, 8, "Is the release vent vertical ? ");
  bool VERTMO = false;
  // Only a vertical vent is asked about blocking. Momentum is present only when the vent is
  // vertical and unblocked, so a vertical vent with a rain cap has none.
  if (YESNO(con, 5, ventLabel(IVENT, "vent vertical? (Y/N)"))) {
    con.CLRROW(6);
    con.PSTRING(7, 8, "Does the release vent have anything blocking its path ?");
    con.PSTRING(9, 8, "An example is a rain cap. ");
    VERTMO = !YESNO(con, 11, ventLabel(IVENT, "vent path blocked? (Y/N)"));
  }
  const std::string text = VERTMO ? "Vertical momentum present for vent " : "Vertical momentum NOT present for vent ";
  writeResult(rpt, NSTK, text + edit::I(IVENT, 3));
  return VERTMO;
}

float GETD(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL) {
  const ValueQuestion q =
      siteQuestion(IVENT, "vent inside diameter (meters)",
                   {{7, 8, "Please type in a value for the VENT DIAMETER (meters): "}}, 9, 9, diameterLimits());
  const float DIAM = askSiteValue(con, NSTK, IVENT, 3, {{5, 8, "I need the VENT INSIDE DIAMETER."}}, q, UNUSL);
  writeResult(rpt, NSTK, "Vent diameter " + diameterField(DIAM) + " meters.");
  return DIAM;
}

int GETDIR(Console& con) {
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
  con.CLRSCR();
  showTexts(con, kTexts);
  return YESNO(con, 20, "wind rose for the 16 directions? (Y/N)") ? 1 : 0;
}

float GETX(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL) {
  const ValueQuestion q = siteQuestion(
      IVENT, "distance from the receptor (meters)", {{5, 8, "Please type in the DISTANCE"}, {6, 8, "from the RECEPTOR to the SOURCE (meters): "}}, 7, 8,
      receptorDistanceLimits());
  const float XDIST = askSiteValue(con, NSTK, IVENT, 3, {}, q, UNUSL);
  writeResult(rpt, NSTK, "Distance from the source to the receptor is " + receptorDistanceField(XDIST) + " meters.");
  return XDIST;
}

float GETV(Console& con, Report& rpt, int NSTK, int IVENT, UnusualInputs& UNUSL) {
  const ValueQuestion q =
      siteQuestion(IVENT, "flow rate (cu m/sec)",
                   {{5, 8, "Enter a value for the volumetric flow rate (cu m/sec): "}}, 7, 8, flowLimits());
  const float VFLOW = askSiteValue(con, NSTK, IVENT, 3, {}, q, UNUSL);
  writeResult(rpt, NSTK, "Volumetric flow rate is " + flowField(VFLOW) + " cu m/sec.");
  return VFLOW;
}

int SITEIN(RunContext& run, ScratchFile& vents, int METOPT) {
  Console& con = run.con;
  Report& rpt = run.rpt;
  // NSTK is read once and decides titles and indentation for every vent.
  const int NSTK = vents.readNSTK();
  bool askedDirection = false;
  vents.forEachVent([&](int IVENT, VentRecord& vent) {
    // TTLDUE is reset for each vent, so each one gets its own title.
    bool TTLDUE = true;
    SITETTL(rpt, NSTK, IVENT, TTLDUE);
    // A negative field marks a value not yet entered; values already present are kept.
    if (vent.HGT < 0.0f) vent.HGT = GETH(con, rpt, NSTK, IVENT, run.UNUSL);
    // Uses HGT after it may just have been asked, so a fresh answer of 0 skips momentum and
    // diameter.
    if (vent.DIAM < 0.0f && vent.HGT != 0.0f) {
      vent.VERTMO = VERTPIPE(con, rpt, NSTK, IVENT);
      vent.DIAM = GETD(con, rpt, NSTK, IVENT, run.UNUSL);
    }
    // Asked only when METOPT arrives as 0, at the first vent visited. askedDirection stops a
    // second ask when the answer is itself 0.
    if (METOPT == 0 && !askedDirection) {
      METOPT = GETDIR(con);
      askedDirection = true;
    }
    // With the wind rose (1) the single receptor distance is not asked; STKDIST fills DDIST by
    // direction instead.
    if (vent.XDIST < 0.0f && METOPT != 1) vent.XDIST = GETX(con, rpt, NSTK, IVENT, run.UNUSL);
    if (vent.VFLOW < 0.0f && vent.HGT != 0.0f) vent.VFLOW = GETV(con, rpt, NSTK, IVENT, run.UNUSL);
    // Runs for each vent whenever the wind rose is chosen, whether the option came in as 1 or was
    // chosen just now.
    if (METOPT == 1) STKDIST(con, rpt, run.UNUSL, NSTK, IVENT, vent.DDIST, run.newFiles);
  });
  return METOPT;
}
