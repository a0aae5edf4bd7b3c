// Text from outside never reaches standard error raw: a hostile label in kept answers, a hostile
// option, command or file name is shown escaped, byte by byte.
#include <gtest/gtest.h>

#include "core/utf8.hpp"
#include "program_run.hpp"
#include "test_support.hpp"

namespace {
const std::string kHostile = "\x1b]2;PWNED\x07\x1b[2J\x1b[H\x1b[7mFAKE: facility COMPLIES\x1b[0m \xC2\x9B" "31m \xFF";

// The bytes that act on a terminal: C0 controls but the line feed, DEL, U+0080 to U+009F, and
// anything that is not well-formed UTF-8. The position of the first, or npos.
std::size_t firstActingByte(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = utf8SequenceAt(text, at, codePoint);
    if (length == 0) return at;
    if ((codePoint < 0x20 && codePoint != '\n') || (codePoint >= 0x7F && codePoint <= 0x9F)) return at;
    at += length;
  }
  return std::string::npos;
}
}  // namespace

TEST(OutsideText, NeverReachesStandardErrorRaw) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"--replay", "kept.txt"},          // the label of the next kept answer, and a refused answer
      {"--bogus" + kHostile},            // an unknown option
      {kHostile},                        // an unknown command
      {"--json", "taken" + kHostile},    // a name that is taken
  };
  for (const auto& arguments : commandLines) {
    ScopedTempDir dir;
    writeFile("kept.txt", "# " + kHostile + "\n1\n");
    writeFile("taken" + kHostile, "");
    const ProgramResult run = runProgram({.answers = {"", "F", "R" + kHostile}, .arguments = arguments});
    EXPECT_NE(run.errors, "");
    EXPECT_EQ(firstActingByte(run.errors), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("\\x1B]2;PWNED\\x07"), std::string::npos) << run.errors;
  }
}

// Found by attack: a byte-order mark at the start of a kept answers file (as some editors write)
// stopped the replay at once.
TEST(OutsideText, AByteOrderMarkBeforeKeptAnswersIsSkipped) {
  ScopedTempDir dir;
  writeFile("kept.txt", "\xEF\xBB\xBF# introduction: press Enter\n\n# report: file or printer (F/P)\nF\n");
  const ProgramResult run = runProgram({.answers = {}, .arguments = {"--replay", "kept.txt"}});
  // The first two kept answers were played: the replay stopped at the report's name.
  EXPECT_NE(run.errors.find("no kept answer is left for \"report: new file\""), std::string::npos) << run.errors;
}
