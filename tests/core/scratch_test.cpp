/*
 * Checks the scratch file of vent records: the fixed byte image of a VentRecord and its round
 * trip, records written and read back by number, a visit of every vent that writes back only the
 * changed records, a single holder at a time, names planted by others left untouched, and refusal
 * of contents this run did not write. Each test makes kScratchName inside its own fresh
 * ScopedTempDir.
 */
#include "core/scratch.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>     // for AT_FDCWD
#include <sys/stat.h>  // for mkfifo, stat, utimensat

#include <fstream>
#include <functional>

#include "report/channel.hpp"
#include "soak/whole_run_checks.hpp"
#include "test_support.hpp"

TEST(VentRecord, ByteLayout) {
  VentRecord r;
  r.DIAM = 2.5f;
  r.DDIST[0] = 1.0f;
  r.DDIST[15] = -2.0f;
  r.Q = 123.4f;
  r.VERTMO = true;
  const auto raw = r.bytes();
  // The offsets follow 4-byte fields: DDIST starts at byte 24, so its 16th element lies at 24 + 15
  // × 4 = 84, Q follows at 88, and the flag takes the last four bytes from 96, which makes a
  // record of 100 bytes.
  EXPECT_EQ(std::vector<int>(raw.begin(), raw.begin() + 8), (std::vector<int>{0x00, 0x00, 0x20, 0x40, 0x00, 0x00, 0x80, 0xBF}));
  EXPECT_EQ(std::vector<int>(raw.begin() + 24, raw.begin() + 28), (std::vector<int>{0x00, 0x00, 0x80, 0x3F}));  // DDIST(1)
  EXPECT_EQ(std::vector<int>(raw.begin() + 84, raw.begin() + 88), (std::vector<int>{0x00, 0x00, 0x00, 0xC0}));  // DDIST(16)
  EXPECT_EQ(std::vector<int>(raw.begin() + 88, raw.begin() + 92), (std::vector<int>{0xCD, 0xCC, 0xF6, 0x42}));  // Q
  EXPECT_EQ(std::vector<int>(raw.begin() + 96, raw.end()), (std::vector<int>{0xFF, 0, 0, 0}));
  const VentRecord back = VentRecord::fromBytes(raw);
  EXPECT_EQ(back.bytes(), raw);
  r.VERTMO = false;
  // Only the flag's first byte is compared, since true set it and left the other three at zero.
  EXPECT_EQ(r.bytes()[96], 0);
}

TEST(ScratchFile, RecordsByNumberAndFailuresAreReported) {
  ScopedTempDir dir;
  {
    ScratchFile f;
    ASSERT_TRUE(f.held());
    f.writeNSTK(3);
    VentRecord r;
    r.Q = 7.0f;
    f.write(3, r);
    EXPECT_EQ(f.readNSTK(), 3);
    EXPECT_EQ(f.read(3).Q, 7.0f);
    EXPECT_THROW(f.read(4), IoFailure);  // beyond the end
    // Record 3 bringing the file to 400 bytes matches 100-byte records placed at number × 100, so
    // record 4 lies past the end and reading it throws.
    EXPECT_EQ(std::filesystem::file_size(kScratchName), 400u);
    f.remove();
    EXPECT_FALSE(std::filesystem::exists(kScratchName));
  }
  // Leaving the block must not bring back the file that remove() took away.
  EXPECT_FALSE(std::filesystem::exists(kScratchName));
}

