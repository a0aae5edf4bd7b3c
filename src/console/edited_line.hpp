// A line typed at a terminal and edited in place, drawn through the screen model as it changes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"

/// The screen as it shows while a line is typed: `before`, whose cursor is where the line
/// starts, with `text` echoed there (wrapping and scrolling as an echo does) and the cursor at
/// byte `cursor` of it.
Screen withTypedLine(const Screen& before, const std::string& text, std::size_t cursor);

/// Reads one line from `keys`, edited in place from the cursor of `screen`, each change shown
/// through `terminal`; `earlier` are the earlier answers to the same question, oldest first. The
/// line when Enter is pressed; nothing when the input ends.
std::optional<std::string> readEditedLine(const Screen& screen, Terminal& terminal, KeySource& keys,
                                          std::vector<std::string> earlier);
