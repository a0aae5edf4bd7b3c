/*
 * Trims typed names into names to open, and reads only through descriptors checked to be regular
 * files, with a byte limit. New files are created exclusively and never through a link, and
 * removed again when they cannot be written whole. readUpTo serves two readers: readRegularFile
 * cuts an overlong file back to whole lines, and readWholeOpenFile refuses it.
 */
#include "files/files.hpp"

#include <fcntl.h>     // for open
#include <sys/stat.h>  // for fstat
#include <unistd.h>    // for read, close, unlink

#include <cerrno>
#include <cstring>

#include "core/fd.hpp"

namespace {
// Reads until the end or until more than `most` bytes were read (`over` then says so), so that
// no file can exhaust memory; nothing when a read fails.
std::optional<std::string> readUpTo(int fd, std::size_t most, bool& over) {
  std::string contents;
  char chunk[65536];
  over = false;
  while (!over) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    contents.append(chunk, static_cast<std::size_t>(n));
    // Reading stops once the contents exceed most, so up to most plus one 64 KiB chunk can be
    // held: a 1 MiB limit may read 1 MiB + 64 KiB.
    over = contents.size() > most;
  }
  return contents;
}
}  // namespace

OwnedFd openRegular(const std::string& name, std::string& why) {
  // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; an empty name never reaches
  // open.
  OwnedFd fd(name.empty() ? -1 : ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
    why = name.empty() ? "no file name" : std::strerror(errno);
    return OwnedFd();
  }
  if (!S_ISREG(status.st_mode)) {
    why = "it is not a regular file";
    return OwnedFd();
  }
  return fd;
}

std::optional<FileIdentity> identityOf(const std::string& name) {
  struct stat there {};
  if (::lstat(name.c_str(), &there) != 0) return std::nullopt;
  return FileIdentity{there.st_dev, there.st_ino};
}

std::optional<FileIdentity> identityOfOpen(int fd) {
  struct stat there {};
  if (::fstat(fd, &there) != 0) return std::nullopt;
  return FileIdentity{there.st_dev, there.st_ino};
}

std::string nameToOpen(const std::string& typed) {
  // The file system would take a name holding a NUL byte as the shorter name before it.
  if (typed.find('\0') != std::string::npos) return "";
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> readRegularFile(const std::string& name, std::size_t most) {
  std::string why;
  const OwnedFd fd = openRegular(name, why);
  bool over = false;
  std::optional<std::string> contents = fd.valid() ? readUpTo(fd.get(), most, over) : std::nullopt;
  // The last newline at or before index most - 1 is found and everything after it is dropped. For
  // example, with most 10 and "ab\ncdefghijklm", the result is "ab\n". With no newline there,
  // rfind gives npos, npos + 1 wraps to 0, and nothing is kept.
  if (contents && over) contents->resize(contents->rfind('\n', most - 1) + 1);
  return contents;
}

DataFileRead readDataFile(const std::string& name, std::size_t most) {
  DataFileRead read;
  struct stat there {};
  if (name.empty() || ::stat(name.c_str(), &there) != 0) {
    // Only an absent file or path counts as missing; any other failure, such as a permission
    // error, is reported with its reason.
    read.missing = name.empty() || errno == ENOENT || errno == ENOTDIR;
    read.why = name.empty() ? "no file name" : std::strerror(errno);
    return read;
  }
  if (!S_ISREG(there.st_mode)) {
    read.why = S_ISDIR(there.st_mode) ? "it is a directory" : "it is not a regular file";
    return read;
  }
  // errno is cleared so that a failure which set none is reported as EIO rather than with a stale
  // reason.
  errno = 0;
  read.contents = readRegularFile(name, most);
  if (!read.contents) read.why = std::strerror(errno != 0 ? errno : EIO);
  return read;
}

std::optional<std::string> readWholeFile(const std::string& name, std::size_t most, std::string& why) {
  const OwnedFd fd = openRegular(name, why);
  if (!fd.valid()) return std::nullopt;
  return readWholeOpenFile(fd.get(), most, why);
}

std::optional<std::string> readWholeOpenFile(int fd, std::size_t most, std::string& why) {
  bool over = false;
  std::optional<std::string> contents = readUpTo(fd, most, over);
  if (!contents) why = std::strerror(errno);
  if (over) why = "it is longer than the " + std::to_string(most >> 20) + " MiB such a file may hold";
  return over ? std::nullopt : contents;
}

namespace {
// The errors that say the name itself names no place for a file.
bool namesNoPlace(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == EINVAL; }
}  // namespace

int openNewFile(const std::string& name, Creation& outcome) {
  const int fd = name.empty() ? -1 : ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) {
    outcome = Creation::kDone;
  } else if (name.empty() || namesNoPlace(errno)) {
    outcome = Creation::kNotValid;
  } else {
    // With O_CREAT and O_EXCL, a link under the name also fails with EEXIST, so it is never
    // followed.
    outcome = errno == EEXIST ? Creation::kExists : Creation::kRefused;
  }
  return fd;
}

Creation createNewFile(const std::string& name, const std::string& bytes, std::string& why) {
  Creation outcome = Creation::kNotValid;
  OwnedFd fd(openNewFile(name, outcome));
  if (!fd.valid()) {
    why = name.empty() ? "no file name" : std::strerror(errno);
    return outcome;
  }
  int error = writeAll(fd.get(), bytes);
  const int closeError = fd.close();
  // The write's error takes precedence; a close failure alone also counts as not written.
  if (error == 0) error = closeError;
  if (error == 0) return Creation::kDone;
  ::unlink(name.c_str());
  why = std::strerror(error);
  return Creation::kNotWritten;
}
