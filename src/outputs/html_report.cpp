/*
 * Writes a run's whole HTML report page from its RunResults to a TextSink. The page holds the
 * shared head, a header with the title, facility and run date, a notice when the run ended early,
 * the findings of the last completed pass, and every page of the report text. The findings run in
 * a fixed order, each section built as a string by its own helper; the wind and receptor sections
 * appear at the second level only. htmlReport collects the same output into one string.
 */
#include "outputs/html_report.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string_view>
#include <vector>

#include "analysis/margin.hpp"
#include "core/report_fields.hpp"
#include "core/text.hpp"
#include "outputs/html_analyses.hpp"
#include "outputs/html_annual.hpp"
#include "outputs/html_charts.hpp"
#include "outputs/html_comparison.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/html_page.hpp"
#include "outputs/html_text.hpp"
#include "outputs/html_unusual.hpp"
#include "outputs/html_vent_tables.hpp"
#include "outputs/html_worked.hpp"

namespace {
// Vents drawn as bars of their own; the rest share one bar.
constexpr std::size_t kMostBars = 20;
// Vents whose receptors are drawn, the largest doses first.
constexpr std::size_t kMostReceptorCharts = 10;


// A METOPT of 0 is named the first level; any other value is named the second level.
std::string levelName(int METOPT) {
  return METOPT == 0 ? "first level (mean wind speed)" : "second level (wind rose)";
}

// A facility line of blanks only, or no title page at all, gives "no facility named".
std::string facilityName(const RunResults& results) {
  const std::string name(results.title ? withoutTrailingBlanks(results.title->facility) : "");
  return name.find_first_not_of(' ') == std::string::npos ? "no facility named" : name;
}

// The name is escaped here because htmlPageHead inserts the title as given.
std::string head(const RunResults& results) {
  return htmlPageHead("RADOVEX compliance report: " + htmlText(facilityName(results)));
}

// When the run began, with its time zone: the offset makes the date one instant, and the
// zone's name is the one the operator knows ("2024-03-01 09:05 MST (UTC-07:00)").
std::string runDate(const RunResults& results) {
  std::string shown = results.started;
  std::replace(shown.begin(), shown.end(), 'T', ' ');
  // startedZone holds the offset, then, after one blank, the zone's name; without a blank, the
  // whole of it is the offset and the name is empty. For example, "-07:00 MST" appends " MST
  // (UTC-07:00)" to the time, "+00:00 UTC" appends only " UTC", and an empty zone appends nothing.
  const std::size_t blank = results.startedZone.find(' ');
  const std::string offset = results.startedZone.substr(0, blank);
  const std::string name = blank == std::string::npos ? "" : results.startedZone.substr(blank + 1);
  if (offset == "+00:00" && (name == "UTC" || name == "GMT" || name.empty())) {
    shown += " UTC";
  } else if (!offset.empty()) {
    shown += " " + (name.empty() ? "" : name + " ") + "(UTC" + offset + ")";
  }
  return "<p class=\"run-date\">Run of <time datetime=\"" + htmlText(results.started + offset) + "\">" + htmlText(shown) +
         "</time></p>\n";
}

// The problem title, the facility's lines and the run date.
std::string heading(const RunResults& results) {
  std::string out = "<header>\n<p class=\"program\">RADOVEX compliance report</p>\n";
  if (results.title) {
    const TitlePage& t = *results.title;
    const std::string_view title = withoutTrailingBlanks(t.TITLE);
    out += "<h1>" + (title.empty() ? std::string("(no problem title)") : outsideText(title)) + "</h1>\n<p class=\"facility\">";
    bool first = true;
    // Blank facility lines are skipped, and `first` keeps a line break off the front, so breaks
    // only separate the lines that remain.
    for (const std::string* line : {&t.company, &t.facility, &t.address, &t.contact, &t.telephone}) {
      if (withoutTrailingBlanks(*line).empty()) continue;
      out += (first ? "" : "<br>\n") + outsideText(withoutTrailingBlanks(*line));
      first = false;
    }
    out += "</p>\n";
  } else {
    out += "<h1>(the problem title was not reached)</h1>\n";
  }
  if (!results.started.empty()) out += runDate(results);
  return out + "</header>\n";
}

std::string earlyEnd(const RunResults& results) {
  std::string out = "<section class=\"early\" id=\"ended-early\">\n<h2>The run ended early</h2>\n<p>" +
                    outsideText(results.reason) + "</p>\n<p>Exit status " + std::to_string(results.status) + ". ";
  out += results.passes.empty() ? "No assessment was completed: the report below holds what the run reached."
                                : "What follows is the last assessment completed; the report below holds what the run reached.";
  return out + "</p>\n</section>\n";
}

// What the run says about the margin, as its results screen says it.
std::string marginText(const PassResult& pass) {
  // Without a factor at the limit, the sentence is chosen by the verdict alone.
  if (pass.factorAtLimit) return marginLine(*pass.factorAtLimit);
  return pass.complies ? "The release rates could be multiplied by any factor up to 9.99E+37 and still comply."
                       : "No factor down to 1.00E-42 on the release rates makes the facility comply.";
}

std::string verdictSection(const RunResults& results, const PassResult& pass) {
  // `dose` is the rounded dose as the page writes every dose. `reported` is the same dose as the
  // report's field writes it, with its blanks and its ending point removed.
  const std::string dose = doseText(pass.roundedDose);
  const std::string reported = reportFigure(doseField(pass.roundedDose));
  std::string out = "<section id=\"verdict\">\n<h2>Verdict at the " + levelName(pass.outcome.METOPT) + "</h2>\n";
  out += pass.complies ? "<p class=\"verdict complies\">COMPLIES: the effective dose equivalent is " + dose +
                             " mrem/year, within the limit of 10 mrem/year."
                       : "<p class=\"verdict fails\">DOES NOT COMPLY: the effective dose equivalent is " + dose +
                             " mrem/year, above the limit of 10 mrem/year.";
  // The report writes the dose with one decimal; say so when that hides a digit.
  if (std::strtod(reported.c_str(), nullptr) != std::strtod(dose.c_str(), nullptr)) {
    // The two texts are compared as numbers, not as strings. "5.10" and "5.1" read alike and add
    // nothing, while "5.14" against "5.1" adds the note.
    out += " (The report writes it " + htmlText(reported) + ".)";
  }
  out += "</p>\n<figure>\n" + doseGaugeChart(pass.roundedDose, pass.complies) +
         "<figcaption>The dose on a scale from 0, the limit marked by the upright line; the bar is hatched when the "
         "dose is over the limit.</figcaption>\n</figure>\n";
  out += "<p class=\"margin\">" + htmlText(marginText(pass)) + "</p>\n";
  // The advice to use a wind rose is given only for a failing verdict at the first level.
  if (pass.outcome.METOPT == 0 && !pass.complies) {
    out += "<p class=\"note\">Doses may be lower if you use a wind rose: run again and answer Y when the wind rose "
           "is offered, to assess each vent with the wind of 16 directions.</p>\n";
  }
  // Every pass before the last one, whose verdict this section shows, gets a sentence with its
  // level, dose and verdict.
  for (std::size_t i = 0; i + 1 < results.passes.size(); ++i) {
    const PassResult& earlier = results.passes[i];
    out += "<p>The " + levelName(earlier.outcome.METOPT) + " gave " + doseText(earlier.roundedDose) + " mrem/year, " +
           (earlier.complies ? "within" : "above") + " the limit; the wind rose was then put in.</p>\n";
  }
  return out + "</section>\n";
}

// Vent numbers (1 up) in order of their doses, the largest first; equal doses by vent number.
std::vector<std::size_t> byDose(const PassOutcome& outcome) {
  // The order holds vent numbers from 1 up, so every lookup, here and in the callers, subtracts
  // one before indexing.
  std::vector<std::size_t> order(outcome.vents.size());
  std::iota(order.begin(), order.end(), std::size_t{1});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return outcome.vents[a - 1].DVENT() > outcome.vents[b - 1].DVENT(); });
  return order;
}

