/*
 * Writes whole buffers to descriptors. writeAll retries until every byte is taken. writeUnlessLost
 * and FdWriter build on it and keep the first failure, and OwnedFd closes or hands over one
 * descriptor.
 */
#include "core/fd.hpp"

#include <unistd.h>  // for write, close, STDERR_FILENO

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

int writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write took nothing, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that takes nothing would loop forever, so it counts as EIO.
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

void writeUnlessLost(int fd, std::string_view bytes, bool& lost, std::string_view what, std::string_view then) {
  if (lost) return;
  const int error = writeAll(fd, bytes);
  if (error == 0) return;
  // Once set, every later call for this output returns at once, so the note appears only once.
  lost = true;
  const std::string note =
      "radovex: " + std::string(what) + " could not be written (" + std::strerror(error) + "); " + std::string(then) + "\n";
  [[maybe_unused]] const int ignored = writeAll(STDERR_FILENO, note);
}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

int OwnedFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

int OwnedFd::close() {
  const int fd = release();
  if (fd < 0 || ::close(fd) == 0) return 0;
  return errno;
}

void OwnedFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FdWriter::write(std::string_view text) {
  constexpr std::size_t kBuffer = std::size_t{1} << 16;
  if (error_ != 0) return;
  buffer_ += text;
  if (buffer_.size() >= kBuffer) flush();
}

int FdWriter::flush() {
  // After a failure the buffer is still cleared, so text that is dropped does not keep growing it.
  if (error_ == 0 && !buffer_.empty()) error_ = writeAll(fd_, buffer_);
  buffer_.clear();
  return error_;
}
