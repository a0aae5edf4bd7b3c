#include "outputs/html_numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/shortest.hpp"
#include "analysis/three_digits.hpp"
#include "core/text.hpp"
#include "outputs/html_text.hpp"

namespace {
// The value with `digits` significant digits: in exponent form ("2.540E-06") when it is below
// 0.001 or from a million up, otherwise in plain figures with as many decimals as the digits
// need; with `wholeDigits` a value of more digits before the point keeps them all.
std::string significant(double value, int digits, bool wholeDigits = false) {
  if (value == 0.0) return "0";
  char out[48];
  std::snprintf(out, sizeof out, "%.*E", digits - 1, value);
  const double magnitude = std::abs(value);
  if (!(magnitude >= 1e-3 && magnitude < 1e6)) return out;  // also "INF" and "NAN"
  const double rounded = std::strtod(out, nullptr);
  const int exponent = static_cast<int>(std::floor(std::log10(std::abs(rounded))));
  std::snprintf(out, sizeof out, "%.*f", std::max(0, digits - 1 - exponent), wholeDigits && exponent >= digits - 1 ? value : rounded);
  return out;
}
}  // namespace

std::string threeDigits(double value) {
  std::string text = significant(value, 3);
  // Trailing zeros after the point go, and then a point left alone.
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string percentText(double share) {
  char out[32];
  std::snprintf(out, sizeof out, share >= 0.1 || share == 0.0 ? "%.0f %%" : "%.1f %%", 100.0 * share);
  return out;
}

std::string doseText(double dose) {
  // The verdict's rounding: ThreeDigits rounds as the decision does, to the same digits.
  if (!(dose > 0.0) || !std::isfinite(dose)) return significant(dose, 3);
  return ThreeDigits::nearest(dose).text();
}

std::string fourDigits(double value) { return significant(value, 4, true); }

std::string plainDecimal(float value) {
  const float magnitude = std::abs(value);
  const bool plain = magnitude == 0.0f || (magnitude >= 1e-4f && magnitude < 1e7f);
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, value, plain ? std::chars_format::fixed : std::chars_format::scientific).ptr;
  std::string out(text, end);
  for (char& ch : out) ch = ch == 'e' ? 'E' : ch;
  return out;
}

std::string reportFigure(std::string_view field) {
  std::string_view figure = withoutTrailingBlanks(withoutLeadingBlanks(field));
  if (figure.size() > 1 && figure.back() == '.') figure.remove_suffix(1);
  return std::string(figure);
}

std::string traceNumber(std::string_view key, float value, std::string_view shown) {
  return "<data value=\"" + htmlText(shortestDecimal(value)) + "\" data-trace=\"" + htmlText(key) + "\">" +
         htmlText(shown) + "</data>";
}
