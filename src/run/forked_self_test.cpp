#include "run/forked_self_test.hpp"

#include <sys/wait.h>  // for waitpid
#include <unistd.h>    // for fork, pipe, _exit

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/exit_status.hpp"
#include "core/fd.hpp"

namespace {
// The last line of what the child wrote: its count of cases passed and failed.
std::string lastLine(const std::string& text) {
  const std::string kept = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
  const std::size_t start = kept.rfind('\n');
  return start == std::string::npos ? kept : kept.substr(start + 1);
}

// Everything the child writes, until it closes its end.
std::string readAll(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

[[noreturn]] void beTheChild(const std::vector<ReferenceCase>& cases, int readEnd, int writeEnd) {
  ::close(readEnd);
  std::FILE* out = ::fdopen(writeEnd, "w");
  const int status = out == nullptr ? kCouldNotGoOn : runSelfTest(cases, out);
  if (out != nullptr) std::fclose(out);
  // Nothing of the parent's is finished here: no destructor removes its outputs, no buffer is
  // written twice.
  ::_exit(status);
}
}  // namespace

SelfTestOutcome selfTestInChild(const std::vector<ReferenceCase>& cases) {
  int ends[2];
  if (::pipe(ends) != 0) return {SelfTestState::kCouldNotRun, std::string("no pipe to the self-test: ") + std::strerror(errno)};
  OwnedFd readEnd(ends[0]);
  OwnedFd writeEnd(ends[1]);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return {SelfTestState::kCouldNotRun, std::string("the self-test cannot start: ") + std::strerror(errno)};
  if (child == 0) beTheChild(cases, readEnd.get(), writeEnd.get());
  writeEnd = OwnedFd();
  const std::string written = readAll(readEnd.get());
  int wait = 0;
  while (::waitpid(child, &wait, 0) < 0) {
    if (errno != EINTR) return {SelfTestState::kCouldNotRun, std::string("the self-test was lost: ") + std::strerror(errno)};
  }
  const std::string line = lastLine(written);
  if (WIFSIGNALED(wait)) return {SelfTestState::kCouldNotRun, "the self-test ended by signal " + std::to_string(WTERMSIG(wait))};
  switch (WEXITSTATUS(wait)) {
    case 0: return {SelfTestState::kPassed, line};
    case 1: return {SelfTestState::kFailed, line};
    default: return {SelfTestState::kCouldNotRun, line.empty() ? "exit status " + std::to_string(WEXITSTATUS(wait)) : line};
  }
}
