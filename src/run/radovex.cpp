#include "run/radovex.hpp"

#include <array>

#include "console/edit.hpp"
#include "console/intro.hpp"
#include "console/prompts.hpp"
#include "context/abort.hpp"
#include "core/scratch.hpp"
#include "meteo/meteorology.hpp"
#include "model/mean_wind.hpp"
#include "model/wind_rose_assessment.hpp"
#include "report/title_page.hpp"
#include "report/unusual.hpp"
#include "source/rate_report.hpp"
#include "source/site.hpp"
#include "source/vents.hpp"

namespace {
using WindArray = std::array<float, 16>;

void setStartingValues(Run& run) {
  run.SITE = Site{};
  run.UNUSL = Unusl{};
}

// Vent count, unit and release rates, stored one record per vent: a new record holds the
// typed rate and nothing entered yet.
ReleaseUnit askSources(Console& con, ScratchFile& vents) {
  const int NSTK = GETNSTK(con);
  vents.writeNSTK(NSTK);
  const ReleaseUnit QUNIT = GETQUNIT(con);
  for (int I = 1; I <= NSTK; ++I) {
    VentRecord vent;
    vent.Q = GETQ(con, I, QUNIT);
    vents.write(I, vent);
  }
  return QUNIT;
}

void writeNotesHeading(Report& rpt) {
  rpt.REPORT(8, " ");
  rpt.REPORT(1, " ");
  rpt.REPORT(1, "    NOTES:");
  rpt.REPORT(1, "    ------");
}

std::string doseLine(float DOSE) {
  return reportLine("Effective dose equivalent: " + FRMAT(DOSE, 1) + " (mrem/year).");
}

std::string verdict(bool complies) {
  return reportLine(complies ? "Complies with emission standards." : "Does NOT comply with emission standards.");
}

void showResults(Console& con, Report& rpt, float DOSE, bool complies) {
  con.CLRSCR();
  con.PSTRING(1, 8, "RESULTS:");
  con.PSTRING(2, 8, "--------");
  con.PSTRING(4, 8, doseLine(DOSE));
  con.PSTRING(6, 8, verdict(complies));
  rpt.REPORT(18, " ");
  rpt.REPORT(1, "    RESULTS:");
  rpt.REPORT(1, "    --------");
  rpt.REPORT(1, " ");
  rpt.REPORT(1, reportLine(edit::X(8) + doseLine(DOSE)));
  rpt.REPORT(1, " ");
  rpt.REPORT(1, reportLine(edit::X(8) + verdict(complies)));
  rpt.REPORT(1, " ");
}

// One assessment pass; true when the facility complies.
bool assessmentPass(Run& run, ScratchFile& vents, WindArray& FREQ, WindArray& SPEED) {
  SITEIN(run, vents);
  METIN(run, FREQ, SPEED);
  const PassOutcome pass = (run.SITE.METOPT == 0) ? LEVEL4(run, vents) : LEVEL4WR(run, vents, FREQ, SPEED);
  float DOSE = pass.DOSE;
  if (run.SITE.METOPT != 1) writeNotesHeading(run.rpt);
  UNUSUAL(run.rpt, run.UNUSL);
  const bool complies = decideCompliance(DOSE);
  showResults(run.con, run.rpt, DOSE, complies);
  return complies;
}

void writeClosingLines(Report& rpt, bool complies, int METOPT) {
  if (complies) {
    rpt.REPORT(1, "        *** This facility is in COMPLIANCE ***");
  } else if (METOPT == 1) {
    rpt.REPORT(1, " ");
    rpt.REPORT(1, "        *** This facility is NOT in COMPLIANCE ***");
    rpt.REPORT(1, " ");
    rpt.REPORT(1, "        Please send this report to your regional ZEB office.");
    rpt.REPORT(1, " ");
    rpt.REPORT(1, "        You may contact your regional ZEB office to determine further action.");
  } else {
    rpt.REPORT(1, " ");
    rpt.REPORT(1, "        Doses may be lower if you use a wind rose.");
  }
}

// The whole run; returns whether the facility complies.
bool runSequence(Run& run, ScratchFile& vents) {
  INTRO(run.con);
  run.CLOCK = run.readClock();
  if (run.CLOCK.IHOUR > 12) run.CLOCK.IHOUR -= 12;
  run.TITLE = RPTPAGE1(run.con, run.rpt);
  setStartingValues(run);
  const ReleaseUnit QUNIT = askSources(run.con, vents);
  RPTQS(run.rpt, vents, QUNIT);
  WindArray FREQ{}, SPEED{};
  bool complies = true;
  for (;;) {
    complies = assessmentPass(run, vents, FREQ, SPEED);
    if (run.SITE.METOPT != 0) break;
    run.con.PSTRING(9, 8, "Press the \"Enter\" key to continue...");
    run.con.readLine("results: press Enter");
    run.con.accepted();
    if (complies || UPIT(run) != 1) break;
  }
  writeClosingLines(run.rpt, complies, run.SITE.METOPT);
  run.rpt.REPORT(0, "CloseReportFile");
  vents.remove();
  run.con.printLine("");
  return complies;
}

int runGuarded(Run& run, ScratchFile& vents) {
  try {
    return runSequence(run, vents) ? kComplies : kDoesNotComply;
  } catch (const RunStopped& stop) {
    return stop.status;
  } catch (const InputEnded&) {
    endAbnormally(run.con, run.rpt, "Problem stopped because the keyboard input ended.");
    return kEndedEarly;
  } catch (const IoFailure& failure) {
    endAbnormally(run.con, run.rpt, failure.what());
    return kCouldNotGoOn;
  }
}
}  // namespace

bool decideCompliance(float& DOSE) {
  FMT9P2(DOSE);
  return !(DOSE > 10.0f);
}

int UPIT(Run& run) {
  Console& con = run.con;
  con.CLRSCR();
  con.PSTRING(5, 8, "Do you want to put in a WIND ROSE ?");
  if (YESNO(con, 7, "put in a wind rose? (Y/N)")) {
    run.SITE.METOPT = 1;
    run.rpt.REPORT(0, "StartNewPage");
    return 1;
  }
  con.PSTRING(10, 8, "As you do not want to put in a wind rose I can go no further.");
  con.PSTRING(11, 8, " ");
  return 0;
}

int RADOVEX(Run& run) {
  int status = kCouldNotGoOn;
  try {
    ScratchFile vents;
    switch (vents.opening()) {
      case ScratchFile::Opening::kOpened:
        status = runGuarded(run, vents);
        break;
      case ScratchFile::Opening::kInUse:
        run.con.printLine(" Another RADOVEX run is working in this directory: its vent scratch file");
        run.con.printLine(" _STACKS.TMP is in use. Please wait until that run ends, or start this one");
        run.con.printLine(" in another directory.");
        break;
      case ScratchFile::Opening::kNotOurs:
        run.con.printLine(" The name of the vent scratch file, _STACKS.TMP, is taken in this directory by");
        run.con.printLine(" a link or by something that is not a plain file. RADOVEX leaves it alone:");
        run.con.printLine(" please remove it, or start the run in another directory.");
        break;
    }
  } catch (const IoFailure& failure) {
    run.con.printLine(std::string(" ") + failure.what());
  }
  run.con.finish();
  return status;
}
