// The run context: what the whole run shares, handed to the routines that use it.
#pragma once

#include <functional>

#include "console/console.hpp"
#include "core/records.hpp"
#include "core/unusual.hpp"
#include "files/printer.hpp"
#include "report/channel.hpp"
#include "report/destination.hpp"

/// Reads the date and time.
using ClockSource = std::function<Clock()>;

/// What one run shares from start to end: the console, the clock, the report and the unusual
/// inputs. Values that one step produces and the next consumes are passed on, not kept here.
struct RunContext {
  RunContext(Console& console, Printer& printer, ClockSource clock);
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  Console& con;
  ClockSource readClock;
  ReportNaming reportNaming;  // the names the report's file may take
  NewFiles newFiles;          // the report and the data files made under names given
  Report rpt;
  UnusualInputs UNUSL;
};

/// The system's local date and time, the hour from 0 to 23.
Clock systemClock();
