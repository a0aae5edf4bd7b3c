// The SHA-256 the annual report gives each file read: the published test vectors, a file longer
// than one read, and a name that is not a regular file.
#include "files/file_digest.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.hpp"

TEST(FileDigest, GivesTheSizeAndTheSha256OfTheWholeFile) {
  ScopedTempDir dir;
  const struct {
    std::string bytes;
    const char* sha256;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // A million bytes: many reads, fed to the digest in turn.
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    writeFile("f", c.bytes);
    std::string why;
    const std::optional<FileDigest> digest = digestOfFile("wind rose file", "f", why);
    ASSERT_TRUE(digest) << why;
    EXPECT_EQ(digest->sha256, c.sha256);
    EXPECT_EQ(digest->size, c.bytes.size());
    EXPECT_EQ(digest->role, "wind rose file");
  }
}

TEST(FileDigest, SaysWhyWhenTheNameIsNoRegularFile) {
  ScopedTempDir dir;
  std::filesystem::create_directory("d");
  for (const char* name : {"d", "missing", ""}) {
    std::string why;
    EXPECT_FALSE(digestOfFile("distance file", name, why)) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
}
