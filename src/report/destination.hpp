// The dialogue that chooses where the report goes: a new file, or the printer.
#pragma once

#include <vector>

#include "console/console.hpp"
#include "files/new_files.hpp"
#include "files/output_files.hpp"
#include "files/printer.hpp"
#include "report/channel.hpp"

/// Which names the report's file may take: a new file, or with `replace` also an existing regular
/// file (the report is written beside it and put in its place when it closes); never a file of
/// `taken` (the other outputs of the run).
struct ReportNaming {
  bool replace = false;
  std::vector<FileIdentity> taken{};
};

/// Asks file or printer; for the printer starts it, for a file asks names until one can be
/// created as `naming` allows, or replaces a file `files` says was made before, and tells
/// `files` of the file made. Asked again when the printer cannot be started.
ReportDestination askReportDestination(Console& con, Printer& printer, const ReportNaming& naming, const NewFiles& files);
