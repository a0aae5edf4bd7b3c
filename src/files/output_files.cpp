/*
 * Keeps an all-or-nothing set of output files. Each name is claimed first, which either makes an
 * empty file to hold it or, with force, accepts an existing regular file. Each output is then
 * written to a FileBeside temporary kept in its Claim, and commit puts every written temporary in
 * place while the stop signals are held. Calls must come in the order claim, then write, then
 * commit; release can drop one output, and abandon (also run by the destructor) drops them all.
 * Names this run made are registered for removal on a hard stop until they are committed or
 * removed.
 */
#include "files/output_files.hpp"

#include <fcntl.h>     // for open
#include <sys/stat.h>  // for lstat, fstat
#include <unistd.h>    // for unlink

#include <cerrno>
#include <cstring>
#include <new>

#include "core/stop_signal.hpp"

// After a successful commit claims_ is empty, so this undoes only a run that never committed.
OutputFiles::~OutputFiles() { abandon(); }

std::string OutputFiles::claim(const std::string& option, const std::string& name) {
  const std::string cannot = option + ": cannot create '" + name + "': ";
  if (name.empty()) return option + ": no file name";
  Claim claim{.option = option, .name = name};
  struct stat there {};
  // lstat rather than stat, so a link is seen as the link itself and not as its target.
  if (::lstat(name.c_str(), &there) == 0) {
    // The same-file check comes before the force check. Even with force, two outputs (or an output
    // and a file held elsewhere) can never be one file, for example "r.json" and "./r.json".
    if (const std::optional<std::string> other = claimedBy({there.st_dev, there.st_ino})) {
      return *other + " and " + option + " name the same file ('" + name + "')";
    }
    if (!force_) return cannot + "it exists (an existing file is never overwritten; --force replaces it)";
    if (S_ISLNK(there.st_mode)) return cannot + "it is a link (nothing is written through a link)";
    if (!S_ISREG(there.st_mode)) return cannot + "it is not a regular file";
    // An existing file keeps madeHere false, so no later failure ever unlinks it.
    claim.identity = {there.st_dev, there.st_ino};
  } else {
    // O_EXCL with O_NOFOLLOW creates the file only if the name is still new. A file or link put
    // there after the lstat makes the open fail instead of being followed or reused.
    OwnedFd made(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode()));
    if (!made.valid()) return cannot + (errno == EEXIST ? "it exists" : std::strerror(errno));
    struct stat own {};
    ::fstat(made.get(), &own);
    // The identity taken from the open descriptor is what removeMadeName later compares against
    // the name.
    claim.identity = {own.st_dev, own.st_ino};
    claim.madeHere = true;
  }
  claims_.push_back(std::move(claim));
  // Registered only after the push_back, so the hard-stop list gets the string inside the list
  // element, whose address stays fixed.
  if (claims_.back().madeHere) removeOnHardStop(claims_.back().name);
  names_.emplace_back(option, name);
  return {};
}

void OutputFiles::holdElsewhere(const std::string& option, const FileIdentity& identity) {
  heldElsewhere_.emplace_back(option, identity);
}

std::optional<std::string> OutputFiles::claimedBy(const FileIdentity& identity) const {
  for (const auto& [option, held] : heldElsewhere_) {
    if (held == identity) return option;
  }
  for (const Claim& claim : claims_) {
    if (!claim.released && claim.identity == identity) return claim.option;
  }
  return std::nullopt;
}

OutputFiles::Claim* OutputFiles::find(const std::string& option) {
  for (Claim& claim : claims_) {
    if (!claim.released && claim.option == option) return &claim;
  }
  return nullptr;
}

bool OutputFiles::write(const std::string& option, const std::function<void(TextSink&)>& produce, std::string& why) {
  Claim* claim = find(option);
  if (claim == nullptr) {
    why = "no file was claimed for it";
    return false;
  }
  // A second write for the same option first gives up the temporary of the earlier one.
  claim->written.reset();
  std::variant<FileBeside, std::string> opened = FileBeside::open(claim->name);
  if (const std::string* problem = std::get_if<std::string>(&opened)) {
    why = *problem;
    return false;
  }
  FileBeside& file = claim->written.emplace(std::move(std::get<FileBeside>(opened)));
  FdWriter writer(file.fd());
  try {
    // Only std::bad_alloc is turned into a message here; the temporary is dropped with it.
    produce(writer);
  } catch (const std::bad_alloc&) {
    why = "the program ran out of memory while writing it";
    claim->written.reset();
    return false;
  }
  // A flush error is reported in preference to one from finishWriting, which is not called then.
  int error = writer.flush();
  if (error == 0) error = file.finishWriting();
  if (error != 0) {
    why = std::strerror(error);
    claim->written.reset();
    return false;
  }
  return true;
}

void OutputFiles::release(const std::string& option) {
  Claim* claim = find(option);
  if (claim == nullptr) return;
  claim->written.reset();
  removeMadeName(*claim);
  // Left in its place, which the hard-stop list may point into, and passed over from now on.
  claim->released = true;
  // The option also leaves claimed(), so callers no longer see its name.
  std::erase_if(names_, [&](const auto& named) { return named.first == option; });
}

std::string OutputFiles::commit() {
  for (const Claim& claim : claims_) {
    // Every unreleased claim is checked before any is put in place, so a missing write moves
    // nothing.
    if (!claim.released && !claim.written) return claim.option + " '" + claim.name + "' was not written";
  }
  const StopSignalsHeld held;
  for (Claim& claim : claims_) {
    if (claim.released) continue;
    // On an error claims_ is left as it is, so the abandon in the destructor still handles the
    // claims not yet committed.
    if (const int error = claim.written->commit(); error != 0) {
      return claim.option + " '" + claim.name + "' could not be put in place: " + std::strerror(error);
    }
    claim.written.reset();
    // The name now holds the output, so it must no longer be removed on a hard stop or by abandon.
    if (claim.madeHere) keepOnHardStop(claim.name);
    claim.madeHere = false;
  }
  claims_.clear();
  return {};
}

void OutputFiles::abandon() {
  for (Claim& claim : claims_) claim.written.reset();
  removeMadeNames();
  claims_.clear();
}

// A name this run made is removed only while it still names the file the run made.
void OutputFiles::removeMadeNames() {
  for (Claim& claim : claims_) removeMadeName(claim);
}

void OutputFiles::removeMadeName(Claim& claim) {
  if (!claim.madeHere) return;
  // Taken off the hard-stop list first, so a stop arriving during the removal does not act on the
  // name as well.
  keepOnHardStop(claim.name);
  if (identityOf(claim.name) == claim.identity) ::unlink(claim.name.c_str());
  claim.madeHere = false;
}
