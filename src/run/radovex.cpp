#include "run/radovex.hpp"

#include <array>

#include "console/edit.hpp"
#include "console/intro.hpp"
#include "console/prompts.hpp"
#include "meteo/meteorology.hpp"
#include "model/mean_wind.hpp"
#include "model/wind_rose_assessment.hpp"
#include "report/title_page.hpp"
#include "report/unusual.hpp"
#include "run/abort.hpp"
#include "run/scratch.hpp"
#include "source/rate_report.hpp"
#include "source/site.hpp"
#include "source/vents.hpp"

namespace {
using WindArray = std::array<float, 16>;

void setStartingValues(Run& run) {
  Site& SITE = run.SITE;
  SITE.DIAM = SITE.HGT = SITE.UBAR = SITE.VFLOW = SITE.XDIST = -1.0f;
  run.DENS.RHOA = run.DENS.RHOS = -1.0f;
  SITE.FTOWRD = 0.25f;
  SITE.METOPT = 0;
  SITE.VERTMO = false;
  run.UNUSL.flags.fill(0);
}

// Vent count, unit and release rates, stored one record per vent.
std::string askSources(Run& run) {
  const int NSTK = GETNSTK(run);
  ScratchFile scratch;
  scratch.writeNSTK(NSTK);
  std::string QUNIT = "X       ";
  GETQUNIT(run, QUNIT);
  for (int I = 1; I <= NSTK; ++I) {
    VentRecord record;
    record.storeFrom(run.SITE, run.DENS);
    record.Q = GETQ(run, I, QUNIT);
    record.CONC = 0.0f;
    scratch.write(I, record);
  }
  scratch.close();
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

void showResults(Run& run, float DOSE, bool complies) {
  Console& con = run.con;
  con.CLRSCR();
  con.PSTRING(1, 8, "RESULTS:");
  con.PSTRING(2, 8, "--------");
  con.PSTRING(4, 8, doseLine(DOSE));
  con.PSTRING(6, 8, verdict(complies));
  Report& rpt = run.rpt;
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
bool assessmentPass(Run& run, WindArray& FREQ, WindArray& SPEED) {
  SITEIN(run);
  METIN(run, FREQ, SPEED);
  float DOSE = (run.SITE.METOPT == 0) ? LEVEL4(run) : LEVEL4WR(run, FREQ, SPEED);
  if (run.SITE.METOPT != 1) writeNotesHeading(run.rpt);
  UNUSUAL(run.rpt, run.UNUSL);
  const bool complies = decideCompliance(DOSE);
  showResults(run, DOSE, complies);
  return complies;
}

void writeClosingLines(Run& run, bool complies) {
  Report& rpt = run.rpt;
  if (complies) {
    rpt.REPORT(1, "        *** This facility is in COMPLIANCE ***");
  } else if (run.SITE.METOPT == 1) {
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
bool runSequence(Run& run) {
  INTRO(run.con);
  run.CLOCK = run.readClock();
  if (run.CLOCK.IHOUR > 12) run.CLOCK.IHOUR -= 12;
  RPTPAGE1(run);
  setStartingValues(run);
  const std::string QUNIT = askSources(run);
  RPTQS(run, QUNIT);
  WindArray FREQ{}, SPEED{};
  bool complies = true;
  for (;;) {
    complies = assessmentPass(run, FREQ, SPEED);
    if (run.SITE.METOPT != 0) break;
    run.con.PSTRING(9, 8, "Press the \"Enter\" key to continue...");
    run.con.readLine();
    if (complies || UPIT(run) != 1) break;
  }
  writeClosingLines(run, complies);
  run.rpt.REPORT(0, "CloseReportFile");
  ScratchFile::remove();
  run.con.printLine("");
  return complies;
}

int runGuarded(Run& run) {
  try {
    return runSequence(run) ? kComplies : kDoesNotComply;
  } catch (const RunStopped& stop) {
    return stop.status;
  } catch (const InputEnded&) {
    endAbnormally(run, "Problem stopped because the keyboard input ended.");
    return kEndedEarly;
  } catch (const IoFailure& failure) {
    endAbnormally(run, failure.what());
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
  if (YESNO(con, 7)) {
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
    ScratchLock lock;
    if (lock.held()) {
      status = runGuarded(run);
      lock.release();
    } else {
      run.con.printLine(" Another RADOVEX run is working in this directory: its vent scratch file");
      run.con.printLine(" _STACKS.TMP is in use. Please wait until that run ends, or start this one");
      run.con.printLine(" in another directory.");
    }
  } catch (const IoFailure& failure) {
    run.con.printLine(std::string(" ") + failure.what());
  }
  run.con.finish();
  return status;
}
