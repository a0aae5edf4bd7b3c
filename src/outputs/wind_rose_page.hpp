// The page of a wind rose made from hourly observations: one self-contained HTML file (inline
// style and SVG, no script, nothing fetched) with the rose drawn as the report page draws it and
// what was done with the observations as tables. The page is given plain text and values; it
// knows nothing of how they were found.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fd.hpp"
#include "core/wind.hpp"

/// One table of a page: its heading, the titles of its columns, its rows of cells, and a
/// sentence under it.
struct PageTable {
  std::string heading;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::string note;  // empty for none
};

/// What the page shows. Every text may come from outside (file names, a station, options as
/// typed): the page escapes each one.
struct WindRosePage {
  std::string title;                                       // the wind rose file's name
  std::vector<std::pair<std::string, std::string>> facts;  // what was read and how: label, value
  std::optional<WindRose> rose;                            // as written; none when no rose was made
  std::string refusal;                                     // why no rose was made
  std::vector<PageTable> tables;
  std::vector<std::string> warnings;
};

/// Writes the page to `out`.
void writeWindRosePage(const WindRosePage& page, TextSink& out);

/// The page as one text.
std::string windRosePage(const WindRosePage& page);
