/*
 * Builds the HTML of the page's sensitivity and uncertainty sections. Each public function joins
 * an opening paragraph, SVG figures from the analysis charts, a table built with htmlHead and
 * htmlRow, and a paragraph naming the inputs the pass did not use. The helpers above them turn
 * numbers and optional values into cell text. Input names and file text pass through htmlText or
 * outsideText before they enter the markup. The uncertainty section and its table both take each
 * influence's `input` as the position of that input among the plan's used inputs, in plan order.
 */
#include "outputs/html_analyses.hpp"

#include <vector>

#include "outputs/analysis_charts.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/html_table.hpp"
#include "outputs/html_text.hpp"

namespace {
// The tornado shows this many inputs; the table shows them all.
constexpr std::size_t kMostSwings = 15;

// An empty optional means no crossing on that side, written as the word none.
std::string crossingText(const std::optional<ThreeDigits>& at) { return at ? at->text() : "none"; }

// A chance with three significant digits, so that a small one is not shown as none.
std::string chanceText(double share) { return share == 0.0 ? "0 %" : threeDigits(100.0 * share) + " %"; }

std::string valueText(double value) { return plainDecimal(static_cast<float>(value)); }

// Gives an empty string when no name is listed, so the section then has no such paragraph at all;
// each name is escaped and set in code, and the caller's `what` begins the sentence.
std::string notUsedParagraph(const std::vector<std::string>& names, std::string_view what) {
  if (names.empty()) return {};
  std::string list;
  // The first name gets no separator because `list` is still empty when it is added.
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + ("<code>" + htmlText(name) + "</code>");
  return "<p>" + std::string(what) + " not used by the pass that gave the verdict: " + list + ".</p>\n";
}

// One row for every entry of result.inputs in the order they are held, whereas the tornado above
// shows only the widest few.
std::string sensitivityTable(const SensitivityResult& result) {
  std::string out = "<table class=\"sensitivity\">\n<caption>Each input varied alone, the others at the run's values</caption>\n" +
                    htmlHead({"Input", "Value", "Lower value", "Dose", "Higher value", "Dose", "Swing",
                              "Verdict changes below", "Verdict changes above"}) +
                    "<tbody>\n";
  for (const InputSensitivity& s : result.inputs) {
    out += htmlRow({"<code>" + htmlText(inputName(s.input)) + "</code>", valueText(s.nominal), plainDecimal(s.swing.lower),
                    doseText(s.doseLower), plainDecimal(s.swing.higher), doseText(s.doseHigher), doseText(s.width()),
                    crossingText(s.crossings.below), crossingText(s.crossings.above)});
  }
  return out + "</tbody>\n</table>\n";
}

// Writes only the parameters the entry gives, in the order of the Parameter values, as
// "distribution (name value, name value)", with ", one draw for every vent" added for a shared
// entry.
std::string asWritten(const InputEntry& entry) {
  std::string out;
  for (std::size_t p = 0; p < kParameterCount; ++p) {
    if (const std::optional<ParameterValue>& value = entry.parameters[p]) {
      out += (out.empty() ? "" : ", ") + std::string(parameterName(static_cast<Parameter>(p))) + " " + value->asWritten();
    }
  }
  return std::string(distributionName(entry.distribution)) + " (" + out + ")" + (entry.shared ? ", one draw for every vent" : "");
}

// An influence with no value shows as an en dash.
std::string influenceText(const std::optional<double>& value) { return value ? fourDigits(*value) : "\u2013"; }

// `influenceOf` maps a drawn input's column to its influence and stays null for a column with no
// influence; each influence's input must be below inputColumns.size().
std::string distributionsTable(const UncertaintyResult& result, const UncertaintyFile& file) {
  const DoseStatistics& s = result.statistics;
  std::vector<const InputInfluence*> influenceOf(result.inputColumns.size(), nullptr);
  for (const InputInfluence& influence : s.influences) influenceOf[influence.input] = &influence;
  std::string out = "<table class=\"distributions\">\n<caption>Each uncertain input: its distribution as the file gives it, "
                    "its line there, why, and how it drives the dose</caption>\n" +
                    htmlHead({"Input", "Distribution", "Line", "Note", "PRCC", "SRRC"}) + "<tbody>\n";
  std::size_t drawn = 0;
  for (const PlannedInput& planned : result.plan.inputs) {
    const InputEntry& entry = file.inputs[planned.entry];
    // The counter moves only on used inputs, so with planned inputs A used, B unused and C used, A
    // takes column 0, B shows not used and C takes column 1; a used input whose column has no
    // influence also shows not used.
    const InputInfluence* influence = planned.used() ? influenceOf[drawn++] : nullptr;
    out += htmlRow({"<code>" + htmlText(planned.name) + "</code>", htmlText(asWritten(entry)), std::to_string(entry.line),
                    outsideText(entry.note), influence ? influenceText(influence->prcc) : "not used",
                    influence ? influenceText(influence->srrc) : "not used"});
  }
  return out + "</tbody>\n</table>\n";
}

// Three paragraphs: how many samples exceed the limit with the chance and its 95 % interval, the
// run's dose beside the samples' statistics, then the sample count, method, seed and file path.
// Any method other than kRandom is named Latin hypercube.
std::string summary(const UncertaintyResult& result, const UncertaintyFile& file) {
  const DoseStatistics& s = result.statistics;
  const std::string method = result.plan.method == SamplingMethod::kRandom ? "plain random sampling" : "Latin hypercube sampling";
  return "<p class=\"chance\">In " + std::to_string(s.exceeding.count) + " of " + std::to_string(s.exceeding.of) +
         " samples the dose, rounded as the verdict rounds it, exceeds 10 mrem/year: a chance of " +
         chanceText(s.exceeding.value) + " (95 % interval " + chanceText(s.exceeding.low) + " to " +
         chanceText(s.exceeding.high) + ").</p>\n<p>The run's own dose is " + doseText(result.dose) +
         " mrem/year. Over the samples the dose has a mean of " + doseText(s.mean) + ", a standard deviation of " +
         doseText(s.sd) + ", and percentiles 5th " + doseText(s.p5) + ", 50th " + doseText(s.p50) + ", 95th " +
         doseText(s.p95) + " and 99th " + doseText(s.p99) + " mrem/year.</p>\n<p>" + std::to_string(result.plan.samples) +
         " samples by " + method + ", seed " + std::to_string(result.plan.seed) + ", from " + outsideText(file.path) +
         "; the same file and seed give the same samples. Every sample's dose comes from the same arithmetic as the "
         "run's.</p>\n";
}
}  // namespace

