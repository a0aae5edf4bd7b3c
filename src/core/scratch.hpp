// The vent scratch file: one 100-byte record per vent after a header record, where the vents
// rest between the stages of a run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/fd.hpp"
#include "core/records.hpp"

/// The name of the vent scratch file, in the current directory.
inline constexpr const char* kScratchName = "_STACKS.TMP";

/// The scratch file of this run, opened and locked once for the whole run; record 1 holds the
/// vent count, record IVENT + 1 the record of vent IVENT. Any failure throws IoFailure.
class ScratchFile {
 public:
  /// Opens the file, creating it when it does not exist, and tries to lock it; `held()` tells
  /// whether the lock was taken. Throws IoFailure when the file cannot be opened at all.
  ScratchFile();
  /// A file this run created and never wrote is removed again.
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// False when another run holds this directory's scratch file.
  bool held() const { return fd_.valid(); }

  /// The vent count in record 1.
  int readNSTK();
  void writeNSTK(int NSTK);
  /// The record of vent IVENT.
  VentRecord read(int IVENT);
  void write(int IVENT, const VentRecord& record);
  /// Hands every vent's record in turn to `visit`, and writes back each record it changed.
  void forEachVent(const std::function<void(int IVENT, VentRecord& vent)>& visit);

  /// Deletes the file at the end of a normal run.
  void remove();

 private:
  void readAt(long record, std::uint8_t* into);
  void writeAt(long record, const std::uint8_t* from);

  OwnedFd fd_;
  bool created_ = false;
};
