// Fuzzes the free-form number reader with any line of bytes.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/number_reader.hpp"

namespace {
[[noreturn]] void fail(const char* what, const std::string& line) {
  std::fprintf(stderr, "number reader: %s for a line of %zu bytes\n", what, line.size());
  std::abort();
}

// The C library's reading of the same number, when it is within the float range.
bool libraryValue(const std::string& line, float& value) {
  errno = 0;
  char* end = nullptr;
  value = std::strtof(line.c_str(), &end);
  return errno == 0 && end != line.c_str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const NumberRead read = readNumber(line);
  if (read.status < 0) fail("negative status", line);
  if (read.status > 0) return 0;
  if (!std::isfinite(read.value)) fail("a number that is not finite", line);
  // An accepted line holds a plain decimal number, which the C library reads the same way
  // (it stops at the first blank; underflow to a subnormal sets errno and is not compared).
  float expected = 0.0f;
  if (line.find('\0') == std::string::npos && libraryValue(line, expected) && expected != read.value) {
    fail("a value other than the C library's", line);
  }
  return 0;
}
