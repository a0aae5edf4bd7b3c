// Text that came from the user or a file, made safe to stand in an HTML page.
#pragma once

#include <string>
#include <string_view>

/// TEXT as HTML text or attribute value: & < > " ' as character references; the control
/// characters (bytes 0 to 31 and 127, and U+0080 to U+009F) as blanks, so that what was typed
/// cannot act on the page or break the report's columns; and every byte that is not part of
/// well-formed UTF-8, and every noncharacter, as U+FFFD, so that the page is valid UTF-8.
std::string htmlText(std::string_view text);