std::string ventName(std::size_t IVENT) { return "Vent " + std::to_string(IVENT); }

std::string ventSection(const PassOutcome& outcome, const std::vector<std::size_t>& order) {
  std::vector<DoseBar> bars;
  double others = 0.0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const double DVENT = outcome.vents[order[i] - 1].DVENT();
    // The first kMostBars vents of the order get bars of their own, and the remaining doses are
    // summed. With 23 vents, 20 bars are drawn plus one for "the other 3 vents"; with 21 vents,
    // the last bar reads "the other 1 vent".
    if (i < kMostBars) {
      bars.push_back({ventName(order[i]), DVENT, false});
    } else {
      others += DVENT;
    }
  }
  const std::size_t left = order.size() > kMostBars ? order.size() - kMostBars : 0;
  if (left > 0) bars.push_back({"the other " + std::to_string(left) + (left == 1 ? " vent" : " vents"), others, true});
  std::string out = "<section id=\"vents\">\n<h2>Each vent's dose</h2>\n<figure>\n" + ventDoseChart(bars, outcome.DOSE) +
                    "<figcaption>Each vent's dose and its share of the total, the largest first.";
  if (left > 0) {
    out += " The " + std::to_string(kMostBars) + " largest are drawn alone; the hatched bar is the other " +
           std::to_string(left) + " together. The table of each vent's results lists every vent.";
  }
  return out + "</figcaption>\n</figure>\n</section>\n";
}

