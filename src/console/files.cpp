#include "console/files.hpp"

#include <fcntl.h>     // for open
#include <sys/stat.h>  // for fstat
#include <unistd.h>    // for read, write, close, unlink

#include <cerrno>
#include <cstring>

namespace {
// Data files are a few short lines; reading stops here so that no file can exhaust memory.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

std::optional<std::string> readUpToLimit(int fd) {
  std::string contents(kMaxFileSize + 1, '\0');
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::read(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  contents.resize(done);
  if (done > kMaxFileSize) contents.resize(contents.rfind('\n', kMaxFileSize - 1) + 1);
  return contents;
}

// Writes all of bytes to fd; 0, or the error number of the write that failed.
int writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}
}  // namespace

std::string nameToOpen(const std::string& typed) {
  // The file system would take a name holding a NUL byte as the shorter name before it.
  if (typed.find('\0') != std::string::npos) return "";
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> readRegularFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> contents;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) contents = readUpToLimit(fd);
  ::close(fd);
  return contents;
}

Creation createNewFile(const std::string& name, const std::string& bytes, std::string& why) {
  if (name.empty()) return Creation::kNotCreated;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Creation::kNotCreated;
  int error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return Creation::kDone;
  ::unlink(name.c_str());
  why = std::strerror(error);
  return Creation::kNotWritten;
}

std::string printable(std::string text) {
  for (char& ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    if (code < 32 || code == 127) ch = ' ';
  }
  return text;
}
