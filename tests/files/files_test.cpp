// The data files' access to the file system.
#include "files/files.hpp"

#include <gtest/gtest.h>

#include "core/edit.hpp"
#include "test_support.hpp"

// Found by fuzzing the whole dialogue: a typed name holding a NUL byte reached open() as the
// shorter name before the NUL, so "A<NUL>B" created the file A, a name nobody typed, and
// "W<NUL>x" read the file W.
TEST(FilesTest, ANameHoldingANulByteNamesNoFile) {
  ScopedTempDir dir;
  writeFile("W", "contents");
  const std::string readName = edit::pad(std::string("W\0x", 3), 40);
  const std::string newName = edit::pad(std::string("A\0B", 3), 40);
  EXPECT_EQ(nameToOpen(newName), "");
  EXPECT_FALSE(readRegularFile(nameToOpen(readName)).has_value());
  std::string why;
  EXPECT_EQ(createNewFile(nameToOpen(newName), "bytes", why), Creation::kNotValid);
  EXPECT_FALSE(std::filesystem::exists("A"));
  EXPECT_EQ(readFile("W"), "contents");
}

// A file over the read limit keeps only its whole lines within the limit: a line that crosses it
// would otherwise be read as a shorter value (120 read as 12).
TEST(FilesTest, AFileOverTheReadLimitEndsAtItsLastWholeLine) {
  ScopedTempDir dir;
  const struct {
    std::string contents, read;
  } cases[] = {
      {"123456789\n", "123456789\n"},          // exactly the limit: whole
      {"12345\n1234\n", "12345\n"},            // one byte over: the second line goes
      {"12345\n12345\n", "12345\n"},
      {"1234567890\nabc\n", ""},               // no line ends within the limit
  };
  for (const auto& c : cases) {
    writeFile("F", c.contents);
    EXPECT_EQ(readRegularFile("F", 10), c.read) << c.contents;
  }
}
