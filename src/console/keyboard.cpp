#include "console/keyboard.hpp"

#include <poll.h>    // for poll
#include <unistd.h>  // for read, isatty

#include <cerrno>

#include "core/stop_signal.hpp"

FdKeyboard::FdKeyboard(int fd) : fd_(fd), isTerminal_(isatty(fd) == 1) {}

bool waitForInput(int fd, int timeoutMs) {
  for (;;) {
    throwIfStopped();
    pollfd waits[2] = {{fd, POLLIN, 0}, {stopSignalFd(), POLLIN, 0}};
    const int ready = ::poll(waits, waits[1].fd >= 0 ? 2 : 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    throwIfStopped();
    // Readable, ended, or a descriptor poll cannot wait on: read() will tell.
    return ready != 0;
  }
}

bool FdKeyboard::fill() {
  char chunk[4096];
  for (;;) {
    waitForInput(fd_);
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(next_));
      next_ = 0;
      buffer_.insert(buffer_.end(), chunk, chunk + n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;  // end of input, or an input that can no longer be read
  }
}

std::optional<std::string> FdKeyboard::readLine() {
  if (ended_) return std::nullopt;
  std::string line;
  bool cut = false;
  bool any = false;
  for (;;) {
    if (next_ == buffer_.size() && !fill()) {
      ended_ = true;
      if (!any) return std::nullopt;
      break;  // a last line without its line end still counts
    }
    any = true;
    const char ch = buffer_[next_++];
    if (ch == '\n') break;
    if (line.size() < kMaxLine) {
      line += ch;
    } else {
      cut = true;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (cut) line += kCutMark;
  return line;
}

std::string withinLineLimit(std::string line) {
  if (line.size() <= kMaxLine) return line;
  line.resize(kMaxLine);
  return line + kCutMark;
}

std::optional<std::string> ScriptKeyboard::readLine() {
  if (next_ == lines_.size()) return std::nullopt;
  return lines_[next_++];
}
