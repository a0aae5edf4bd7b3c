// The run context: the devices and the shared records, handed to every routine.
#pragma once

#include <functional>
#include <string>

#include "console/console.hpp"
#include "console/printer.hpp"
#include "report/channel.hpp"
#include "run/records.hpp"

/// Reads the system date and time as the run stamps them.
using ClockSource = std::function<Clock()>;

/// Everything one run shares: the console, the report and the shared records.
struct Run {
  Run(Console& console, Printer& printer, ClockSource clock)
      : con(console), readClock(std::move(clock)), rpt(console, printer, CLOCK) {}

  Console& con;
  ClockSource readClock;
  Clock CLOCK;
  Report rpt;
  Site SITE;
  Dens DENS;
  Unusl UNUSL;
  std::string TITLE;
  float TAIR = -1.0f;    // air temperature, degrees F, asked once per run
  float TSTACK = 0.0f;   // temperature of the vent being handled, degrees F
};

/// The system clock, with the hour on a 12-hour clock as the report shows it.
Clock systemClock();

/// The screen title of a vent's questions when there are several vents: «ENTER DATA FOR VENT   2.».
std::string ventTitle(int IVENT);

/// The integer with as few columns as it needs (I1, I2 or I3), as vent numbers are written in text.
std::string shortNumber(int n);
