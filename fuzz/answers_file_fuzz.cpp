// Fuzz target: the answers file read for --replay. Whatever a file holds, reading it must not
// fail; every answer written back the way the recorder writes it must read back as it was;
// and a replay must hand the answers out to the questions they follow, in order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "files/answer_file.hpp"

namespace {
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "PROBLEM: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const std::vector<KeptAnswer> kept = parseAnswers(contents);
  std::string written;
  for (const KeptAnswer& answer : kept) {
    if (!answer.answer) continue;
    if (decodeAnswer(encodeAnswer(*answer.answer)) != *answer.answer) fail("an answer does not read back as written");
    if (encodeAnswer(*answer.answer).find('\n') != std::string::npos) fail("an answer written over two lines");
    if (answer.label && answer.label->find('\n') == std::string::npos) {
      written += "# " + *answer.label + "\n" + encodeAnswer(*answer.answer) + "\n";
    }
  }
  // What the recorder would write for these answers reads back as the same answers.
  const std::vector<KeptAnswer> again = parseAnswers(written);
  AnswerReplay replay(again);
  for (const KeptAnswer& answer : again) {
    if (!answer.label || !answer.answer) fail("a written answer lost its question or its text");
    if (replay.next(*answer.label) != answer.answer) fail("the replay did not hand out the answer in order");
  }
  if (replay.unused() != 0) fail("answers left after every question was asked");
  return 0;
}
