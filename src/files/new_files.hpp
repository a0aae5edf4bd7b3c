// The files a run's dialogue makes under names the user gives (the report, the wind rose and
// distance files): new files only, but for those that a run taken up again had made itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/files.hpp"

/// What a run may make under the names its dialogue is given, and who hears of each file made.
struct NewFiles {
  /// The files the run taken up again made: each may be replaced under its name, found by device
  /// and inode; no other file ever is.
  std::vector<FileIdentity> madeBefore{};
  /// Told of each file made, with its name as the file system took it.
  std::function<void(const std::string& name, const FileIdentity& file)> onMade{};

  /// True when `file` is one the run taken up again made.
  bool wasMadeBefore(const std::optional<FileIdentity>& file) const;
  /// Tells onMade of the file under `name` that is open as `fd`.
  void made(const std::string& name, int fd) const;
  /// Creates `name` holding `bytes` as createNewFile does; a file made before under that name is
  /// replaced, written beside it and put in its place once whole.
  Creation create(const std::string& name, const std::string& bytes, std::string& why) const;
};
