#include "run/page_pdf.hpp"

#include <fcntl.h>     // for open
#include <signal.h>    // for kill
#include <stdlib.h>    // for mkdtemp, getenv
#include <sys/wait.h>  // for waitpid
#include <unistd.h>    // for fork, execv, access, dup2, setpgid

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/fd.hpp"
#include "files/files.hpp"

namespace {
// Chromium prints a page of many vents in seconds; a run that takes this long is stuck.
constexpr std::chrono::seconds kLongestPrint{120};
// A PDF of the page is a few megabytes even with a thousand vents.
constexpr std::size_t kLargestPdf = std::size_t{512} << 20;

// The private directory the page is printed in, removed with everything in it.
struct PrintDirectory {
  std::string path;
  PrintDirectory() {
    const char* base = std::getenv("TMPDIR");
    path = std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/radovex-pdf-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) path.clear();
  }
  ~PrintDirectory() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  PrintDirectory(const PrintDirectory&) = delete;
  PrintDirectory& operator=(const PrintDirectory&) = delete;
};

[[noreturn]] void runChromium(const std::string& chromium, const std::string& directory) {
  // A group of its own, so that its helper processes can be ended with it; no terminal input.
  ::setpgid(0, 0);
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
  }
  std::vector<std::string> args = {chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
                                   "--no-first-run", "--user-data-dir=" + directory + "/profile",
                                   "--print-to-pdf=" + directory + "/page.pdf", "file://" + directory + "/page.html"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::setenv("HOME", directory.c_str(), 1);
  ::execv(chromium.c_str(), argv.data());
  ::_exit(127);
}

// Waits for Chromium; ends it and its helpers when it runs too long. A stop signal lets it
// finish: the outputs are then written again saying how the run ended, as the others are.
std::string waitForChromium(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestPrint;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) {
      ::kill(-child, SIGKILL);  // helpers it left behind
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "Chromium could not be started";
      return WIFEXITED(status) ? "Chromium ended with status " + std::to_string(WEXITSTATUS(status))
                               : "Chromium was ended by signal " + std::to_string(WTERMSIG(status));
    }
    if (ended < 0 && errno != EINTR) return std::string("Chromium was lost: ") + std::strerror(errno);
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-child, SIGKILL);
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return "Chromium did not finish within two minutes";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
}  // namespace

std::optional<std::string> findChromium() {
  const char* path = std::getenv("PATH");
  const std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir(dirs.substr(start, end - start));
    const std::string candidate = (dir.empty() ? "." : dir) + "/chromium";
    if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> printPageToPdf(const std::string& chromium, const std::string& html, std::string& why) {
  PrintDirectory directory;
  if (directory.path.empty()) {
    why = std::string("no private directory can be made to print the page in: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (createNewFile(directory.path + "/page.html", html, why) != Creation::kDone) {
    why = "the page cannot be put in the print directory: " + (why.empty() ? std::string(std::strerror(errno)) : why);
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    why = std::string("Chromium cannot be started: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (child == 0) runChromium(chromium, directory.path);
  ::setpgid(child, child);
  why = waitForChromium(child);
  if (!why.empty()) return std::nullopt;
  std::optional<std::string> pdf = readWholeFile(directory.path + "/page.pdf", kLargestPdf, why);
  if (!pdf) {
    why = "Chromium wrote no PDF: " + why;
    return std::nullopt;
  }
  if (!pdf->starts_with("%PDF-")) {
    why = "what Chromium wrote is not a PDF";
    return std::nullopt;
  }
  return pdf;
}
