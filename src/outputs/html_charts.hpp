// The pictures of the report page: inline SVG charts written as text. Each chart is one
// function; the geometry is plain arithmetic in the chart's own units (its viewBox), and the
// page scales it to the width it has. Shapes and words carry the meaning, colour only helps.
#pragma once

#include <string>
#include <vector>

#include "core/records.hpp"
#include "core/wind.hpp"
#include "model/pass.hpp"

/// The total dose against the 10 mrem/year limit: a bar on a scale with the limit marked,
/// hatched when it does not comply, with the dose written at its end.
std::string doseGaugeChart(double dose, bool complies);

/// One bar of the vents' chart: a vent, or the vents left out taken together.
struct DoseBar {
  std::string label;  // "Vent 1000", "the other 5 vents"
  double dose = 0.0;  // mrem/year
  bool others = false;
};

/// The bars as given (largest first), each with its dose and its share of `total`. Each bar is
/// an element of class "bar".
std::string ventDoseChart(const std::vector<DoseBar>& bars, double total);

/// The wind rose as reviewed: a wedge (class "sector") for each of the 16 directions the wind
/// comes from, as long as the share of hours it blows from there; a ring around it with the
/// mean speed from each direction, shaded darker for faster; the calm hours in the middle.
std::string windRoseChart(const WindRose& rose);

/// The sentence under windRoseChart that says how to read it (as HTML): the wedges, the rings,
/// the speed unit and the calm share.
std::string windRoseChartKey(const WindRose& rose);

/// One vent's 16 receptors (class "receptor") at their distances in the directions they lie
/// toward, the critical one (also class "critical") drawn as a diamond and labelled with its
/// concentration (Ci/m3).
std::string receptorChart(const VentRecord& vent, const VentOutcome& outcome);
