/*
 * Turns accepted answers to the two file-reading questions into digests, each taken when the name
 * is first seen; a file that cannot be read again becomes a sentence in notRead_ instead.
 */
#include "run/files_read.hpp"

#include <algorithm>

#include "files/files.hpp"

void FilesRead::accepted(const std::string& label, const std::string& answer) {
  if (label == "wind rose file to read") add("wind rose file", nameToOpen(answer));
  if (label.ends_with(": distance file to read")) add("distance file", nameToOpen(answer));
}

void FilesRead::add(const std::string& role, const std::string& name, const std::string& shown) {
  const std::string& named = shown.empty() ? name : shown;
  // Duplicates are matched on the shown name, not the opened one.
  if (std::any_of(digests_.begin(), digests_.end(), [&](const FileDigest& d) { return d.name == named; })) return;
  std::string why;
  if (std::optional<FileDigest> digest = digestOfFile(role, name, why)) {
    digest->name = named;
    digests_.push_back(std::move(*digest));
  } else {
    notRead_.push_back("The " + role + " " + named + " could not be read again to take its SHA-256: " + why + ".");
  }
}
