#include "files/printer.hpp"

#include <fcntl.h>     // for fcntl
#include <spawn.h>     // for posix_spawnp
#include <sys/wait.h>  // for waitpid
#include <unistd.h>    // for pipe, write, close

#include <cerrno>
#include <csignal>

extern char** environ;

bool SpoolerPrinter::start(std::string& why) {
  int fds[2];
  if (::pipe(fds) != 0) {
    why = "no pipe to the print spooler could be made";
    return false;
  }
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The spooler runs with no arguments from the user: it prints standard input on the
  // default printer, quietly.
  char lp[] = "lp";
  char quiet[] = "-s";
  char* argv[] = {lp, quiet, nullptr};
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (failed != 0) {
    ::close(fds[1]);
    why = "The print spooler (lp) cannot be started on this computer.";
    return false;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a spooler that quits early must not end the run
  pipe_ = fds[1];
  child_ = pid;
  broken_ = false;
  return true;
}

bool SpoolerPrinter::sendPending() {
  std::size_t done = 0;
  while (!broken_ && done < pending_.size()) {
    const ssize_t n = ::write(pipe_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) broken_ = true;
    else done += static_cast<std::size_t>(n);
  }
  pending_.clear();
  return !broken_;
}

void SpoolerPrinter::PRTBYT(unsigned char ICH) {
  pending_ += static_cast<char>(ICH);
  if (ICH == 13 || pending_.size() >= 4096) sendPending();  // a line at a time
}

bool SpoolerPrinter::finish(std::string& why) {
  if (pipe_ < 0) return true;
  sendPending();
  ::close(pipe_);
  pipe_ = -1;
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  if (broken_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "The print spooler (lp) did not accept the report.";
    return false;
  }
  return true;
}
