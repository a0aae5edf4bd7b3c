// The vent scratch file: one 100-byte record per vent after a header record, where the vents
// rest between the stages of a run.
#pragma once

#include <sys/types.h>  // for dev_t, ino_t

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/fd.hpp"
#include "core/records.hpp"

/// The name of the vent scratch file, in the current directory.
inline constexpr const char* kScratchName = "_STACKS.TMP";

/// The scratch file of this run: a regular file that this run created, opened once without
/// following links and locked for the whole run; every record goes through that one descriptor.
/// Record 1 holds the vent count, record IVENT + 1 the record of vent IVENT. Every record read
/// back must be what this run wrote there last, and at each stage (each use of the vent count)
/// the name must still name this run's file; otherwise, and on any failure, IoFailure says why.
class ScratchFile {
 public:
  /// How opening the scratch file ended.
  enum class Opening {
    kOpened,    // this run's own new file, locked
    kInUse,     // another run holds this directory's scratch file
    kNotOurs,   // a link, or not a regular file: it is not touched
  };

  /// Creates and locks this run's scratch file. A regular file left by an earlier run that
  /// ended early is removed first. Throws IoFailure when no file can be made.
  ScratchFile();
  /// A file this run created and never wrote is removed again.
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// How opening ended; the records can be used only when kOpened.
  Opening opening() const { return opening_; }
  bool held() const { return opening_ == Opening::kOpened; }

  /// The vent count in record 1.
  int readNSTK();
  void writeNSTK(int NSTK);
  /// The record of vent IVENT.
  VentRecord read(int IVENT);
  void write(int IVENT, const VentRecord& record);
  /// Hands every vent's record in turn to `visit`, and writes back each record it changed.
  void forEachVent(const std::function<void(int IVENT, VentRecord& vent)>& visit);

  /// Deletes the file at the end of a normal run, if the name still names this run's file.
  void remove();

 private:
  using Bytes = std::array<std::uint8_t, 100>;

  Opening open();
  bool stillNamed() const;
  void checkNamed() const;
  Bytes readAt(std::size_t record);
  void writeAt(std::size_t record, const Bytes& bytes);

  Opening opening_ = Opening::kNotOurs;
  OwnedFd fd_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::vector<std::optional<Bytes>> written_;  // what this run last wrote to each record, by record number - 1
};
