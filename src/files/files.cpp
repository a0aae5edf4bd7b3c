#include "files/files.hpp"

#include <fcntl.h>     // for open
#include <sys/stat.h>  // for fstat
#include <unistd.h>    // for read, close, unlink

#include <cerrno>
#include <cstring>

#include "core/fd.hpp"

namespace {
// Reading stops after `most` bytes so that no file can exhaust memory.
std::optional<std::string> readUpToLimit(int fd, std::size_t most) {
  std::string contents;
  char chunk[65536];
  while (contents.size() <= most) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    contents.append(chunk, static_cast<std::size_t>(n));
  }
  if (contents.size() > most) contents.resize(contents.rfind('\n', most - 1) + 1);
  return contents;
}
}  // namespace

std::string nameToOpen(const std::string& typed) {
  // The file system would take a name holding a NUL byte as the shorter name before it.
  if (typed.find('\0') != std::string::npos) return "";
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> readRegularFile(const std::string& name, std::size_t most) {
  if (name.empty()) return std::nullopt;
  const OwnedFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return readUpToLimit(fd.get(), most);
}

int openNewFile(const std::string& name, Creation& outcome) {
  const int fd = name.empty() ? -1 : ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) {
    outcome = Creation::kDone;
  } else {
    outcome = (!name.empty() && errno == EEXIST) ? Creation::kExists : Creation::kNotValid;
  }
  return fd;
}

Creation createNewFile(const std::string& name, const std::string& bytes, std::string& why) {
  Creation outcome = Creation::kNotValid;
  OwnedFd fd(openNewFile(name, outcome));
  if (!fd.valid()) return outcome;
  int error = writeAll(fd.get(), bytes);
  const int closeError = fd.close();
  if (error == 0) error = closeError;
  if (error == 0) return Creation::kDone;
  ::unlink(name.c_str());
  why = std::strerror(error);
  return Creation::kNotWritten;
}