std::string windSection(const WindRose& rose) {
  std::string source;
  // The non-blank lines of WRID are joined with semicolons into the source; with none, the Source
  // clause is left out.
  for (const std::string& line : rose.WRID) {
    if (!withoutTrailingBlanks(line).empty()) source += (source.empty() ? "" : "; ") + outsideText(withoutTrailingBlanks(line));
  }
  std::string out = "<section id=\"wind\">\n<h2>The wind rose</h2>\n<figure>\n" + windRoseChart(rose) +
                    "<figcaption>" + windRoseChartKey(rose) + " The figures are the report's.";
  if (!source.empty()) out += " Source: " + source + ".";
  if (!withoutTrailingBlanks(rose.WRFILE).empty()) out += " File: " + outsideText(withoutTrailingBlanks(rose.WRFILE)) + ".";
  if (rose.MODIFD) out += " Corrected in the review.";
  return out + "</figcaption>\n</figure>\n</section>\n";
}

std::string receptorSection(const PassResult& pass, const std::vector<std::size_t>& order) {
  const std::size_t charted = std::min(order.size(), kMostReceptorCharts);
  std::string out = "<section id=\"receptors\">\n<h2>Receptors by direction</h2>\n<p>Each vent's 16 receptors at their "
                    "distances in the directions they lie from the vent, north up; the diamond is the critical receptor, "
                    "labelled with its concentration.";
  if (order.size() > charted) {
    out += " The " + std::to_string(charted) + " vents with the largest doses of " + std::to_string(order.size()) + " are drawn.";
  }
  out += "</p>\n<div class=\"receptor-charts\">\n";
  for (std::size_t i = 0; i < charted; ++i) {
    const std::size_t IVENT = order[i];
    const VentOutcome& outcome = pass.outcome.vents[IVENT - 1];
    // A vent without 16 directions, or whose number lies beyond the pass's vent records, is
    // skipped and no other vent takes its place. The grid can then hold fewer figures than
    // `charted`.
    if (outcome.directionCount != 16 || IVENT > pass.vents.size()) continue;
    out += "<figure>\n" + receptorChart(pass.vents[IVENT - 1], outcome) + "<figcaption><strong>" + ventName(IVENT) +
           "</strong>: " + doseText(outcome.DVENT()) + " mrem/year; critical receptor " +
           reportFigure(criticalDistanceField(outcome.worst().DIST)) + " m to the " +
           std::string(shortName(directionName(DWNNAM, outcome.IWORST()))) + ".</figcaption>\n</figure>\n";
  }
  return out + "</div>\n</section>\n";
}

