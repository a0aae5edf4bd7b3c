/*
 * Builds the vent section of the page from one pass: a line of site values, a table of inputs, a
 * table of results, and at METOPT 1 one table of 16 receptors per vent. Every row goes through
 * htmlRow, so each cell is made HTML here, by the number formatters or as fixed text. Vents are
 * counted by ventCount, so a pass whose records and outcomes differ in length shows only the vents
 * both have. The columns depend on METOPT: at 0, a receptor distance column and the mean wind
 * speed appear.
 */
#include "outputs/html_vent_tables.hpp"

#include <algorithm>
#include <vector>

#include "core/directions.hpp"
#include "core/report_fields.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/html_table.hpp"
#include "outputs/html_text.hpp"

namespace {
// What stands in a cell for a value the run never asked.
constexpr std::string_view kNotAsked = "\u2013";

// The vents that have both a record and an outcome.
std::size_t ventCount(const PassResult& pass) { return std::min(pass.vents.size(), pass.outcome.vents.size()); }

std::string directionOf(std::string_view table, int k) { return std::string(shortName(directionName(table, k))); }

// The run-wide values the plume and the dose take: the air temperature, and at the first level
// the mean wind speed.
std::string siteValues(const RunResults& results, const PassResult& pass) {
  std::string out;
  // A negative air temperature is taken as none given, and its sentence is left out.
  if (results.temperatures.TAIR >= 0.0f) {
    out += "Air temperature " + reportFigure(temperatureField(results.temperatures.TAIR)) + " degrees F. ";
  }
  if (pass.outcome.METOPT == 0) {
    out += "Mean wind speed " + reportFigure(meanWindSpeedStated(pass.wind.model.SITE.UBAR)) + " m/s. ";
  }
  // Each sentence ends in a blank, which substr drops from the last one; with no sentence at all,
  // the paragraph itself is left out.
  return out.empty() ? "" : "<p class=\"site-values\">" + out.substr(0, out.size() - 1) + "</p>\n";
}

std::string inputsRow(const RunResults& results, const PassResult& pass, std::size_t i) {
  const VentRecord& vent = pass.vents[i];
  // Vent numbers are one-based: index 0 is Vent 1, and that number is the key its temperature is
  // looked up under.
  const int IVENT = static_cast<int>(i) + 1;
  // A vent with no height is at ground level, where momentum, diameter and flow do not apply, so
  // those cells show the dash.
  const bool elevated = vent.HGT > 0.0f;
  const auto temperature = results.temperatures.TSTACK.find(IVENT);
  std::vector<std::string> cells = {
      std::to_string(IVENT),
      i < results.typedRates.size() ? reportFigure(releaseRateField(results.typedRates[i])) : std::string(kNotAsked),
      elevated ? reportFigure(heightField(vent.HGT)) : "ground level",
      elevated ? (vent.VERTMO ? "present" : "not present") : std::string(kNotAsked),
      elevated && vent.DIAM >= 0.0f ? reportFigure(diameterField(vent.DIAM)) : std::string(kNotAsked),
      elevated && vent.VFLOW >= 0.0f ? reportFigure(flowField(vent.VFLOW)) : std::string(kNotAsked),
      temperature != results.temperatures.TSTACK.end() ? reportFigure(temperatureField(temperature->second))
                                                       : std::string(kNotAsked)};
  // This matches the extra heading that inputsTable adds under the same test, so every row has as
  // many cells as the head.
  if (pass.outcome.METOPT == 0) cells.push_back(reportFigure(receptorDistanceField(vent.XDIST)));
  return htmlRow(cells);
}

std::string inputsTable(const RunResults& results, const PassResult& pass) {
  // A line may break after the slash, so that the unit does not widen its column.
  const std::string unit = results.unit == ReleaseUnit::kPerSecond ? "curies/<wbr>SECOND" : "curies/<wbr>YEAR";
  std::vector<std::string> headings = {"Vent", "Release rate (" + unit + ")", "Release height (m)", "Vertical momentum",
                                       "Diameter (m)", "Flow (m3/s)", "Vent temperature (degrees F)"};
  if (pass.outcome.METOPT == 0) headings.push_back("Receptor distance (m)");
  std::string out = "<table class=\"vent-inputs\">\n<caption>Each vent's inputs, as the report's site sections give "
                    "them (" + std::string(kNotAsked) + ": not asked)</caption>\n" + htmlHead(headings) + "<tbody>\n";
  for (std::size_t i = 0; i < ventCount(pass); ++i) out += inputsRow(results, pass, i);
  return out + "</tbody>\n</table>\n";
}

// The receptor that gives the vent's dose, as the report names it.
std::string receptorText(const PassResult& pass, std::size_t i) {
  const VentOutcome& outcome = pass.outcome.vents[i];
  // With a single direction the receptor is the vent's own distance; otherwise the cell names the
  // critical direction and its distance.
  if (outcome.directionCount == 1) return reportFigure(receptorDistanceField(pass.vents[i].XDIST)) + " m";
  return reportFigure(criticalDistanceField(outcome.worst().DIST)) + " m to the " + directionOf(DWNNAM, outcome.IWORST());
}

// With a zero total a share has no meaning, so the cell shows "-"; otherwise, for example, 0.5 of
// 2.0 gives percentText(0.25).
std::string shareText(float dose, float total) { return total > 0.0f ? percentText(dose / total) : "-"; }

std::string resultsTable(const PassResult& pass) {
  const PassOutcome& outcome = pass.outcome;
  std::string out = "<table class=\"vent-results\">\n<caption>Each vent's results</caption>\n" +
                    htmlHead({"Vent", outcome.METOPT == 0 ? "Receptor" : "Critical receptor", "Effective height (m)",
                          "Concentration (Ci/m3)", "Dose (mrem/year)", "Share of the total"}) +
                    "<tbody>\n";
  for (std::size_t i = 0; i < ventCount(pass); ++i) {
    const VentOutcome& vent = outcome.vents[i];
    out += htmlRow({std::to_string(i + 1), receptorText(pass, i), fourDigits(vent.worst().rise.HEFF), fourDigits(vent.CONC()),
                doseText(vent.DVENT()), shareText(vent.DVENT(), outcome.DOSE)});
  }
  // The footer gives the total from outcome.DOSE, and its share is 100 % unless that total is
  // zero.
  return out + "</tbody>\n<tfoot>\n" +
         htmlRow({"All", "", "", "", doseText(outcome.DOSE), outcome.DOSE > 0.0f ? "100 %" : "-"}) + "</tfoot>\n</table>\n";
}

std::string directionsTable(const PassResult& pass, std::size_t i) {
  const VentOutcome& outcome = pass.outcome.vents[i];
  std::string out = "<table class=\"vent-directions\">\n<caption>Vent " + std::to_string(i + 1) +
                    ": its 16 receptors</caption>\n" +
                    htmlHead({"Receptor toward", "Distance (m)", "Wind from", "Share of the non-calm hours",
                          "Wind speed (m/s)", "Effective height (m)", "Concentration per unit release (Ci/m3 per Ci/s)",
                          "Concentration (Ci/m3)"}) +
                    "<tbody>\n";
  // DORDER sets the row order, as in the report's tables; k stays one-based, hence k - 1 into
  // directions and DDIST.
  for (int k : DORDER) {
    const DirectionTrace& d = outcome.directions[static_cast<std::size_t>(k - 1)];
    // The critical direction is marked twice: in its row heading, and by the row class
    // critical-row.
    const bool critical = k == outcome.IWORST();
    out += htmlRow({directionOf(DWNNAM, k) + (critical ? ", critical" : ""),
                reportFigure(directionDistanceField(pass.vents[i].DDIST[static_cast<std::size_t>(k - 1)])),
                directionOf(DIRNAM, k), fourDigits(d.FREQK), fourDigits(d.U), fourDigits(d.rise.HEFF), fourDigits(d.CDIR),
                fourDigits(d.CONC)},
               critical ? "critical-row" : "");
  }
  return out + "</tbody>\n</table>\n";
}
}  // namespace

std::string ventTablesSection(const RunResults& results, const PassResult& pass) {
  std::string out = "<section id=\"vent-tables\">\n<h2>Each vent's inputs and results</h2>\n" + siteValues(results, pass) +
                    inputsTable(results, pass) + resultsTable(pass);
  // The direction tables appear only at METOPT 1, the level at which, as the paragraph says, each
  // vent has 16 receptors.
  if (pass.outcome.METOPT == 1) {
    out += "<p>Each vent's 16 receptors, in the order of the report's tables, with the wind that blows toward each "
           "and what it gives there; the critical receptor, the one with the highest concentration per unit release "
           "rate, gives the vent's dose.</p>\n<div class=\"direction-tables\">\n";
    for (std::size_t i = 0; i < ventCount(pass); ++i) out += directionsTable(pass, i);
    out += "</div>\n";
  }
  return out + "</section>\n";
}
