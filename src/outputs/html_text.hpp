// Text that came from the user or a file, made safe to stand in an HTML page.
#pragma once

#include <string>
#include <string_view>

/// TEXT as HTML text or attribute value: & < > " ' as character references; the control
/// characters (bytes 0 to 31 and 127, and U+0080 to U+009F) as blanks, so that what was typed
/// cannot act on the page or break the report's columns; the characters that change the text's
/// direction as visible escapes ("\u202E"), so that they cannot reverse the page's own words;
/// and every byte that is not part of well-formed UTF-8, and every noncharacter, as U+FFFD, so
/// that the page is valid UTF-8.
std::string htmlText(std::string_view text);

/// Outside text (typed, or read from a file) as an element of its own that isolates its
/// direction from the words around it: <bdi>TEXT</bdi>, TEXT as htmlText makes it.
std::string outsideText(std::string_view text);
