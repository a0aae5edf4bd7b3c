/*
 * Runs the two question loops of the dialogue, a number checked against limits and a
 * single-character choice, over a Console. askValue first offers any default, then reads, parses
 * with readNumber, refuses on the first hard limit, and warns on the low and then the high soft
 * limit, asking again while the user chooses to change. askChoice repeats until the first
 * character typed is accepted. YESNO is itself a choice question, and the soft-limit warnings call
 * it, so the two loops nest. When an UnusualInputs is given, each warning adds an event and the
 * question's end records the kept value.
 */
#include "console/prompts.hpp"

#include <cctype>

#include "core/edit.hpp"
#include "console/number_reader.hpp"

namespace {
// An empty line reads as a blank, which is accepted only when `accepted` holds a blank.
char firstChar(const std::string& line) { return line.empty() ? ' ' : line.front(); }

bool accepts(const std::string& accepted, char ch) {
  // Both sides go through tolower, so "yn" accepts 'Y' and the answer is still returned as typed.
  const int lower = std::tolower(static_cast<unsigned char>(ch));
  for (char a : accepted) {
    if (std::tolower(static_cast<unsigned char>(a)) == lower) return true;
  }
  return false;
}

const std::string kChangeIt = "Do you want to CHANGE it?";

// Shows a soft-limit warning and asks whether to change the value; true to change it. `which`
// is LOW or HIGH.
bool wantsChange(Console& con, const ValueQuestion& q, const SoftLimit& limit, const char* which, float value,
                 UnusualInputs* UNUSL) {
  // The event is recorded before the user answers, so a warning is counted even when the value is
  // then changed.
  if (limit.flag && UNUSL != nullptr) UNUSL->warned(*limit.flag, q.IVENT, value);
  const int row = q.warningRow;
  const std::string label = q.label + ": change the " + which + " value? (Y/N)";
  // Compact puts warning and question on one row with yes/no two rows down; otherwise three rows
  // are used, rows apart by two.
  if (q.compact) {
    con.PSTRING(row, 8, limit.warning + " " + kChangeIt);
    return YESNO(con, row + 2, label);
  }
  con.PSTRING(row, 8, limit.warning);
  con.PSTRING(row + 2, 8, kChangeIt);
  const bool change = YESNO(con, row + 4, label);
  if (q.blankWarnings) {
    con.PSTRING(row, 8, std::string(limit.warning.size(), ' '));
    con.PSTRING(row + 2, 8, std::string(kChangeIt.size(), ' '));
  }
  return change;
}

// The first hard limit the value breaks, shown with the bell; true when one was broken.
bool refused(Console& con, const ValueQuestion& q, float value) {
  // Only the first catching limit's message shows, so the order of q.limits.hard decides which
  // message wins.
  const HardLimit* limit = q.limits.refusing(value);
  if (limit == nullptr) return false;
  con.BEEP();
  showTexts(con, limit->message);
  return true;
}

// True when the default was offered and taken and passes the hard limits.
bool takesDefault(Console& con, const ValueQuestion& q) {
  if (!q.offer) return false;
  con.CLRSCR();
  showTexts(con, q.offer->texts);
  // A default that breaks a hard limit shows its refusal and falls through to the ordinary
  // question.
  return YESNO(con, q.offer->yesNoRow, q.label + ": use the default? (Y/N)") && !refused(con, q, q.offer->value);
}

bool changesAt(Console& con, const ValueQuestion& q, const std::optional<SoftLimit>& limit, const char* which,
               float value, UnusualInputs* UNUSL) {
  return limit && limit->caught(value) && wantsChange(con, q, *limit, which, value, UNUSL);
}

float askUntilKept(Console& con, const ValueQuestion& q, UnusualInputs* UNUSL) {
  if (takesDefault(con, q)) return q.offer->value;
  for (;;) {
    showTexts(con, q.prompt);
    if (q.cursor) con.SETCUR(q.cursor->first, q.cursor->second);
    const NumberRead read = readNumber(con.readLine(q.label));
    // Cleared before any verdict, so the previous error or warning is gone once the next one is
    // drawn.
    con.CLRROW(q.clearFrom);
    if (read.status > 0) {
      con.refused();
      INPERR(con);
      continue;
    }
    const float value = read.value;
    if (refused(con, q, value)) {
      con.refused();
      continue;
    }
    con.accepted();
    // Low is tested before high; on a change the loop asks again from the prompt, and no default
    // is offered twice.
    if (changesAt(con, q, q.limits.low, "LOW", value, UNUSL)) continue;
    if (changesAt(con, q, q.limits.high, "HIGH", value, UNUSL)) continue;
    return value;
  }
}
// Asks; the events of the warnings given on the way learn which value was kept in the end.
float ask(Console& con, const ValueQuestion& q, UnusualInputs* UNUSL) {
  // Events before this index belong to earlier questions, so keptAfter only touches this
  // question's warnings.
  const std::size_t firstEvent = UNUSL != nullptr ? UNUSL->events.size() : 0;
  const float value = askUntilKept(con, q, UNUSL);
  if (UNUSL != nullptr) UNUSL->keptAfter(firstEvent, value);
  return value;
}
}  // namespace

