/*
 * Draws three SVG charts as strings: a tornado of dose swings, a histogram of sampled doses with a
 * cumulative curve, and bars of partial rank correlations. Each chart sizes its label column to
 * the widest label, maps values onto a fixed horizontal span and appends the closing tag. The
 * tornado and histogram mark doses with vertical lines labelled at their top.
 */
#include "outputs/analysis_charts.hpp"

#include <algorithm>
#include <cmath>

#include "outputs/html_numbers.hpp"
#include "outputs/svg_shapes.hpp"

using namespace svg;

namespace {
constexpr double kFont = 12;
constexpr double kPad = 6;

// The widest label at kFont, with room around it.
double labelColumn(const std::vector<std::string>& labels) {
  // The column is at least 60 wide, so short labels, or none at all, still leave a column.
  double width = 60;
  for (const std::string& label : labels) width = std::max(width, textWidth(label, kFont) + 2 * kPad);
  return width;
}

std::string doseLabel(double dose) { return doseText(dose) + " mrem/year"; }

// A vertical line marked at its top with `label`.
std::string marker(double x, double top, double bottom, std::string_view label, std::string_view dash, double left, double right) {
  return line({x, top}, {x, bottom}, "stroke=\"" + std::string(kInk) + "\" stroke-width=\"2\"" +
                                          (dash.empty() ? "" : " stroke-dasharray=\"" + std::string(dash) + "\"")) +
         labelNear(x, top - 4, kFont - 1, label, left, right);
}
}  // namespace

std::string tornadoChart(const std::vector<SwingBar>& bars, double dose) {
  constexpr double kRow = 24, kBar = 14, kSpan = 420, kTop = 30, kAfter = 130;
  std::vector<std::string> labels;
  // The pass dose takes part in the range, so its marker always lies on the scale.
  double low = dose, high = dose;
  for (const SwingBar& bar : bars) {
    labels.push_back(bar.label);
    low = std::min({low, bar.doseLower, bar.doseHigher});
    high = std::max({high, bar.doseLower, bar.doseHigher});
  }
  const double left = labelColumn(labels);
  const double width = left + kSpan + kAfter;
  const double height = kTop + kRow * static_cast<double>(bars.size()) + 2 * kPad;
  // The scale spans the doses with a little room; a pass dose alone still gets a span.
  const double margin = std::max((high - low) * 0.05, std::abs(dose) * 0.01 + 1e-12);
  const double from = low - margin, to = high + margin;
  const auto xOf = [&](double d) { return left + kSpan * fraction(d - from, to - from); };
  std::string svg = svgOpen("tornado", width, height, "The dose with each input 10 % lower and higher, widest swing first");
  svg += hatch("lower-hatch", kSky);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const SwingBar& bar = bars[i];
    const double rowTop = kTop + kRow * static_cast<double>(i);
    const double baseline = rowTop + kRow / 2 + kFont * 0.35;
    const double y = rowTop + (kRow - kBar) / 2;
    svg += text({left - kPad, baseline}, "end", kFont, bar.label);
    const double xLow = xOf(bar.doseLower), xHigh = xOf(bar.doseHigher), xDose = xOf(dose);
    // Each half runs from the dose line toward its end and is at least 1 wide, so an input that
    // does not move the dose still shows a sliver.
    svg += rect("swing lower", std::min(xLow, xDose), y, std::max(std::abs(xDose - xLow), 1.0), kBar, "url(#lower-hatch)");
    svg += rect("swing higher", std::min(xHigh, xDose), y, std::max(std::abs(xHigh - xDose), 1.0), kBar, kBlue);
    svg += text({left + kSpan + kPad, baseline}, "start", kFont - 1,
                doseText(bar.doseLower) + " to " + doseText(bar.doseHigher));
  }
  svg += marker(xOf(dose), kTop - 8, height - kPad, "dose " + doseLabel(dose), "", 2, width - 2);
  return svg + "</svg>\n";
}

