#include "outputs/svg_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "outputs/html_text.hpp"

namespace svg {
double textWidth(std::string_view text, double fontSize) {
  return static_cast<double>(text.size()) * kCharWidth * fontSize;
}

// A coordinate with one decimal, without a needless ".0".
std::string num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::abs(value) < 0.05 ? 0.0 : value);
  std::string out = text;
  if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
  return out;
}

// The point at `radius` from the centre in the compass direction `degrees` (0 north, clockwise).
Point polar(Point centre, double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

// The compass bearing of direction index k of DIRNAM (the wind comes from there).
double fromBearing(int k) { return 22.5 * (k - 1); }
// The bearing of DWNNAM(k): the opposite way.
double towardBearing(int k) { return fromBearing(k) + 180.0; }

// value / whole, kept within 0 to 1: how far along a scale `value` lies (nothing for what is not a
// number, all of it for what is past the end).
double fraction(double value, double whole) {
  const double f = value / whole;
  return std::isnan(f) ? 0.0 : std::clamp(f, 0.0, 1.0);
}

// The smallest round number (1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten) that is at
// least `value` (> 0): the top of a scale.
double niceTop(double value) {
  if (!(value > 0.0) || !std::isfinite(value)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
    if (step * power >= value * (1.0 - 1e-6)) return step * power;  // a float's 0.1 is 0.1
  }
  return 10.0 * power;
}

std::string svgOpen(std::string_view cls, double width, double height, std::string_view label) {
  return "<svg class=\"" + std::string(cls) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) +
         "\" role=\"img\" aria-label=\"" + htmlText(label) + "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
}

std::string text(Point at, std::string_view anchor, double fontSize, std::string_view content, std::string_view extra) {
  return "<text x=\"" + num(at.x) + "\" y=\"" + num(at.y) + "\" text-anchor=\"" + std::string(anchor) +
         "\" font-size=\"" + num(fontSize) + "\"" + std::string(extra) + ">" + htmlText(content) + "</text>\n";
}

// A label centred on `x` where it fits between `left` and `right`, otherwise starting or ending
// near `x` on the side where it does.
std::string labelNear(double x, double y, double fontSize, std::string_view content, double left, double right) {
  const double half = textWidth(content, fontSize) / 2.0;
  if (x - half < left) return text({std::max(left, x - 6.0), y}, "start", fontSize, content);
  if (x + half > right) return text({std::min(right, x + 6.0), y}, "end", fontSize, content);
  return text({x, y}, "middle", fontSize, content);
}

std::string rect(std::string_view cls, double x, double y, double width, double height, std::string_view fill) {
  return "<rect class=\"" + std::string(cls) + "\" x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(width) +
         "\" height=\"" + num(height) + "\" fill=\"" + std::string(fill) + "\" stroke=\"" + kInk + "\"/>\n";
}

// Diagonal hatching over `colour`, for what is over the limit or stands for several vents.
std::string hatch(std::string_view id, std::string_view colour) {
  return "<defs><pattern id=\"" + std::string(id) +
         "\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
         "<rect width=\"6\" height=\"6\" fill=\"" + std::string(colour) + "\"/>"
         "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"" + kInk + "\" stroke-width=\"2.5\"/></pattern></defs>\n";
}

// A light-to-dark blue for a share from 0 to 1, and the ink that reads on it.
std::string shade(double share) {
  const double s = std::clamp(share, 0.0, 1.0);
  const auto mix = [s](int light, int dark) { return static_cast<int>(std::lround(light + (dark - light) * s)); };
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02X%02X%02X", mix(0xEE, 0x08), mix(0xF4, 0x30), mix(0xFA, 0x6B));
  return colour;
}
std::string inkOn(double share) { return share > 0.5 ? "#ffffff" : kInk; }

// The ring segment between radii `inner` and `outer`, from bearing `from` to `to` (clockwise).
std::string annularSegment(Point centre, double inner, double outer, double from, double to) {
  const Point a = polar(centre, inner, from), b = polar(centre, outer, from);
  const Point c = polar(centre, outer, to), d = polar(centre, inner, to);
  return "M" + num(a.x) + " " + num(a.y) + "L" + num(b.x) + " " + num(b.y) + "A" + num(outer) + " " + num(outer) +
         " 0 0 1 " + num(c.x) + " " + num(c.y) + "L" + num(d.x) + " " + num(d.y) + "A" + num(inner) + " " +
         num(inner) + " 0 0 0 " + num(a.x) + " " + num(a.y) + "Z";
}

std::string circle(Point centre, double radius, std::string_view attributes) {
  return "<circle cx=\"" + num(centre.x) + "\" cy=\"" + num(centre.y) + "\" r=\"" + num(radius) + "\" " +
         std::string(attributes) + "/>\n";
}


std::string line(Point from, Point to, std::string_view attributes) {
  return "<line x1=\"" + num(from.x) + "\" y1=\"" + num(from.y) + "\" x2=\"" + num(to.x) + "\" y2=\"" + num(to.y) + "\" " +
         std::string(attributes) + "/>\n";
}
}  // namespace svg
