// The kept runs' directory: where the environment puts it, what it refuses to trust, the files'
// modes, and which runs stay.
#include "files/kept_runs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "files/run_state.hpp"
#include "test_support.hpp"

namespace {
// Sets an environment variable (or unsets it, for nullptr) for the life of the object.
class ScopedEnv {
 public:
  // The current value is saved before the change, copied into a string because setenv may
  // overwrite the storage that getenv pointed to.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores the saved value, or removes the variable if it was unset before. Objects are
  // destroyed in reverse order, so the nested changes to XDG_STATE_HOME and HOME unwind correctly.
  ~ScopedEnv() {
    if (was_) {
      ::setenv(name_, was_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Held as a pointer, so the name must outlive the object; every caller here passes a string
  // literal.
  const char* name_;
  std::optional<std::string> was_;
};

// Uses lstat so that a link reports its own mode and not its target's, and masks off the file type
// to keep only the permission and special bits; a failed lstat leaves the zeroed status and gives
// 0.
unsigned modeOf(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// Gives the reason KeptRuns::open refused, or "opened" when it succeeded, so a single comparison
// checks either outcome.
std::string refusal(bool make) {
  std::variant<KeptRuns, std::string> opened = KeptRuns::open(make);
  return std::holds_alternative<std::string>(opened) ? std::get<std::string>(opened) : "opened";
}
}  // namespace

TEST(KeptRuns, TheDirectoryAndEveryFileAreTheUsersAlone) {
  ScopedTempDir dir;
  const std::string base = (dir.path() / "home").string();
  ScopedEnv state("XDG_STATE_HOME", "relative/is/ignored");
  ScopedEnv home("HOME", base.c_str());
  // A relative XDG_STATE_HOME is ignored, so the path falls back to HOME/.local/state/radovex;
  // opening without making it reports that the path is missing.
  EXPECT_EQ(refusal(false), base + "/.local/state/radovex: No such file or directory");
  std::variant<KeptRuns, std::string> opened = KeptRuns::open(true);
  ASSERT_TRUE(std::holds_alternative<KeptRuns>(opened)) << std::get<std::string>(opened);
  const KeptRuns& runs = std::get<KeptRuns>(opened);
  EXPECT_EQ(runs.path(), base + "/.local/state/radovex");
  // open(true) makes every missing level of the path, each with mode 0700.
  for (const std::string& made : {base, base + "/.local", base + "/.local/state", runs.path()}) EXPECT_EQ(modeOf(made), 0700u) << made;
  auto created = runs.create();
  ASSERT_TRUE((std::holds_alternative<std::pair<OwnedFd, std::string>>(created)));
  const std::string name = std::get<std::pair<OwnedFd, std::string>>(created).second;
  EXPECT_TRUE(isKeptRunName(name)) << name;
  EXPECT_EQ(modeOf(runs.path() + "/" + name), 0600u);
  EXPECT_TRUE(runs.append(name, "line"));
  std::string why;
  // append adds a newline of its own after the text.
  EXPECT_EQ(runs.read(name, why), "line\n");
  // A file of the directory that others may read, or that is a link, is not read or added to.
  const std::string open = "run-20240301-090500.000000-1.txt";
  writeFile(runs.path() + "/" + open, "x\n");
  ::chmod((runs.path() + "/" + open).c_str(), 0644);
  EXPECT_FALSE(runs.read(open, why));
  EXPECT_EQ(why, "others may use it (mode 0644)");
  EXPECT_FALSE(runs.append(open, "line"));
  const std::string link = "run-20240301-090500.000000-2.txt";
  std::filesystem::create_symlink(runs.path() + "/" + name, runs.path() + "/" + link);
  EXPECT_FALSE(runs.read(link, why));
  EXPECT_EQ(why, "it is a link");
}

TEST(KeptRuns, ADirectoryThatIsALinkOrOpenToOthersIsNotUsed) {
  ScopedTempDir dir;
  ScopedEnv state("XDG_STATE_HOME", dir.path().c_str());
  const std::string path = (dir.path() / "radovex").string();
  std::filesystem::create_directory("elsewhere");
  std::filesystem::create_directory_symlink(dir.path() / "elsewhere", path);
  EXPECT_EQ(refusal(true), path + ": it is a link");
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  ::chmod(path.c_str(), 0755);
  EXPECT_EQ(refusal(true), path + ": others may use it (mode 0755)");
  ::chmod(path.c_str(), 0700);
  // Changing the owner needs root, so the check of a directory owned by another user runs only
  // then.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(refusal(true), path + ": it is not this user's own");
  }
  ScopedEnv noState("XDG_STATE_HOME", nullptr);
  ScopedEnv noHome("HOME", nullptr);
  // With both variables unset, no base directory remains.
  EXPECT_EQ(refusal(true), "neither XDG_STATE_HOME nor HOME names a directory");
}

TEST(KeptRuns, OnlyTheNewestRunsStayAndOtherFilesAreLeftAlone) {
  ScopedTempDir dir;
  ScopedEnv state("XDG_STATE_HOME", dir.path().c_str());
  std::variant<KeptRuns, std::string> opened = KeptRuns::open(true);
  ASSERT_TRUE(std::holds_alternative<KeptRuns>(opened));
  const KeptRuns& runs = std::get<KeptRuns>(opened);
  std::vector<std::string> made;
  for (int day = 10; day < 35; ++day) {
    made.push_back("run-202403" + std::to_string(day) + "-090500.000000-7.txt");
    writeFile(runs.path() + "/" + made.back(), "");
  }
  writeFile(runs.path() + "/notes.txt", "mine");
  // The 25 names sort by the date and time they carry, so the newest are the last made. names()
  // lists them newest first, and notes.txt is not a run's name, so it is neither counted nor
  // removed.
  runs.prune(kRunsKept);
  const std::vector<std::string> names = runs.names();
  EXPECT_EQ(names, std::vector<std::string>(made.rbegin(), made.rbegin() + kRunsKept));
  EXPECT_TRUE(std::filesystem::exists(runs.path() + "/notes.txt"));
}
