/*
 * Draws the page's SVG charts: a gauge of the dose against the 10 mrem/year limit, bars of each
 * vent's dose, a wind rose with its caption, and a polar plot of one vent's receptor distances.
 * Each function opens an svg element with svgOpen and a description, appends shapes from the
 * svg_shapes helpers and returns the closed element as text. Scales come from niceTop of the
 * largest value shown, and lengths and radii from fraction of that top. Hatch patterns are defined
 * inside the same svg before the shapes that fill with them.
 */
#include "outputs/html_charts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "core/report_fields.hpp"
#include "core/directions.hpp"
#include "core/text.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/html_text.hpp"
#include "outputs/svg_shapes.hpp"

using namespace svg;

std::string doseGaugeChart(double dose, bool complies) {
  constexpr double kWidth = 640, kHeight = 100, kLeft = 20, kSpan = 600, kTop = 24, kThick = 24, kFont = 12;
  // The scale reaches at least 1.25 times the larger of the dose and the limit, so the limit line
  // always falls inside; for a non-finite dose the top is twice the limit.
  const double top = std::isfinite(dose) ? niceTop(std::max(dose, kLimit) * 1.25) : 2 * kLimit;
  const auto xOf = [&](double value) { return kLeft + kSpan * fraction(value, top); };
  const double limitX = xOf(kLimit);
  // A positive dose reaches at least 1.5 units past the left edge so that a tiny dose stays
  // visible; zero or a negative dose draws no length.
  const double doseX = dose > 0.0 ? std::max(xOf(dose), kLeft + 1.5) : kLeft;
  const std::string verdict = complies ? "complies" : "does not comply";
  std::string svg = svgOpen("gauge", kWidth, kHeight, "Dose " + doseText(dose) + " mrem/year against the limit of 10 mrem/year: " + verdict);
  // The pattern is defined before the over-limit bar fills with it by its id.
  svg += hatch("gauge-over", kVermillion);
  svg += rect("gauge-track", kLeft, kTop, kSpan, kThick, "#ffffff");
  svg += rect(complies ? "gauge-dose" : "gauge-dose over", kLeft, kTop, doseX - kLeft, kThick,
              complies ? kBlue : "url(#gauge-over)");
  svg += "<line class=\"gauge-limit\" x1=\"" + num(limitX) + "\" y1=\"" + num(kTop - 6) + "\" x2=\"" + num(limitX) +
         "\" y2=\"" + num(kTop + kThick + 6) + "\" stroke=\"" + kInk + "\" stroke-width=\"3\"/>\n";
  svg += labelNear(limitX, 14, kFont, "limit 10 mrem/year", 2, kWidth - 2);
  // A pointer under the end of the dose bar, with the dose written below it.
  svg += "<path class=\"gauge-pointer\" d=\"M" + num(doseX) + " " + num(kTop + kThick + 2) + "l-5 8h10z\" fill=\"" + kInk + "\"/>\n";
  svg += labelNear(doseX, 70, kFont, "dose " + doseText(dose) + " mrem/year, " + verdict, 2, kWidth - 2);
  // The scale's two ends: zero at the left and the top value at the right.
  svg += text({kLeft, 94}, "start", kFont - 1, "0");
  svg += text({kLeft + kSpan, 94}, "end", kFont - 1, threeDigits(top) + " mrem/year");
  return svg + "</svg>\n";
}

std::string ventDoseChart(const std::vector<DoseBar>& bars, double total) {
  // Label and value columns widen to their longest text plus padding, at least 60 each, and the
  // bars get the rest of 640 but never less than 240: with a 200-wide label and a 250-wide value
  // the span is 240 and the chart 690 wide.
  constexpr double kFont = 12, kRow = 24, kBar = 16, kPad = 6, kLeastSpan = 240;
  const auto valueText = [total](const DoseBar& bar) {
    // The share of the total is added only when the total is positive.
    return doseText(bar.dose) + " mrem/year" + (total > 0.0 ? ", " + percentText(fraction(bar.dose, total)) : "");
  };
  double labelWidth = 60, valueWidth = 60, largest = 0.0;
  for (const DoseBar& bar : bars) {
    labelWidth = std::max(labelWidth, textWidth(bar.label, kFont) + 2 * kPad);
    valueWidth = std::max(valueWidth, textWidth(valueText(bar), kFont) + 2 * kPad);
    largest = std::max(largest, bar.dose);
  }
  const double span = std::max(kLeastSpan, 640 - labelWidth - valueWidth);
  const double width = labelWidth + span + valueWidth;
  const double height = kRow * static_cast<double>(bars.size()) + 2 * kPad;
  std::string svg = svgOpen("vent-doses", width, height, "Each vent's dose, largest first");
  svg += hatch("others-hatch", "#bbbbbb");
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const DoseBar& bar = bars[i];
    const double rowTop = kPad + kRow * static_cast<double>(i);
    // Lengths are relative to the largest dose, whose bar fills the span; at least 1 unit is drawn
    // so a zero dose still shows, and its value text starts after that.
    const double length = span * fraction(bar.dose, largest);
    // The baseline sits 0.35 of the font size below the row's middle so the text looks centred on
    // the bar.
    const double baseline = rowTop + kRow / 2 + kFont * 0.35;
    svg += text({labelWidth - kPad, baseline}, "end", kFont, bar.label);
    svg += rect(bar.others ? "bar others" : "bar", labelWidth, rowTop + (kRow - kBar) / 2, std::max(length, 1.0), kBar,
                bar.others ? "url(#others-hatch)" : kBlue);
    svg += text({labelWidth + std::max(length, 1.0) + kPad, baseline}, "start", kFont, valueText(bar));
  }
  // The axis runs down the bars' left edge across every row.
  svg += "<line x1=\"" + num(labelWidth) + "\" y1=\"" + num(kPad / 2) + "\" x2=\"" + num(labelWidth) + "\" y2=\"" +
         num(height - kPad / 2) + "\" stroke=\"" + kInk + "\"/>\n";
  return svg + "</svg>\n";
}

