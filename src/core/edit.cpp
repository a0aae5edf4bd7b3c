// Fortran-style edit descriptors. The digits come from snprintf, which rounds the exact binary
// value to nearest (ties to even); this file only lays them out in their fields.
#include "core/edit.hpp"

#include <algorithm>
#include <charconv>      // for std::from_chars
#include <cmath>
#include <cstdio>        // for std::snprintf
#include <cstdlib>       // for std::abs
#include <system_error>  // for std::errc

namespace {

/// A field of w asterisks: the value does not fit.
std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

/// body right-aligned in w columns, or asterisks when it is wider than the field.
std::string fit(const std::string& body, int w) {
  if (w < 0 || body.size() > static_cast<std::size_t>(w)) return stars(w);
  return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

/// sign and body (which starts with the point) right-aligned in w columns, with a 0 before the
/// point only when the field has room for it.
std::string fitWithOptionalZero(const std::string& sign, const std::string& body, int w) {
  const std::string full = sign + "0" + body;
  if (full.size() <= static_cast<std::size_t>(std::max(w, 0))) return fit(full, w);
  return fit(sign + body, w);
}

/// "-" for a value with its sign bit set (negative zero too, as Fortran output shows it).
std::string signOf(double v) { return std::signbit(v) ? "-" : ""; }

/// Infinity and NaN in a field of w columns, the words shortened or starred when they do not fit.
std::string nonFinite(double v, int w) {
  if (std::isnan(v)) return fit("NaN", w);
  const std::string word = signOf(v) + "Infinity";
  if (word.size() <= static_cast<std::size_t>(std::max(w, 0))) return fit(word, w);
  return fit(signOf(v) + "Inf", w);
}

/// The text snprintf makes of v with a format that takes a precision and a double.
std::string printed(const char* format, int precision, double v) {
  const int length = std::snprintf(nullptr, 0, format, precision, v);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, precision, v);
  return text;
}

/// A non-negative value as one digit, the point, `decimals` digits and a power of ten.
struct Scientific {
  std::string mantissa;  // such as "5.20" or "5."
  int exponent;
};

Scientific scientific(double magnitude, int decimals) {
  const std::string text = printed("%#.*e", decimals, magnitude);
  const std::size_t e = text.find('e');
  return {text.substr(0, e), std::stoi(text.substr(e + 1))};
}

/// The exponent part: "E", sign and two digits, or sign and three digits beyond 99 (no room for
/// the letter then, as Fortran writes it).
std::string exponentField(int exponent) {
  const char sign = exponent < 0 ? '-' : '+';
  char text[16];
  if (std::abs(exponent) <= 99) {
    std::snprintf(text, sizeof text, "E%c%02d", sign, std::abs(exponent));
  } else {
    std::snprintf(text, sizeof text, "%c%03d", sign, std::abs(exponent));
  }
  return text;
}

}  // namespace

namespace edit {

std::string I(long long v, int w, int m) {
  // Unsigned negation so that the most negative value has a magnitude too.
  const unsigned long long magnitude =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < static_cast<std::size_t>(std::max(m, 0))) {
    digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  }
  return fit((v < 0 ? "-" : "") + digits, w);
}

std::string F(double v, int w, int d) {
  if (!std::isfinite(v)) return nonFinite(v, w);
  const std::string text = printed("%#.*f", d, std::fabs(v));
  // With no decimals the 0 is the only digit and stays ("0.").
  if (d > 0 && text.starts_with("0.")) return fitWithOptionalZero(signOf(v), text.substr(1), w);
  return fit(signOf(v) + text, w);
}

std::string E(double v, int w, int d) {
  if (!std::isfinite(v)) return nonFinite(v, w);
  if (d < 1) return stars(w);  // E with no digit after the point is not a valid field
  const Scientific s = scientific(std::fabs(v), d - 1);
  std::string digits = s.mantissa;
  std::erase(digits, '.');
  // 0.ddE+xx is ten times smaller per digit than d.ddE+xx; zero keeps exponent 0.
  const int exponent = v == 0.0 ? 0 : s.exponent + 1;
  return fitWithOptionalZero(signOf(v), "." + digits + exponentField(exponent), w);
}

std::string PE(double v, int w, int d) {
  if (!std::isfinite(v)) return nonFinite(v, w);
  const Scientific s = scientific(std::fabs(v), d);
  return fit(signOf(v) + s.mantissa + exponentField(s.exponent), w);
}

std::string shortI(long long v) { return I(v, (v <= 9) ? 1 : (v <= 99) ? 2 : 3); }

std::string X(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

std::string A(std::string_view s, int w) {
  const std::size_t width = static_cast<std::size_t>(std::max(w, 0));
  if (s.size() >= width) return std::string(s.substr(0, width));
  return std::string(width - s.size(), ' ') + std::string(s);
}

std::string pad(std::string_view s, std::size_t n) {
  std::string text(s.substr(0, std::min(s.size(), n)));
  text.resize(n, ' ');
  return text;
}

}  // namespace edit

namespace {

/// FRMAT's choice for one NDEC: outside (lower, upper) the exponent form is used.
struct FrmatRow {
  float upper;
  float lower;
  int decimals;
};

FrmatRow frmatRow(int NDEC) {
  switch (NDEC) {
    case 0: return {1.0e9f, 1.0f, 0};
    case 1: return {1.0e8f, 0.1f, 1};
    case 2: return {1.0e7f, 0.01f, 2};
    default: return {1.0e6f, 0.001f, 3};
  }
}

}  // namespace

std::string FRMAT(float X, int NDEC) {
  const FrmatRow row = frmatRow(NDEC);
  // Strict single-precision comparisons: a value equal to a bound keeps the fixed form, and
  // every negative value is below the lower bound.
  const bool exponentForm = X != 0.0f && (X > row.upper || X < row.lower);
  return exponentForm ? edit::PE(X, 10, row.decimals) : edit::F(X, 10, row.decimals);
}

void FMT9P2(float& X) {
  if (!std::isfinite(X)) return;  // the write would fail; the value stays
  const std::string text = edit::PE(X, 9, 2);
  const char* first = text.data() + text.find_first_not_of(' ');
  const char* last = text.data() + text.size();
  float value = 0.0f;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc() && end == last) X = value;
}
