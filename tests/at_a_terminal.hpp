// The program at a terminal: started on a pseudo-terminal of 80 columns, its keys sent and what
// it draws read back, as a person at a terminal would see it. Its kept runs go to state/ in the
// directory the test works in, never to the user's own.
#pragma once

#include <poll.h>      // for poll
#include <pty.h>       // for forkpty
#include <signal.h>    // for kill
#include <sys/wait.h>  // for waitpid
#include <termios.h>   // for tcgetattr
#include <unistd.h>    // for execv, write, chdir

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

class AtATerminal {
 public:
  /// Starts the program with `arguments` on a terminal of `rows` rows, in `directory` (the
  /// current one when empty).
  explicit AtATerminal(std::vector<std::string> arguments, int rows = 24, const std::string& directory = "") {
    const std::string state = (std::filesystem::current_path() / "state").string();
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm", 1);
      ::setenv("XDG_STATE_HOME", state.c_str(), 1);
      if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
      std::vector<std::string> words = {"radovex"};
      words.insert(words.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execv(RADOVEX_PROGRAM, argv.data());
      ::_exit(127);
    }
  }
  ~AtATerminal() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  AtATerminal(const AtATerminal&) = delete;
  AtATerminal& operator=(const AtATerminal&) = delete;

  /// Reads what the program draws until `until` shows (true) or `seconds` pass (false).
  bool readUntil(const std::string& until, int seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (shown.find(until) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char chunk[4096];
      const ssize_t n = ::read(master_, chunk, sizeof chunk);
      if (n <= 0) return false;
      shown.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
  }
  /// Reads what has been drawn within a short while, then forgets all that was drawn so far.
  void settle() {
    readUntil("\x01", 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    readUntil("\x01", 0);
    shown.clear();
  }
  /// Sends the bytes a keyboard would.
  void send(const std::string& keys) { [[maybe_unused]] const ssize_t n = ::write(master_, keys.data(), keys.size()); }
  /// Types a line and Enter.
  void type(const std::string& line) { send(line + "\r"); }
  /// The terminal's line settings as the program left them.
  termios modes() const {
    termios now{};
    ::tcgetattr(master_, &now);
    return now;
  }
  /// Ends the program at once with `signal`, as `kill` would.
  void kill(int signal) {
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    ended_ = true;
  }
  /// The exit status once the program has handed the terminal back: 128 + N for a signal N.
  int status() {
    readUntil("\x1b[?25h", 10);  // the terminal handed back
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string shown;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
};