TEST(ScratchFile, VisitsEveryVentAndWritesBackOnlyWhatChanged) {
  ScopedTempDir dir;
  ScratchFile f;
  f.writeNSTK(2);
  VentRecord r;
  f.write(1, r);
  f.write(2, r);
  std::vector<int> visited;
  f.forEachVent([&visited](int IVENT, VentRecord& vent) {
    visited.push_back(IVENT);
    if (IVENT == 2) vent.HGT = 4.0f;
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2}));
  // The visit left record 1 unchanged, so it keeps the HGT of -1 that a fresh VentRecord has.
  EXPECT_EQ(f.read(1).HGT, -1.0f);
  EXPECT_EQ(f.read(2).HGT, 4.0f);
  // A visit that changes nothing writes nothing: the file keeps the time it was last written.
  const timespec epoch[2] = {{0, 0}, {0, 0}};
  // Setting the modification time to the epoch lets the stat below show whether the empty visit
  // wrote anything.
  ASSERT_EQ(::utimensat(AT_FDCWD, kScratchName, epoch, 0), 0);
  f.forEachVent([](int, VentRecord&) {});
  struct stat after {};
  ASSERT_EQ(::stat(kScratchName, &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, 0);
}

TEST(ScratchFile, SecondHolderIsRefusedAndAnUnusedFileIsRemoved) {
  ScopedTempDir dir;
  {
    ScratchFile first;
    ASSERT_TRUE(first.held());
    ScratchFile second;
    EXPECT_FALSE(second.held());
  }
  EXPECT_FALSE(std::filesystem::exists(kScratchName));  // created empty by the lock, never used
  writeFile(kScratchName, std::string(200, 'x'));       // left by an earlier run that ended early
  {
    ScratchFile again;
    EXPECT_TRUE(again.held());
    EXPECT_EQ(std::filesystem::file_size(kScratchName), 0u);  // a new file of this run's own
  }
  EXPECT_FALSE(std::filesystem::exists(kScratchName));
}

// Names planted where the scratch file goes: none is ever followed, written or removed.
TEST(ScratchFile, ANameTakenByALinkOrByWhatIsNotAPlainFileIsLeftAlone) {
  struct Planted {
    const char* what;
    std::function<void()> plant;
  };
  const Planted cases[] = {
      {"a link to a file", [] { std::filesystem::create_symlink("target", kScratchName); }},
      {"a dangling link", [] { std::filesystem::create_symlink("nowhere", kScratchName); }},
      {"a link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", kScratchName); }},
      {"a hard link", [] { std::filesystem::create_hard_link("target", kScratchName); }},
      {"a directory", [] { std::filesystem::create_directory(kScratchName); }},
      {"a FIFO", [] { ::mkfifo(kScratchName, 0644); }},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    writeFile("target", "precious");
    c.plant();
    // The snapshot taken after planting is compared once the ScratchFile is gone, so following,
    // writing or removing the planted name or target would show as a difference.
    const auto before = whole_run::snapshot(dir.path());
    {
      ScratchFile f;
      EXPECT_EQ(f.opening(), ScratchFile::Opening::kNotOurs);
    }
    EXPECT_EQ(whole_run::snapshot(dir.path()), before);
    // The dangling link's target must not be created by following the link.
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
  }
}

TEST(ScratchFile, WhatIsReadBackMustBeWhatThisRunWrote) {
  ScopedTempDir dir;
  ScratchFile f;
  f.writeNSTK(1);
  f.write(1, VentRecord{});
  // Changed in place by someone else.
  {
    std::fstream other(kScratchName, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 104 lies inside record 1 (bytes 100 to 199), so only that record's read fails while
    // the count stored before it still reads.
    other.seekp(104);
    other.write("\x01", 1);
  }
  EXPECT_THROW(f.read(1), IoFailure);
  EXPECT_EQ(f.readNSTK(), 1);
  // Removed and made again under the same name.
  std::filesystem::remove(kScratchName);
  writeFile(kScratchName, std::string(200, '\0'));
  // Once the name holds a different file, even the unchanged count and an empty visit are refused.
  EXPECT_THROW(f.readNSTK(), IoFailure);
  EXPECT_THROW(f.forEachVent([](int, VentRecord&) {}), IoFailure);
  f.remove();  // not this run's file any more: it stays
  EXPECT_TRUE(std::filesystem::exists(kScratchName));
}
