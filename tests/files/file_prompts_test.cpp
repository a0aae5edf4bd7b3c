// The file dialogues name the cause of a file that cannot be used: "I can't find file" only for a
// file that is not there, "already exists" only for one that is, the system's reason otherwise.
#include "files/file_prompts.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>  // for getrlimit, setrlimit

#include <fcntl.h>  // for open
#include <unistd.h>  // for close

#include <filesystem>
#include <vector>

#include "test_support.hpp"

namespace {
const ReadFileQuestion kRead{"file to read", {{12, 8, "Please type in the FILE NAME: "}}, 13};

// Takes every descriptor the process may still open, so that the next open fails (EMFILE).
class NoMoreFiles {
 public:
  NoMoreFiles() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const rlimit tight{64, saved_.rlim_max};
    ::setrlimit(RLIMIT_NOFILE, &tight);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) taken_.push_back(fd);
  }
  ~NoMoreFiles() {
    for (int fd : taken_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};
}  // namespace

TEST(AskFileToRead, NamesTheCauseOfAFileThatCannotBeRead) {
  ScopedTempDir dir;
  writeFile("there.dat", "data\n");
  std::filesystem::create_directory("folder");
  {
    ScriptedRun s({"missing.dat", "folder", "there.dat"});
    EXPECT_EQ(askFileToRead(s.con, kRead).contents, "data\n");
    EXPECT_EQ(s.keyboard.reads(), 3u);
  }
  {
    ScriptedRun s({"folder"});
    EXPECT_THROW(askFileToRead(s.con, kRead), InputEnded);
    EXPECT_ROW(s.con, 23, 8, "*** Cannot read folder: it is a directory.");
  }
  {
    ScriptedRun s({"missing.dat"});
    EXPECT_THROW(askFileToRead(s.con, kRead), InputEnded);
    EXPECT_ROW(s.con, 23, 8, "*** I can't find file missing.dat" + std::string(29, ' '));
  }
  {
    // Found by attack: out of file descriptors, a file that is there was "not found".
    ScriptedRun s({"there.dat"});
    const NoMoreFiles tight;
    EXPECT_THROW(askFileToRead(s.con, kRead), InputEnded);
    EXPECT_ROW(s.con, 23, 8, "*** Cannot read there.dat: Too many open files.");
  }
}

TEST(CreateNewFile, TellsATakenNameFromANameThatNamesNoPlaceAndFromARefusal) {
  ScopedTempDir dir;
  writeFile("taken", "");
  std::filesystem::create_directory("locked");
  std::string why;
  EXPECT_EQ(createNewFile("taken", "x", why), Creation::kExists);
  EXPECT_EQ(createNewFile("nowhere/f", "x", why), Creation::kNotValid);
  EXPECT_EQ(why, "No such file or directory");
  const NoMoreFiles tight;
  EXPECT_EQ(createNewFile("new", "x", why), Creation::kRefused);
  EXPECT_EQ(why, "Too many open files");
}
