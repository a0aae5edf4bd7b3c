// One assessment pass's arithmetic: given every vent's values and the pass's wind, each vent's
// concentration and dose with every intermediate value, and the total as the program adds it.
// No question, no report, no file: the run asks for what is missing first, and the margin and
// the analyses call it again with other values.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/directions.hpp"
#include "core/records.hpp"
#include "core/wind.hpp"
#include "model/concentration.hpp"
#include "model/dose.hpp"
#include "model/plume.hpp"

/// What the pass found for one vent, with every value it worked with. A fixed-size value: it
/// needs no memory of its own.
struct VentOutcome {
  float Q = 0.0f;        // release rate, Ci/s
  VentPlume plume{};     // densities, flow used, exit velocity, momentum and buoyancy fluxes
  int directionCount = 1;  // 1 at the first level (the vent's receptor), 16 at the second
  std::array<DirectionTrace, 16> directions{};  // by direction index k - 1 at the second level
  int critical = 0;      // the index into `directions` of the receptor that gives the dose
  DoseTrace dose{};      // the dose at that receptor

  /// The concentration at the (critical) receptor, Ci/m3.
  float CONC() const { return directions[static_cast<std::size_t>(critical)].CONC; }
  /// The vent's dose, mrem/year.
  float DVENT() const { return dose.DVENT; }
  /// The direction index (1 to 16) of the critical receptor at the second level: it lies toward
  /// DWNNAM(IWORST).
  int IWORST() const { return critical + 1; }
  /// The critical receptor's direction.
  const DirectionTrace& worst() const { return directions[static_cast<std::size_t>(critical)]; }
};

/// What a pass found: the vents in order and their doses added in that order.
struct PassOutcome {
  int METOPT = 0;  // 0 mean wind speed, 1 wind rose
  float DOSE = 0.0f;
  std::vector<VentOutcome> vents{};

  /// The next vent: its dose is added to the total in single precision.
  void add(const VentOutcome& vent) {
    DOSE = DOSE + vent.DVENT();
    vents.push_back(vent);
  }
};

/// One vent at the pass's wind: at the first level its receptor at the mean wind speed, at the
/// second its 16 receptors with the wind rose, the critical one being the first of the highest
/// concentrations. The densities must be valid when the vent's plume rises.
VentOutcome assessVent(const VentRecord& vent, const PassWind& wind);

/// The whole pass for these vents with this wind.
PassOutcome assessPass(std::span<const VentRecord> vents, const PassWind& wind);

/// The pass's total dose alone, added as assessPass adds it, for callers that need no more.
float passDose(std::span<const VentRecord> vents, const PassWind& wind);
