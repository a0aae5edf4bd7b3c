#include "core/scratch.hpp"

#include <fcntl.h>     // for open, O_NOFOLLOW
#include <sys/file.h>  // for flock
#include <sys/stat.h>  // for fstat, lstat
#include <unistd.h>    // for pread, pwrite, unlink

#include <cerrno>
#include <cstring>

#include "core/io_failure.hpp"
#include "core/stop_signal.hpp"

namespace {
constexpr std::size_t kRecordSize = 100;

std::string describe(const std::string& what) {
  return "The vent scratch file " + std::string(kScratchName) + " " + what;
}

[[noreturn]] void fail(const std::string& what) {
  throw IoFailure(describe("could not be " + what + ": " + std::strerror(errno)));
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_ino == b.st_ino && a.st_dev == b.st_dev; }

// Opens an existing regular file of the name without following a link and without waiting.
OwnedFd openExisting() { return OwnedFd(::open(kScratchName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)); }
}  // namespace

ScratchFile::ScratchFile() { opening_ = open(); }

// A name that holds anything but a regular file with one link is not this program's: it is
// left alone. A regular file that no run holds was left by a run that ended early: it goes,
// and a new file is made that no one else can have opened before this run locks it.
ScratchFile::Opening ScratchFile::open() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    struct stat named {};
    if (::lstat(kScratchName, &named) == 0) {
      if (!S_ISREG(named.st_mode) || named.st_nlink != 1) return Opening::kNotOurs;
      OwnedFd stale = openExisting();
      if (!stale.valid()) {
        if (errno == ENOENT) continue;
        if (errno == ELOOP) return Opening::kNotOurs;
        fail("opened");
      }
      if (::flock(stale.get(), LOCK_EX | LOCK_NB) != 0) return Opening::kInUse;
      struct stat opened {};
      if (::fstat(stale.get(), &opened) != 0 || !sameFile(opened, named)) continue;  // swapped meanwhile
      if (::unlink(kScratchName) != 0 && errno != ENOENT) fail("removed");
    } else if (errno != ENOENT) {
      fail("examined");
    }
    OwnedFd fresh(::open(kScratchName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fresh.valid()) {
      if (errno == EEXIST) continue;  // another run made one meanwhile: look again
      fail("created");
    }
    struct stat mine {};
    if (::flock(fresh.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fresh.get(), &mine) != 0) continue;
    fd_ = std::move(fresh);
    device_ = mine.st_dev;
    inode_ = mine.st_ino;
    if (!stillNamed()) {  // taken away before it was locked
      fd_ = OwnedFd();
      continue;
    }
    return Opening::kOpened;
  }
  throw IoFailure(describe("could not be made: other programs keep changing it."));
}

ScratchFile::~ScratchFile() {
  if (held() && written_.empty() && stillNamed()) ::unlink(kScratchName);
}

bool ScratchFile::stillNamed() const {
  struct stat named {};
  return ::lstat(kScratchName, &named) == 0 && named.st_dev == device_ && named.st_ino == inode_;
}

void ScratchFile::checkNamed() const {
  if (!stillNamed()) throw IoFailure(describe("was removed or replaced while the run was using it."));
}

ScratchFile::Bytes ScratchFile::readAt(std::size_t record) {
  Bytes bytes{};
  const ssize_t n = ::pread(fd_.get(), bytes.data(), kRecordSize, static_cast<off_t>((record - 1) * kRecordSize));
  if (n < 0) fail("read");
  if (static_cast<std::size_t>(n) != kRecordSize || record > written_.size() || written_[record - 1] != bytes) {
    throw IoFailure(describe("was changed while the run was using it: record " + std::to_string(record) +
                             " is not what the run wrote there."));
  }
  return bytes;
}

void ScratchFile::writeAt(std::size_t record, const Bytes& bytes) {
  const ssize_t n = ::pwrite(fd_.get(), bytes.data(), kRecordSize, static_cast<off_t>((record - 1) * kRecordSize));
  if (n != static_cast<ssize_t>(kRecordSize)) {
    if (n >= 0) errno = ENOSPC;
    fail("written");
  }
  if (written_.size() < record) written_.resize(record);
  written_[record - 1] = bytes;
}

int ScratchFile::readNSTK() {
  checkNamed();
  const Bytes raw = readAt(1);
  return static_cast<int>(getWord(raw.data()));
}

void ScratchFile::writeNSTK(int NSTK) {
  checkNamed();
  Bytes raw{};
  putWord(raw.data(), static_cast<std::uint32_t>(NSTK));
  writeAt(1, raw);
}

VentRecord ScratchFile::read(int IVENT) { return VentRecord::fromBytes(readAt(static_cast<std::size_t>(IVENT) + 1)); }

void ScratchFile::write(int IVENT, const VentRecord& record) {
  writeAt(static_cast<std::size_t>(IVENT) + 1, record.bytes());
}

void ScratchFile::forEachVent(const std::function<void(int IVENT, VentRecord& vent)>& visit) {
  const int NSTK = readNSTK();
  for (int IVENT = 1; IVENT <= NSTK; ++IVENT) {
    throwIfStopped();  // a long pass over many vents still stops promptly
    VentRecord vent = read(IVENT);
    const auto before = vent.bytes();
    visit(IVENT, vent);
    if (vent.bytes() != before) write(IVENT, vent);
  }
}

void ScratchFile::remove() {
  if (stillNamed() && ::unlink(kScratchName) != 0 && errno != ENOENT) fail("deleted");
}
