#include "console/terminal_keys.hpp"

#include <unistd.h>  // for read

#include <cerrno>

#include "console/keyboard.hpp"
#include "console/terminal_mode.hpp"

TerminalKeys::TerminalKeys(int fd) : fd_(fd), editing_(enterEditingMode(fd)) {}

TerminalKeys::~TerminalKeys() {
  if (editing_) giveUpEditingMode();
}

// Reads what the terminal has sent; false once it has nothing more to send. Within an escape
// sequence a pause drops what was begun, so that a lone Esc costs nothing after it.
bool TerminalKeys::fill() {
  for (;;) {
    if (!waitForInput(fd_, decoder_.inSequence() ? kEscapePauseMs : -1)) {
      decoder_.pause();
      continue;
    }
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      size_ = static_cast<std::size_t>(n);
      next_ = 0;
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return false;  // the terminal has gone (closed, hung up)
  }
}

std::optional<Key> TerminalKeys::nextKey() {
  for (;;) {
    if (ended_) return std::nullopt;
    if (next_ == size_ && !fill()) {
      ended_ = true;
      return std::nullopt;
    }
    if (std::optional<Key> key = decoder_.feed(buffer_[next_++])) return key;
  }
}
