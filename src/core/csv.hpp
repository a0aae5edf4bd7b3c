// Comma- or semicolon-separated lines, as spreadsheets and data services export them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The separator of a file whose first line is `header`: ';' when the header holds more
/// semicolons than commas outside double quotes, ',' otherwise.
char detectSeparator(std::string_view header);

/// The fields of one line. A field may stand in double quotes, inside which the separator is
/// data and "" is one quote; blanks and tabs around a field are not part of it. Nothing, with
/// `why` saying what is wrong, for a quote that is not closed on the line or text after a
/// closing quote.
std::optional<std::vector<std::string>> splitCsvLine(std::string_view line, char separator, std::string& why);

/// Splits line after line without copying a field that stands outside quotes: for readers of
/// many lines. The fields are views into the line, or into the splitter's own text for a field in
/// quotes, valid until the next split.
class CsvSplitter {
 public:
  /// The fields of `line` as splitCsvLine finds them, the first `most` of them only (what
  /// follows is not looked at); false, with `why`, where splitCsvLine gives nothing.
  bool split(std::string_view line, char separator, std::string& why, std::size_t most = SIZE_MAX);
  const std::vector<std::string_view>& fields() const { return fields_; }

 private:
  std::vector<std::string_view> fields_;
  std::string unquoted_;  // the fields in quotes, without them
};
