// Reading and creating files: names as typed, whole-file reads, new files only.
#pragma once

#include <sys/types.h>  // for dev_t, ino_t

#include <optional>
#include <string>

#include "core/fd.hpp"
#include "core/text.hpp"

/// The characters of a file name the dialogue keeps: a data file made elsewhere for it to read
/// must have a name no longer than this.
inline constexpr std::size_t kFileNameLength = 40;

/// The name as typed, without the blanks around it, as the file system is given it; empty
/// (no file) when it holds a NUL byte, which no file name can.
std::string nameToOpen(const std::string& typed);

/// The identity of a file: its device and inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file `name` names (not following a link); nothing when there is none.
std::optional<FileIdentity> identityOf(const std::string& name);

/// The identity of the file open as `fd`; nothing when it cannot be had.
std::optional<FileIdentity> identityOfOpen(int fd);

/// The contents of the regular file `name`, up to `most` bytes (a longer file loses its last,
/// cut line); nothing when it cannot be read. Directories, FIFOs and devices are not read, so
/// that reading can never wait on them. Data files are a few short lines: 1 MiB is plenty.
std::optional<std::string> readRegularFile(const std::string& name, std::size_t most = std::size_t{1} << 20);

/// A data file read, or why not.
struct DataFileRead {
  std::optional<std::string> contents;  // as readRegularFile reads them
  bool missing = false;                 // no file of that name is there (or no name was given)
  std::string why;                      // otherwise the reason it cannot be read
};

/// readRegularFile, saying why a file could not be read.
DataFileRead readDataFile(const std::string& name, std::size_t most = std::size_t{1} << 20);

/// The regular file `name` open for reading, never waiting on a FIFO or a device; an invalid
/// descriptor, with `why`, when it cannot be opened or is not a regular file.
OwnedFd openRegular(const std::string& name, std::string& why);

/// The whole contents of the regular file `name`; nothing, with `why`, when it cannot be read
/// (the system's reason), is not a regular file, or holds more than `most` bytes.
std::optional<std::string> readWholeFile(const std::string& name, std::size_t most, std::string& why);

/// The whole contents of the file open as `fd`; nothing, with `why`, when it cannot be read or
/// holds more than `most` bytes.
std::optional<std::string> readWholeOpenFile(int fd, std::size_t most, std::string& why);

/// How an attempt to create a new file ended.
enum class Creation {
  kDone,        // created and written
  kExists,      // a file (or a link) of that name exists: it was not touched
  kNotValid,    // the name names no place a file can be: empty, a directory that is not there, too long
  kRefused,     // the system refused it for another reason (no permission, too many open files, ...)
  kNotWritten,  // created, but it could not be written in full, so it was removed again
};

/// Opens `name` as a new file for writing; an existing file, or a link of that name, is never
/// touched. The descriptor, or -1 with `outcome` saying why not (and errno as the open left it).
int openNewFile(const std::string& name, Creation& outcome);

/// Creates `name` as a new file holding `bytes`. When it cannot be, `why` gives the reason; a
/// file that was created but could not be written in full is removed again.
Creation createNewFile(const std::string& name, const std::string& bytes, std::string& why);
