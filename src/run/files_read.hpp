// The files a run read, as the annual report names them: each data file the dialogue took, seen
// as its answer is accepted, and the files the options and the facility name.
#pragma once

#include <string>
#include <vector>

#include "console/answers.hpp"
#include "files/file_digest.hpp"

/// Keeps, for each file read, its name, size and SHA-256, taken just after the dialogue read it.
class FilesRead : public AnswerRecorder {
 public:
  /// A question that reads a file took `answer`: the file is named.
  void accepted(const std::string& label, const std::string& answer) override;
  void refused(const std::string&, const std::string&) override {}

  /// Names the file `name`, read as `role` ("kept answers"), as `shown` (by default its name); a
  /// name named before is kept once.
  void add(const std::string& role, const std::string& name, const std::string& shown = "");

  /// The files named, in the order first read.
  const std::vector<FileDigest>& digests() const { return digests_; }
  /// For each file that could not be read again to be named: its name and why.
  const std::vector<std::string>& notRead() const { return notRead_; }

 private:
  std::vector<FileDigest> digests_;
  std::vector<std::string> notRead_;
};
