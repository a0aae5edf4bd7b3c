#include "console/terminal.hpp"

#include <unistd.h>  // for STDERR_FILENO

#include <atomic>
#include <cerrno>
#include <cstring>

#include "core/fd.hpp"

namespace {
// Only printable ASCII reaches the terminal: a byte from a file or a typed name can never
// become a control sequence.
char visible(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return (c >= 32 && c < 127) ? ch : '?';
}

// The frame a signal handler may draw; set only while the program waits for input, when
// nothing else touches it.
std::atomic<const std::string*> waitingFrame{nullptr};

std::string trimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
}  // namespace

void FdSink::write(const std::string& bytes) {
  if (lost_) return;
  const int error = writeAll(fd_, bytes);
  if (error == 0) return;
  // The display is gone (a closed pipe, a full disk): the run itself goes on and finishes its
  // report; the user is told once, where it may still be seen.
  lost_ = true;
  const std::string note = "radovex: the screens could not be written (" + std::string(std::strerror(error)) +
                           "); the run goes on without them and finishes its report.\n";
  [[maybe_unused]] const int ignored = writeAll(STDERR_FILENO, note);
}

AnsiTerminal::AnsiTerminal(ByteSink& out, bool typedEchoes) : out_(out), typedEchoes_(typedEchoes) {}

const char* AnsiTerminal::restoreSequence() {
  // Cancel any sequence cut short, normal attributes, cursor visible, then below the screen.
  return "\x18\x1b[0m\x1b[?25h\x1b[25;1H\r\n";
}

void AnsiTerminal::moveTo(int r, int c, std::string& out) {
  if (r == shownRow_ && c == shownCol_) return;
  out += "\x1b[" + std::to_string(r + 1) + ';' + std::to_string(c + 1) + 'H';
  shownRow_ = r;
  shownCol_ = c;
}

void AnsiTerminal::drawRow(const Screen& screen, int r, std::string& out) {
  std::string want = screen.row(r);
  for (char& ch : want) ch = visible(ch);
  std::string& have = shown_[r];
  if (!known_[r]) {
    // Unknown contents: erase the row and write what is not blank.
    moveTo(r, 0, out);
    out += "\x1b[2K";
    have.assign(Screen::kCols, ' ');
    known_[r] = true;
  }
  const std::size_t lastWanted = want.find_last_not_of(' ');
  const std::size_t lastHad = have.find_last_not_of(' ');
  const std::size_t end = (lastWanted == std::string::npos) ? 0 : lastWanted + 1;
  for (std::size_t c = 0; c < end; ++c) {
    if (want[c] == have[c]) continue;
    // A short run of unchanged cells is cheaper to write again than to move over.
    const int gap = static_cast<int>(c) - shownCol_;
    if (shownRow_ == r && gap > 0 && gap <= 4) {
      out.append(want, static_cast<std::size_t>(shownCol_), static_cast<std::size_t>(gap));
      shownCol_ += gap;
    }
    moveTo(r, static_cast<int>(c), out);
    out += want[c];
    ++shownCol_;
    if (shownCol_ >= Screen::kCols) shownRow_ = shownCol_ = -1;  // pending wrap: position unknown
  }
  if (lastHad != std::string::npos && lastHad >= end) {
    moveTo(r, static_cast<int>(end), out);
    out += "\x1b[K";  // erase to the end of the row
  }
  have = want;
}

void AnsiTerminal::flush(const Screen& screen) {
  std::string out;
  if (!started_) {
    out += "\x1b[H\x1b[2J";
    for (auto& row : shown_) row.assign(Screen::kCols, ' ');
    known_.fill(true);
    shownRow_ = shownCol_ = 0;
    started_ = true;
  }
  for (int r = 0; r < Screen::kRows; ++r) drawRow(screen, r, out);
  moveTo(screen.cursorRow(), screen.cursorCol(), out);
  if (screen.bells() != bellsShown_) {
    out += '\a';
    bellsShown_ = screen.bells();
  }
  if (!out.empty()) out_.write(out);
}

const std::string* AnsiTerminal::resumeFrame() { return waitingFrame.load(); }

void AnsiTerminal::beforeRead(const Screen& screen) {
  flush(screen);
  resumeFrame_ = "\x1b[H\x1b[2J";
  for (int r = 0; r < Screen::kRows; ++r) {
    std::string row = trimRight(screen.row(r));
    for (char& ch : row) ch = visible(ch);
    resumeFrame_ += "\x1b[" + std::to_string(r + 1) + "H" + row;
  }
  resumeFrame_ += "\x1b[" + std::to_string(screen.cursorRow() + 1) + ';' + std::to_string(screen.cursorCol() + 1) + 'H';
  waitingFrame.store(&resumeFrame_);
}

void AnsiTerminal::afterRead(const Screen& screen, int row, int col, const std::string& line) {
  waitingFrame.store(nullptr);
  if (!typedEchoes_) return;  // the model's echo is drawn by the next flush
  // The terminal showed the typed line itself, with its own rules for tabs and wide
  // characters: forget what those rows hold and where the cursor is.
  const std::size_t width = static_cast<std::size_t>(col) + line.size() * 8 + 1;
  const int lastRow = row + static_cast<int>(width / Screen::kCols) + 1;
  if (lastRow >= Screen::kRows) {
    known_.fill(false);  // the terminal may have scrolled
  } else {
    for (int r = row; r <= lastRow; ++r) known_[r] = false;
  }
  shownRow_ = shownCol_ = -1;
  (void)screen;
}

void AnsiTerminal::finish(const Screen& screen) {
  waitingFrame.store(nullptr);
  flush(screen);
  out_.write(restoreSequence());
}

std::string TranscriptTerminal::render(const Screen& screen) {
  // Down to the last row with text, or to the cursor's row when it stands below that.
  int last = Screen::kRows - 1;
  while (last > screen.cursorRow() && trimRight(screen.row(last)).empty()) --last;
  std::string text(Screen::kCols, '-');
  text += '\n';
  for (int r = 0; r <= last; ++r) {
    std::string row = trimRight(screen.row(r));
    for (char& ch : row) ch = visible(ch);
    text += row + '\n';
  }
  return text;
}

void TranscriptTerminal::frame(const Screen& screen) {
  lastFrame_ = render(screen);
  std::string text = lastFrame_;
  if (screen.bells() != bellsShown_) {
    text += "(bell)\n";
    bellsShown_ = screen.bells();
  }
  out_.write(text);
}

void TranscriptTerminal::beforeRead(const Screen& screen) { frame(screen); }

void TranscriptTerminal::afterRead(const Screen&, int, int, const std::string& line) {
  std::string shown = "> " + line + "\n";
  for (std::size_t i = 2; i + 1 < shown.size(); ++i) shown[i] = visible(shown[i]);
  out_.write(shown);
}

void TranscriptTerminal::finish(const Screen& screen) {
  // The last screen, unless the log already ends with it (a cursor moved down is no change).
  const auto withoutBlankEnd = [](std::string text) {
    while (text.size() > 1 && text.back() == '\n' && text[text.size() - 2] == '\n') text.pop_back();
    return text;
  };
  if (withoutBlankEnd(render(screen)) != withoutBlankEnd(lastFrame_) || screen.bells() != bellsShown_) {
    frame(screen);
  }
}