bool Caught::operator()(float value) const {
  // For below(5): low is minus infinity, excluded, high 5, excluded; 4.9 is caught, 5 is not. A
  // NaN fails every comparison and is never caught.
  const bool aboveLow = lowIncluded ? value >= low : value > low;
  const bool belowHigh = highIncluded ? value <= high : value < high;
  return aboveLow && belowHigh;
}

Caught below(float x) { return Caught{.high = x}; }
Caught atOrBelow(float x) { return Caught{.high = x, .highIncluded = true}; }
Caught above(float x) { return Caught{.low = x}; }
Caught atOrAbove(float x) { return Caught{.low = x, .lowIncluded = true}; }
Caught between(float a, float b) { return Caught{.low = a, .high = b}; }

// Row 23 is where askChoice and INPERR also show their last line, so one refusal replaces the
// other.
HardLimit refuse(Caught caught, std::string message, int col) { return {caught, {{23, col, std::move(message)}}}; }

const HardLimit* ValueLimits::refusing(float value) const {
  for (const HardLimit& limit : hard) {
    if (limit.caught(value)) return &limit;
  }
  return nullptr;
}

void showTexts(Console& con, const std::vector<ScreenText>& texts) {
  for (const ScreenText& t : texts) con.PSTRING(t.row, t.col, t.text);
}

bool YESNO(Console& con, int IROW, const std::string& label) {
  const ChoiceQuestion q{label,
                         {{IROW, 8, "Enter Y (YES) or N (NO): "}},
                         IROW + 2,
                         "YN",
                         {23, 8, "*** Enter either a Y or an N."}};
  const char answer = askChoice(con, q);
  // Twenty-five blanks cover the "Enter Y (YES) or N (NO): " prompt once answered.
  con.PSTRING(IROW, 8, std::string(25, ' '));
  return answer == 'y' || answer == 'Y';
}

void INPERR(Console& con) {
  con.BEEP();
  con.PSTRING(20, 8, "*** The following are acceptable forms of putting in numbers:");
  con.PSTRING(21, 8, "***   .001  1.E-3  1E-3 1000.  1000  1E3  1.E3  1.E+3  1E+3");
  con.PSTRING(22, 8, "*** The following are NOT acceptable: 001  1X10-3  1,000  1X10+3");
  con.PSTRING(23, 8, "*** Please try typing your input value in again.");
}

void FILERR(Console& con, const std::string& FNAME) {
  con.BEEP();
  // The name is padded to 40 so a shorter name covers what a longer one left on row 23.
  con.PSTRING(23, 8, "*** I can't find file " + edit::pad(FNAME, 40));
}

float askValue(Console& con, const ValueQuestion& q, UnusualInputs& UNUSL) { return ask(con, q, &UNUSL); }

float askValue(Console& con, const ValueQuestion& q) { return ask(con, q, nullptr); }

char askChoice(Console& con, const ChoiceQuestion& q) {
  for (;;) {
    showTexts(con, q.prompt);
    const char answer = firstChar(con.readLine(q.label));
    con.CLRROW(q.clearFrom);
    if (accepts(q.accepted, answer)) {
      con.accepted();
      return answer;
    }
    con.refused();
    con.BEEP();
    con.PSTRING(q.error.row, q.error.col, q.error.text);
  }
}

std::string readText(Console& con, std::size_t n, const std::string& label) {
  return edit::pad(con.readLine(label), n);
}

std::string askText(Console& con, int row, int col, std::size_t n, const std::string& label) {
  // The blank written at column 8 clears the row before the answer is typed at col.
  con.PSTRING(row, 8, " ");
  con.SETCUR(row, col);
  std::string text = readText(con, n, label);
  // Any text is accepted, so the accepted signal always follows the read.
  con.accepted();
  return text;
}

std::string ventLabel(int IVENT, const std::string& question) { return "Vent " + std::to_string(IVENT) + ": " + question; }

std::string ventTitle(int IVENT) { return "ENTER DATA FOR VENT " + edit::I(IVENT, 3) + "."; }
