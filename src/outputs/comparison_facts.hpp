// What changed between an earlier run and this one, as plain data for the page and the results.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// One value that differs between the runs, as the results files write it (a number as its
/// shortest decimal, "true", or "none" when one run has no such value).
struct ChangedValue {
  std::string name;  // "release_height_m", "frequency NNE", ...
  std::string then;
  std::string now;
};

/// A vent of both runs: the inputs that changed, and its dose then and now.
struct ComparedVent {
  int vent = 0;
  std::vector<ChangedValue> inputs;
  std::string doseThen;
  std::string doseNow;
};

/// What changed between an earlier run and this one.
struct Comparison {
  std::string lastName;     // the earlier results file as named
  std::string lastStarted;  // when the earlier run began, as its file says ("" when it does not)
  int lastSchemaVersion = 1;
  int levelThen = 0;
  int levelNow = 0;
  bool compliesThen = false;
  bool compliesNow = false;
  std::string doseThen;  // mrem/year, as the results files write it
  std::string doseNow;
  std::vector<int> ventsAdded;
  std::vector<int> ventsRemoved;
  std::vector<ComparedVent> vents;      // every vent of both runs, by number
  std::vector<ChangedValue> siteInputs;  // the air temperature, the mean wind speed
  std::vector<ChangedValue> windRose;    // the calm and each direction's frequency and speed
  std::vector<std::string> notesAppeared;
  std::vector<std::string> notesWent;

  /// How many inputs changed: each changed value of a vent, the site or the wind rose, and each
  /// vent added or removed.
  std::size_t inputsChanged() const;
};
