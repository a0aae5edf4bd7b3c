/*
 * Clears the screen, writes the fixed introduction texts at their rows and columns, and waits for
 * one line.
 */
#include "console/intro.hpp"

#include "console/prompts.hpp"

void INTRO(Console& con) {
  // Built once, on the first call.
  static const std::vector<ScreenText> kTexts = {
      {1, 0, "   A PROGRAM DEVELOPED FOR THE ZEB TO"},
      {3, 0, " GAUGE COMPLIANCE WITH THE CLEAN AIR ACT LIMITS FOR RADIONUCLIDE EMISSIONS"},
      {6, 5, "This program is intended to determine if UNDERGROUND URANIUM"},
      {7, 5, "MINES meet the radiation dose standards imposed by the ZEB "},
      {8, 5, "under the Clean Air Act."},
      {10, 5, "The program has two levels of complexity. The first level"},
      {11, 5, "requires no meteorological data beyond the wind speed."},
      {12, 5, "The second level requires that you input a wind rose."},
      {15, 5, "This model is intended to be used ONLY for determining compliance."},
      {23, 0, "Press the \"Enter\" key to continue..."},
  };
  con.CLRSCR();
  showTexts(con, kTexts);
  // Any line is taken. Accepting it at once records the answer now, rather than at the next
  // question's readLine.
  con.readLine("introduction: press Enter");
  con.accepted();
}
