// Writes random-dialogue soak streams out as files, so that a built program can be run on them
// from the shell: for each stream a directory holding the stream's world (the data files, the
// older report, the directory, the FIFO and any stale scratch file, exactly as the soak lays
// them), the answers one per line, and a note on the stream.
//
//   radovex_soak_export OUT COUNT [SEED [FIRST]]
//
// makes OUT/<index>/ for index FIRST .. FIRST+COUNT-1 of SEED (defaults 19890301 and 0, those of
// the soak). OUT must not hold any of those directories yet.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "soak/dialogue_generator.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kDefaultSeed = 19890301;

const char kUsage[] = "Usage: radovex_soak_export OUT COUNT [SEED [FIRST]]\n";

// A whole decimal number, or nothing when the text is not one.
bool parseCount(const char* text, std::uint64_t& value) {
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0';
}

// The answers as a file typed into the program: every line followed by a line feed. A line that
// itself holds a line feed (some wild free texts do) becomes two answers from the file, and a
// carriage return at a line's end is dropped when read; the programs compared get the same bytes.
std::string answersText(const soak::Stream& stream) {
  std::string text;
  for (const std::string& line : stream.lines) text += line + "\n";
  return text;
}

std::string metaText(const soak::Stream& stream, std::uint64_t seed, std::uint64_t index) {
  return "seed: " + std::to_string(seed) + "\nindex: " + std::to_string(index) +
         "\nprinter available: " + (stream.printerAvailable ? "yes" : "no") +
         "\nstale scratch file: " + (stream.staleScratch ? "yes" : "no") +
         "\nworld variant: " + std::to_string(stream.worldVariant) +
         "\nanswer lines: " + std::to_string(stream.lines.size()) + "\nkind: " + stream.kind + "\n";
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out.flush());
}

// One stream's directory. makeWorld lays its files in the current directory, so it runs there.
bool exportStream(const fs::path& out, std::uint64_t seed, std::uint64_t index) {
  const soak::Stream stream = soak::makeStream(seed, index);
  const fs::path dir = out / std::to_string(index);
  std::error_code error;
  if (!fs::create_directory(dir, error)) {
    std::fprintf(stderr, "radovex_soak_export: cannot create %s: %s\n", dir.c_str(),
                 error ? error.message().c_str() : "it exists already");
    return false;
  }
  const fs::path home = fs::current_path();
  fs::current_path(dir);
  soak::makeWorld(stream);
  fs::current_path(home);
  if (!writeFile(dir / "answers.txt", answersText(stream)) ||
      !writeFile(dir / "stream.meta", metaText(stream, seed, index))) {
    std::fprintf(stderr, "radovex_soak_export: cannot write the files of %s\n", dir.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t count = 0;
  std::uint64_t seed = kDefaultSeed;
  std::uint64_t first = 0;
  if (argc < 3 || argc > 5 || !parseCount(argv[2], count) || (argc > 3 && !parseCount(argv[3], seed)) ||
      (argc > 4 && !parseCount(argv[4], first))) {
    std::fputs(kUsage, stderr);
    return 64;
  }
  // Absolute, since each stream's world is laid from inside its own directory.
  const fs::path out = fs::absolute(argv[1]);
  std::error_code error;
  fs::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "radovex_soak_export: cannot create %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }
  for (std::uint64_t index = first; index < first + count; ++index) {
    if (!exportStream(out, seed, index)) return 1;
  }
  return 0;
}
