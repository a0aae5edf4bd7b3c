// The run context: the devices and the run-wide records, handed to the routines that read or
// write those records.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "console/console.hpp"
#include "core/records.hpp"
#include "core/unusual.hpp"
#include "files/printer.hpp"
#include "report/channel.hpp"

/// Reads the system date and time as the run stamps them.
using ClockSource = std::function<Clock()>;

/// Everything one run shares: the console, the report and the run-wide records.
struct Run {
  Run(Console& console, Printer& printer, ClockSource clock);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Console& con;
  ClockSource readClock;
  Clock CLOCK;
  Report rpt;
  Site SITE;
  Unusl UNUSL;
  float TAIR = -1.0f;  // air temperature, degrees F, asked once per run
  std::map<int, float> TSTACK;  // each vent's temperature as answered, degrees F, by vent number
};

/// The system clock, with the hour on a 12-hour clock as the report shows it.
Clock systemClock();

/// The screen title of a vent's questions when there are several vents: «ENTER DATA FOR VENT   2.».
std::string ventTitle(int IVENT);
