#include "report/channel.hpp"

#include <fcntl.h>   // for open
#include <unistd.h>  // for write, close

#include <cerrno>
#include <cstring>

#include "console/edit.hpp"
#include "console/files.hpp"
#include "console/prompts.hpp"

namespace {
const std::string kFormFeed(1, '\f');

bool isCommand(int MODE, std::string_view TEXT, std::string_view word) {
  if (MODE != 0) return false;
  const std::size_t end = TEXT.find_last_not_of(' ');
  return TEXT.substr(0, end == std::string_view::npos ? 0 : end + 1) == word;
}

}  // namespace

std::string reportLine(std::string_view TEXT) { return edit::pad(TEXT, 78); }

Report::Report(Console& con, Printer& printer, const Clock& clock)
    : con_(con), printer_(printer), clock_(clock) {}

Report::~Report() {
  if (fd_ >= 0) ::close(fd_);
}

void Report::REPORT(int MODE, std::string_view TEXT) {
  if (isCommand(MODE, TEXT, "OpenReportFile")) return openReport();
  if (isCommand(MODE, TEXT, "CloseReportFile")) return closeReport();
  // Every line belongs in the report: one sent while none is open would be lost.
  if (!open_) throw IoFailure("A report line was written while no report was open.");
  if (isCommand(MODE, TEXT, "StartNewPage")) return startNewPage();
  if (lineCount_ + MODE > kPageLimit) startNewPage();
  ++lineCount_;
  OUTPUT(TEXT);
}

void Report::startNewPage() {
  OUTPUT(kFormFeed);
  OUTPUT(dateTimeLine());
  OUTPUT(" ");
  lineCount_ = 5;
}

std::string Report::dateTimeLine() const {
  using edit::I;
  return reportLine(edit::X(56) + I(clock_.IMONTH, 2, 2) + "/" + I(clock_.IDAY, 2, 2) + "/" +
                    I(twoDigitYear_, 2, 2) + "  " + I(clock_.IHOUR, 2, 2) + ":" + I(clock_.IMIN, 2, 2));
}

void Report::openReport() {
  twoDigitYear_ = clock_.IYEAR % 100;
  con_.CLRSCR();
  while (askDestination()) {
    std::string why;
    if (printer_.start(why)) break;
    con_.BEEP();
    con_.PSTRING(23, 8, "*** " + why);
  }
  if (!RPTOUT.TOPRN) createFile();
  open_ = true;
  lineCount_ = 6;
}

// Asks file or printer; true for the printer.
bool Report::askDestination() {
  const ChoiceQuestion q{{{5, 8, "Do you want to output the report to"},
                          {6, 8, "a FILE or to the PRINTER? (F=FILE, P=PRINTER): "}},
                         7,
                         "FP",
                         {23, 8, "*** Enter either an F or a P."}};
  const char answer = askChoice(con_, q);
  RPTOUT.TOPRN = (answer == 'p' || answer == 'P');
  return RPTOUT.TOPRN;
}

void Report::createFile() {
  con_.PSTRING(8, 8, "Please type in the FILE NAME, including the");
  con_.PSTRING(9, 8, "DISK DRIVE if other than the default drive:");
  for (;;) {
    con_.PSTRING(10, 8, "e.g., REPORT.LIS or A:REPORT.LIS. ");
    con_.PSTRING(12, 8, "Type in file name: ");
    fileName_ = readText(con_, 40);
    con_.CLRROW(13);
    fd_ = ::open(nameToOpen(fileName_).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ >= 0) return;
    con_.BEEP();
    if (errno == EEXIST) {
      con_.PSTRING(22, 8, "*** File " + fileName_ + " already exists.");
      con_.PSTRING(23, 8, "*** Please use a different file name.");
    } else {
      con_.PSTRING(22, 8, "*** File name " + fileName_ + " is not valid.");
      con_.PSTRING(23, 8, "*** Please reenter the file name.");
    }
  }
}

void Report::closeReport() {
  if (!open_) return;
  OUTPUT(" ");
  OUTPUT(reportLine("   ********** END OF COMPLIANCE REPORT **********"));
  OUTPUT(kFormFeed);
  open_ = false;
  std::string why;
  if (RPTOUT.TOPRN) {
    if (!printer_.finish(why)) throw IoFailure(why);
    return;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw IoFailure("The report file could not be closed: " + std::string(std::strerror(errno)));
}

void Report::OUTPUT(std::string_view TEXT) {
  if (RPTOUT.TOPRN) {
    for (char ch : TEXT) printer_.PRTBYT(static_cast<unsigned char>(ch));
    printer_.PRTBYT(10);
    printer_.PRTBYT(13);
    return;
  }
  writeFileLine(TEXT);
}

// One write per line, so that an interrupted run leaves whole lines only. The file does not
// keep the blanks at the end of a line.
void Report::writeFileLine(std::string_view TEXT) {
  std::string line = " ";
  line += TEXT.substr(0, TEXT.find_last_not_of(' ') + 1);
  line += "\r\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string reason = (n < 0) ? std::strerror(errno) : "nothing was written";
      open_ = false;
      throw IoFailure("The report file could not be written: " + reason);
    }
    done += static_cast<std::size_t>(n);
  }
}
