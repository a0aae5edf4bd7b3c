// The free-form number reader. The grammar is checked here by hand so that only plain decimal
// numbers pass; std::from_chars then gives the float nearest to the decimal without any locale.
#include "console/number_reader.hpp"

#include <charconv>      // for std::from_chars
#include <cstddef>
#include <system_error>  // for std::errc

namespace {

constexpr NumberRead kInputError{1, 0.0f};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }

/// Number of digits at the start of text.
std::size_t digitCount(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && isDigit(text[n])) ++n;
  return n;
}

/// Length of the number at the start of text, or 0 when text does not start with one: an
/// optional sign, digits with an optional point (one digit at least), an optional exponent.
std::size_t numberLength(std::string_view text) {
  std::size_t i = (!text.empty() && isSign(text[0])) ? 1 : 0;
  std::size_t mantissaDigits = digitCount(text.substr(i));
  i += mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    const std::size_t decimals = digitCount(text.substr(i + 1));
    mantissaDigits += decimals;
    i += 1 + decimals;
  }
  if (mantissaDigits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < text.size() && isSign(text[j])) ++j;
    const std::size_t exponentDigits = digitCount(text.substr(j));
    if (exponentDigits == 0) return 0;
    i = j + exponentDigits;
  }
  return i;
}

/// text without its leading blanks.
std::string_view skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.substr(i);
}

}  // namespace

NumberRead readNumber(std::string_view line) {
  const std::string_view text = skipBlanks(line);
  const std::size_t length = numberLength(text);
  if (length == 0 || !skipBlanks(text.substr(length)).empty()) return kInputError;

  // from_chars takes no plus sign.
  std::string_view number = text.substr(0, length);
  if (number.front() == '+') number.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // out of range: the float would be infinite, or zero for a number that is not zero.
  if (error != std::errc() || end != number.data() + number.size()) return kInputError;
  return {0, value};
}
