#include "source/distance_file_layout.hpp"

#include <optional>

#include "core/edit.hpp"

namespace {
// A file must give more than this many metres.
constexpr float kLeastDistance = 0.01f;

constexpr std::string_view kHeadingLine = " DIR  DISTANCE";
constexpr std::string_view kLineEnd = "\r\n";

// True when the record names DWNNAM(k) (its name blank-padded or cut to 3) with a usable distance.
bool isDataLine(const ListRecord& record, int k) {
  return edit::pad(record.name, 3) == directionName(DWNNAM, k) && record.values.front() > kLeastDistance;
}
}  // namespace

DistanceFileContents parseDistanceFile(std::string_view contents) {
  ListReader reader(splitLines(contents));
  reader.skipLine();  // the title and the heading are not read
  reader.skipLine();
  DirectionArray DDIST{};
  for (int k = 1; k <= 16; ++k) {
    const bool missing = !reader.hasLine();
    const std::optional<ListRecord> record = reader.read(true, 1);
    if (!record || !isDataLine(*record, k)) {
      if (missing) return DataLineError{.k = k, .missing = true};
      return DataLineError{.k = k, .text = reader.lastLine().substr(0, 78)};
    }
    DDIST[static_cast<std::size_t>(k - 1)] = record->values.front();
  }
  return DDIST;
}

std::string distanceFileBytes(const DirectionArray& DDIST, std::string_view titleLine) {
  std::string bytes = std::string(titleLine) + std::string(kLineEnd) + std::string(kHeadingLine) + std::string(kLineEnd);
  for (int k = 1; k <= 16; ++k) {
    bytes += "'";
    bytes += directionName(DWNNAM, k);
    bytes += "'" + edit::PE(DDIST[static_cast<std::size_t>(k - 1)], 9, 2) + std::string(kLineEnd);
  }
  return bytes;
}
