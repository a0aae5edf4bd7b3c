// The program run as a process, in a directory of the test's own, with its standard streams and
// limits set up as a shell would: for what only a whole process shows (signals, closed
// descriptors, pipes that go away, file size limits).
#pragma once

#include <fcntl.h>         // for open
#include <sys/resource.h>  // for setrlimit
#include <sys/wait.h>      // for waitpid
#include <unistd.h>        // for fork, execv, pipe, dup2

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

/// How to start the program.
struct ProgramRun {
  std::vector<std::string> answers{};     // written to a file that becomes standard input
  std::vector<std::string> arguments{};   // the command line after the program's name
  bool closeStdin = false;                // start with standard input closed
  bool closeStdout = false;               // start with standard output closed
  std::string stdoutPath{};               // standard output to this file (default: captured)
  long fileSizeLimit = -1;                // RLIMIT_FSIZE in bytes, when set
  long addressSpaceLimit = -1;            // RLIMIT_AS in bytes, when set
  std::size_t readOutputBytes = SIZE_MAX;  // read this much of the output, then close the pipe
  std::string path{};                     // PATH for the program, when set
  std::string directory{};                // the working directory, when not the current one
};

/// What the process left behind.
struct ProgramResult {
  int status = -1;      // exit status, or 128 + the signal that ended it
  std::string output;   // what was read of standard output
  std::string errors;   // standard error
};

namespace program_run {
inline std::string readAll(int fd, std::size_t most) {
  std::string text;
  char chunk[4096];
  while (text.size() < most) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, most - text.size()));
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}
}  // namespace program_run

/// Runs the program in the current directory.
inline ProgramResult runProgram(const ProgramRun& how) {
  {
    std::string input;
    for (const std::string& line : how.answers) input += line + "\n";
    FILE* f = std::fopen("answers.txt", "wb");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("answers.txt", O_RDONLY);
    ::dup2(in, 0);
    ::close(in);
    if (how.stdoutPath.empty()) {
      ::dup2(out[1], 1);
    } else {
      const int file = ::open(how.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(file, 1);
      ::close(file);
    }
    ::dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    if (how.closeStdin) ::close(0);
    if (how.closeStdout) ::close(1);
    if (how.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(how.fileSizeLimit), static_cast<rlim_t>(how.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (how.addressSpaceLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(how.addressSpaceLimit), static_cast<rlim_t>(how.addressSpaceLimit)};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (!how.path.empty()) ::setenv("PATH", how.path.c_str(), 1);
    if (!how.directory.empty() && ::chdir(how.directory.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "dumb", 1);
    std::vector<std::string> words = {"radovex"};
    words.insert(words.end(), how.arguments.begin(), how.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(RADOVEX_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  ProgramResult result;
  result.output = program_run::readAll(out[0], how.readOutputBytes);
  ::close(out[0]);  // a reader that stops early, as `head -c` does
  result.errors = program_run::readAll(err[0], SIZE_MAX);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
