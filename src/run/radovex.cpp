#include "run/radovex.hpp"

#include <array>
#include <ctime>
#include <new>

#include "analysis/margin.hpp"
#include "console/intro.hpp"
#include "console/prompts.hpp"
#include "context/abort.hpp"
#include "files/files.hpp"
#include "core/compliance.hpp"
#include "core/edit.hpp"
#include "core/memory_reserve.hpp"
#include "core/report_fields.hpp"
#include "core/scratch.hpp"
#include "core/stop_signal.hpp"
#include "meteo/meteorology.hpp"
#include "report/title_page.hpp"
#include "report/unusual.hpp"
#include "run/assessment.hpp"
#include "source/rate_report.hpp"
#include "source/site.hpp"
#include "source/vents.hpp"

namespace {
// Vent count, unit and release rates, stored one record per vent: a new record holds the
// typed rate and nothing entered yet. The rates as typed are kept in `results`.
ReleaseUnit askSources(Console& con, ScratchFile& vents, RunResults& results) {
  const int NSTK = GETNSTK(con);
  vents.writeNSTK(NSTK);
  const ReleaseUnit QUNIT = GETQUNIT(con);
  results.unit = QUNIT;
  for (int I = 1; I <= NSTK; ++I) {
    VentRecord vent;
    vent.Q = GETQ(con, I, QUNIT);
    results.typedRates.push_back(vent.Q);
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
  return reportLine("Effective dose equivalent: " + doseField(DOSE) + " (mrem/year).");
}

std::string verdict(bool complies) {
  return reportLine(complies ? "Complies with emission standards." : "Does NOT comply with emission standards.");
}

void showResults(Console& con, Report& rpt, float DOSE, bool complies, const std::optional<std::string>& margin) {
  con.CLRSCR();
  con.PSTRING(1, 8, "RESULTS:");
  con.PSTRING(2, 8, "--------");
  con.PSTRING(4, 8, doseLine(DOSE));
  con.PSTRING(6, 8, verdict(complies));
  if (margin) con.PSTRING(8, 8, *margin);
  rpt.REPORT(18, " ");
  rpt.REPORT(1, "    RESULTS:");
  rpt.REPORT(1, "    --------");
  rpt.REPORT(1, " ");
  rpt.REPORT(1, reportLine(edit::X(8) + doseLine(DOSE)));
  rpt.REPORT(1, " ");
  rpt.REPORT(1, reportLine(edit::X(8) + verdict(complies)));
  rpt.REPORT(1, " ");
}

// One assessment pass at the level METOPT (0 may become 1 when the first vent's questions choose
// the wind rose); what it found goes to `results`, the pass last.
void assessmentPass(RunContext& run, ScratchFile& vents, int METOPT, const RunExtras& extras, RunResults& results) {
  PassResult pass;
  METOPT = SITEIN(run, vents, METOPT);
  pass.wind = METIN(run, METOPT);
  AssessedVents assessed = (METOPT == 0) ? LEVEL4(run, vents, results.temperatures, pass.wind.model)
                                         : LEVEL4WR(run, vents, results.temperatures, pass.wind.model);
  pass.vents = std::move(assessed.vents);
  pass.outcome = std::move(assessed.outcome);
  float DOSE = pass.outcome.DOSE;
  if (METOPT != 1) writeNotesHeading(run.rpt);
  UNUSUAL(run.rpt, run.UNUSL);
  pass.complies = decideCompliance(DOSE);
  pass.roundedDose = DOSE;
  pass.UNUSL = run.UNUSL;
  std::optional<std::string> margin;
  if (extras.results != nullptr || extras.showMargin) {
    pass.factorAtLimit = releaseRateFactorAtLimit(pass.vents, pass.wind.model);
    if (extras.showMargin && pass.factorAtLimit) margin = marginLine(*pass.factorAtLimit);
  }
  showResults(run.con, run.rpt, DOSE, pass.complies, margin);
  results.passes.push_back(std::move(pass));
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

// The local date and time of the clock as read, ISO 8601: 2024-03-01T09:05.
std::string isoTime(const Clock& clock) {
  using edit::I;
  return I(clock.IYEAR, 4, 4) + "-" + I(clock.IMONTH, 2, 2) + "-" + I(clock.IDAY, 2, 2) + "T" + I(clock.IHOUR, 2, 2) +
         ":" + I(clock.IMIN, 2, 2);
}

// The local time zone now: its offset from UTC and its name, "+01:00 CET"; empty when the
// system cannot say.
std::string localZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[64];
  if (::localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%z %Z", &local) == 0) return {};
  std::string zone(text);
  if (zone.size() >= 5) zone.insert(3, ":");  // +0100 as ISO 8601 writes it, +01:00
  return zone;
}

// The whole run; returns whether the facility complies.
bool runSequence(RunContext& run, ScratchFile& vents, const RunExtras& extras, RunResults& results) {
  INTRO(run.con);
  const Clock started = run.readClock();
  results.started = isoTime(started);
  results.startedZone = localZone();
  run.rpt.setClock(twelveHour(started));
  results.title = RPTPAGE1(run.con, run.rpt);
  const ReleaseUnit QUNIT = askSources(run.con, vents, results);
  RPTQS(run.rpt, vents, QUNIT);
  int METOPT = 0;
  for (;;) {
    assessmentPass(run, vents, METOPT, extras, results);
    const PassResult& pass = results.passes.back();
    METOPT = pass.outcome.METOPT;
    if (METOPT != 0) break;
    run.con.PSTRING(9, 8, "Press the \"Enter\" key to continue...");
    run.con.readLine("results: press Enter");
    run.con.accepted();
    if (pass.complies || UPIT(run) != 1) break;
    METOPT = 1;
  }
  const PassResult& last = results.passes.back();
  writeClosingLines(run.rpt, last.complies, last.outcome.METOPT);
  run.rpt.REPORT(0, "CloseReportFile");
  vents.remove();
  run.con.printLine("");
  return last.complies;
}

// Ends the run early through the abnormal end, with its reason, and keeps why.
int endEarly(RunContext& run, RunResults& results, const std::string& reason, int status) {
  endAbnormally(run.con, run.rpt, reason);
  results.endedBecause(reason);
  return status;
}

// A run that cannot start here: the lines say why on the screen, and `results` keeps the reason.
void refuseToStart(RunContext& run, RunResults& results, const std::string& reason, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) run.con.printLine(line);
  results.endedBecause(reason);
}

// A stop signal ends the run as the end of the input does; nobody can use a scratch file that a
// signal cut short, so it goes too.
int stopBySignal(RunContext& run, ScratchFile& vents, RunResults& results, int signal) {
  const int status = endEarly(run, results, "Problem stopped by signal " + std::to_string(signal) + ".", signalStatus(signal));
  vents.remove();
  return status;
}

int runGuarded(RunContext& run, ScratchFile& vents, const RunExtras& extras, RunResults& results) {
  try {
    return runSequence(run, vents, extras, results) ? kComplies : kDoesNotComply;
  } catch (const StopRequested& stop) {
    return stopBySignal(run, vents, results, stop.signal);
  } catch (const RunStopped& stop) {
    results.endedBecause(stop.reason);
    return stop.status;
  } catch (const InputEnded&) {
    return endEarly(run, results, "Problem stopped because the keyboard input ended.", kEndedEarly);
  } catch (const ReplayEnded&) {
    return endEarly(run, results, "Problem stopped because the replayed answers ran out or were refused.", kEndedEarly);
  } catch (const IoFailure& failure) {
    return endEarly(run, results, failure.what(), kCouldNotGoOn);
  }
}
// Memory ran out: what was set aside is given back, and if that is not enough what the run kept
// for the outputs, so that it can still end through its abnormal end.
int endOutOfMemory(RunContext& run, RunResults& results) {
  releaseSetAsideMemory();
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      return endEarly(run, results, "Problem stopped because the program ran out of memory.", kCouldNotGoOn);
    } catch (const std::bad_alloc&) {
      results.passes = {};
      run.rpt.takeKeptLines();
    }
  }
  return kCouldNotGoOn;
}
}  // namespace

