// Fuzzes the whole dialogue: the input bytes become the data files and the typed lines of one
// run of RADOVEX, played in a fresh temporary directory with a fixed clock.
//
// The input is split into lines. The lines before the first line "==" are the contents of the
// file W, those up to the second "==" the contents of the file D, the rest are the answers.
// The directory also holds a file R (an older report), a directory S and a FIFO P, so that
// answers can name files that exist, that do not, that are bad, and that are not files at all.
// After the run everything the soak test checks must hold; anything else aborts. With
// RADOVEX_FUZZ_SHOW set in the environment each run's status and last screen are printed, to
// see what an input does: `build-fuzz/fuzz_dialogue fuzz/corpus/dialogue/NAME`.
#include <sys/stat.h>  // for mkfifo
#include <unistd.h>    // for chdir

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "files/printer.hpp"
#include "console/terminal.hpp"
#include "run/radovex.hpp"
#include "context/run_context.hpp"
#include "scripted_run.hpp"
#include "soak/whole_run_checks.hpp"

namespace {

std::vector<std::string> splitLines(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  return lines;
}

// The lines from `from` up to the next "==" line joined as a file, moving `from` past it; when
// there is no such line the file is empty and `from` stays.
std::string takeFile(const std::vector<std::string>& lines, std::size_t& from) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i] != "==") continue;
    std::string file;
    for (std::size_t j = from; j < i; ++j) file += lines[j] + "\n";
    from = i + 1;
    return file;
  }
  return "";
}

// A typed name may only reach the files of the temporary directory: a line that could name a
// path outside it has its slashes turned into underscores.
std::string keptInside(std::string line) {
  const std::size_t first = line.find_first_not_of(' ');
  const bool absolute = first != std::string::npos && line[first] == '/';
  if (absolute || line.find("..") != std::string::npos) {
    for (char& c : line) {
      if (c == '/') c = '_';
    }
  }
  return line;
}

void writeFile(const char* name, const std::string& contents) {
  std::ofstream out(name, std::ios::binary);
  out << contents;
}

[[noreturn]] void report(const std::vector<std::string>& lines, const std::vector<std::string>& found) {
  std::fprintf(stderr, "whole run: %zu answer lines\n", lines.size());
  for (const std::string& line : lines) std::fprintf(stderr, "  | %s\n", whole_run::visible(line).c_str());
  for (const std::string& problem : found) std::fprintf(stderr, "PROBLEM: %s\n", problem.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> all = splitLines(data, size);
  std::size_t next = 0;
  const std::string windFile = takeFile(all, next);
  const std::string distanceFile = takeFile(all, next);
  std::vector<std::string> answers;
  for (std::size_t i = next; i < all.size(); ++i) answers.push_back(keptInside(all[i]));

  ScopedTempDir dir;
  writeFile("W", windFile);
  writeFile("D", distanceFile);
  writeFile("R", " An older report.\r\n");
  std::filesystem::create_directory("S");
  ::mkfifo("P", 0644);
  const whole_run::Tree before = whole_run::snapshot(dir.path());

  whole_run::BoundedKeyboard keyboard(answers, whole_run::readLimit(answers.size()));
  NullTerminal terminal;
  Console con(keyboard, terminal);
  CapturingPrinter printer;
  RunContext run(con, printer, fixedClock);
  whole_run::Outcome outcome;
  try {
    outcome.status = RADOVEX(run);
  } catch (const whole_run::BoundedKeyboard::ReadsExhausted&) {
    report(answers, {"the run went on reading after the input ended"});
  }
  outcome.keyboardCalls = keyboard.calls();
  outcome.reportName = run.rpt.fileName();
  outcome.toPrinter = run.rpt.RPTOUT.TOPRN;
  outcome.printerTookIt = printer.available;
  outcome.printed = printer.bytes;

  if (std::getenv("RADOVEX_FUZZ_SHOW") != nullptr) {
    std::fprintf(stderr, "status %d after %zu reads of %zu lines\n%s\n", outcome.status, keyboard.linesRead(),
                 answers.size(), con.text().c_str());
  }
  const std::vector<std::string> found = whole_run::problems(before, whole_run::snapshot(dir.path()), answers, outcome);
  if (!found.empty()) report(answers, found);
  return 0;
}
