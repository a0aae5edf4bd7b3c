/*
 * Runs the line editor over incoming keys and, after each edit, has the terminal draw a copy of
 * the screen model with the partial line echoed from the original cursor.
 */
#include "console/edited_line.hpp"

#include <algorithm>
#include <utility>

#include "console/line_editor.hpp"

Screen withTypedLine(const Screen& before, const std::string& text, std::size_t cursor) {
  // A copy, so `before` remains the starting point of every redraw.
  Screen shown = before;
  // Echoing only the text before the cursor finds where the cursor belongs. Example: if the rest
  // then scrolls the screen once, a cursor found on row 23 is set on row 22.
  shown.echoTyped(std::string_view(text).substr(0, cursor));
  const int row = shown.cursorRow();
  const int col = shown.cursorCol();
  const int scrolledBefore = shown.scrolls();
  shown.echoTyped(std::string_view(text).substr(cursor));
  // The rest of the line may have scrolled the screen: the cursor's row went up with it.
  shown.SETCUR(std::max(0, row - (shown.scrolls() - scrolledBefore)), col);
  return shown;
}

std::optional<std::string> readEditedLine(const Screen& screen, Terminal& terminal, KeySource& keys,
                                          std::vector<std::string> earlier) {
  LineEditor editor(std::move(earlier));
  for (;;) {
    const std::optional<Key> key = keys.nextKey();
    // Keys that end before Enter give nothing, just as kEnded does.
    if (!key) return std::nullopt;
    switch (editor.apply(*key)) {
      case LineEditor::Outcome::kDone:
        return editor.text();
      case LineEditor::Outcome::kEnded:
        return std::nullopt;
      case LineEditor::Outcome::kEditing:
        terminal.whileTyping(withTypedLine(screen, editor.text(), editor.cursor()));
        break;
    }
  }
}
