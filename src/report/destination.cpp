/*
 * Runs the console dialogue that picks where the report goes. askReportDestination asks file or
 * printer and asks again while the printer is chosen but cannot be started. For a file, askFile
 * prompts for names through askNewFile, and openReportFile decides for each name whether to refuse
 * it, to replace an existing file by writing beside it, or to create a new one. refusal turns each
 * refused outcome into the two error lines shown under the prompt.
 */
#include "report/destination.hpp"

#include <unistd.h>  // for dup

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/prompts.hpp"
#include "files/file_prompts.hpp"

namespace {
// Asks file or printer; true for the printer.
bool wantsPrinter(Console& con) {
  const ChoiceQuestion q{"report: file or printer (F/P)",
                         {{5, 8, "Do you want to output the report to"},
                          {6, 8, "a FILE or to the PRINTER? (F=FILE, P=PRINTER): "}},
                         7,
                         "FP",
                         {23, 8, "*** Enter either an F or a P."}};
  const char answer = askChoice(con, q);
  // A lower-case p picks the printer as well.
  return answer == 'p' || answer == 'P';
}

std::vector<ScreenText> refusal(Creation outcome, const std::string& name, const std::string& why) {
  if (outcome == Creation::kExists) {
    return {{22, 8, "*** File " + name + " already exists."}, {23, 8, "*** Please use a different file name."}};
  }
  if (outcome == Creation::kRefused) {
    // A valid name the system refused for another reason (no permission, too many open files).
    return {{22, 8, "*** File " + nameToOpen(name) + ": " + why + "."}, {23, 8, "*** Please use a different file name."}};
  }
  // Every other outcome is reported as a name that is not valid.
  return {{22, 8, "*** File name " + name + " is not valid."}, {23, 8, "*** Please reenter the file name."}};
}

// Opens the report's file under `name` as `naming` and `files` allow.
Creation openReportFile(const std::string& name, const ReportNaming& naming, const NewFiles& files,
                        ReportDestination& destination) {
  const std::optional<FileIdentity> there = identityOf(name);
  // A name that resolves to one of the run's other outputs counts as existing, even with replace
  // set, so the report never takes their place.
  if (there && std::find(naming.taken.begin(), naming.taken.end(), *there) != naming.taken.end()) return Creation::kExists;
  // An existing file is replaced only when naming allows replacing or when files says this run
  // made it earlier.
  if (there && (naming.replace || files.wasMadeBefore(there))) {
    std::variant<FileBeside, std::string> beside = FileBeside::open(name);
    if (std::holds_alternative<std::string>(beside)) return Creation::kExists;  // a link, or not a regular file
    destination.replacing.emplace(std::move(std::get<FileBeside>(beside)));
    // The report writes through a duplicate of the beside file's descriptor, so destination.file
    // and the FileBeside each hold their own. A failed dup counts as a name that is not valid.
    destination.file = OwnedFd(::dup(destination.replacing->fd()));
    return destination.file.valid() ? Creation::kDone : Creation::kNotValid;
  }
  Creation outcome = Creation::kNotValid;
  // openNewFile sets outcome, for example to kExists or kRefused, when it cannot create the file.
  destination.file = OwnedFd(openNewFile(name, outcome));
  return outcome;
}

ReportDestination askFile(Console& con, const ReportNaming& naming, const NewFiles& files) {
  con.PSTRING(8, 8, "Please type in the FILE NAME, including the");
  con.PSTRING(9, 8, "DISK DRIVE if other than the default drive:");
  const NewFileQuestion q{
      "report: new file", {{10, 8, "e.g., REPORT.LIS or A:REPORT.LIS. "}, {12, 8, "Type in file name: "}}, 13, refusal};
  ReportDestination destination;
  destination.fileName = askNewFile(con, q, [&](const std::string& name, std::string& why) {
    // Each attempt starts with no replacement left over from an earlier name that was refused.
    destination.replacing.reset();
    const Creation outcome = openReportFile(name, naming, files, destination);
    // The refusal text comes from errno as the failed open left it.
    if (outcome == Creation::kRefused) why = std::strerror(errno);
    // Only a name that was opened is recorded in files, together with its descriptor.
    if (outcome == Creation::kDone) files.made(name, destination.file.get());
    return outcome;
  });
  return destination;
}
}  // namespace

ReportDestination askReportDestination(Console& con, Printer& printer, const ReportNaming& naming, const NewFiles& files) {
  con.CLRSCR();
  while (wantsPrinter(con)) {
    std::string why;
    // A printer that cannot start beeps, shows why, and puts the file-or-printer question again.
    if (printer.start(why)) return ReportDestination{.TOPRN = true};
    con.BEEP();
    con.PSTRING(23, 8, "*** " + why);
  }
  return askFile(con, naming, files);
}
