// Fortran-style edit descriptors for the fixed-width number and text fields of screens, report
// and files, and the two number shapers FRMAT and FMT9P2 built on them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace edit {

/// Iw (m = 0) or Iw.m: the integer right-aligned in w columns with at least m digits.
std::string I(long long v, int w, int m = 0);
/// Fw.d: the value rounded to d decimals, right-aligned; "0" before the point only when it fits.
std::string F(double v, int w, int d);
/// Ew.d: the form 0.ddE+xx with d significant digits, "0" before the point only when it fits.
std::string E(double v, int w, int d);
/// 1PEw.d: the form d.ddE+xx with d + 1 significant digits (d = 0 gives "5.E-02").
std::string PE(double v, int w, int d);
/// The integer in as few columns as it needs up to three (I1, I2 or I3), as vent numbers stand
/// in text; 1000 and more is "***".
std::string shortI(long long v);
/// nX: n blanks.
std::string X(int n);
/// Aw on output: the leftmost w characters of a longer text, a shorter one after leading blanks.
std::string A(std::string_view s, int w);
/// A fixed-length text of exactly n characters: s cut, or padded with blanks on the right.
std::string pad(std::string_view s, std::size_t n);

}  // namespace edit

/// The 10-character field in which FRMAT writes X: fixed form, or 1P exponent form for values
/// outside the bounds that NDEC selects (0, 1, 2; any other NDEC means 3 decimals).
std::string FRMAT(float X, int NDEC);
/// Rounds X in place to three significant digits through its "(1PE9.2)" text; a value that is
/// not finite keeps its value.
void FMT9P2(float& X);
