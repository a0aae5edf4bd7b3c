// The tables of a facility's second level, made ready before its run: each file it names read
// and checked by the reader the dialogue uses, and the tables worked out from coordinates or
// hourly observations, or given without a name to save them under, written as files the dialogue
// then reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "outputs/annual_facts.hpp"
#include "run/facility.hpp"
#include "run/facility_answers.hpp"

/// What the run needs beyond the facility: the files to answer with, and the files to write first.
struct PreparedTables {
  PreparedFiles files;
  std::vector<std::pair<std::string, std::string>> toWrite;  // name, bytes
  AnnualFacts annual;  // the vents' places, the nearest receptor of each kind, the hourly data's accounting
};

/// Reads and checks every file the facility names (relative to the working directory, the
/// facility file's own), works out the tables it gives otherwise, and names the files they are
/// written to: "<stem>.d/wind-rose.dat" and "<stem>.d/vent-N.dat", where stem is the report's
/// name without its extension (the facility file's for the printer). A name that would exist
/// (unless `replace`), a saved name that exists, a name longer than the dialogue keeps, or a
/// file the dialogue's reader refuses throws InputError.
PreparedTables prepareTables(const Facility& facility, bool replace);
