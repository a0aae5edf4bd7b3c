#include "source/distances.hpp"

#include "core/edit.hpp"
#include "source/distance_file.hpp"
#include "source/distance_report.hpp"

namespace {
// The storage index k of display number n: the user meets the directions from the north.
int storedAt(int n) { return DORDER[static_cast<std::size_t>(n - 1)]; }

// DDIST(k) with the 1-based index the direction tables use.
float& distance(DirectionArray& DDIST, int k) { return DDIST[static_cast<std::size_t>(k - 1)]; }
float distance(const DirectionArray& DDIST, int k) { return DDIST[static_cast<std::size_t>(k - 1)]; }

// Display number n, its direction and its distance, as one half of a review row shows them.
std::string reviewEntry(const DirectionArray& DDIST, int n) {
  const int k = storedAt(n);
  return edit::I(n, 2) + edit::X(2) + std::string(directionName(DWNNAM, k)) + edit::X(1) +
         edit::F(distance(DDIST, k), 8, 1);
}

// Row n of the review table: display numbers n and n + 8 side by side, from position 12.
std::string reviewRow(const DirectionArray& DDIST, int n) {
  return edit::pad(edit::X(11) + reviewEntry(DDIST, n) + "   |  " + reviewEntry(DDIST, n + 8), 78);
}

// Rows 6 to 13 of the review: display numbers 1 to 8 on the left, 9 to 16 on the right.
void showReviewTable(Console& con, const DirectionArray& DDIST) {
  for (int n = 1; n <= 8; ++n) con.PSTRING(5 + n, 0, reviewRow(DDIST, n));
}

// Asks which display number to correct: the typed value cut toward zero, 1 to 16.
int askEntryToChange(Console& con, int IVENT) {
  const ValueQuestion q{.label = ventLabel(IVENT, "distance to change (1-16)"),
                        .prompt = {{15, 8, "Type in the NUMBER of the one you want to change: "}},
                        .clearFrom = 16,
                        .limits = distanceEntryLimits()};
  return static_cast<int>(askValue(con, q));
}

// The flags follow the distances finally kept, wherever they came from and whatever was warned,
// each with its vent and direction.
void setDistanceFlags(UnusualInputs& UNUSL, int IVENT, const DirectionArray& DDIST) {
  const ValueLimits& limits = directionDistanceLimits();
  for (int k = 1; k <= 16; ++k) {
    const float d = distance(DDIST, k);
    if (limits.low->caught(d)) UNUSL.found(Unusual::kDirectionDistanceClose, IVENT, k, d);
    if (limits.high->caught(d)) UNUSL.found(Unusual::kDirectionDistanceFar, IVENT, k, d);
  }
}
}  // namespace

const ValueLimits& directionDistanceLimits() {
  // The flags follow the final distances (STKDIST), so the warnings set none.
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.0f), "*** The distance must be greater than 0.")},
      .low = SoftLimit{below(500.0f), "That is a very SMALL distance.", std::nullopt},
      .high = SoftLimit{above(60000.0f), "That is a very LARGE distance.", std::nullopt}};
  return kLimits;
}

const ValueLimits& distanceEntryLimits() {
  constexpr const char* kMessage = "*** NUMBER must be between 1 and 16.";
  static const ValueLimits kLimits{.hard = {refuse(below(1.0f), kMessage), refuse(atOrAbove(17.0f), kMessage)}};
  return kLimits;
}

std::string stackTitle(int IVENT) { return "ENTER DATA FOR STACK " + edit::I(IVENT, 2) + "."; }

void showStackTitle(Console& con, int NSTK, int IVENT) {
  if (NSTK > 1) con.PSTRING(1, 8, stackTitle(IVENT));
}

void STKDIST(Console& con, Report& rpt, UnusualInputs& UNUSL, int NSTK, int IVENT, DirectionArray& DDIST,
             const NewFiles& files) {
  bool DKEYBD = false;
  std::string DSFILE(40, ' ');
  const char answer = GETDFK(con, NSTK, IVENT);
  if (answer == 'f' || answer == 'F') {
    GETDF(con, rpt, NSTK, IVENT, DDIST, DSFILE);
  } else {
    DKEYBD = true;
    GETDK(con, NSTK, IVENT, DDIST);
  }
  const bool DMODFD = CHECKD(con, NSTK, IVENT, DDIST);
  if (DKEYBD) SAVEDK(con, NSTK, IVENT, DDIST, DSFILE, files);
  RPTD(rpt, NSTK, DDIST, DSFILE, DMODFD);
  setDistanceFlags(UNUSL, IVENT, DDIST);
}

char GETDFK(Console& con, int NSTK, int IVENT) {
  con.CLRSCR();
  showStackTitle(con, NSTK, IVENT);
  const ChoiceQuestion q{ventLabel(IVENT, "distances from file or keyboard (F/K)"),
                         {{5, 8, "Do you want to input the STACK DISTANCES from a FILE"},
                          {6, 8, "or from the KEYBOARD? (F=FILE, K=KEYBOARD): "}},
                         7,
                         "FK",
                         {23, 8, "*** Please type either an F or a K."}};
  return askChoice(con, q);
}

void GETDK(Console& con, int NSTK, int IVENT, DirectionArray& DDIST) {
  con.CLRSCR();
  showStackTitle(con, NSTK, IVENT);
  con.PSTRING(3, 8, "As I give you each direction, please type in the DISTANCE (m) between");
  con.PSTRING(4, 8, "the source and the nearest receptor in the indicated direction.");
  for (int n = 1; n <= 16; ++n) {
    const int k = storedAt(n);
    distance(DDIST, k) = GETDIST(con, IVENT, directionName(DWNNAM, k));
  }
}

float GETDIST(Console& con, int IVENT, std::string_view NAME) {
  const ValueQuestion q{.label = ventLabel(IVENT, "distance toward " + std::string(shortName(NAME)) + " (meters)"),
                        .prompt = {{15, 8, "Please type in the distance (m) between "},
                                   {16, 8, "the source and the receptor in the " + edit::pad(NAME, 3) + ": "}},
                        .clearFrom = 17,
                        .limits = directionDistanceLimits(),
                        .warningRow = 18,
                        .compact = true};
  con.CLRROW(15);
  return askValue(con, q);
}

bool CHECKD(Console& con, int NSTK, int IVENT, DirectionArray& DDIST) {
  bool DMODFD = false;
  con.CLRSCR();
  showStackTitle(con, NSTK, IVENT);
  con.PSTRING(3, 12, "#  DIR  DIST (m)     #  DIR  DIST (m)");
  con.PSTRING(4, 12, "-- ---  --------     -- ---  --------");
  for (;;) {
    showReviewTable(con, DDIST);
    con.CLRROW(15);
    con.PSTRING(15, 8, "Are the above values OK?");
    if (YESNO(con, 17, ventLabel(IVENT, "distances OK? (Y/N)"))) return DMODFD;
    DMODFD = true;
    con.PSTRING(17, 8, " ");
    const int k = storedAt(askEntryToChange(con, IVENT));
    distance(DDIST, k) = GETDIST(con, IVENT, directionName(DWNNAM, k));
  }
}
