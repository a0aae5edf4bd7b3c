#include "files/printer.hpp"

#include <fcntl.h>     // for fcntl, O_NONBLOCK, O_CLOEXEC
#include <poll.h>      // for poll
#include <spawn.h>     // for posix_spawnp
#include <sys/wait.h>  // for waitpid
#include <unistd.h>    // for pipe2, write, close

#include <cerrno>
#include <csignal>
#include <thread>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// Starts `lp -s` reading from `input`, with the signals this program ignores back at their
// defaults, so that the spooler behaves as when started from a shell. Its pid, or -1.
pid_t spawnSpooler(int input, int unused) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_addclose(&actions, input);
  posix_spawn_file_actions_addclose(&actions, unused);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // The spooler runs with no arguments from the user: it prints standard input on the
  // default printer, quietly.
  char lp[] = "lp";
  char quiet[] = "-s";
  char* argv[] = {lp, quiet, nullptr};
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, "lp", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}
}  // namespace

SpoolerPrinter::~SpoolerPrinter() { endSpooler(); }

bool SpoolerPrinter::start(std::string& why) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    why = "no pipe to the print spooler could be made";
    return false;
  }
  const pid_t pid = spawnSpooler(fds[0], fds[1]);
  ::close(fds[0]);
  if (pid < 0) {
    ::close(fds[1]);
    why = "The print spooler (lp) cannot be started on this computer.";
    return false;
  }
  // Writes that would wait are waited for with a limit instead (waitForWriting).
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  pipe_ = fds[1];
  child_ = pid;
  failure_.reset();
  return true;
}

std::string SpoolerPrinter::seconds() const {
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(patience_).count();
  return whole >= 1 ? std::to_string(whole) + " seconds" : std::to_string(patience_.count()) + " milliseconds";
}

// True once the spooler can take more bytes; false when it took none for the whole patience.
bool SpoolerPrinter::waitForWriting() {
  pollfd ready{pipe_, POLLOUT, 0};
  const auto deadline = Clock::now() + patience_;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return true;  // let the write itself report the fault
  }
}

void SpoolerPrinter::sendPending() {
  std::size_t done = 0;
  while (!failure_ && done < pending_.size()) {
    const ssize_t n = ::write(pipe_, pending_.data() + done, pending_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!waitForWriting()) failure_ = "Printing failed: the print spooler (lp) took nothing for " + seconds() + ".";
    } else {
      failure_ = "Printing failed: the print spooler (lp) did not accept the report.";
    }
  }
  pending_.clear();
}

void SpoolerPrinter::PRTBYT(unsigned char ICH) {
  if (failure_) return;
  pending_ += static_cast<char>(ICH);
  if (ICH == 13 || pending_.size() >= 4096) sendPending();  // a line at a time
}

// True once the spooler has ended, with its status; false when it did not end in time.
bool SpoolerPrinter::waitForExit(int& status) {
  const auto deadline = Clock::now() + patience_;
  for (;;) {
    const pid_t ended = ::waitpid(child_, &status, WNOHANG);
    if (ended == child_) return true;
    if (ended < 0 && errno != EINTR) {
      status = 0;
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Closes the pipe and, when the spooler is still there, ends it.
void SpoolerPrinter::endSpooler() {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  if (child_ < 0) return;
  int status = 0;
  if (::waitpid(child_, &status, WNOHANG) == 0) {
    ::kill(child_, SIGKILL);
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
}

bool SpoolerPrinter::finish(std::string& why) {
  if (pipe_ < 0) return true;
  sendPending();
  if (failure_) {
    endSpooler();
    why = *failure_;
    return false;
  }
  ::close(pipe_);
  pipe_ = -1;
  int status = 0;
  if (!waitForExit(status)) {
    endSpooler();
    why = "Printing failed: the print spooler (lp) did not finish within " + seconds() + " of the last line.";
    return false;
  }
  child_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "Printing failed: the print spooler (lp) did not accept the report.";
    return false;
  }
  return true;
}
