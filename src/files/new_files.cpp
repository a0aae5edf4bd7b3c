#include "files/new_files.hpp"

#include <algorithm>
#include <cstring>
#include <variant>

#include "core/fd.hpp"
#include "files/file_beside.hpp"

namespace {
// Writes `bytes` beside `name` and puts them in its place; kNotWritten, with `why`, when they
// could not be (the file under the name is then as it was).
Creation replaceFile(const std::string& name, const std::string& bytes, std::string& why) {
  std::variant<FileBeside, std::string> beside = FileBeside::open(name);
  if (const std::string* problem = std::get_if<std::string>(&beside)) {
    why = *problem;
    return Creation::kRefused;
  }
  FileBeside& file = std::get<FileBeside>(beside);
  int error = writeAll(file.fd(), bytes);
  if (error == 0) error = file.commit();
  if (error == 0) return Creation::kDone;
  why = std::strerror(error);
  return Creation::kNotWritten;
}
}  // namespace

bool NewFiles::wasMadeBefore(const std::optional<FileIdentity>& file) const {
  return file && std::find(madeBefore.begin(), madeBefore.end(), *file) != madeBefore.end();
}

void NewFiles::made(const std::string& name, int fd) const {
  if (!onMade) return;
  if (const std::optional<FileIdentity> file = identityOfOpen(fd)) onMade(name, *file);
}

Creation NewFiles::create(const std::string& name, const std::string& bytes, std::string& why) const {
  const Creation outcome =
      wasMadeBefore(identityOf(name)) ? replaceFile(name, bytes, why) : createNewFile(name, bytes, why);
  if (outcome == Creation::kDone && onMade) {
    // Just made under a name the user chose in a directory of theirs: it names the file made.
    if (const std::optional<FileIdentity> file = identityOf(name)) onMade(name, *file);
  }
  return outcome;
}
