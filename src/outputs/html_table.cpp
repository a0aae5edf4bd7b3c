/*
 * Builds table rows and heads by plain string concatenation; cells and headings go in unescaped,
 * so callers must pass text that is already HTML, as htmlText or outsideText make it.
 */
#include "outputs/html_table.hpp"

std::string htmlRow(const std::vector<std::string>& cells, std::string_view cls) {
  std::string out = cls.empty() ? "<tr>" : "<tr class=\"" + std::string(cls) + "\">";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += (i == 0 ? "<th scope=\"row\">" : "<td>") + cells[i] + (i == 0 ? "</th>" : "</td>");
  }
  return out + "</tr>\n";
}

std::string htmlHead(const std::vector<std::string>& headings) {
  std::string out = "<thead><tr>";
  for (const std::string& heading : headings) out += "<th scope=\"col\">" + heading + "</th>";
  return out + "</tr></thead>\n";
}
