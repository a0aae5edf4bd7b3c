// The directory that keeps the runs made at a terminal, so that one can be taken up again:
// $XDG_STATE_HOME/radovex, or ~/.local/state/radovex. The runs hold names and telephone numbers:
// the directory is the user's own and no one else's (0700), and so is each file in it (0600).
// Every file is reached through the directory opened once, never through a link.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/fd.hpp"

/// How many kept runs stay: the newest.
inline constexpr std::size_t kRunsKept = 20;

/// The directory of the kept runs, open.
class KeptRuns {
 public:
  /// Opens the directory, made first (0700, with the directories above it that are missing)
  /// when `make`. Refused, with the reason, when the environment names no such directory, or it
  /// is a link, is not this user's own, or others may use it.
  static std::variant<KeptRuns, std::string> open(bool make);

  /// The directory's path, for messages.
  const std::string& path() const { return path_; }

  /// A new kept run's file, open for writing (0600), and its name; the reason when none can be
  /// made.
  std::variant<std::pair<OwnedFd, std::string>, std::string> create() const;

  /// Removes the oldest kept runs, all but the `keep` newest. Other files are left alone.
  void prune(std::size_t keep) const;

  /// The names of the kept runs, newest first.
  std::vector<std::string> names() const;

  /// The contents of the kept run `name`; nothing, with the reason, when it cannot be read, is
  /// not a regular file of this user's own that others cannot use, or is too long.
  std::optional<std::string> read(const std::string& name, std::string& why) const;

  /// Adds `line` and a line end to the kept run `name` (this user's own regular file); false
  /// when it cannot.
  bool append(const std::string& name, const std::string& line) const;

 private:
  KeptRuns(OwnedFd directory, std::string path) : directory_(std::move(directory)), path_(std::move(path)) {}
  OwnedFd openOwnFile(const std::string& name, int flags, std::string& why) const;

  OwnedFd directory_;
  std::string path_;
};
