/*
 * Builds the "For the annual report" section from the run's results, the pass that gave the
 * verdict and the run's AnnualFacts. annualSection joins eight parts in a fixed order: facility,
 * vents, distances, meteorology, result, files read, program and certification, each opening with
 * its own h3 heading. Text typed in the run or read from files passes through outsideText or
 * htmlText before it enters the markup. The build must define RADOVEX_VERSION, which is pasted
 * into a string literal when this file is compiled.
 */
#include "outputs/html_annual.hpp"

#include <algorithm>
#include <vector>

#include "core/directions.hpp"
#include "core/report_fields.hpp"
#include "core/shortest.hpp"
#include "core/text.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/html_table.hpp"
#include "outputs/html_text.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

namespace {
// En dash written for any value not given or not found.
constexpr std::string_view kNotGiven = "\u2013";

// Trailing blanks are dropped first; a line that is empty or only spaces becomes the dash, so "
// " gives the dash and "Plant 2  " gives "Plant 2". Only the space character counts as blank here.
std::string typedOrNotGiven(std::string_view line) {
  const std::string_view kept = withoutTrailingBlanks(line);
  return kept.find_first_not_of(' ') == std::string_view::npos ? std::string(kNotGiven) : outsideText(kept);
}

// Without a title page the list holds a single entry saying so; otherwise contact and telephone
// share one cell, each dashed on its own, so a blank contact with a typed telephone gives the
// dash, a comma, then the telephone.
std::string facilityPart(const RunResults& results) {
  std::string out = "<h3>The facility</h3>\n<dl class=\"annual-facility\">\n";
  if (!results.title) return out + "<dt>Facility</dt><dd>(the title page was not reached)</dd>\n</dl>\n";
  const TitlePage& t = *results.title;
  out += "<dt>Facility</dt><dd>" + typedOrNotGiven(t.facility) + "</dd>\n";
  out += "<dt>Address</dt><dd>" + typedOrNotGiven(t.address) + "</dd>\n";
  out += "<dt>Operator</dt><dd>" + typedOrNotGiven(t.company) + "</dd>\n";
  out += "<dt>Contact</dt><dd>" + typedOrNotGiven(t.contact) + ", " + typedOrNotGiven(t.telephone) + "</dd>\n";
  return out + "</dl>\n";
}

// Places are found by vent number counted from 1; a vent with none gets the dash, otherwise its
// form, then the two coordinates as shortest decimals separated by a comma.
std::string placeText(const AnnualFacts& facts, int IVENT) {
  const auto place = facts.places.find(IVENT);
  if (place == facts.places.end()) return std::string(kNotGiven);
  const VentPlace& p = place->second;
  return htmlText(p.form) + " " + htmlText(shortestDecimal(p.first)) + ", " + htmlText(shortestDecimal(p.second));
}

// Vent numbers are positions in pass.vents plus one. A height of zero or less is written "ground
// level" and its diameter and flow are dashed, as is a negative diameter or flow on an elevated
// vent; the temperature is looked up by vent number whatever the height.
std::string ventsPart(const RunResults& results, const PassResult& pass, const AnnualFacts& facts) {
  std::string out = "<h3>The vents</h3>\n<table class=\"annual-vents\">\n" +
                    htmlHead({"Vent", "Height (m)", "Diameter (m)", "Flow (m3/s)", "Temperature (degrees F)", "Location"}) +
                    "<tbody>\n";
  for (std::size_t i = 0; i < pass.vents.size(); ++i) {
    const VentRecord& vent = pass.vents[i];
    const int IVENT = static_cast<int>(i) + 1;
    const bool elevated = vent.HGT > 0.0f;
    const auto temperature = results.temperatures.TSTACK.find(IVENT);
    out += htmlRow({std::to_string(IVENT), elevated ? reportFigure(heightField(vent.HGT)) : "ground level",
                     elevated && vent.DIAM >= 0.0f ? reportFigure(diameterField(vent.DIAM)) : std::string(kNotGiven),
                     elevated && vent.VFLOW >= 0.0f ? reportFigure(flowField(vent.VFLOW)) : std::string(kNotGiven),
                     temperature != results.temperatures.TSTACK.end() ? reportFigure(temperatureField(temperature->second))
                                                                      : std::string(kNotGiven),
                     placeText(facts, IVENT)});
  }
  out += "</tbody>\n</table>\n";
  // The note appears only when no vent has a place; when some vents have one, the others show the
  // dash without a note.
  if (facts.places.empty()) out += "<p>No vent's location was given (a facility file gives them).</p>\n";
  return out;
}

// Without a receptor name the cell says none was in the file; otherwise the distance to three
// digits, the direction and the escaped name.
std::string nearestCell(const NearestReceptor& nearest) {
  if (!nearest.name) return "none in the receptors file";
  return threeDigits(nearest.distanceM) + " m " + htmlText(nearest.direction) + " (" + outsideText(*nearest.name) + ")";
}

// The nearest receptor of each kind, when the receptors' kinds are known; otherwise the
// distances the assessment used, said to be such.
std::string distancesPart(const PassResult& pass, const AnnualFacts& facts) {
  std::string out = "<h3>Distances to the nearest receptors</h3>\n";
  // With kinds known, one row per vent in the map's order, the cells following the order of each
  // vent's vector as the header lists the four kinds.
  if (!facts.nearestOfKind.empty()) {
    out += "<table class=\"annual-nearest\">\n" +
           htmlHead({"Vent", "Residence", "School", "Business or office", "Farm"}) + "<tbody>\n";
    for (const auto& [IVENT, nearest] : facts.nearestOfKind) {
      std::vector<std::string> cells = {std::to_string(IVENT)};
      for (const NearestReceptor& one : nearest) cells.push_back(nearestCell(one));
      out += htmlRow(cells);
    }
    return out + "</tbody>\n</table>\n";
  }
  // Only METOPT 1 gets the two wind-rose columns; any other value gives the single column from
  // XDIST.
  const bool windRose = pass.outcome.METOPT == 1;
  out += "<p>No receptors with their kinds were given: these are the distances the assessment used, not the "
         "distances to the nearest residence, school, business or office, and farm.</p>\n<table class=\"annual-used\">\n" +
         htmlHead(windRose ? std::vector<std::string>{"Vent", "Nearest of the 16 receptors (m)", "Critical receptor (m)"}
                          : std::vector<std::string>{"Vent", "Receptor (m)"}) +
         "<tbody>\n";
  // Bounded by both lists, so a vent without an outcome gets no row.
  for (std::size_t i = 0; i < pass.vents.size() && i < pass.outcome.vents.size(); ++i) {
    const VentRecord& vent = pass.vents[i];
    const VentOutcome& outcome = pass.outcome.vents[i];
    if (!windRose) {
      out += htmlRow({std::to_string(i + 1), reportFigure(receptorDistanceField(vent.XDIST))});
      continue;
    }
    // min_element returns the first of equal distances, so with DDIST 500, 300, 300 the nearest is
    // direction k = 2; k counts from 1 as directionName expects.
    const auto nearest = std::min_element(vent.DDIST.begin(), vent.DDIST.end());
    const int k = static_cast<int>(nearest - vent.DDIST.begin()) + 1;
    out += htmlRow({std::to_string(i + 1),
                     reportFigure(directionDistanceField(*nearest)) + " to the " + std::string(shortName(directionName(DWNNAM, k))),
                     reportFigure(criticalDistanceField(outcome.worst().DIST)) + " to the " +
                         std::string(shortName(directionName(DWNNAM, outcome.IWORST())))});
  }
  return out + "</tbody>\n</table>\n";
}

std::string meteorologyPart(const PassResult& pass, const AnnualFacts& facts) {
  std::string out = "<h3>The meteorological data</h3>\n";
  // The first level is written when METOPT is 0 or the pass has no wind rose, giving the mean wind
  // speed alone.
  if (pass.outcome.METOPT == 0 || !pass.wind.rose) {
    return out + "<p>The mean wind speed, " + reportFigure(meanWindSpeedStated(pass.wind.model.SITE.UBAR)) +
           " m/s, in every direction alike (the first level).</p>\n";
  }
  const WindRose& rose = *pass.wind.rose;
  out += "<p>A wind rose of 16 directions (the second level).";
  const std::string_view file = withoutTrailingBlanks(rose.WRFILE);
  // A file name that is blank after trailing blanks are dropped means the rose was typed in.
  out += file.empty() ? " It was typed in the dialogue." : " It was read from the file " + outsideText(file) + ".";
  if (rose.MODIFD) out += " It was corrected in the review.";
  out += "</p>\n<p>Its identification:</p>\n<ol class=\"annual-rose-id\">\n";
  for (const std::string& line : rose.WRID) out += "<li>" + typedOrNotGiven(line) + "</li>\n";
  out += "</ol>\n";
  if (!facts.hourlyFiles.empty()) {
    out += "<p>It was built from hourly observations:";
    // Names are compared by address, so the last one ends with a full stop even when an earlier
    // name is the same text.
    for (const std::string& name : facts.hourlyFiles) out += " " + outsideText(name) + (&name == &facts.hourlyFiles.back() ? "." : ";");
    // Line by line: htmlText makes a line end a blank, as it does every control character.
    std::string table;
    // find returns npos past the last line end, and min clamps it to the size; with "a\nb\n" the
    // lines are "a" then "b", and the loop stops at start 4 without adding an empty line. Empty
    // accounting gives an empty block.
    for (std::size_t start = 0; start < facts.hourlyAccounting.size();) {
      const std::size_t end = std::min(facts.hourlyAccounting.find('\n', start), facts.hourlyAccounting.size());
      table += htmlText(std::string_view(facts.hourlyAccounting).substr(start, end - start)) + "\n";
      start = end + 1;
    }
    out += "</p>\n<pre class=\"annual-accounting\">\n" + table + "</pre>\n";
  }
  return out;
}

// The level follows METOPT 0 against any other value, and the dose is the pass's rounded dose.
std::string resultPart(const PassResult& pass) {
  return "<h3>The result</h3>\n<p class=\"annual-result\">" +
         std::string(pass.complies ? "Complies" : "Does NOT comply") + " at the " +
         (pass.outcome.METOPT == 0 ? "first level (mean wind speed)" : "second level (wind rose)") +
         ": the effective dose equivalent is " + doseText(pass.roundedDose) + " mrem/year; the limit is 10 mrem/year.</p>\n";
}

// When no file was read and none refused, a single sentence; otherwise the table of files read,
// then one note per file not read.
std::string filesPart(const AnnualFacts& facts) {
  std::string out = "<h3>The files the run read</h3>\n";
  if (facts.filesRead.empty() && facts.filesNotRead.empty()) return out + "<p>The run read no file: every value was typed.</p>\n";
  out += "<table class=\"annual-files\">\n" + htmlHead({"File", "Read as", "Size (bytes)", "SHA-256"}) + "<tbody>\n";
  for (const FileDigest& file : facts.filesRead) {
    out += htmlRow({outsideText(file.name), htmlText(file.role), std::to_string(file.size),
                     "<code class=\"sha256\">" + file.sha256 + "</code>"});
  }
  out += "</tbody>\n</table>\n";
  for (const std::string& why : facts.filesNotRead) out += "<p class=\"note\">" + outsideText(why) + "</p>\n";
  return out;
}

// The version is joined to the literal when compiled; the self-test detail is added in parentheses
// only when it is not empty.
std::string programPart(const AnnualFacts& facts) {
  std::string out = "<h3>The program</h3>\n<p>RADOVEX " RADOVEX_VERSION ". Its self-test, run before this page was "
                    "written: <strong class=\"self-test\">" + std::string(selfTestWord(facts.selfTest.state)) + "</strong>";
  if (!facts.selfTest.detail.empty()) out += " (" + htmlText(facts.selfTest.detail) + ")";
  return out + ".</p>\n";
}

// Fixed wording with empty Signature, Name, Title and Date entries left to be filled by hand.
std::string certificationPart() {
  return "<h3>Certification</h3>\n<div class=\"certification\">\n"
         "<p>I certify that I have examined the information in this report, that the vents, the release rates, the "
         "distances and the meteorological data it was computed from are those of this facility for the year it "
         "covers, and that to the best of my knowledge and belief the report is true, accurate and complete.</p>\n"
         "<dl class=\"signature\">\n<dt>Signature</dt><dd></dd>\n<dt>Name</dt><dd></dd>\n"
         "<dt>Title</dt><dd></dd>\n<dt>Date</dt><dd></dd>\n</dl>\n</div>\n";
}
}  // namespace

// Empty when the run gathered no annual facts, so the page then has no such section.
std::string annualSection(const RunResults& results, const PassResult& pass) {
  if (!results.annual) return {};
  const AnnualFacts& facts = *results.annual;
  return "<section id=\"annual-report\">\n<h2>For the annual report</h2>\n" + facilityPart(results) +
         ventsPart(results, pass, facts) + distancesPart(pass, facts) + meteorologyPart(pass, facts) + resultPart(pass) +
         filesPart(facts) + programPart(facts) + certificationPart() + "</section>\n";
}