// The tornado takes up to kMostSwings indexes from widestSwings into result.inputs; the figure is
// left out when there are none, while the table and the not-used paragraph are always built.
std::string sensitivitySection(const SensitivityResult& result) {
  std::vector<SwingBar> bars;
  for (std::size_t i : widestSwings(result, kMostSwings)) {
    const InputSensitivity& s = result.inputs[i];
    bars.push_back({inputName(s.input), s.doseLower, s.doseHigher});
  }
  std::vector<std::string> notUsed;
  for (const InputId& input : result.notUsed) notUsed.push_back(inputName(input));
  std::string out = "<section id=\"sensitivity\">\n<h2>How the dose moves with each input</h2>\n"
                    "<p>Each input of the pass that gave the verdict set 10 % lower and 10 % higher (a temperature 5 F "
                    "lower and higher; an input's limit where it is nearer), the others kept at the run's values. "
                    "Where the verdict would change, the table gives the input's value, to three significant digits, "
                    "nearest the run's on each side (searched up to 1000 times the run's value).</p>\n";
  if (!bars.empty()) {
    out += "<figure>\n" + tornadoChart(bars, result.dose) +
           "<figcaption>The " + std::to_string(bars.size()) +
           " widest swings of the dose, widest first: the hatched part reaches the dose at the lower value, the solid part "
           "the dose at the higher value; the line is the run's dose.</figcaption>\n</figure>\n";
  }
  return out + sensitivityTable(result) + notUsedParagraph(notUsed, "Inputs") + "</section>\n";
}

// `drawnNames` holds the used inputs in plan order, so an influence's input number indexes it as
// it indexes the columns in the distributions table.
std::string uncertaintySection(const UncertaintyResult& result, const UncertaintyFile& file) {
  std::vector<InfluenceBar> bars;
  std::vector<std::string> drawnNames;
  for (const PlannedInput& planned : result.plan.inputs) {
    if (planned.used()) drawnNames.push_back(planned.name);
  }
  // Only influences with a PRCC become bars; with none the influence figure is left out, while the
  // histogram is always drawn.
  for (const InputInfluence& influence : result.statistics.influences) {
    if (influence.prcc) bars.push_back({drawnNames[influence.input], *influence.prcc});
  }
  std::string out = "<section id=\"uncertainty\">\n<h2>How sure the verdict is</h2>\n" + summary(result, file) +
                    "<figure>\n" + doseHistogramChart(result.doses, result.dose) +
                    "<figcaption>The samples' doses in 40 equal steps (bars) and the share of samples at or below each "
                    "dose (the curve, 0 to 100 % on the right); the dashed line is the run's own dose.</figcaption>\n</figure>\n";
  if (!bars.empty()) {
    out += "<figure>\n" + influenceChart(bars) +
           "<figcaption>How strongly each input drives the dose: its partial rank correlation with the dose, from -1 "
           "(the dose falls as it rises; hatched) to +1, largest first.</figcaption>\n</figure>\n";
  }
  return out + distributionsTable(result, file) + notUsedParagraph(result.plan.notUsed, "Inputs of the file") + "</section>\n";
}
