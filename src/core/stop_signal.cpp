#include "core/stop_signal.hpp"

#include <fcntl.h>   // for fcntl, O_NONBLOCK
#include <unistd.h>  // for pipe, write, unlink, _exit

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>

namespace {
volatile std::sig_atomic_t requested = 0;
int pipeEnds[2] = {-1, -1};
void (*hardStop)(int) = nullptr;

// The files to remove on a hard stop: pointers into strings their owners keep alive. A command
// may hold a name and a temporary for each of 999 vents' distance files at once.
constexpr std::size_t kMostFiles = 2048;
std::array<std::atomic<const char*>, kMostFiles> toRemove{};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onStopSignal(int signal) {
  if (requested != 0) {
    if (hardStop != nullptr) hardStop(signal);
    for (const auto& path : toRemove) {
      if (const char* name = path.load()) ::unlink(name);
    }
    _exit(128 + signal);
  }
  requested = signal;
  if (pipeEnds[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(pipeEnds[1], &byte, 1);
  }
}

sigset_t stopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}
}  // namespace

void catchStopSignals(void (*onHardStop)(int signal)) {
  hardStop = onHardStop;
  if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) pipeEnds[0] = pipeEnds[1] = -1;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in a system call returns, and the waiter looks at the stop.
  action.sa_flags = 0;
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

int stopSignal() { return requested; }

int stopSignalFd() { return pipeEnds[0]; }

void throwIfStopped() {
  if (requested != 0) throw StopRequested{requested};
}

void clearStopSignal() {
  requested = 0;
  char drained[16];
  while (pipeEnds[0] >= 0 && ::read(pipeEnds[0], drained, sizeof drained) > 0) {
  }
}

void removeOnHardStop(const std::string& path) {
  for (auto& slot : toRemove) {
    const char* expected = nullptr;
    if (slot.compare_exchange_strong(expected, path.c_str())) return;
  }
}

void keepOnHardStop(const std::string& path) {
  for (auto& slot : toRemove) {
    const char* expected = path.c_str();
    if (slot.compare_exchange_strong(expected, nullptr)) return;
  }
}

StopSignalsHeld::StopSignalsHeld() {
  const sigset_t held = stopSignalSet();
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

StopSignalsHeld::~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
