/*
 * Builds the HTML section that sets this run against the last one from a Comparison.
 * comparisonSection writes the heading, the two verdicts and the count of changed inputs, then
 * appends the vents' part, the site's and the wind rose's tables when they hold changes, and the
 * notes' part, in that order. Text taken from the inputs goes through outsideText and the
 * program's own text through htmlText before it enters the markup.
 */
#include "outputs/html_comparison.hpp"

#include <algorithm>

#include "outputs/html_text.hpp"

namespace {
// Level 1 is named the first level, and any other number is named the second level.
std::string levelName(int level) { return level == 1 ? "the first level (mean wind speed)" : "the second level (wind rose)"; }

std::string verdictText(bool complies, const std::string& dose) {
  return std::string(complies ? "complies" : "does NOT comply") + ", " + htmlText(dose) + " mrem/year";
}

// Joins vent numbers with commas, so {3, 7} gives "3, 7"; an empty list gives an empty string.
std::string numbers(const std::vector<int>& vents) {
  std::string out;
  for (std::size_t i = 0; i < vents.size(); ++i) out += (i == 0 ? "" : ", ") + std::to_string(vents[i]);
  return out;
}

// A table of changed values: what, then, now.
std::string changesTable(const std::vector<ChangedValue>& changes, std::string_view cls) {
  std::string out = "<table class=\"" + std::string(cls) + "\">\n<thead><tr><th scope=\"col\">Input</th><th scope=\"col\">"
                    "Then</th><th scope=\"col\">Now</th></tr></thead>\n<tbody>\n";
  for (const ChangedValue& c : changes) {
    out += "<tr><th scope=\"row\">" + htmlText(c.name) + "</th><td>" + outsideText(c.then) + "</td><td>" + outsideText(c.now) +
           "</td></tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

std::string ventsPart(const Comparison& c) {
  std::string out = "<h3>The vents</h3>\n";
  if (!c.ventsAdded.empty()) out += "<p>Vents added: " + numbers(c.ventsAdded) + ".</p>\n";
  if (!c.ventsRemoved.empty()) out += "<p>Vents removed: " + numbers(c.ventsRemoved) + ".</p>\n";
  out += "<table class=\"compared-vents\">\n<thead><tr><th scope=\"col\">Vent</th><th scope=\"col\">Inputs changed</th>"
         "<th scope=\"col\">Dose then (mrem/year)</th><th scope=\"col\">Dose now (mrem/year)</th></tr></thead>\n<tbody>\n";
  // Each vent's inputs are joined as "name then → now", separated by semicolons, and a vent with
  // no changed input shows "none". The table is written even when no vent is listed, leaving only
  // its header.
  for (const ComparedVent& v : c.vents) {
    std::string changed;
    for (const ChangedValue& input : v.inputs) {
      changed += (changed.empty() ? "" : "; ") + htmlText(input.name) + " " + outsideText(input.then) + " \u2192 " + outsideText(input.now);
    }
    out += "<tr><th scope=\"row\">" + std::to_string(v.vent) + "</th><td>" + (changed.empty() ? "none" : changed) + "</td><td>" +
           htmlText(v.doseThen) + "</td><td>" + htmlText(v.doseNow) + "</td></tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

std::string notesPart(const Comparison& c) {
  if (c.notesAppeared.empty() && c.notesWent.empty()) return "<h3>Unusual inputs</h3>\n<p>The same notes as last time.</p>\n";
  std::string out = "<h3>Unusual inputs</h3>\n";
  // The pairs hold pointers, so the initializer list copies no vector of notes. A group with no
  // notes gets neither its title nor its list.
  for (const auto& [title, notes] : {std::pair{"Notes that appeared", &c.notesAppeared}, std::pair{"Notes that went", &c.notesWent}}) {
    if (notes->empty()) continue;
    out += "<p>" + std::string(title) + ":</p>\n<ul>\n";
    for (const std::string& note : *notes) out += "<li>" + htmlText(note) + "</li>\n";
    out += "</ul>\n";
  }
  return out;
}
}  // namespace

std::string comparisonSection(const Comparison& c) {
  // Every 'T' in the start time becomes a blank, so a date and time joined by a T reads with a
  // space. With no start time, the clause naming the earlier run is left out.
  std::string started = c.lastStarted;
  std::replace(started.begin(), started.end(), 'T', ' ');
  std::string out = "<section id=\"comparison\">\n<h2>This run against the last</h2>\n<p>Compared with the results " +
                    outsideText(c.lastName) + (started.empty() ? "" : " of the run of " + htmlText(started)) + ".</p>\n";
  out += "<p class=\"compared-verdict\">Then: " + verdictText(c.compliesThen, c.doseThen) + " at " + levelName(c.levelThen) +
         ". Now: " + verdictText(c.compliesNow, c.doseNow) + " at " + levelName(c.levelNow) + ".</p>\n";
  if (c.levelThen != c.levelNow) {
    out += "<p class=\"note\">The verdicts were given at different levels: the receptor distances are not compared.</p>\n";
  }
  // The singular is chosen only for exactly one changed input; zero reads "0 inputs changed."
  out += "<p>" + std::to_string(c.inputsChanged()) + (c.inputsChanged() == 1 ? " input changed." : " inputs changed.") + "</p>\n";
  out += ventsPart(c);
  if (!c.siteInputs.empty()) out += "<h3>The site</h3>\n" + changesTable(c.siteInputs, "compared-site");
  if (!c.windRose.empty()) out += "<h3>The wind rose</h3>\n" + changesTable(c.windRose, "compared-wind-rose");
  return out + notesPart(c) + "</section>\n";
}
