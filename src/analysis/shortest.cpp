/*
 * The shortest decimal text of a double or float that reads back as the same value, from
 * std::to_chars with no format given.
 */
#include "analysis/shortest.hpp"

#include <charconv>

namespace {
template <class Real>
std::string shortest(Real value) {
  char text[40];  // the longest double, "-2.2250738585072014e-308", takes 24
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}
}  // namespace

std::string shortestDecimal(double value) { return shortest(value); }

std::string shortestDecimal(float value) { return shortest(value); }
