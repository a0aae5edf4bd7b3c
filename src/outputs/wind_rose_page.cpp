/*
 * Renders a WindRosePage as one HTML document. writeWindRosePage writes the head with the page
 * style, then the heading, the rose section, the warnings, the facts and each table, in that
 * order, to a TextSink. windRosePage collects the same output into a string. Each section builder
 * returns a finished string, and each text taken from the page goes through outsideText, or
 * htmlText for the document title, before it is placed.
 */
#include "outputs/wind_rose_page.hpp"

#include "core/text.hpp"
#include "outputs/html_charts.hpp"
#include "outputs/html_page.hpp"
#include "outputs/html_text.hpp"

namespace {
// Words read from the left; numbers stay right-aligned as on the report page.
constexpr std::string_view kPageStyle = R"(
th:first-child,td:first-child{text-align:left}
table.facts th{text-align:left;vertical-align:top}
table.facts td{text-align:left}
.scroll{overflow-x:auto}
.scroll td{overflow-wrap:normal;white-space:nowrap}
)";

std::string heading(const WindRosePage& page) {
  return "<header>\n<p class=\"program\">RADOVEX wind rose from hourly observations</p>\n<h1>" +
         outsideText(page.title) + "</h1>\n</header>\n";
}

std::string roseSection(const WindRosePage& page) {
  // With no rose, the section shows the refusal and no figure, and takes the id "no-rose" in place
  // of "wind".
  if (!page.rose) {
    return "<section class=\"early\" id=\"no-rose\">\n<h2>No wind rose was made</h2>\n<p>" + outsideText(page.refusal) +
           "</p>\n<p>No wind rose file was written. The tables below say what was found.</p>\n</section>\n";
  }
  const WindRose& rose = *page.rose;
  std::string source;
  // Blank WRID lines are dropped and the rest are joined with "; ". For example, "STATION A", "
  // " and "1990" give "STATION A; 1990".
  for (const std::string& line : rose.WRID) {
    if (!withoutTrailingBlanks(line).empty()) source += (source.empty() ? "" : "; ") + outsideText(withoutTrailingBlanks(line));
  }
  // The identification sentence is added to the caption only when some WRID line held text.
  return "<section id=\"wind\">\n<h2>The wind rose written</h2>\n<figure>\n" + windRoseChart(rose) + "<figcaption>" +
         windRoseChartKey(rose) + (source.empty() ? std::string() : " Identification: " + source + ".") +
         "</figcaption>\n</figure>\n</section>\n";
}

std::string factsSection(const WindRosePage& page) {
  std::string out = "<section id=\"read\">\n<h2>What was read</h2>\n<table class=\"facts\">\n<tbody>\n";
  for (const auto& [label, value] : page.facts) {
    out += "<tr><th scope=\"row\">" + outsideText(label) + "</th><td>" + outsideText(value) + "</td></tr>\n";
  }
  return out + "</tbody>\n</table>\n</section>\n";
}

std::string tableSection(const PageTable& table) {
  std::string out = "<section>\n<h2>" + outsideText(table.heading) + "</h2>\n<div class=\"scroll\">\n<table>\n<thead><tr>";
  for (const std::string& column : table.columns) out += "<th scope=\"col\">" + outsideText(column) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  // Rows are written cell by cell as given, so a row with fewer cells than there are columns is
  // not filled out.
  for (const std::vector<std::string>& row : table.rows) {
    out += "<tr>";
    for (const std::string& cell : row) out += "<td>" + outsideText(cell) + "</td>";
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
  // An empty note writes no paragraph.
  if (!table.note.empty()) out += "<p>" + outsideText(table.note) + "</p>\n";
  return out + "</section>\n";
}

std::string warningsSection(const WindRosePage& page) {
  // With no warnings the section is left out entirely rather than written as an empty list.
  if (page.warnings.empty()) return {};
  std::string out = "<section id=\"warnings\">\n<h2>Warnings</h2>\n<ul>\n";
  for (const std::string& warning : page.warnings) out += "<li>" + outsideText(warning) + "</li>\n";
  return out + "</ul>\n</section>\n";
}
}  // namespace

void writeWindRosePage(const WindRosePage& page, TextSink& out) {
  out.write(htmlPageHead("RADOVEX wind rose: " + htmlText(page.title), kPageStyle));
  // The warnings come straight after the rose, ahead of the facts and the tables.
  out.write("<body>\n" + heading(page) + "<main>\n" + roseSection(page) + warningsSection(page) + factsSection(page));
  for (const PageTable& table : page.tables) out.write(tableSection(table));
  out.write("</main>\n</body>\n</html>\n");
}

// Writes into a StringSink so the string form matches the streamed page exactly.
std::string windRosePage(const WindRosePage& page) {
  StringSink text;
  writeWindRosePage(page, text);
  return text.text();
}
