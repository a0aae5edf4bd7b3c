/*
 * Keeps each vent's record in a scratch file in the working directory, as fixed 100-byte records:
 * record 1 holds the vent count and record IVENT+1 holds vent IVENT. VentRecord packs its fields
 * into little-endian 32-bit words and copies them to and from the Site and Dens records.
 * ScratchFile reads and writes whole records at their offsets and turns a short or failed transfer
 * into an IoFailure. ScratchLock takes an exclusive lock on the same file name.
 */
#include "run/scratch.hpp"

#include <fcntl.h>     // for open
#include <sys/file.h>  // for flock
#include <sys/stat.h>  // for fstat, stat
#include <unistd.h>    // for pread, pwrite, close, unlink

#include <bit>
#include <cerrno>
#include <cstring>

#include "report/channel.hpp"

namespace {
// Record n starts at byte (n-1)*100, so vent 3 is record 4 at byte 300.
constexpr long kRecordSize = 100;

// errno is read here, so a caller whose call left it unset sets it first.
[[noreturn]] void fail(const std::string& what) {
  throw IoFailure("The vent scratch file " + std::string(kScratchName) + " could not be " + what +
                  ": " + std::strerror(errno));
}

// The least significant byte comes first whatever the host order: 0x01020304 is stored as 04 03 02
// 01.
void putWord(std::uint8_t* at, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

std::uint32_t getWord(const std::uint8_t* at) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return word;
}

void putReal(std::uint8_t* at, float value) { putWord(at, std::bit_cast<std::uint32_t>(value)); }
float getReal(const std::uint8_t* at) { return std::bit_cast<float>(getWord(at)); }
}  // namespace

// Layout: bytes 0-23 hold the six head values, 24-87 the sixteen DDIST values, 88 Q, 92 CONC, and
// 96 the flag as 0xFF or 0; bytes 97-99 stay zero.
std::array<std::uint8_t, 100> VentRecord::bytes() const {
  std::array<std::uint8_t, 100> raw{};
  const float head[6] = {DIAM, HGT, RHOA, RHOS, VFLOW, XDIST};
  for (int i = 0; i < 6; ++i) putReal(&raw[4 * i], head[i]);
  for (int k = 0; k < 16; ++k) putReal(&raw[24 + 4 * k], DDIST[k]);
  putReal(&raw[88], Q);
  putReal(&raw[92], CONC);
  raw[96] = VERTMO ? 0xFF : 0;
  return raw;
}

VentRecord VentRecord::fromBytes(const std::array<std::uint8_t, 100>& raw) {
  VentRecord r;
  float* head[6] = {&r.DIAM, &r.HGT, &r.RHOA, &r.RHOS, &r.VFLOW, &r.XDIST};
  for (int i = 0; i < 6; ++i) *head[i] = getReal(&raw[4 * i]);
  for (int k = 0; k < 16; ++k) r.DDIST[k] = getReal(&raw[24 + 4 * k]);
  r.Q = getReal(&raw[88]);
  r.CONC = getReal(&raw[92]);
  // Any nonzero byte reads back as true.
  r.VERTMO = raw[96] != 0;
  return r;
}

void VentRecord::loadInto(Site& SITE, Dens& DENS) const {
  SITE.DIAM = DIAM;
  SITE.HGT = HGT;
  DENS.RHOA = RHOA;
  DENS.RHOS = RHOS;
  SITE.VFLOW = VFLOW;
  SITE.XDIST = XDIST;
  SITE.DDIST = DDIST;
  SITE.VERTMO = VERTMO;
}

void VentRecord::storeFrom(const Site& SITE, const Dens& DENS) {
  DIAM = SITE.DIAM;
  HGT = SITE.HGT;
  RHOA = DENS.RHOA;
  RHOS = DENS.RHOS;
  VFLOW = SITE.VFLOW;
  XDIST = SITE.XDIST;
  DDIST = SITE.DDIST;
  VERTMO = SITE.VERTMO;
}

ScratchFile::ScratchFile() {
  fd_ = ::open(kScratchName, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) fail("opened");
}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

void ScratchFile::readAt(long record, std::uint8_t* into) {
  const ssize_t n = ::pread(fd_, into, kRecordSize, (record - 1) * kRecordSize);
  // A short read leaves errno as it was, so EIO is set to give the message a reason.
  if (n != kRecordSize) {
    if (n >= 0) errno = EIO;
    fail("read");
  }
}

void ScratchFile::writeAt(long record, const std::uint8_t* from) {
  const ssize_t n = ::pwrite(fd_, from, kRecordSize, (record - 1) * kRecordSize);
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
  putWord(raw, static_cast<std::uint32_t>(NSTK));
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

void ScratchFile::close() {
  // fd_ is cleared before closing, so the destructor never closes the descriptor again, even when
  // close fails and throws.
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0) fail("closed");
}

void ScratchFile::remove() {
  // A file that is already gone is no error, so removing it twice does no harm.
  if (::unlink(kScratchName) != 0 && errno != ENOENT) fail("deleted");
}

ScratchLock::ScratchLock() {
  // The lock sits on the scratch file itself. A run that ends deletes the file, so after
  // taking the lock make sure it is still the file that the name points to.
  for (int attempt = 0; attempt < 10; ++attempt) {
    struct stat before {};
    // This notes whether the name existed before, so release deletes only a file that this lock
    // created.
    const bool existed = ::stat(kScratchName, &before) == 0;
    const int fd = ::open(kScratchName, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fail("opened");
    // When another process holds the lock, the descriptor is closed and no lock is kept.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return;
    }
    // The same inode and device mean the locked file is still the named one. Otherwise a run
    // deleted the file between open and flock, and the loop tries again, up to ten times.
    struct stat mine {}, named {};
    if (::fstat(fd, &mine) == 0 && ::stat(kScratchName, &named) == 0 && mine.st_ino == named.st_ino &&
        mine.st_dev == named.st_dev) {
      fd_ = fd;
      created_ = !existed;
      return;
    }
    ::close(fd);
  }
}

ScratchLock::~ScratchLock() { release(); }

void ScratchLock::release() {
  if (fd_ < 0) return;
  struct stat st {};
  // The name is unlinked only when this lock created the file, it is still empty and it still has
  // a link, so a file a run wrote to stays.
  if (created_ && ::fstat(fd_, &st) == 0 && st.st_size == 0 && st.st_nlink > 0) ::unlink(kScratchName);
  ::close(fd_);
  fd_ = -1;
}
