// Values written with three significant digits, m x 10^e, and the ordered grid they make: the
// steps in which the sensitivity search reports where the verdict changes.
#pragma once

#include <cstdint>
#include <string>

/// A positive value m x 10^e with m from 100 to 999.
struct ThreeDigits {
  int m = 100;
  int e = 0;

  /// The value as the nearest double.
  double value() const;
  /// The value as the nearest 32-bit real, as the model multiplies by it.
  float asFloat() const;
  /// The value in plain words: "2.30", "0.0123", "123000", or "1.23E+07" when very large or small.
  std::string text() const;
  /// Its place on the grid of such values, rising with the value.
  std::int64_t index() const;
  /// The value at grid place `index`.
  static ThreeDigits atIndex(std::int64_t index);
  /// The nearest such value to x > 0 (x rounded to three significant digits).
  static ThreeDigits nearest(double x);
  /// The greatest such value at most x > 0.
  static ThreeDigits atOrBelow(double x);
  /// The least such value at least x > 0.
  static ThreeDigits atOrAbove(double x);

  friend bool operator==(const ThreeDigits&, const ThreeDigits&) = default;
};
