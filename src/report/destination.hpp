// The dialogue that chooses where the report goes: a new file, or the printer.
#pragma once

#include "console/console.hpp"
#include "files/printer.hpp"
#include "report/channel.hpp"

/// Asks file or printer; for the printer starts it, for a file asks names until a new file
/// is created. Asked again when the printer cannot be started.
ReportDestination askReportDestination(Console& con, Printer& printer);
