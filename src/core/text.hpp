// Text that came from outside, made safe to show, report, save and print.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// True for the bytes 0 to 31 and 127, which act on a terminal or a printer instead of showing.
inline bool isControlByte(char ch) {
  const auto code = static_cast<unsigned char>(ch);
  return code < 32 || code == 127;
}

/// Text with every control byte made a blank (bytes from 128 up stay): what came from the
/// keyboard or a file cannot clear a screen, sound a bell or break a page where a report or a
/// data file is read or printed.
inline std::string withoutControlBytes(std::string_view text) {
  std::string clean(text);
  for (char& ch : clean) {
    if (isControlByte(ch)) ch = ' ';
  }
  return clean;
}

/// The text without the blanks at its end: fixed-width fields (names, titles, report lines) are
/// padded with blanks that are not part of what they say.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// The text without the blanks at its start: numbers are written right-aligned in their fields.
inline std::string_view withoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

/// The text with the letters A to Z made lower case and every other byte as it was: names in
/// files and options are matched whatever their case.
inline std::string lowerCaseAscii(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return lower;
}

/// The UTF-8 byte-order mark that some editors put at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The contents of a text file without a byte-order mark at its very start (anywhere else the
/// same bytes are data).
inline std::string_view withoutByteOrderMark(std::string_view contents) {
  return contents.substr(0, kByteOrderMark.size()) == kByteOrderMark ? contents.substr(kByteOrderMark.size()) : contents;
}

/// Text from outside (typed, kept in a file, named on the command line) made safe to write on a
/// terminal or standard error: the control characters (bytes 0 to 31 and 127, and the code
/// points U+0080 to U+009F) and every byte that is not part of well-formed UTF-8 as \xHH, each
/// byte of them, as the answers file writes them; the rest as it is.
std::string escapedForTerminal(std::string_view text);

/// A decimal number written as the whole text, with an optional sign (a leading + too), as
/// options and data files give them; nothing for anything else, infinities and NaN included.
std::optional<double> decimalNumber(std::string_view text);
