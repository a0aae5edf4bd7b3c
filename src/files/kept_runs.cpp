#include "files/kept_runs.hpp"

#include <dirent.h>    // for fdopendir, readdir
#include <fcntl.h>     // for openat
#include <sys/stat.h>  // for mkdir, fstat, fchmod
#include <unistd.h>    // for unlinkat, geteuid, getpid

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "files/files.hpp"
#include "files/run_state.hpp"

namespace {
// The directory the environment names for the kept runs; empty, with `why`, when it names none.
std::string keptRunsPath(std::string& why) {
  // Relative paths in these variables are to be ignored, as if they were not set.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/radovex";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/radovex";
  why = "neither XDG_STATE_HOME nor HOME names a directory";
  return {};
}

// Makes `path` and the directories above it that are missing, each for this user alone.
void makeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
  ::mkdir(path.c_str(), 0700);
}

// Why a file or directory cannot be trusted with the kept runs; empty when it can.
std::string notOwnAlone(const struct stat& status) {
  if (status.st_uid != ::geteuid()) return "it is not this user's own";
  if ((status.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return std::string("others may use it (mode ") + mode + ")";
  }
  return {};
}

// A new name: the time (UTC, to the microsecond) and the process, so that names sort by age.
std::string newRunName(int attempt) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm utc{};
  ::gmtime_r(&now.tv_sec, &utc);
  char when[32];
  std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &utc);
  char name[80];
  std::snprintf(name, sizeof name, "run-%s.%06ld-%ld.txt", when, (now.tv_nsec / 1000 + attempt) % 1000000,
                static_cast<long>(::getpid()));
  return name;
}
}  // namespace

std::variant<KeptRuns, std::string> KeptRuns::open(bool make) {
  std::string why;
  const std::string path = keptRunsPath(why);
  if (path.empty()) return why;
  if (make) makeDirectories(path);
  OwnedFd directory(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!directory.valid()) {
    const int error = errno;
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) return path + ": it is a link";
    return path + ": " + std::strerror(error);
  }
  if (::fstat(directory.get(), &status) != 0) return path + ": " + std::strerror(errno);
  if (const std::string problem = notOwnAlone(status); !problem.empty()) return path + ": " + problem;
  return KeptRuns(std::move(directory), path);
}

std::variant<std::pair<OwnedFd, std::string>, std::string> KeptRuns::create() const {
  int error = EEXIST;
  // A name already there (another run in the same microsecond) gives way to the next.
  for (int attempt = 0; attempt < 10 && error == EEXIST; ++attempt) {
    std::string name = newRunName(attempt);
    OwnedFd file(::openat(directory_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.valid()) return std::make_pair(std::move(file), std::move(name));
    error = errno;
  }
  return path_ + ": a new file cannot be made there: " + std::strerror(error);
}

std::vector<std::string> KeptRuns::names() const {
  std::vector<std::string> names;
  // The listing reads its own descriptor of the directory, which closedir closes.
  const int listed = ::openat(directory_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (listing == nullptr) {
    if (listed >= 0) ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    if (isKeptRunName(entry->d_name)) names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  std::sort(names.rbegin(), names.rend());
  return names;
}

void KeptRuns::prune(std::size_t keep) const {
  const std::vector<std::string> newestFirst = names();
  for (std::size_t i = keep; i < newestFirst.size(); ++i) ::unlinkat(directory_.get(), newestFirst[i].c_str(), 0);
}

OwnedFd KeptRuns::openOwnFile(const std::string& name, int flags, std::string& why) const {
  OwnedFd file(::openat(directory_.get(), name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || ::fstat(file.get(), &status) != 0) {
    why = errno == ELOOP ? "it is a link" : std::strerror(errno);
    return OwnedFd();
  }
  why = S_ISREG(status.st_mode) ? notOwnAlone(status) : "it is not a regular file";
  return why.empty() ? std::move(file) : OwnedFd();
}

std::optional<std::string> KeptRuns::read(const std::string& name, std::string& why) const {
  const OwnedFd file = openOwnFile(name, O_RDONLY, why);
  if (!file.valid()) return std::nullopt;
  return readWholeOpenFile(file.get(), kMostKeptRunBytes, why);
}

bool KeptRuns::append(const std::string& name, const std::string& line) const {
  std::string why;
  const OwnedFd file = openOwnFile(name, O_WRONLY | O_APPEND, why);
  return file.valid() && writeAll(file.get(), line + "\n") == 0;
}
