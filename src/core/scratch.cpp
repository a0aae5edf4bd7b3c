#include "core/scratch.hpp"

#include <fcntl.h>     // for open
#include <sys/file.h>  // for flock
#include <sys/stat.h>  // for fstat, stat
#include <unistd.h>    // for pread, pwrite, unlink

#include <cerrno>
#include <cstring>
#include <string>

#include "core/io_failure.hpp"

namespace {
constexpr long kRecordSize = 100;

[[noreturn]] void fail(const std::string& what) {
  throw IoFailure("The vent scratch file " + std::string(kScratchName) + " could not be " + what + ": " +
                  std::strerror(errno));
}

std::uint32_t getWord(const std::uint8_t* at) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return word;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_ino == b.st_ino && a.st_dev == b.st_dev; }
}  // namespace

ScratchFile::ScratchFile() {
  // The lock sits on the scratch file itself. A run that ends deletes the file, so after
  // taking the lock make sure it is still the file that the name points to.
  for (int attempt = 0; attempt < 10; ++attempt) {
    struct stat before {};
    const bool existed = ::stat(kScratchName, &before) == 0;
    OwnedFd fd(::open(kScratchName, O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (!fd.valid()) fail("opened");
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    struct stat mine {}, named {};
    if (::fstat(fd.get(), &mine) == 0 && ::stat(kScratchName, &named) == 0 && sameFile(mine, named)) {
      fd_ = std::move(fd);
      created_ = !existed;
      return;
    }
  }
}

ScratchFile::~ScratchFile() {
  if (!fd_.valid()) return;
  struct stat st {};
  if (created_ && ::fstat(fd_.get(), &st) == 0 && st.st_size == 0 && st.st_nlink > 0) ::unlink(kScratchName);
}

void ScratchFile::readAt(long record, std::uint8_t* into) {
  const ssize_t n = ::pread(fd_.get(), into, kRecordSize, (record - 1) * kRecordSize);
  if (n != kRecordSize) {
    if (n >= 0) errno = EIO;
    fail("read");
  }
}

void ScratchFile::writeAt(long record, const std::uint8_t* from) {
  const ssize_t n = ::pwrite(fd_.get(), from, kRecordSize, (record - 1) * kRecordSize);
  if (n != kRecordSize) {
    if (n >= 0) errno = ENOSPC;
    fail("written");
  }
}

int ScratchFile::readNSTK() {
  std::uint8_t raw[kRecordSize];
  readAt(1, raw);
  return static_cast<int>(getWord(raw));
}

void ScratchFile::writeNSTK(int NSTK) {
  std::uint8_t raw[kRecordSize] = {};
  const auto word = static_cast<std::uint32_t>(NSTK);
  for (int i = 0; i < 4; ++i) raw[i] = static_cast<std::uint8_t>(word >> (8 * i));
  writeAt(1, raw);
}

VentRecord ScratchFile::read(int IVENT) {
  std::array<std::uint8_t, 100> raw{};
  readAt(static_cast<long>(IVENT) + 1, raw.data());
  return VentRecord::fromBytes(raw);
}

void ScratchFile::write(int IVENT, const VentRecord& record) {
  const auto raw = record.bytes();
  writeAt(static_cast<long>(IVENT) + 1, raw.data());
}

void ScratchFile::forEachVent(const std::function<void(int IVENT, VentRecord& vent)>& visit) {
  const int NSTK = readNSTK();
  for (int IVENT = 1; IVENT <= NSTK; ++IVENT) {
    VentRecord vent = read(IVENT);
    const auto before = vent.bytes();
    visit(IVENT, vent);
    if (vent.bytes() != before) write(IVENT, vent);
  }
}

void ScratchFile::remove() {
  if (::unlink(kScratchName) != 0 && errno != ENOENT) fail("deleted");
}
