#include "report/channel.hpp"

#include <unistd.h>  // for ftruncate

#include <cstring>

#include "core/edit.hpp"
#include "core/text.hpp"
#include "files/files.hpp"

namespace {
const std::string kFormFeed(1, '\f');

bool isCommand(int MODE, std::string_view TEXT, std::string_view word) {
  if (MODE != 0) return false;
  const std::size_t end = TEXT.find_last_not_of(' ');
  return TEXT.substr(0, end == std::string_view::npos ? 0 : end + 1) == word;
}
}  // namespace

std::string reportLine(std::string_view TEXT) { return edit::pad(TEXT, 78); }

Report::Report(Printer& printer, DestinationDialogue askDestination)
    : printer_(printer), askDestination_(std::move(askDestination)) {}

void Report::REPORT(int MODE, std::string_view TEXT) {
  if (isCommand(MODE, TEXT, "OpenReportFile")) return open(askDestination_());
  if (isCommand(MODE, TEXT, "CloseReportFile")) return close();
  // Every line belongs in the report: one sent while none is open would be lost.
  if (!open_) throw IoFailure("A report line was written while no report was open.");
  if (isCommand(MODE, TEXT, "StartNewPage")) return newPage();
  if (lineCount_ + MODE > kPageLimit) newPage();
  ++lineCount_;
  OUTPUT(withoutControlBytes(TEXT));
}

void Report::open(ReportDestination destination) {
  RPTOUT.TOPRN = destination.TOPRN;
  file_ = std::move(destination.file);
  replacing_.reset();
  if (destination.replacing) replacing_.emplace(std::move(*destination.replacing));
  fileName_ = std::move(destination.fileName);
  fileBytes_ = 0;
  open_ = true;
  lineCount_ = 6;
}

void Report::newPage() {
  OUTPUT(kFormFeed);
  OUTPUT(dateTimeLine());
  OUTPUT(" ");
  lineCount_ = 5;
}

std::string Report::dateTimeLine() const {
  using edit::I;
  return reportLine(edit::X(56) + I(clock_.IMONTH, 2, 2) + "/" + I(clock_.IDAY, 2, 2) + "/" +
                    I(clock_.IYEAR % 100, 2, 2) + "  " + I(clock_.IHOUR, 2, 2) + ":" + I(clock_.IMIN, 2, 2));
}

void Report::close() {
  if (!open_) return;
  OUTPUT(" ");
  OUTPUT(reportLine("   ********** END OF COMPLIANCE REPORT **********"));
  OUTPUT(kFormFeed);
  open_ = false;
  if (RPTOUT.TOPRN) {
    std::string why;
    if (!printer_.finish(why)) throw IoFailure(why);
    return;
  }
  if (const int error = closeFile(); error != 0) {
    throw IoFailure("The report file could not be closed: " + std::string(std::strerror(error)));
  }
}

// Closes the file; a report written beside the file it replaces is put in its place.
int Report::closeFile() {
  int error = file_.close();
  if (replacing_) {
    const int put = replacing_->commit();
    if (error == 0) error = put;
    replacing_.reset();
  }
  return error;
}

void Report::OUTPUT(std::string_view TEXT) {
  if (keeping_) {
    kept_ += withoutTrailingBlanks(TEXT);
    kept_ += '\n';
  }
  if (RPTOUT.TOPRN) {
    for (char ch : TEXT) printer_.PRTBYT(static_cast<unsigned char>(ch));
    printer_.PRTBYT(10);
    printer_.PRTBYT(13);
    if (const std::optional<std::string> why = printer_.failure()) {
      open_ = false;
      std::string ignored;
      printer_.finish(ignored);  // ends the spooler
      throw IoFailure(*why);
    }
    return;
  }
  writeFileLine(TEXT);
}

// One write per line, so that an interrupted run leaves whole lines only; a line that could
// not be written whole (a full disk, a file size limit) is cut off again, and the report ends
// at its last whole line. The file does not keep the blanks at the end of a line.
void Report::writeFileLine(std::string_view TEXT) {
  std::string line = " ";
  line += TEXT.substr(0, TEXT.find_last_not_of(' ') + 1);
  line += "\r\n";
  if (const int error = writeAll(file_.get(), line); error != 0) {
    open_ = false;
    [[maybe_unused]] const int cut = ::ftruncate(file_.get(), static_cast<off_t>(fileBytes_));
    closeFile();
    throw IoFailure("The report file could not be written (" + std::string(std::strerror(error)) +
                    "); it ends at its last whole line.");
  }
  fileBytes_ += line.size();
}