std::string doseHistogramChart(std::span<const float> doses, double deterministicDose) {
  constexpr double kLeft = 56, kSpan = 520, kTop = 34, kPlot = 220, kBottom = 44, kRight = 56;
  constexpr std::size_t kBins = 40;
  std::vector<double> sorted(doses.begin(), doses.end());
  std::sort(sorted.begin(), sorted.end());
  // With no doses the range starts as 0 to 1 and is then widened to take in the run's dose.
  const double lowest = sorted.empty() ? 0.0 : sorted.front();
  const double highest = sorted.empty() ? 1.0 : sorted.back();
  const double from = std::min(lowest, deterministicDose);
  // The from + 1e-9 term keeps the bin width above zero when every dose and the run's dose are
  // equal.
  const double to = std::max({highest, deterministicDose, from + 1e-9});
  const double binWidth = (to - from) / static_cast<double>(kBins);
  std::vector<std::size_t> counts(kBins, 0);
  // A dose equal to `to` would index one past the last bin, so it is clamped: with from 0 and to
  // 40, binWidth is 1 and a dose of 40 lands in bin 39.
  for (double d : sorted) counts[std::min(kBins - 1, static_cast<std::size_t>((d - from) / binWidth))]++;
  const double tallest = static_cast<double>(*std::max_element(counts.begin(), counts.end()));
  const double width = kLeft + kSpan + kRight, height = kTop + kPlot + kBottom;
  const auto xOf = [&](double d) { return kLeft + kSpan * fraction(d - from, to - from); };
  const double base = kTop + kPlot;
  std::string svg = svgOpen("dose-histogram", width, height,
                            "How the samples' doses spread, with the share of samples at or below each dose");
  for (std::size_t b = 0; b < kBins; ++b) {
    const double h = kPlot * fraction(static_cast<double>(counts[b]), tallest);
    svg += rect("bin", kLeft + kSpan * static_cast<double>(b) / kBins, base - h, kSpan / kBins, h, kSky);
  }
  // The cumulative share, stepping at each bin's right edge.
  std::string path = "M" + num(kLeft) + " " + num(base);
  // below accumulates the counts, so when there are samples the curve reaches 100 % at the last
  // bin.
  std::size_t below = 0;
  for (std::size_t b = 0; b < kBins; ++b) {
    below += counts[b];
    const double share = sorted.empty() ? 0.0 : static_cast<double>(below) / static_cast<double>(sorted.size());
    path += "L" + num(kLeft + kSpan * static_cast<double>(b + 1) / kBins) + " " + num(base - kPlot * share);
  }
  svg += "<path class=\"cumulative\" d=\"" + path + "\" fill=\"none\" stroke=\"" + kInk + "\" stroke-width=\"2\"/>\n";
  svg += line({kLeft, base}, {kLeft + kSpan, base}, "stroke=\"" + std::string(kInk) + "\"");
  svg += text({kLeft, base + 16}, "start", kFont - 1, doseText(from));
  svg += text({kLeft + kSpan, base + 16}, "end", kFont - 1, doseLabel(to));
  svg += text({kLeft + kSpan / 2, base + 34}, "middle", kFont - 1, "dose of a sample, mrem/year");
  svg += text({kLeft + kSpan + 4, kTop + 4}, "start", kFont - 1, "100 %");
  svg += text({kLeft + kSpan + 4, base}, "start", kFont - 1, "0 %");
  svg += marker(xOf(deterministicDose), kTop - 4, base, "the run's dose " + doseText(deterministicDose), "6 3", 2, width - 2);
  // The limit gets a marker only when it lies within the scale, and its label is placed above the
  // run's dose label so that the two stack.
  if (kLimit <= to) {
    svg += marker(xOf(kLimit), kTop - 20, base, "limit 10", "", 2, width - 2);
  } else {
    svg += text({width - 2, 14}, "end", kFont - 1, "the limit, 10 mrem/year, lies beyond the right edge");
  }
  return svg + "</svg>\n";
}

std::string influenceChart(const std::vector<InfluenceBar>& bars) {
  constexpr double kRow = 22, kBar = 14, kHalf = 200, kTop = 22;
  std::vector<std::string> labels;
  for (const InfluenceBar& bar : bars) labels.push_back(bar.label);
  const double left = labelColumn(labels);
  // Zero sits kHalf + 40 right of the label column, leaving room for a full -1 bar and its value
  // label.
  const double zero = left + kHalf + 40;
  const double width = zero + kHalf + 60;
  const double height = kTop + kRow * static_cast<double>(bars.size()) + 2 * kPad;
  std::string svg = svgOpen("influences", width, height, "Each input's partial rank correlation with the dose, largest first");
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const InfluenceBar& bar = bars[i];
    const double rowTop = kTop + kRow * static_cast<double>(i);
    const double baseline = rowTop + kRow / 2 + kFont * 0.35;
    // The bar length is |prcc| clamped to 1 and scaled by kHalf: a prcc of -0.5 gives a 100-wide
    // bar running left from zero.
    const double length = kHalf * std::clamp(std::abs(bar.prcc), 0.0, 1.0);
    const double x = bar.prcc < 0 ? zero - length : zero;
    svg += text({left - kPad, baseline}, "end", kFont, bar.label);
    svg += rect(bar.prcc < 0 ? "prcc negative" : "prcc", x, rowTop + (kRow - kBar) / 2, std::max(length, 1.0), kBar,
                bar.prcc < 0 ? "url(#negative-hatch)" : kBlue);
    const double labelX = bar.prcc < 0 ? x - kPad : x + std::max(length, 1.0) + kPad;
    svg += text({labelX, baseline}, bar.prcc < 0 ? "end" : "start", kFont - 1, fourDigits(bar.prcc));
  }
  // The negative hatch pattern is placed just after the first line of the opened SVG, ahead of the
  // bars that refer to it.
  svg.insert(svg.find('\n') + 1, hatch("negative-hatch", kVermillion));
  svg += line({zero, kTop - 6}, {zero, height - kPad}, "stroke=\"" + std::string(kInk) + "\"");
  svg += text({zero - kHalf, kTop - 8}, "start", kFont - 1, "-1");
  svg += text({zero + kHalf, kTop - 8}, "end", kFont - 1, "+1");
  return svg + "</svg>\n";
}
