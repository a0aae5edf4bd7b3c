// The outputs named on the command line (results, page, and the like): all or nothing. Each
// name is claimed at the start; each output is written to a temporary beside its name; when every
// one is whole they are renamed into place together, with the stop signals held. If one cannot be
// written, none is put in place, and the temporaries and the names claimed are removed.
#pragma once

#include <sys/types.h>  // for dev_t, ino_t

#include <list>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/fd.hpp"
#include "files/file_beside.hpp"
#include "files/files.hpp"

/// The outputs of one run or command.
class OutputFiles {
 public:
  /// With `force`, an output may replace a regular file of its name; otherwise its name must be new.
  explicit OutputFiles(bool force) : force_(force) {}
  /// Names claimed and never filled are removed again; temporaries never put in place too.
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  /// Claims `name` for the output of `option` ("--json"): a new empty file made now (never
  /// through a link), or with force an existing regular file to be replaced. The message that
  /// says why not ("--json: cannot create 'r.json': it exists ..."), also when the name is the
  /// same file as an output claimed before (another spelling, or a link).
  std::string claim(const std::string& option, const std::string& name);

  /// The file `identity` is held by `option` elsewhere (the kept answers, written as the run
  /// goes): an output naming it is refused as the same file named twice.
  void holdElsewhere(const std::string& option, const FileIdentity& identity);

  /// The option whose output (or file held elsewhere) is the file `identity`, if any.
  std::optional<std::string> claimedBy(const FileIdentity& identity) const;

  /// Writes the output of `option` (claimed before) to a temporary beside its name with
  /// `produce`, and closes it; false, with `why`, when it could not be written whole.
  bool write(const std::string& option, const std::function<void(TextSink&)>& produce, std::string& why);

  /// Gives up the output of `option` alone, which will not be written after all: its name, if
  /// this run made it, is removed again. The others are still put in place by commit.
  void release(const std::string& option);

  /// Puts every output written into place at once; the message when one could not be (nothing
  /// is then left under the names but what was there before with force).
  std::string commit();

  /// Gives up: the temporaries and the names claimed are removed.
  void abandon();

  /// The names claimed, in the order claimed, with their options.
  const std::vector<std::pair<std::string, std::string>>& claimed() const { return names_; }

 private:
  struct Claim {
    std::string option;
    std::string name;
    FileIdentity identity{};
    bool madeHere = false;  // an empty file this run made to hold the name
    bool released = false;  // given up by release: not written, not put in place
    std::optional<FileBeside> written{};
  };
  Claim* find(const std::string& option);
  void removeMadeNames();
  static void removeMadeName(Claim& claim);

  bool force_;
  std::list<Claim> claims_;  // a list: the names stay where they are, for the hard-stop list
  std::vector<std::pair<std::string, FileIdentity>> heldElsewhere_;
  std::vector<std::pair<std::string, std::string>> names_;
};
