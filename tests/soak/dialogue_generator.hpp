// Random answer streams for whole runs: a simulated user who mostly answers each question
// plausibly, sometimes types garbage, names files that exist and files that do not, and
// sometimes stops short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

/// The files every stream's directory holds before the run, by the part they play.
struct World {
  static constexpr const char* kGoodRose = "WIND.DAT";      // a wind rose file that reads
  static constexpr const char* kBadRose = "BADWIND.DAT";    // a wind rose file that stops the run
  static constexpr const char* kGoodDistances = "DIST.DAT";  // a distance file that reads
  static constexpr const char* kBadDistances = "BADDIST.DAT";  // a distance file that stops the run
  static constexpr const char* kOldReport = "OLD.LIS";      // an earlier report, never to be touched
  static constexpr const char* kDirectory = "SUBDIR";       // a directory
  static constexpr const char* kFifo = "FIFO";              // a FIFO: reading it must not wait
};

/// One generated stream and what the simulated user expects of it.
struct Stream {
  std::vector<std::string> lines;
  bool printerAvailable = true;  // whether the printer takes a report
  bool staleScratch = false;     // an earlier run's scratch file is in the directory
  unsigned worldVariant = 0;     // which variants of the World files the directory holds
  std::string kind;              // how the stream was made, for the summary
};

/// Fills the current directory with the files of World, in the variants the stream names.
void makeWorld(const Stream& stream);

/// Makes stream number `index` of the streams of `seed`: the same pair gives the same stream.
Stream makeStream(std::uint64_t seed, std::uint64_t index);

}  // namespace soak