std::string windRoseChart(const WindRose& rose) {
  constexpr double kSize = 440, kCalm = 24, kReach = 140, kRingIn = 146, kRingOut = 174, kNames = 192;
  const Point centre{kSize / 2, kSize / 2};
  // FREQ and SPEED are indexed 0 to 15 for directions 1 to 16.
  const double mostFrequent = *std::max_element(rose.FREQ.begin(), rose.FREQ.end());
  const double slowest = *std::min_element(rose.SPEED.begin(), rose.SPEED.end());
  const double fastest = *std::max_element(rose.SPEED.begin(), rose.SPEED.end());
  // The slowest direction light, the fastest dark; all alike, halfway.
  const auto speedShade = [&](double speed) {
    // With slowest 2 and fastest 6, a speed of 4 gives 0.1 + 0.8 × 0.5 = 0.5; when every speed is
    // equal the shade is 0.5.
    return fastest > slowest ? 0.1 + 0.8 * fraction(speed - slowest, fastest - slowest) : 0.5;
  };
  const double scale = niceTop(mostFrequent);
  // A share of zero reaches only the calm circle's edge, 24, and a share equal to the scale
  // reaches 140.
  const auto radiusOf = [&](double share) { return kCalm + (kReach - kCalm) * fraction(share, scale); };
  const std::string unit(shortName(UNAME(rose.IUNITS)));
  std::string svg = svgOpen("wind-rose", kSize, kSize, "Wind rose: fraction of all hours and mean speed by the direction the wind comes from");
  // Rings at half and all of the scale, labelled between N and NNE.
  for (double share : {scale / 2, scale}) {
    svg += circle(centre, radiusOf(share), "fill=\"none\" stroke=\"#999999\" stroke-dasharray=\"3 3\"");
  }
  for (int k = 1; k <= 16; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const double bearing = fromBearing(k);
    const std::string name(shortName(directionName(DIRNAM, k)));
    // Frequency wedges span 17 degrees, leaving gaps between directions, while the speed ring's
    // cells below span the full 22.5 degrees and close the ring.
    svg += "<path class=\"sector\" d=\"" + annularSegment(centre, kCalm, radiusOf(rose.FREQ[i]), bearing - 8.5, bearing + 8.5) +
           "\" fill=\"" + kSky + "\" stroke=\"" + kInk + "\"><title>From " + name + ": " + reportFigure(frequencyField(rose.FREQ[i])) +
           " of all hours</title></path>\n";
    const double speedShare = speedShade(rose.SPEED[i]);
    svg += "<path class=\"speed\" d=\"" + annularSegment(centre, kRingIn, kRingOut, bearing - 11.25, bearing + 11.25) +
           "\" fill=\"" + shade(speedShare) + "\" stroke=\"#ffffff\"/>\n";
    const Point speedAt = polar(centre, (kRingIn + kRingOut) / 2, bearing);
    // The speed's colour comes from inkOn of the same shade so it stays readable on it.
    svg += text({speedAt.x, speedAt.y + 3.5}, "middle", 10, reportFigure(roseSpeedField(rose.SPEED[i])),
                " fill=\"" + inkOn(speedShare) + "\"");
    const Point nameAt = polar(centre, kNames, bearing);
    svg += text({nameAt.x, nameAt.y + 4}, "middle", 11, name, " font-weight=\"bold\"");
  }
  for (double share : {scale / 2, scale}) {
    // Ring labels sit at bearing 11.25, between N and NNE, 8 units inside their ring.
    const Point at = polar(centre, radiusOf(share) - 8, 11.25);
    svg += text({at.x + 2, at.y}, "start", 9, threeDigits(share), " class=\"halo\"");
  }
  // The calm circle and its fraction are drawn after the wedges and rings, so they lie on top at
  // the centre.
  svg += circle(centre, kCalm, "class=\"calm\" fill=\"#ffffff\" stroke=\"" + std::string(kInk) + "\"");
  svg += text({centre.x, centre.y - 2}, "middle", 9, "calm");
  svg += text({centre.x, centre.y + 9}, "middle", 9, reportFigure(calmField(rose.CALM)));
  svg += text({kSize - 4, kSize - 6}, "end", 10, "speeds in " + unit);
  return svg + "</svg>\n";
}

