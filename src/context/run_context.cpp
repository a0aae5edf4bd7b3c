/*
 * Builds the run context and reads the local clock.
 */
#include "context/run_context.hpp"

#include <ctime>

#include "report/destination.hpp"

// The report's destination callback reads this context's naming and file records only when it
// runs.
RunContext::RunContext(Console& console, Printer& printer, ClockSource clock)
    : con(console),
      readClock(std::move(clock)),
      rpt(printer, [this, &printer] { return askReportDestination(con, printer, reportNaming, newFiles); }) {}

Clock systemClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Clock clock;
  // tm_year counts years from 1900 and tm_mon months from 0, hence the offsets.
  clock.IYEAR = local.tm_year + 1900;
  clock.IMONTH = local.tm_mon + 1;
  clock.IDAY = local.tm_mday;
  clock.IHOUR = local.tm_hour;
  clock.IMIN = local.tm_min;
  return clock;
}
