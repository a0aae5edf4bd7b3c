// A file as the annual report names it: its name, its size and its SHA-256, so that a reviewer
// can tell that the file they hold is the one the run read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// One file the run read, as the annual report lists it.
struct FileDigest {
  std::string role{};  // what the run read it as: "wind rose file", "kept answers", ...
  std::string name{};  // as the run named it
  std::uintmax_t size = 0;  // bytes
  std::string sha256{};  // 64 lower-case hexadecimal digits
};

/// The size and SHA-256 (OpenSSL's libcrypto) of the regular file `name`, read in pieces;
/// nothing, with `why`, when it cannot be opened or read.
std::optional<FileDigest> digestOfFile(const std::string& role, const std::string& name, std::string& why);
