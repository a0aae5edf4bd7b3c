// A facility file played through the dialogue in-process, as `radovex assess` plays it, with no
// screen and a fixed clock: for tests and benchmarks that need a real run's results.
#pragma once

#include <string>
#include <utility>

#include "outputs/results.hpp"
#include "run/facility_answers.hpp"
#include "run/facility_file.hpp"
#include "run/facility_tables.hpp"
#include "run/radovex.hpp"
#include "scripted_run.hpp"

/// What a facility's run gave.
struct FacilityRun {
  int status = 0;
  RunResults results;
  std::string whyStopped;  // why the facility's answers stopped, when they did
};

/// Plays the facility file `name` of the current directory (its files relative to it).
inline FacilityRun runFacility(const std::string& name) {
  const Facility facility = readFacility(name);
  PreparedTables tables = prepareTables(facility, false);
  FacilityAnswers answers(facility, std::move(tables.files));
  ScriptedRun scripted({});
  scripted.con.replayFrom(answers, false);
  FacilityRun run;
  run.status = RADOVEX(scripted.run, RunExtras{.results = &run.results});
  run.whyStopped = answers.whyStopped();
  return run;
}
