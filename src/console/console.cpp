#include "console/console.hpp"

std::string Console::readLine() {
  terminal_.beforeRead(*this);
  const int row = cursorRow();
  const int col = cursorCol();
  std::optional<std::string> line = keyboard_.readLine();
  if (!line) throw InputEnded();
  ++reads_;
  echo(*line);
  terminal_.afterRead(*this, row, col, *line);
  return *line;
}
