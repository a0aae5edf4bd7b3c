// One owned file descriptor, one way of writing all of a buffer to it, and text written to one
// through a buffer.
#pragma once

#include <string>
#include <string_view>

/// Writes all of `bytes` to `fd`, retrying interrupted and short writes; 0 when done, otherwise
/// the error number of the write that failed (EIO when a write took nothing).
int writeAll(int fd, std::string_view bytes);

/// Writes `bytes` to `fd` unless a write to it has failed before (`lost`). An output the run can
/// do without is never a reason to stop it: the first failure sets `lost` and is said once on
/// standard error, "radovex: <what> could not be written (<reason>); <then>".
void writeUnlessLost(int fd, std::string_view bytes, bool& lost, std::string_view what, std::string_view then);

/// A file descriptor closed when its owner goes.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() { reset(); }
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.release()) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Hands the descriptor over without closing it.
  int release();
  /// Closes the descriptor now; 0, or the error number of the close.
  int close();

 private:
  void reset();

  int fd_ = -1;
};

/// Where a writer of text sends it, piece by piece.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view text) = 0;
};

/// Keeps what is written, for tests and for texts wanted whole.
class StringSink : public TextSink {
 public:
  void write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

/// Text written to a descriptor through a buffer, so that a long output never needs to be held
/// whole. The first failure is kept and what follows it is dropped.
class FdWriter : public TextSink {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  void write(std::string_view text) override;
  /// Writes what the buffer holds; 0, or the error number of the first write that failed.
  int flush();

 private:
  int fd_;
  std::string buffer_;
  int error_ = 0;
};
