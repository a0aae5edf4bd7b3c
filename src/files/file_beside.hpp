// A file written beside its name and renamed onto it once whole: the name then holds the old
// file or the whole new one, never a part, and never a file reached through a link.
#pragma once

#include <string>
#include <variant>

#include "core/fd.hpp"

/// A temporary file in the directory of `name`, made for replacing it.
class FileBeside {
 public:
  /// Opens a new temporary beside `name`. A `name` that is a link, or is there and is not a
  /// regular file, is refused: the message says why (as does a temporary that cannot be made).
  static std::variant<FileBeside, std::string> open(const std::string& name);

  FileBeside(FileBeside&& other) noexcept;
  FileBeside& operator=(FileBeside&&) = delete;
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;
  /// A temporary that was never put in place is removed.
  ~FileBeside();

  int fd() const { return fd_.get(); }
  const std::string& name() const { return name_; }
  const std::string& temporary() const { return temporary_; }
  /// Makes the temporary lasting and closes it, so that many outputs written at once do not
  /// hold a descriptor each until they are put in place: 0, or the error number of the step
  /// that failed. fd() is then no longer valid.
  int finishWriting();
  /// Makes the temporary lasting, closes it (unless finishWriting did) and renames it onto the
  /// name: 0, or the error number of the step that failed (the temporary is then removed).
  int commit();
  /// Removes the temporary now.
  void discard();

 private:
  FileBeside(std::string name, std::string temporary, OwnedFd fd);

  std::string name_;
  std::string temporary_;
  OwnedFd fd_;
  bool done_ = false;
};

/// The permissions of a new file under the current umask: rw-r--r-- at most.
unsigned newFileMode();