std::string findings(const RunResults& results, const PassResult& pass) {
  const std::vector<std::size_t> order = byDose(pass.outcome);
  std::string out = verdictSection(results, pass) + ventSection(pass.outcome, order) + ventTablesSection(results, pass);
  // The worked example follows the vent with the largest dose, and it is left out when the pass
  // has no vents.
  if (!order.empty()) out += workedSection(results, pass, order.front());
  // The wind rose and the receptor charts belong to the second level only, and the rose is drawn
  // only when the pass's wind holds one.
  if (pass.outcome.METOPT == 1) {
    if (pass.wind.rose) out += windSection(*pass.wind.rose);
    out += receptorSection(pass, order);
  }
  out += unusualSection(pass.UNUSL);
  const VerdictAnalyses& analyses = results.analyses;
  if (analyses.sensitivity) out += sensitivitySection(*analyses.sensitivity);
  if (analyses.uncertainty && analyses.distributions) out += uncertaintySection(*analyses.uncertainty, *analyses.distributions);
  if (results.comparison) out += comparisonSection(*results.comparison);
  return out + annualSection(results, pass);
}

// The report's lines, one block per page (a line holding only a form feed ends a page), each
// page written as soon as it is whole.
// Calls `each` with every line of the report text, without its line feed.
void forEachLine(std::string_view report, const std::function<void(std::string_view)>& each) {
  // Each line ends at the next line feed or at the end of the text. A text ending in a line feed
  // yields no empty last line, and an empty text yields no line at all.
  for (std::size_t start = 0; start < report.size();) {
    const std::size_t end = std::min(report.find('\n', start), report.size());
    each(report.substr(start, end - start));
    start = end + 1;
  }
}

void writeReportPages(std::string_view report, TextSink& out) {
  // A form feed line ends a page; what follows the last one is a page when it holds a line.
  std::size_t pageCount = 0;
  bool pageOpen = false;
  // This first pass counts the pages before any is written, so each page's heading can say "of N"
  // while the pages are streamed.
  forEachLine(report, [&](std::string_view line) {
    pageCount += line == "\f" ? 1 : 0;
    // pageOpen ends up telling whether the last line was something other than a form feed. For
    // "a\n\f\nb\n", the lines are a, a form feed and b, so one form feed plus an open page makes
    // two pages.
    pageOpen = line != "\f";
  });
  pageCount += pageOpen ? 1 : 0;
  out.write("<section id=\"report\">\n<h2>The report</h2>\n");
  // pageCount is zero only when the text has no line at all.
  if (pageCount == 0) {
    out.write("<p>No report was written: the run ended before the report was opened.</p>\n</section>\n");
    return;
  }
  std::size_t page = 0;
  std::string text;
  const auto writePage = [&] {
    const std::string number = std::to_string(++page);
    // The line end after <pre> is dropped by every reader of the page, so the first line stays.
    out.write("<section class=\"report-page\" id=\"page-" + number + "\">\n<h3>Report page " + number + " of " +
              std::to_string(pageCount) + "</h3>\n<pre>\n" + text + "</pre>\n</section>\n");
    text.clear();
  };
  forEachLine(report, [&](std::string_view line) {
    if (line == "\f") {
      writePage();
    } else {
      // Each line is escaped and given back its line feed; the form feed lines themselves are
      // never written into a page.
      text += htmlText(line) + "\n";
    }
  });
  // This writes the last page only when lines followed the last form feed. A report ending in a
  // form feed line was wholly written inside the loop.
  if (page < pageCount) writePage();
  out.write("</section>\n");
}
}  // namespace

void writeHtmlReport(const RunResults& results, TextSink& out) {
  out.write(head(results) + "<body>\n" + heading(results) + "<main>\n");
  if (results.endedEarly) out.write(earlyEnd(results));
  // Findings come only from the last pass; earlier passes appear only as sentences in the verdict
  // section. The report pages are written even when the run ended early.
  if (!results.passes.empty()) out.write(findings(results, results.passes.back()));
  writeReportPages(results.reportText, out);
  out.write("</main>\n</body>\n</html>\n");
}

// Gathers the streamed page into a StringSink and returns its text.
std::string htmlReport(const RunResults& results) {
  StringSink page;
  writeHtmlReport(results, page);
  return page.text();
}
