// Wires the real devices (terminal, keyboard, clock, printer) into a run.
#include <unistd.h>  // for isatty, STDIN_FILENO, STDOUT_FILENO

#include <cstdlib>
#include <memory>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/printer.hpp"
#include "console/terminal.hpp"
#include "run/radovex.hpp"
#include "run/run.hpp"

namespace {
// A real terminal gets the screen drawn in place; anything else gets a readable transcript.
bool drawsOnTerminal() {
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) == 1 && !(term != nullptr && std::string(term) == "dumb");
}
}  // namespace

int main() {
  FdSink out(STDOUT_FILENO);
  FdKeyboard keyboard(STDIN_FILENO);
  std::unique_ptr<Terminal> terminal;
  if (drawsOnTerminal()) {
    terminal = std::make_unique<AnsiTerminal>(out, keyboard.echoes());
  } else {
    terminal = std::make_unique<TranscriptTerminal>(out);
  }
  Console con(keyboard, *terminal);
  SpoolerPrinter printer;
  Run run(con, printer, systemClock);
  return RADOVEX(run);
}
