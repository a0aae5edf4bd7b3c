/*
 * Writes a double or float through std::to_chars with no precision given, which yields the
 * shortest digits that read back to the same value.
 */
#include "core/shortest.hpp"

#include <charconv>

namespace {
// Room for the longest: a double takes at most 24 characters ("-2.2250738585072014e-308").
constexpr std::size_t kLongest = 40;

template <class Real>
void append(std::string& text, Real value) {
  char digits[kLongest];
  // The buffer is longer than any output, so to_chars does not fail and result.ptr marks the end
  // of the digits.
  const auto result = std::to_chars(digits, digits + kLongest, value);
  text.append(digits, result.ptr);
}
}  // namespace

std::string shortestDecimal(double value) {
  std::string text;
  append(text, value);
  return text;
}

std::string shortestDecimal(float value) {
  std::string text;
  append(text, value);
  return text;
}

void appendShortestDecimal(std::string& text, float value) { append(text, value); }
