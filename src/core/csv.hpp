// Comma- or semicolon-separated lines, as spreadsheets and data services export them.
#pragma once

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

/// The same into `fields`, whose strings are reused from line to line (a reader of many lines
/// then makes no new string for a short field); false, with `why`, where the above gives nothing.
bool splitCsvLine(std::string_view line, char separator, std::vector<std::string>& fields, std::string& why);
