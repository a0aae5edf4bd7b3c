#include "console/screen.hpp"

#include <algorithm>

#include "core/text.hpp"

namespace {
constexpr char kBlank = ' ';
constexpr unsigned char kBell = 7;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;

// The services use the low 8 bits of a row or column, as the video services do; anything
// that still lands outside the screen is kept on it.
int lowByte(int value) { return value & 0xFF; }
int onScreen(int value, int limit) { return std::clamp(lowByte(value), 0, limit - 1); }
}  // namespace

Screen::Screen() { CLRSCR(); }

void Screen::CLRSCR() {
  CLRROW(0);
  SETCUR(0, 0);
}

void Screen::CLRROW(int IROW) {
  for (int r = onScreen(IROW, kRows); r < kRows; ++r) cells_[r].fill(kBlank);
}

void Screen::PUTCHR(int IROW, int ICOL, int ICH) {
  SETCUR(IROW, ICOL);
  consoleOut(static_cast<unsigned char>(lowByte(ICH)));
}

void Screen::BEEP() { ++bells_; }

void Screen::SETCUR(int IROW, int ICOL) {
  cursorRow_ = onScreen(IROW, kRows);
  cursorCol_ = onScreen(ICOL, kCols);
}

void Screen::PSTRING(int IROW, int ICOL, std::string_view TEXT) {
  int k = ICOL;
  // The program's own texts hold no control bytes; one that came with a typed name or a file
  // line shows as a blank rather than moving the cursor or sounding the bell.
  for (char ch : TEXT) {
    PUTCHR(IROW, k, isControlByte(ch) ? kBlank : static_cast<unsigned char>(ch));
    k = std::min(k + 1, 79);
  }
  if (k > 79) return;  // only an empty text at a column beyond 79
  const int end = k;
  for (int col = k; col <= 79; ++col) PUTCHR(IROW, col, kBlank);
  SETCUR(IROW, end);
}

void Screen::consoleOut(unsigned char ch) {
  switch (ch) {
    case kBell:
      BEEP();
      return;
    case kBackspace:
      if (cursorCol_ > 0) --cursorCol_;
      return;
    case kTab:
      do consoleOut(kBlank);
      while (cursorCol_ % 8 != 0);
      return;
    case kLineFeed:
      newLine();
      return;
    case kCarriageReturn:
      cursorCol_ = 0;
      return;
    default:
      cells_[cursorRow_][cursorCol_] = static_cast<char>(ch);
      if (++cursorCol_ == kCols) {
        cursorCol_ = 0;
        newLine();
      }
  }
}

void Screen::printLine(std::string_view TEXT) {
  for (char ch : TEXT) consoleOut(static_cast<unsigned char>(ch));
  consoleOut(kCarriageReturn);
  consoleOut(kLineFeed);
}

void Screen::echo(std::string_view line) {
  echoTyped(line);
  consoleOut(kCarriageReturn);
  consoleOut(kLineFeed);
}

void Screen::echoTyped(std::string_view text) {
  // A typed control byte shows as a blank, as it does wherever outside text is shown.
  for (char c : text) consoleOut(isControlByte(c) ? kBlank : static_cast<unsigned char>(c));
}

std::string Screen::row(int IROW) const {
  const auto& r = cells_.at(static_cast<std::size_t>(IROW));
  return std::string(r.begin(), r.end());
}

char Screen::at(int IROW, int ICOL) const {
  return cells_.at(static_cast<std::size_t>(IROW)).at(static_cast<std::size_t>(ICOL));
}

std::string Screen::text() const {
  std::string all;
  for (int r = 0; r < kRows; ++r) all += row(r) + '\n';
  return all;
}

void Screen::newLine() {
  if (cursorRow_ == kRows - 1) {
    scrollUp();
  } else {
    ++cursorRow_;
  }
}

void Screen::scrollUp() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(kBlank);
  ++scrolls_;
}
