// The report as a page: outside text escaped, the charts' elements counted for runs of each
// shape (one vent, many vents, the wind rose level, an early end), and the report's pages.
#include "outputs/html_report.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "outputs/html_unusual.hpp"
#include "run/radovex.hpp"

namespace {
// The UTF-8 bytes of U+FFFD, which the page shows in place of the invalid 0xFF byte in the hostile
// text.
const std::string kFFFD = "\xEF\xBF\xBD";

// How many elements carry `name` among the words of their class attribute.
int countClass(const std::string& page, const std::string& name) {
  // Counts whole words inside every class attribute, so "gauge-dose over" counts once for "over",
  // and "bar" does not match a word such as "bars".
  const std::string opening = "class=\"";
  int count = 0;
  // Searching resumes one past the last hit, so every class attribute is visited.
  for (std::size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
    const std::size_t start = at + opening.size();
    std::istringstream words(page.substr(start, page.find('"', start) - start));
    for (std::string word; words >> word;) count += word == name;
  }
  return count;
}

int occurrences(const std::string& page, const std::string& text) {
  int count = 0;
  // Restarting at at + 1 counts overlapping matches as well.
  for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++count;
  return count;
}

TitlePage titlePage(const std::string& facility) {
  return {.TITLE = "Assessment", .company = "Co", .facility = facility, .address = "Road", .contact = "Op", .telephone = "555"};
}

// A finished pass over `count` vents at the level METOPT; vent k's dose grows with k, except that
// vent `largest` gets the largest dose of all.
PassResult pass(int count, int METOPT, int largest = 0) {
  // With largest left at 0 no vent is singled out, because k starts at 1.
  PassResult p;
  p.outcome.METOPT = METOPT;
  for (int k = 1; k <= count; ++k) {
    VentRecord vent;
    for (std::size_t d = 0; d < 16; ++d) vent.DDIST[d] = 500.0f + 100.0f * static_cast<float>(d);
    p.vents.push_back(vent);
    VentOutcome outcome;
    outcome.dose.DVENT = k == largest ? 5.0f : 0.001f * static_cast<float>(k);
    // Only the wind-rose level gets 16 directions. The critical one is k % 16, so vent 16 points
    // at direction 0 and vent 1 at direction 1.
    if (METOPT == 1) {
      outcome.directionCount = 16;
      outcome.critical = k % 16;
      outcome.directions[static_cast<std::size_t>(k % 16)] = {.U = 3.0f, .DIST = 800.0f, .CDIR = 1e-6f};
    }
    outcome.directions[static_cast<std::size_t>(outcome.critical)].CONC = 1e-12f;
    p.outcome.add(outcome);
  }
  if (METOPT == 1) {
    WindRose rose;
    rose.CALM = 0.2f;
    rose.FREQ.fill(0.05f);
    rose.FREQ[3] = 0.0f;  // a direction the wind never comes from still has its sector
    rose.SPEED.fill(3.0f);
    p.wind.rose = rose;
  }
  p.roundedDose = p.outcome.DOSE;
  // A rounded dose of exactly 10 still complies.
  p.complies = p.roundedDose <= 10.0f;
  p.factorAtLimit = ThreeDigits{.m = 235, .e = -1};
  return p;
}

// The report text of these lines, as the channel keeps it.
std::string reportText(const std::vector<std::string>& lines) {
  // Every line ends with a newline, and a lone "\f" line marks the end of a page.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

RunResults endedEarly(std::vector<std::string> reportLines) {
  RunResults results;
  // An early end carries only report text: no title, start time or passes.
  results.reportText = reportText(reportLines);
  results.endedEarly = true;
  return results;
}

RunResults finishedRun(std::vector<PassResult> passes) {
  RunResults results;
  results.started = "2024-03-01T09:05";
  results.title = titlePage("Mine No. 1");
  results.reportText = reportText({"  page one", "\f", "  page two", "\f"});
  results.passes = std::move(passes);
  return results;
}

TEST(HtmlReport, TextFromTheUserReachesThePageOnlyEscaped) {
  // The hostile text mixes markup, an ampersand, both quote kinds, an escape sequence, a bell and
  // an invalid byte.
  const std::string hostile = "<script>alert(1)</script> & \"Mine\" 'No. 2' \x1b[31m\a\xFF";
  RunResults results = finishedRun({pass(1, 1)});
  results.title = titlePage(hostile);
  results.title->TITLE = hostile;
  results.passes.back().wind.rose->WRID[0] = hostile;
  results.passes.back().wind.rose->WRFILE = hostile;
  results.reportText = reportText({"        " + hostile, "\f"});
  const std::string page = htmlReport(results);

  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find('\xFF'), std::string::npos);
  // The char is cast to unsigned before the check, so UTF-8 bytes of 128 and above pass, but every
  // control character except newline fails.
  for (char ch : page) EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 32 && ch != 127)) << int(ch);
  // ESC and BEL each become a space and 0xFF becomes U+FFFD. That is why "No. 2&#39;" is followed
  // by two spaces before "[31m", one of them from the original text.
  const std::string shown = "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Mine&quot; &#39;No. 2&#39;  [31m " + kFFFD;
  EXPECT_NE(page.find("<title>RADOVEX compliance report: " + shown + "</title>"), std::string::npos);
  // The title, the facility line, the wind rose's source and file, and the report line.
  EXPECT_EQ(occurrences(page, shown), 6);
}

