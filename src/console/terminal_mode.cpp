#include "console/terminal_mode.hpp"

#include <termios.h>  // for tcgetattr, tcsetattr
#include <unistd.h>   // for isatty

#include <atomic>

namespace {
// Set by enterEditingMode while no handler may read them (the mode is neither in force nor wanted).
int modeFd = -1;
termios found{};
termios editing{};
// The mode may be in force (entered and not left), and may be set again (entered, not given up).
std::atomic<bool> inForce{false};
std::atomic<bool> wanted{false};
}  // namespace

bool enterEditingMode(int fd) {
  if (wanted.load() || isatty(fd) != 1 || tcgetattr(fd, &found) != 0) return false;
  editing = found;
  // ISIG stays: Ctrl-C, Ctrl-\ and Ctrl-Z reach the program as signals. Output processing stays
  // too, so that what the program writes looks as it always did.
  editing.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
  editing.c_cc[VMIN] = 1;
  editing.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &editing) != 0) return false;
  modeFd = fd;
  wanted.store(true);
  inForce.store(true);
  return true;
}

void leaveEditingMode() {
  if (!inForce.exchange(false)) return;
  tcsetattr(modeFd, TCSANOW, &found);
}

void reenterEditingMode() {
  if (!wanted.load() || inForce.exchange(true)) return;
  tcsetattr(modeFd, TCSANOW, &editing);
}

void giveUpEditingMode() {
  wanted.store(false);
  leaveEditingMode();
}