// The unit is trimmed of trailing blanks and escaped for the caption.
std::string windRoseChartKey(const WindRose& rose) {
  return "Each wedge is as long as the fraction of all hours the wind blows <em>from</em> that direction (dashed rings as "
         "labelled); the ring around it gives the mean wind speed from each direction in " +
         htmlText(withoutTrailingBlanks(UNAME(rose.IUNITS))) + ", darker for faster; the middle gives the calm fraction, " +
         reportFigure(calmField(rose.CALM)) + ".";
}

std::string receptorChart(const VentRecord& vent, const VentOutcome& outcome) {
  // Each direction's distance is plotted toward its bearing on a scale from niceTop of the
  // farthest; the outline joins the points in DORDER's order, every direction but the critical one
  // gets an open circle, and the critical one gets a diamond.
  const int IWORST = outcome.IWORST();
  constexpr double kSize = 300, kHeight = 312, kReach = 112, kNames = 128, kMark = 3.5;
  const Point centre{kSize / 2, kSize / 2};
  double farthest = 0.0;
  for (float distance : vent.DDIST) farthest = std::max(farthest, static_cast<double>(distance));
  const double scale = niceTop(farthest);
  const auto pointOf = [&](int k) {
    return polar(centre, kReach * fraction(vent.DDIST[static_cast<std::size_t>(k - 1)], scale), towardBearing(k));
  };
  std::string svg = svgOpen("receptors", kSize, kHeight, "Receptor distances by direction");
  for (double share : {0.5, 1.0}) {
    svg += circle(centre, kReach * share, "fill=\"none\" stroke=\"#999999\" stroke-dasharray=\"3 3\"");
  }
  std::string outline;
  for (int k : DORDER) {
    const Point p = pointOf(k);
    outline += (outline.empty() ? "" : " ") + num(p.x) + "," + num(p.y);
  }
  svg += "<polygon class=\"outline\" points=\"" + outline + "\" fill=\"#eef4fa\" stroke=\"#555555\"/>\n";
  svg += circle(centre, 3, "fill=\"" + std::string(kInk) + "\"");
  for (int k = 1; k <= 16; ++k) {
    const std::string name(shortName(directionName(DWNNAM, k)));
    const Point nameAt = polar(centre, kNames, towardBearing(k));
    svg += text({nameAt.x, nameAt.y + 3.5}, "middle", 10, name);
    if (k == IWORST) continue;
    const Point p = pointOf(k);
    svg += circle(p, kMark, "class=\"receptor\" fill=\"#ffffff\" stroke=\"" + std::string(kInk) + "\"");
  }
  // The critical receptor: a diamond, its concentration written toward the middle of the chart
  // so that the words stay inside it wherever the receptor lies.
  const Point p = pointOf(IWORST);
  svg += "<path class=\"receptor critical\" d=\"M" + num(p.x) + " " + num(p.y - 7) + "l7 7l-7 7l-7 -7z\" fill=\"" +
         kVermillion + "\" stroke=\"" + kInk + "\" stroke-width=\"1.5\"/>\n";
  // Right of centre the label ends left of the diamond, left of centre it starts right of it, and
  // within 1 unit of the centre it is centred; above the centre it goes 20 below, otherwise 12
  // above. A diamond at (250, 150) puts the label's end at (240, 138).
  const std::string anchor = p.x > centre.x + 1 ? "end" : (p.x < centre.x - 1 ? "start" : "middle");
  const double labelX = anchor == "end" ? p.x - 10 : (anchor == "start" ? p.x + 10 : p.x);
  const double labelY = p.y < centre.y - 1 ? p.y + 20 : p.y - 12;
  svg += text({labelX, labelY}, anchor, 10, fourDigits(outcome.CONC()) + " Ci/m3",
              " class=\"halo\" font-weight=\"bold\"");
  // The ring key gives half and all of the scale in metres.
  svg += text({4, kHeight - 6}, "start", 10, "dashed rings: " + threeDigits(scale / 2) + " and " + threeDigits(scale) + " m");
  return svg + "</svg>\n";
}
