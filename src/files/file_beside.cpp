/*
 * Writes an output through a temporary file made beside it, so the name shows either the old file
 * or the whole new one. open checks the name and makes the temporary; commit syncs, closes and
 * renames it over the name; discard, also run by the destructor, removes it. The temporary stays
 * on the hard-stop removal list until it is committed or discarded.
 */
#include "files/file_beside.hpp"

#include <fcntl.h>     // for O_CLOEXEC
#include <stdlib.h>    // for mkostemp
#include <sys/stat.h>  // for lstat, fchmod, umask
#include <unistd.h>    // for fsync, unlink

#include <cerrno>
#include <cstring>

#include "core/stop_signal.hpp"

namespace {
// Long enough for any name to tell which output a left-over temporary was for.
constexpr std::size_t kNameKept = 120;

std::string directoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string baseOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}
}  // namespace

// The umask can only be read by setting it, so it is set back at once; with a mask of 022 the mode
// is 0644, and with 077 it is 0600.
unsigned newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644u & ~static_cast<unsigned>(mask);
}

std::variant<FileBeside, std::string> FileBeside::open(const std::string& name) {
  struct stat there {};
  if (name.empty() || name.back() == '/') return std::string("no file name");
  // lstat does not follow links, so a link is refused rather than written through; a missing file
  // (ENOENT) is simply a new one.
  if (::lstat(name.c_str(), &there) == 0) {
    if (S_ISLNK(there.st_mode)) return std::string("it is a link (nothing is written through a link)");
    if (!S_ISREG(there.st_mode)) return std::string("it is not a regular file");
  } else if (errno != ENOENT) {
    return std::string(std::strerror(errno));
  }
  std::string temporary = directoryOf(name) + "/." + baseOf(name).substr(0, kNameKept) + ".radovex-XXXXXX";
  OwnedFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return "a temporary file cannot be made beside it: " + std::string(std::strerror(errno));
  ::fchmod(fd.get(), newFileMode());
  return FileBeside(name, std::move(temporary), std::move(fd));
}

FileBeside::FileBeside(std::string name, std::string temporary, OwnedFd fd)
    : name_(std::move(name)), temporary_(std::move(temporary)), fd_(std::move(fd)) {
  removeOnHardStop(temporary_);
}

FileBeside::FileBeside(FileBeside&& other) noexcept
    : name_(std::move(other.name_)), fd_(std::move(other.fd_)), done_(other.done_) {
  // The hard-stop list points into the string: move the registration with it.
  keepOnHardStop(other.temporary_);
  temporary_ = std::move(other.temporary_);
  // The moved-from object is marked done so that its destructor leaves the temporary alone.
  other.done_ = true;
  if (!done_) removeOnHardStop(temporary_);
}

FileBeside::~FileBeside() { discard(); }

void FileBeside::discard() {
  if (done_) return;
  done_ = true;
  fd_.close();
  keepOnHardStop(temporary_);
  ::unlink(temporary_.c_str());
}

int FileBeside::finishWriting() {
  if (!fd_.valid()) return 0;
  const int error = ::fsync(fd_.get()) == 0 ? 0 : errno;
  const int closed = fd_.close();
  return error != 0 ? error : closed;
}

int FileBeside::commit() {
  int error = finishWriting();
  if (error == 0 && ::rename(temporary_.c_str(), name_.c_str()) != 0) error = errno;
  if (error != 0) {
    discard();
    return error;
  }
  done_ = true;
  keepOnHardStop(temporary_);
  return 0;
}
