/*
 * Checks how FdKeyboard splits a byte stream from a file descriptor into lines. The helper feeds
 * the bytes into a pipe from a second thread, and the keyboard reads the other end until readLine
 * returns nothing; the tests then compare the lines collected.
 */
#include "console/keyboard.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace {
// Feeds `bytes` through a pipe and returns every line the keyboard reads from it.
std::vector<std::string> linesFrom(const std::string& bytes) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(fds[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Closing the write end is how readLine sees the end of input. Without it, the read loop below
    // would block forever.
    close(fds[1]);
  });
  FdKeyboard keyboard(fds[0]);
  std::vector<std::string> lines;
  while (auto line = keyboard.readLine()) lines.push_back(*line);
  writer.join();
  close(fds[0]);
  return lines;
}
}  // namespace

TEST(FdKeyboard, LineEndsAndTheLastLineWithoutOne) {
  const std::vector<std::string> expected = {"one", "", "two\xe9", "last"};
  EXPECT_EQ(linesFrom("one\r\n\ntwo\xe9\r\nlast"), expected);
  EXPECT_TRUE(linesFrom("").empty());
}

TEST(FdKeyboard, AnOverlongLineIsCutAndMarked) {
  const auto lines = linesFrom(std::string(kMaxLine + 500, '7') + "\nnext\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(kMaxLine, '7') + kCutMark);
  EXPECT_EQ(lines[1], "next");
}
