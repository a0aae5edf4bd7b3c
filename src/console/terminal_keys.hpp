// The keys typed at a terminal, read in the editing mode that terminal_mode sets.
#pragma once

#include <cstddef>
#include <optional>

#include "console/keys.hpp"

/// Reads the keys typed at the terminal `fd`, which it keeps in the editing mode while it lives.
/// A stop signal that comes while it waits ends the wait with StopRequested.
class TerminalKeys : public KeySource {
 public:
  explicit TerminalKeys(int fd);
  /// Gives the terminal back its settings.
  ~TerminalKeys() override;
  TerminalKeys(const TerminalKeys&) = delete;
  TerminalKeys& operator=(const TerminalKeys&) = delete;

  /// False when the terminal could not be put in the editing mode: lines must then be read whole.
  bool editing() const { return editing_; }
  std::optional<Key> nextKey() override;

 private:
  bool fill();

  int fd_;
  bool editing_;
  bool ended_ = false;
  KeyDecoder decoder_;
  char buffer_[256];
  std::size_t size_ = 0;
  std::size_t next_ = 0;
};
