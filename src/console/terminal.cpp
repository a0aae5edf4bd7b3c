#include "console/terminal.hpp"

#include <algorithm>
#include <atomic>

#include "core/fd.hpp"
#include "core/text.hpp"

namespace {
// Only printable ASCII reaches the terminal: a byte from a file or a typed name can never
// become a control sequence. Control bytes show as blanks, as in the screen model; bytes from
// 128 up, which a terminal may take for controls, as '?'.
char visible(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c < 32 || c == 127) return ' ';
  return c < 127 ? ch : '?';
}

// The frame a signal handler may draw; set only while the program waits for input, when
// nothing else touches it.
std::atomic<const std::string*> waitingFrame{nullptr};

// The hand-back a signal handler sends; null while it is being changed.
std::atomic<const std::string*> handBackNow{nullptr};

// Normal attributes and the cursor visible, after cancelling any sequence cut short.
constexpr const char* kResetAttributes = "\x18\x1b[0m\x1b[?25h";

// The last model row that holds text or the cursor.
int lastUsedRow(const Screen& screen) {
  int last = Screen::kRows - 1;
  while (last > screen.cursorRow() && screen.row(last).find_first_not_of(' ') == std::string::npos) --last;
  return last;
}

}  // namespace

void FdSink::write(const std::string& bytes) {
  // The display is gone (a closed pipe, a full disk): the run itself goes on and finishes its
  // report; the user is told once, where it may still be seen.
  writeUnlessLost(fd_, bytes, lost_, "the screens", "the run goes on without them and finishes its report.");
}

AnsiTerminal::AnsiTerminal(ByteSink& out, bool typedEchoes, int rows)
    : out_(out), typedEchoes_(typedEchoes), rows_(rows), shownRows_(std::min(rows, Screen::kRows)) {}

const char* AnsiTerminal::restoreSequence() {
  static const std::string fallback = std::string(kResetAttributes) + "\r\n";
  const std::string* now = handBackNow.load();
  return now != nullptr ? now->c_str() : fallback.c_str();
}

// The model row shown on the terminal's first row: 0, or more once the model's last rows
// are in use on a terminal too short for all of them.
int AnsiTerminal::topFor(const Screen& screen) const { return std::max(0, lastUsedRow(screen) - shownRows_ + 1); }

void AnsiTerminal::moveTo(int r, int c, std::string& out) {
  if (r == shownRow_ && c == shownCol_) return;
  out += "\x1b[" + std::to_string(r + 1) + ';' + std::to_string(c + 1) + 'H';
  shownRow_ = r;
  shownCol_ = c;
}

// Draws model row r on terminal row r - top_.
void AnsiTerminal::drawRow(const Screen& screen, int r, std::string& out) {
  const int t = r - top_;
  std::string want = screen.row(r);
  for (char& ch : want) ch = visible(ch);
  std::string& have = shown_[static_cast<std::size_t>(t)];
  if (!known_[static_cast<std::size_t>(t)]) {
    // Unknown contents: erase the row and write what is not blank.
    moveTo(t, 0, out);
    out += "\x1b[2K";
    have.assign(Screen::kCols, ' ');
    known_[static_cast<std::size_t>(t)] = true;
  }
  const std::size_t lastWanted = want.find_last_not_of(' ');
  const std::size_t lastHad = have.find_last_not_of(' ');
  const std::size_t end = (lastWanted == std::string::npos) ? 0 : lastWanted + 1;
  for (std::size_t c = 0; c < end; ++c) {
    if (want[c] == have[c]) continue;
    // A short run of unchanged cells is cheaper to write again than to move over.
    const int gap = static_cast<int>(c) - shownCol_;
    if (shownRow_ == t && gap > 0 && gap <= 4) {
      out.append(want, static_cast<std::size_t>(shownCol_), static_cast<std::size_t>(gap));
      shownCol_ += gap;
    }
    moveTo(t, static_cast<int>(c), out);
    out += want[c];
    ++shownCol_;
    if (shownCol_ >= Screen::kCols) shownRow_ = shownCol_ = -1;  // pending wrap: position unknown
  }
  if (lastHad != std::string::npos && lastHad >= end) {
    moveTo(t, static_cast<int>(end), out);
    out += "\x1b[K";  // erase to the end of the row
  }
  have = want;
}