TEST(HtmlReport, DrawsAnElementOfEachClassForEachThingItShows) {
  const struct {
    const char* name;
    RunResults results;
    int bars, sectors, receptors, critical;
  } kCases[] = {
      {"one vent, first level", finishedRun({pass(1, 0)}), 1, 0, 0, 0},
      {"25 vents, first level: 20 bars and the rest", finishedRun({pass(25, 0)}), 21, 0, 0, 0},
      {"one vent, wind rose", finishedRun({pass(1, 1)}), 1, 16, 16, 1},
      {"25 vents, wind rose: receptors of 10", finishedRun({pass(25, 1)}), 21, 16, 160, 10},
      {"a failing first level, then the wind rose", finishedRun({pass(3, 0, 1), pass(3, 1)}), 3, 16, 48, 3},
      {"an early end before any pass", endedEarly({"  title page", "\f"}), 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string page = htmlReport(c.results);
    EXPECT_EQ(countClass(page, "bar"), c.bars);
    EXPECT_EQ(countClass(page, "sector"), c.sectors);
    EXPECT_EQ(countClass(page, "receptor"), c.receptors);
    EXPECT_EQ(countClass(page, "critical"), c.critical);
    // There is no chart when there are no bars. Otherwise there are two, and with a wind rose also
    // one rose chart plus one per vent marked critical: 25 vents give 2 + 1 + 10 = 13.
    EXPECT_EQ(occurrences(page, "<svg"), c.bars == 0 ? 0 : 2 + (c.sectors > 0 ? 1 + c.critical : 0));
  }
}

TEST(HtmlReport, ReceptorsAreDrawnForTheTenVentsWithTheLargestDoses) {
  // Doses grow with the vent number: vents 25 down to 16 are drawn, in that order.
  const std::string page = htmlReport(finishedRun({pass(25, 1)}));
  // Vent 25 has the largest dose, 0.025, and vent 16 the tenth largest, 0.016.
  const std::size_t largest = page.find("<strong>Vent 25</strong>"), tenth = page.find("<strong>Vent 16</strong>");
  ASSERT_NE(largest, std::string::npos);
  EXPECT_LT(largest, tenth);
  EXPECT_NE(tenth, std::string::npos);
  EXPECT_EQ(page.find("<strong>Vent 15</strong>"), std::string::npos);
  // The closing tag keeps "Vent 1" from matching Vent 10 to 19.
  EXPECT_EQ(page.find("<strong>Vent 1</strong>"), std::string::npos);
}

TEST(HtmlReport, VentBarsGoLargestFirstWithFullNumbersAndTheRestInOneBarAndEveryVentInTheResultsTable) {
  // Vent 1000 gets dose 5.0 and the rest 0.001 × k. The 20 bars are vent 1000, vents 1005 to 1001
  // and vents 999 to 986; vents 1 to 985 share the last bar.
  const std::string page = htmlReport(finishedRun({pass(1005, 0, 1000)}));
  // Vent 1000 has the largest dose, then 1005 down to 1001 and 999 down to 986; the other 985
  // share a bar.
  const std::size_t first = page.find(">Vent 1000<"), second = page.find(">Vent 1005<"), last = page.find(">Vent 986<");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, last);
  EXPECT_EQ(page.find(">Vent 985<"), std::string::npos);
  EXPECT_NE(page.find(">the other 985 vents<"), std::string::npos);
  EXPECT_EQ(countClass(page, "others"), 1);
  const std::string results = page.substr(page.find("<table class=\"vent-results\">"));
  // Only the table body is counted, and it must hold one row per vent, 1005 rows.
  EXPECT_EQ(occurrences(results.substr(0, results.find("</tbody>")), "<tr><th scope=\"row\">"), 1005);
  EXPECT_NE(results.find("<tr><th scope=\"row\">1000</th>"), std::string::npos);
}

