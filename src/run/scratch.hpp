// The vent scratch file: one 100-byte record per vent after a header record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "run/records.hpp"

/// The name of the vent scratch file, in the current directory.
inline constexpr const char* kScratchName = "_STACKS.TMP";

/// The fields of one vent as its record holds them.
struct VentRecord {
  float DIAM = -1.0f;
  float HGT = -1.0f;
  float RHOA = -1.0f;
  float RHOS = -1.0f;
  float VFLOW = -1.0f;
  float XDIST = -1.0f;
  std::array<float, 16> DDIST{};
  float Q = 0.0f;
  float CONC = 0.0f;
  bool VERTMO = false;

  /// The 100 bytes of the record: little-endian reals, VERTMO as 0xFF or 0.
  std::array<std::uint8_t, 100> bytes() const;
  static VentRecord fromBytes(const std::array<std::uint8_t, 100>& raw);

  /// Copies the vent's fields into SITE and DENS (Q and CONC stay here).
  void loadInto(Site& SITE, Dens& DENS) const;
  /// Takes the vent's fields from SITE and DENS.
  void storeFrom(const Site& SITE, const Dens& DENS);
};

/// Direct access to the records by number; any failure throws IoFailure.
class ScratchFile {
 public:
  /// Opens the file by name, creating it when it does not exist.
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// The vent count in record 1.
  int readNSTK();
  void writeNSTK(int NSTK);
  /// Vent record of vent IVENT (record IVENT + 1).
  VentRecord read(int IVENT);
  void write(int IVENT, const VentRecord& record);
  void close();

  /// Deletes the file at the end of a normal run.
  static void remove();

 private:
  void readAt(long record, std::uint8_t* into);
  void writeAt(long record, const std::uint8_t* from);

  int fd_ = -1;
};

/// Keeps other runs out of this directory's scratch file for as long as it lives.
class ScratchLock {
 public:
  /// Tries to take the lock; `held()` tells whether it was taken. Throws IoFailure when the
  /// file cannot be opened at all.
  ScratchLock();
  ~ScratchLock();
  ScratchLock(const ScratchLock&) = delete;
  ScratchLock& operator=(const ScratchLock&) = delete;

  bool held() const { return fd_ >= 0; }
  /// Call at the end of the run: a scratch file this run created and never wrote is removed.
  void release();

 private:
  int fd_ = -1;
  bool created_ = false;
};