void AnsiTerminal::flush(const Screen& screen) {
  std::string out;
  const int top = topFor(screen);
  if (!started_ || top != top_) {
    // The first screen, or the model scrolled past what the terminal shows: draw it whole.
    out += "\x1b[H\x1b[2J";
    for (auto& row : shown_) row.assign(Screen::kCols, ' ');
    known_.fill(true);
    shownRow_ = shownCol_ = 0;
    started_ = true;
    top_ = top;
  }
  // A note over the last row takes its place: the row the model holds there comes back after it.
  const int drawn = lastRowNote_.empty() ? shownRows_ : shownRows_ - 1;
  for (int r = top_; r < top_ + drawn; ++r) drawRow(screen, r, out);
  if (!lastRowNote_.empty()) drawLastRowNote(out);
  moveTo(screen.cursorRow() - top_, screen.cursorCol(), out);
  if (screen.bells() != bellsShown_) {
    out += '\a';
    bellsShown_ = screen.bells();
  }
  if (!out.empty()) out_.write(out);
  prepareHandBack(screen);
}

// The note over the last row, as the row shows it until the next update draws the model's again.
void AnsiTerminal::drawLastRowNote(std::string& out) {
  const int t = shownRows_ - 1;
  std::string note = lastRowNote_.substr(0, Screen::kCols - 1);  // the last cell stays blank: nothing scrolls
  for (char& ch : note) ch = visible(ch);
  moveTo(t, 0, out);
  out += note + "\x1b[K";
  shownCol_ += static_cast<int>(note.size());
  shown_[static_cast<std::size_t>(t)] = note + std::string(Screen::kCols - note.size(), ' ');
  known_[static_cast<std::size_t>(t)] = true;
  lastRowNote_.clear();
}

// Where the shell's prompt goes when the program ends: the row below the last row used,
// without scrolling unless that row was the terminal's last.
void AnsiTerminal::prepareHandBack(const Screen& screen) {
  handBackNow.store(nullptr);
  const int below = lastUsedRow(screen) - top_ + 1;
  handBack_ = kResetAttributes;
  handBack_ += below < rows_ ? "\x1b[" + std::to_string(below + 1) + ";1H" : "\x1b[" + std::to_string(rows_) + ";1H\r\n";
  handBackNow.store(&handBack_);
}

const std::string* AnsiTerminal::resumeFrame() { return waitingFrame.load(); }

void AnsiTerminal::beforeRead(const Screen& screen) {
  flush(screen);
  resumeFrame_ = "\x1b[H\x1b[2J";
  for (int r = top_; r < top_ + shownRows_; ++r) {
    std::string row(withoutTrailingBlanks(screen.row(r)));
    for (char& ch : row) ch = visible(ch);
    resumeFrame_ += "\x1b[" + std::to_string(r - top_ + 1) + "H" + row;
  }
  resumeFrame_ += "\x1b[" + std::to_string(screen.cursorRow() - top_ + 1) + ';' + std::to_string(screen.cursorCol() + 1) + 'H';
  waitingFrame.store(&resumeFrame_);
}

void AnsiTerminal::afterRead(const Screen&, int row, int col, const std::string& line) {
  waitingFrame.store(nullptr);
  if (!typedEchoes_) return;  // the model's echo is drawn by the next flush
  // The terminal showed the typed line itself, with its own rules for tabs and wide
  // characters, and its Enter moved to the next row: forget what those rows hold and where
  // the cursor is. When that went past the terminal's last row, it scrolled: draw all again.
  const std::size_t width = static_cast<std::size_t>(col) + line.size() * 8 + 1;
  const int first = row - top_;
  const int lastRow = first + static_cast<int>(width / Screen::kCols) + 1;
  if (lastRow >= rows_ || lastRow >= shownRows_) {
    known_.fill(false);
  } else {
    for (int r = first; r <= lastRow; ++r) known_[static_cast<std::size_t>(r)] = false;
  }
  shownRow_ = shownCol_ = -1;
}

void AnsiTerminal::finish(const Screen& screen) {
  waitingFrame.store(nullptr);
  flush(screen);
  out_.write(restoreSequence());
}

std::string TranscriptTerminal::render(const Screen& screen) {
  // Down to the last row with text, or to the cursor's row when it stands below that.
  const int last = lastUsedRow(screen);
  std::string text(Screen::kCols, '-');
  text += '\n';
  for (int r = 0; r <= last; ++r) {
    std::string row(withoutTrailingBlanks(screen.row(r)));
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
