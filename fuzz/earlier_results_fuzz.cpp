// Fuzz target: the results file of an earlier run, for --compare. Whatever a file holds, it is
// refused with a reason or read; a file read compares with a run without failing, and the line
// that says the comparison names the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "outputs/comparison.hpp"

namespace {
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "PROBLEM: %s\n", what);
  std::abort();
}

// A run of one vent at the first level, to compare with.
RunResults oneVentRun() {
  RunResults run;
  run.started = "2026-03-02T09:05";
  PassResult pass;
  pass.vents.resize(1);
  pass.outcome.vents.resize(1);
  run.passes.push_back(std::move(pass));
  return run;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::variant<EarlierResults, std::string> read = EarlierResults::read("last.json", text);
  if (const std::string* why = std::get_if<std::string>(&read)) {
    if (why->empty()) fail("a refusal without a reason");
    return 0;
  }
  static const RunResults now = oneVentRun();
  const Comparison comparison = std::get<EarlierResults>(read).compareWith(now);
  if (comparisonLine(comparison).find("last.json") == std::string::npos) fail("the line does not name the file");
  return 0;
}
