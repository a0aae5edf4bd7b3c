#include "analysis/three_digits.hpp"

#include "core/edit.hpp"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {
// Below the least positive double: every grid place is a whole number from 0 up.
constexpr int kLeastExponent = -330;
constexpr std::int64_t kPerDecade = 900;

// The value as the decimal number mEe, which the library reads exactly as written.
std::string decimal(const ThreeDigits& t) { return std::to_string(t.m) + "E" + std::to_string(t.e); }
}  // namespace

double ThreeDigits::value() const { return std::strtod(decimal(*this).c_str(), nullptr); }

float ThreeDigits::asFloat() const { return std::strtof(decimal(*this).c_str(), nullptr); }

std::string ThreeDigits::text() const {
  const double v = value();
  if (v < 1.0E-3 || v >= 1.0E6) return edit::PE(v, 9, 2).substr(1);
  std::string digits = std::to_string(m);
  if (e >= 0) return digits + std::string(static_cast<std::size_t>(e), '0');
  // e < 0: the point goes -e places from the right, with zeros in front where needed.
  const auto places = static_cast<std::size_t>(-e);
  if (places >= digits.size()) digits.insert(0, places - digits.size() + 1, '0');
  digits.insert(digits.size() - places, ".");
  return digits;
}

std::int64_t ThreeDigits::index() const { return (e - kLeastExponent) * kPerDecade + (m - 100); }

ThreeDigits ThreeDigits::atIndex(std::int64_t index) {
  return {static_cast<int>(100 + index % kPerDecade), static_cast<int>(kLeastExponent + index / kPerDecade)};
}

ThreeDigits ThreeDigits::nearest(double x) {
  // "d.dde+xx": the library rounds to three significant digits.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 2);
  const char* exponent = text + 5;  // after "d.dde"
  if (*exponent == '+') ++exponent;
  int e = 0;
  std::from_chars(exponent, written.ptr, e);
  return {(text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0'), e - 2};
}

ThreeDigits ThreeDigits::atOrBelow(double x) {
  const ThreeDigits t = nearest(x);
  return t.value() > x ? atIndex(t.index() - 1) : t;
}

ThreeDigits ThreeDigits::atOrAbove(double x) {
  const ThreeDigits t = nearest(x);
  return t.value() < x ? atIndex(t.index() + 1) : t;
}
