// One assessment pass's arithmetic for vents whose densities are known: every vent's
// concentration and dose at either level, and the total as the program adds it. No question,
// no report: the assessments use it vent by vent, and it can be done again with other rates.
#pragma once

#include <optional>
#include <vector>

#include "core/directions.hpp"
#include "core/records.hpp"
#include "model/plume.hpp"

/// The receptor of a vent that gets the highest concentration, and the wind that brings it.
struct CriticalReceptor {
  float CWORST = 0.0f;  // concentration per unit release rate, Ci/m3 per Ci/s
  int IWORST = 1;       // its direction index: the receptor lies toward DWNNAM(IWORST)
  float UBAR = 0.0f;    // the wind speed of that direction, m/s
  float XDIST = 0.0f;   // the receptor's distance, m
};

/// What the pass found for one vent.
struct VentOutcome {
  float CONC = 0.0f;   // concentration at the (critical) receptor, Ci/m3
  float DVENT = 0.0f;  // the vent's dose, mrem/year
  std::optional<CriticalReceptor> critical{};  // at the wind rose level
};

/// What a pass found: the vents in order and their doses added in that order.
struct PassOutcome {
  int METOPT = 0;  // 0 mean wind speed, 1 wind rose
  float DOSE = 0.0f;
  std::vector<VentOutcome> vents{};

  /// The next vent: its dose is added to the total in single precision.
  void add(const VentOutcome& vent) {
    DOSE = DOSE + vent.DVENT;
    vents.push_back(vent);
  }
};

/// Rounds DOSE in place to three significant digits and decides on it: true when it is at most 10.
bool decideCompliance(float& DOSE);

/// The wind of a pass: the mean wind speed (METOPT 0), or the wind rose as the assessment uses
/// it, shares of the non-calm hours and speeds in m/s (METOPT 1).
struct PassWind {
  Site SITE;
  DirectionArray FREQ{};
  DirectionArray SPEED{};
};

/// Concentration per unit release rate at DIST m for one direction's frequency and speed.
float AIRCON4(const VentPlume& plume, float DIST, float FREQK, float SPEEDK);
/// The vent's critical receptor among its 16 directions; the lowest index among equals.
CriticalReceptor findCritical(const VentRecord& vent, const DirectionArray& FREQ, const DirectionArray& SPEED);

/// The vent at the mean wind speed: its concentration as its record keeps it, and its dose.
VentOutcome meanWindVent(const VentRecord& vent, const Site& SITE);
/// The vent with the wind rose: its critical receptor, concentration and dose.
VentOutcome windRoseVent(const VentRecord& vent, const DirectionArray& FREQ, const DirectionArray& SPEED);

/// The whole pass for these vents with this wind.
PassOutcome assessPass(const std::vector<VentRecord>& vents, const PassWind& wind);
