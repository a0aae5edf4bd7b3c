// The free-form number reader: one number typed on a line of its own.
#pragma once

#include <string_view>

/// The outcome of reading a typed line as a number.
struct NumberRead {
  int status;   // 0: a number was read; positive: the line does not hold one (input error)
  float value;  // the number, when status is 0
};

/// Reads line as one number (blanks, optional sign, digits with or without a point, optional
/// exponent, blanks); anything else, or a value outside the float range, is an input error.
NumberRead readNumber(std::string_view line);