int UPIT(RunContext& run) {
  Console& con = run.con;
  con.CLRSCR();
  con.PSTRING(5, 8, "Do you want to put in a WIND ROSE ?");
  if (YESNO(con, 7, "put in a wind rose? (Y/N)")) {
    run.rpt.REPORT(0, "StartNewPage");
    return 1;
  }
  con.PSTRING(10, 8, "As you do not want to put in a wind rose I can go no further.");
  con.PSTRING(11, 8, " ");
  return 0;
}

int RADOVEX(RunContext& run, const RunExtras& extras) {
  RunResults kept;
  RunResults& results = extras.results != nullptr ? *extras.results : kept;
  if (extras.keepReportLines) run.rpt.keepLines();
  setAsideMemory(std::size_t{4} << 20);
  int status = kCouldNotGoOn;
  try {
    ScratchFile vents;
    switch (vents.opening()) {
      case ScratchFile::Opening::kOpened:
        status = runGuarded(run, vents, extras, results);
        break;
      case ScratchFile::Opening::kInUse:
        refuseToStart(run, results, "Another run is working in this directory.",
                      {" Another RADOVEX run is working in this directory: its vent scratch file",
                       " _STACKS.TMP is in use. Please wait until that run ends, or start this one",
                       " in another directory."});
        break;
      case ScratchFile::Opening::kNotOurs:
        refuseToStart(run, results,
                      "The name of the vent scratch file is taken by a link or by something that is not a plain file.",
                      {" The name of the vent scratch file, _STACKS.TMP, is taken in this directory by",
                       " a link or by something that is not a plain file. RADOVEX leaves it alone:",
                       " please remove it, or start the run in another directory."});
        break;
    }
  } catch (const IoFailure& failure) {
    run.con.printLine(std::string(" ") + failure.what());
    results.endedBecause(failure.what());
  } catch (const StopRequested& stop) {
    results.endedBecause("Problem stopped by signal " + std::to_string(stop.signal) + ".");
    status = signalStatus(stop.signal);
  } catch (const std::bad_alloc&) {
    status = endOutOfMemory(run, results);
  }
  results.reportText = run.rpt.takeKeptLines();
  results.reportFile = nameToOpen(run.rpt.fileName());
  results.reportPrinted = run.rpt.RPTOUT.TOPRN;
  results.status = status;
  if (extras.finishOutputs) status = extras.finishOutputs(results, run.con);
  run.con.finish();
  return status;
}