TEST(HtmlReport, TheVerdictHasItsMarginAndAtTheFirstLevelTheWindRoseNote) {
  const struct {
    const char* name;
    PassResult pass;
    bool complies;
    bool windRoseNote;
  } kCases[] = {
      {"complies at the first level", pass(2, 0), true, false},
      {"fails at the first level", pass(2, 0, 2), false, true},
      {"fails with the wind rose", pass(2, 1, 2), false, false},
  };
  // Each case is taken by copy so that its pass can be edited before the page is built.
  for (auto c : kCases) {
    SCOPED_TRACE(c.name);
    c.pass.roundedDose = c.complies ? 4.2f : 12.3f;
    c.pass.complies = c.complies;
    c.pass.factorAtLimit = ThreeDigits{.m = c.complies ? 238 : 813, .e = c.complies ? -2 : -3};
    const std::string page = htmlReport(finishedRun({c.pass}));
    // Both doses show three significant digits: 4.2 as "4.20" and 12.3 as "12.3".
    EXPECT_NE(page.find(c.complies ? "COMPLIES: the effective dose equivalent is 4.20 mrem/year"
                                   : "DOES NOT COMPLY: the effective dose equivalent is 12.3 mrem/year"),
              std::string::npos);
    EXPECT_NE(page.find(marginLine(*c.pass.factorAtLimit)), std::string::npos);
    // The note appears only when the first level fails; a failing wind-rose pass has none.
    EXPECT_EQ(page.find("Doses may be lower if you use a wind rose") != std::string::npos, c.windRoseNote);
    EXPECT_EQ(countClass(page, "over"), c.complies ? 0 : 1);
  }
}

TEST(HtmlReport, TheReportStandsPageByPageAndAnEarlyEndSaysWhatWasReached) {
  RunResults early = endedEarly(
      {"  title page", "\f", "  RELEASE RATES & <more>", "  Problem stopped because the keyboard input ended.", "\f"});
  early.started = "2024-03-01T09:05";
  early.title = titlePage("Mine No. 1");
  early.reason = "Problem stopped because the keyboard input ended.";
  early.status = 2;
  const std::string page = htmlReport(early);
  // Each page of the report text becomes its own pre block, and the form feeds between pages are
  // dropped.
  EXPECT_EQ(occurrences(page, "<pre>"), 2);
  EXPECT_NE(page.find("<pre>\n  RELEASE RATES &amp; &lt;more&gt;\n  Problem stopped"), std::string::npos);
  EXPECT_NE(page.find("The run ended early"), std::string::npos);
  EXPECT_NE(page.find("No assessment was completed"), std::string::npos);
  EXPECT_EQ(page.find('\f'), std::string::npos);

  // With no report lines there is nothing to show in a pre block, and the page says so instead.
  const std::string unopened = htmlReport(endedEarly({}));
  EXPECT_EQ(occurrences(unopened, "<pre>"), 0);
  EXPECT_NE(unopened.find("No report was written"), std::string::npos);
}
// The page quotes the report's figures: the critical receptor's distance as the report writes it
// (1234, not 1230), and every dose in one form, three significant digits.
TEST(HtmlReport, ShowsTheReportsFiguresAndEveryDoseWithThreeDigits) {
  PassResult second = pass(2, 1);
  // Vent 1's critical direction is index 1, which pass() filled with 800 m; the test moves it to
  // 1234 m.
  second.outcome.vents[0].directions[static_cast<std::size_t>(second.outcome.vents[0].critical)].DIST = 1234.0f;
  second.outcome.vents[0].dose.DVENT = 1.3f;
  second.outcome.vents[1].dose.DVENT = 4.1234f;
  const std::string page = htmlReport(finishedRun({second}));
  EXPECT_EQ(occurrences(page, "1234 m to the"), 2);  // the results table and the receptor chart's caption
  // The distance must not be rounded to three digits the way doses are.
  EXPECT_EQ(page.find("1230"), std::string::npos);
  EXPECT_NE(page.find("Vent 1</strong>: 1.30 mrem/year"), std::string::npos);
  EXPECT_NE(page.find("Vent 2</strong>: 4.12 mrem/year"), std::string::npos);
  EXPECT_EQ(page.find(">1.3 mrem/year"), std::string::npos);
}

