// What every page the program writes shares: the head, with its one style sheet, so that the
// report page and the commands' pages look and print alike.
#pragma once

#include <string>
#include <string_view>

/// The page's start up to </head>: the document type, UTF-8, the viewport, `title` (already
/// escaped) and the style sheet, followed by `extraStyle` (rules of one page alone).
std::string htmlPageHead(std::string_view title, std::string_view extraStyle = {});
