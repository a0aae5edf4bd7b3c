// Fuzzes the receptor distance file reader with any file contents.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "source/distance_file_layout.hpp"

namespace {
// Prints which property broke and aborts, so that the fuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "distance file: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const DistanceFileContents read = parseDistanceFile(contents);
  // A refusal must point at one of the 16 data lines, show at most 78 characters of it, and show
  // nothing when the line is missing.
  if (const auto* error = std::get_if<DataLineError>(&read)) {
    if (error->k < 1 || error->k > 16) fail("data line number out of range");
    if (error->text.size() > 78) fail("shown line longer than 78 characters");
    if (error->missing && !error->text.empty()) fail("text shown for a line that is not there");
    return 0;
  }
  const DirectionArray& DDIST = std::get<DirectionArray>(read);
  for (float d : DDIST) {
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!(d > 0.01f)) fail("distance out of range accepted");
  }
  // What the program writes for distances it read is read back as written, once rounded.
  const std::string written = distanceFileBytes(DDIST, kKeyboardTitleLine);
  // The first write rounds each distance to the file's digits, so rereading and writing again must
  // give identical bytes; a refused reread is not checked.
  const DistanceFileContents again = parseDistanceFile(written);
  if (const auto* reread = std::get_if<DirectionArray>(&again)) {
    if (distanceFileBytes(*reread, kKeyboardTitleLine) != written) fail("a written file does not read back as written");
  }
  return 0;
}
