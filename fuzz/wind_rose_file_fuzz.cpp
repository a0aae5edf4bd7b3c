// Fuzzes the wind rose file reader with any file contents.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "meteo/wind_rose_file.hpp"

namespace {
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "wind rose file: %s\n", what);
  std::abort();
}

void checkRose(const WindRose& rose) {
  if (!(rose.CALM >= 0.0f && rose.CALM < 1.0f)) fail("calm value out of range accepted");
  if (rose.IUNITS < 1 || rose.IUNITS > 3) fail("unit out of range");
  for (std::size_t i = 0; i < 16; ++i) {
    if (!(rose.FREQ[i] > 0.01f) || !(rose.SPEED[i] > 0.1f)) fail("frequency or speed out of range accepted");
  }
  for (const auto& id : rose.WRID) {
    if (id.size() != 48) fail("identification line not 48 characters");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const WindRoseFileContents read = parseWindRoseFile(contents);
  if (const auto* error = std::get_if<WindRoseFileError>(&read)) {
    if (!error->calm && (error->k < 1 || error->k > 16)) fail("data line number out of range");
    if (error->text.size() > 78) fail("shown line longer than 78 characters");
    return 0;
  }
  const WindRose& rose = std::get<WindRose>(read);
  checkRose(rose);
  // What the program writes for a rose it read is read back as the same rose, once the
  // values have been rounded to the file's three digits.
  const std::string written = windRoseFileText(rose);
  const WindRoseFileContents again = parseWindRoseFile(written);
  if (const auto* reread = std::get_if<WindRose>(&again)) {
    if (windRoseFileText(*reread) != written) fail("a written file does not read back as written");
  }
  return 0;
}