TEST(HtmlReport, TheWorkedCalculationIsOfTheVentWithTheHighestDose) {
  // Vent 2 gets the largest dose, 5.00, so the worked section follows it and not the last vent.
  const std::string page = htmlReport(finishedRun({pass(3, 0, 2)}));
  EXPECT_NE(page.find("<section id=\"worked\" data-vent=\"2\">"), std::string::npos);
  EXPECT_NE(page.find("Vent 2 gives the highest dose, 5.00 mrem/year"), std::string::npos);
  EXPECT_EQ(countClass(page, "worked-steps"), 1);
  // A run that ended early has no worked calculation at all.
  EXPECT_EQ(htmlReport(endedEarly({"  title page", "\f"})).find("id=\"worked\""), std::string::npos);
}

// Each note names what set it: the vent or the direction, the value, and after a warning what
// was kept.
TEST(HtmlReport, EachUnusualInputSaysWhichValueSetIt) {
  const struct {
    UnusualEvent event;
    const char* text;
  } kCases[] = {
      {{.flag = Unusual::kHeightHigh, .IVENT = 2, .value = 5000.0f, .warned = true, .kept = 4.0f},
       "Vent 2: warned at 5000 m, changed to 4 m"},
      {{.flag = Unusual::kFlowLow, .IVENT = 1, .value = 5.5f, .warned = true, .kept = 5.5f}, "Vent 1: warned at 5.5 m3/s, kept"},
      {{.flag = Unusual::kAirTemperatureLow, .value = 30.0f, .warned = true, .kept = 30.0f}, "Warned at 30 degrees F, kept"},
      {{.flag = Unusual::kRoseFrequencyLow, .direction = 3, .value = 0.015f}, "Wind from the NE: 0.015"},
      {{.flag = Unusual::kRoseSpeedHigh, .direction = 16, .value = 9.5f}, "Wind from the NNW: 9.5 m/s"},
      {{.flag = Unusual::kDirectionDistanceClose, .IVENT = 3, .direction = 1, .value = 450.0f},
       "Vent 3, receptor toward the S: 450 m"},
  };
  PassResult p = pass(1, 0);
  for (const auto& c : kCases) {
    EXPECT_EQ(unusualEventText(c.event), c.text);
    // found() records the flag for the pass, and the event it left last is then replaced by the
    // full case, with its warned and kept values.
    p.UNUSL.found(c.event.flag, c.event.IVENT, c.event.direction, c.event.value);
    p.UNUSL.events.back() = c.event;
  }
  const std::string page = htmlReport(finishedRun({p}));
  // On the page each event's text gains a final period and sits in a nested list under its flag's
  // sentence.
  EXPECT_NE(page.find("<li>Release height is unusually HIGH.\n<ul class=\"unusual-events\">\n"
                      "<li>Vent 2: warned at 5000 m, changed to 4 m.</li>"),
            std::string::npos);
  // Six different flags give six lists of events, one per case here.
  EXPECT_EQ(countClass(page, "unusual-events"), 6);
}
}  // namespace
