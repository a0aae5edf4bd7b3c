// The refusal of outside data: which file, which line, and why.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

/// Outside data (hourly observations, coordinates, a facility or analysis file) that cannot be
/// used. what() is "FILE:LINE: REASON", or "FILE: REASON" when the fault is not on one line.
class InputError : public std::runtime_error {
 public:
  InputError(std::string file, std::size_t line, std::string reason)
      : std::runtime_error(describe(file, line, reason)), file_(std::move(file)), line_(line), reason_(std::move(reason)) {}

  const std::string& file() const { return file_; }
  /// The line, counted from 1; 0 when the fault belongs to no one line.
  std::size_t line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  static std::string describe(const std::string& file, std::size_t line, const std::string& reason) {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
  }

  std::string file_;
  std::size_t line_;
  std::string reason_;
};
