// Fuzz target: the file of a run kept to be taken up again, which --resume reads. Whatever a
// file holds, it is read or refused at a line within it with a reason; what is read, written
// back as the program writes it, reads back the same; and a replay of the file hands out its
// answers in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "files/run_state.hpp"

namespace {
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "PROBLEM: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string contents(reinterpret_cast<const char*>(data), size);
  const std::variant<RunState, RunStateRefusal> read = readRunState(contents);
  if (const RunStateRefusal* refusal = std::get_if<RunStateRefusal>(&read)) {
    const std::size_t lines = static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n'));
    if (refusal->line < 1 || refusal->line > lines + 1) fail("a refusal names a line outside the file");
    if (refusal->reason.empty()) fail("a refusal gives no reason");
    return 0;
  }
  const RunState& state = std::get<RunState>(read);
  const std::variant<RunState, RunStateRefusal> again = readRunState(runStateText(state));
  if (!std::holds_alternative<RunState>(again) || std::get<RunState>(again) != state) {
    fail("a kept run written back does not read back the same");
  }
  AnswerReplay replay(contents);
  for (const KeptAnswer& kept : state.answers) {
    if (replay.next(*kept.label) != kept.answer) fail("the replay did not hand out the kept answers in order");
  }
  if (replay.unused() != 0) fail("answers left after every question was asked");
  return 0;
}
