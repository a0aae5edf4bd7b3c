// The pieces every chart of the page is drawn with: numbers as SVG writes them, text, boxes,
// rings and patterns, the colours, and the arithmetic of scales.
#pragma once

#include <string>
#include <string_view>

namespace svg {
// Colours that stay apart for colour-blind readers (blue, vermillion, sky blue), and that
// print as distinct greys; patterns and words carry the meaning as well.
inline constexpr const char* kBlue = "#0072B2";
inline constexpr const char* kVermillion = "#D55E00";
inline constexpr const char* kSky = "#56B4E9";
inline constexpr const char* kInk = "#1a1a1a";

/// Wider than the average glyph of the page's sans-serif face, so that text placed by this
/// estimate stays inside the chart (of the font size).
inline constexpr double kCharWidth = 0.68;

/// The dose limit, mrem/year, as the charts mark it.
inline constexpr double kLimit = 10.0;

/// A point in a chart's own units.
struct Point {
  double x = 0.0;
  double y = 0.0;
};

/// The width `text` takes at `fontSize`, estimated generously.
double textWidth(std::string_view text, double fontSize);
/// A coordinate with one decimal, without a needless ".0".
std::string num(double value);
/// The point at `radius` from the centre in the compass direction `degrees` (0 north, clockwise).
Point polar(Point centre, double radius, double degrees);
/// The compass bearing of direction index k of DIRNAM (the wind comes from there).
double fromBearing(int k);
/// The bearing of DWNNAM(k): the opposite way.
double towardBearing(int k);
/// value / whole within 0 to 1: how far along a scale `value` lies (nothing for what is not a
/// number, all of it for what is past the end).
double fraction(double value, double whole);
/// The smallest round number (1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten) that is at
/// least `value` (> 0): the top of a scale.
double niceTop(double value);
/// The opening tag of a chart of class `cls`, `width` by `height` units, read aloud as `label`.
std::string svgOpen(std::string_view cls, double width, double height, std::string_view label);
/// `content` at `at`, anchored "start", "middle" or "end", with any `extra` attributes.
std::string text(Point at, std::string_view anchor, double fontSize, std::string_view content, std::string_view extra = "");
/// A label centred on `x` where it fits between `left` and `right`, otherwise starting or ending
/// near `x` on the side where it does.
std::string labelNear(double x, double y, double fontSize, std::string_view content, double left, double right);
/// A box of class `cls` filled with `fill`, outlined in ink.
std::string rect(std::string_view cls, double x, double y, double width, double height, std::string_view fill);
/// Diagonal hatching over `colour` as pattern `id`, for what is over the limit or stands for
/// several things.
std::string hatch(std::string_view id, std::string_view colour);
/// A light-to-dark blue for a share from 0 to 1.
std::string shade(double share);
/// The ink that reads on shade(share).
std::string inkOn(double share);
/// The path of the ring segment between radii `inner` and `outer`, from bearing `from` to `to`
/// (clockwise).
std::string annularSegment(Point centre, double inner, double outer, double from, double to);
/// A circle with the given attributes.
std::string circle(Point centre, double radius, std::string_view attributes);
/// A straight line from `from` to `to` with the given attributes.
std::string line(Point from, Point to, std::string_view attributes);
}  // namespace svg
