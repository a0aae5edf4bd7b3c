// The abnormal end of a run.
#pragma once

#include <string>

#include "console/console.hpp"
#include "core/exit_status.hpp"
#include "report/channel.hpp"

/// Thrown to stop the run once its end has been written; carries the exit status and why.
struct RunStopped {
  int status;
  std::string reason;
};

/// Shows TEXT, writes it into the report, closes the report and stops the run.
[[noreturn]] void ABORT(Console& con, Report& rpt, const std::string& TEXT);

/// The steps of ABORT without the stop: the reason on the screen and, when the report is
/// open, in the report, which is then closed.
void endAbnormally(Console& con, Report& rpt, const std::string& TEXT);
