// The rows of the page's tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A body row: the first cell a row heading, the others data, each already HTML.
std::string htmlRow(const std::vector<std::string>& cells, std::string_view cls = "");

/// A table head of column headings, each already HTML.
std::string htmlHead(const std::vector<std::string>& headings);
