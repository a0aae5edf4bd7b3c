// Tests of the edit descriptors, FRMAT and FMT9P2. Every expected field below was checked once
// against a Fortran compiler's formatted output of the same value with the same descriptor.
#include "core/edit.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// Writes v with a real descriptor written as in a format text: "F10.1", "E9.2" or "1PE9.2".
std::string write(const std::string& descriptor, double v) {
  int w = 0;
  int d = 0;
  if (std::sscanf(descriptor.c_str(), "1PE%d.%d", &w, &d) == 2) return edit::PE(v, w, d);
  if (std::sscanf(descriptor.c_str(), "E%d.%d", &w, &d) == 2) return edit::E(v, w, d);
  if (std::sscanf(descriptor.c_str(), "F%d.%d", &w, &d) == 2) return edit::F(v, w, d);
  ADD_FAILURE() << "unknown descriptor " << descriptor;
  return "";
}

struct RealCase {
  const char* descriptor;
  double value;
  const char* expected;
};

TEST(EditTest, RealDescriptors) {
  const RealCase cases[] = {
      // Fw.d: the 0 before the point only when the field has room for it.
      {"F5.2", 0.1, " 0.10"},
      {"F4.2", 0.1, "0.10"},
      {"F3.2", 0.1, ".10"},
      {"F5.2", -0.1, "-0.10"},
      {"F4.2", -0.1, "-.10"},
      {"F2.1", 0.0, ".0"},
      // Fw.0 keeps the point at the end, and its 0 is the only digit.
      {"F10.0", 500.0, "      500."},
      {"F10.0", 0.3, "        0."},
      {"F10.0", -0.3, "       -0."},
      {"F10.0", 0.0, "        0."},
      {"F2.0", 0.6, "1."},
      {"F1.0", 0.0, "*"},
      // Rounding on the exact binary value, ties to even.
      {"F10.1", 0.05f, "       0.1"},
      {"F5.1", 0.049999, "  0.0"},
      {"F5.2", 0.125, " 0.12"},
      {"F5.2", 0.375, " 0.38"},
      {"F5.0", 2.5, "   2."},
      {"F5.0", 3.5, "   4."},
      {"F10.3", 999999.9f, "999999.875"},
      // Rounding up to a new digit, then possibly too wide.
      {"F5.2", 9.9999, "10.00"},
      {"F4.2", 9.9999, "****"},
      {"F4.2", 0.999, "1.00"},
      // Zero, negative zero and negative values that round to zero.
      {"F5.2", 0.0, " 0.00"},
      {"F5.2", -0.0, "-0.00"},
      {"F5.2", -0.001, "-0.00"},
      {"F3.1", -0.0, "-.0"},
      // Too wide, huge and tiny.
      {"F10.0", 1.0e9f, "**********"},
      {"F10.0", 3.4028235e38f, "**********"},
      {"F9.2", 1.0e300, "*********"},
      {"F10.3", 1.4e-45f, "     0.000"},

      // Ew.d: 0.ddE+xx, the 0 only when the field has room for it.
      {"E9.2", 0.1, " 0.10E+00"},
      {"E8.2", 0.1, "0.10E+00"},
      {"E7.2", 0.1, ".10E+00"},
      {"E9.2", -0.1, "-0.10E+00"},
      {"E8.2", -0.1, "-.10E+00"},
      {"E9.2", 0.0, " 0.00E+00"},
      {"E9.2", -0.0, "-0.00E+00"},
      {"E7.2", 0.0, ".00E+00"},
      {"E9.2", 0.99999, " 0.10E+01"},
      {"E9.2", 0.125, " 0.12E+00"},
      {"E9.2", 1.4e-45f, " 0.14E-44"},
      // A three-digit exponent drops the letter E.
      {"E10.3", 1.0e100, " 0.100+101"},
      {"E10.3", 1.0e-100, " 0.100E-99"},
      {"E9.3", 1.0e-300, "0.100-299"},
      {"E9.2", 9.9999e99, " 0.10+101"},
      // No digit after the point is not a field that can be written.
      {"E9.0", 5.0, "*********"},

      // 1PEw.d: d.ddE+xx.
      {"1PE10.1", 0.052f, "   5.2E-02"},
      {"1PE10.0", 0.05f, "    5.E-02"},
      {"1PE10.0", 0.0, "    0.E+00"},
      {"1PE9.2", 0.0, " 0.00E+00"},
      {"1PE9.2", -0.0, "-0.00E+00"},
      {"1PE9.2", 9.996f, " 1.00E+01"},
      {"1PE9.2", -9.996f, "-1.00E+01"},
      {"1PE9.1", 0.125, "  1.2E-01"},
      {"1PE10.0", 9.5, "    1.E+01"},
      {"1PE5.0", 5.0, "*****"},
      {"1PE7.2", 0.0, "*******"},
      {"1PE9.2", 3.4028235e38f, " 3.40E+38"},
      {"1PE9.2", 1.4e-45f, " 1.40E-45"},
      {"1PE10.2", 9.9999e-100, "  1.00E-99"},
      {"1PE10.2", 1.0e-100, "  1.00-100"},
      {"1PE10.3", 1.0e100, " 1.000+100"},
      {"1PE10.2", 1.0e-320, "  1.00-320"},

      // Infinity and NaN: the long word, the short one, or asterisks.
      {"F10.1", kInf, "  Infinity"},
      {"F9.1", -kInf, "-Infinity"},
      {"F8.1", -kInf, "    -Inf"},
      {"F3.1", kInf, "Inf"},
      {"F3.1", -kInf, "***"},
      {"E4.1", -kInf, "-Inf"},
      {"1PE9.2", kInf, " Infinity"},
      {"F8.1", kNaN, "     NaN"},
      {"F2.1", kNaN, "**"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(write(c.descriptor, c.value), c.expected) << c.descriptor << " of " << c.value;
  }
}

TEST(EditTest, IntegerDescriptor) {
  EXPECT_EQ(edit::I(5, 3), "  5");
  EXPECT_EQ(edit::I(-5, 3), " -5");
  EXPECT_EQ(edit::I(-5, 2), "-5");
  EXPECT_EQ(edit::I(0, 3), "  0");
  EXPECT_EQ(edit::I(123, 2), "**");
  // Iw.m: leading zeros up to m digits, after the sign.
  EXPECT_EQ(edit::I(7, 2, 2), "07");
  EXPECT_EQ(edit::I(-5, 3, 2), "-05");
  EXPECT_EQ(edit::I(-5, 2, 2), "**");
  EXPECT_EQ(edit::I(0, 3, 1), "  0");
  EXPECT_EQ(edit::I(LLONG_MIN, 20), "-9223372036854775808");
}

TEST(EditTest, TextDescriptors) {
  EXPECT_EQ(edit::X(3), "   ");
  EXPECT_EQ(edit::X(0), "");
  // Aw: a longer text is cut on the right, a shorter one gets blanks on the left.
  EXPECT_EQ(edit::A("ABCDEF", 3), "ABC");
  EXPECT_EQ(edit::A("AB", 5), "   AB");
  EXPECT_EQ(edit::A("ABC", 3), "ABC");
  // Fixed-length texts are blank-padded on the right.
  EXPECT_EQ(edit::pad("AB", 4), "AB  ");
  EXPECT_EQ(edit::pad("ABCDEF", 4), "ABCD");
  EXPECT_EQ(edit::pad("", 2), "  ");
}

struct FrmatCase {
  float value;
  int NDEC;
  const char* expected;
};

TEST(FrmatTest, ChoosesFixedOrExponentForm) {
  const FrmatCase cases[] = {
      {0.0f, 1, "       0.0"},         // zero is always fixed
      {-0.0f, 1, "      -0.0"},        // so is negative zero, with its sign
      {0.05f, 1, "   5.0E-02"},        // below the lower bound 0.1
      {0.052f, 1, "   5.2E-02"},
      {0.1f, 1, "       0.1"},         // equal to the lower bound: fixed
      {std::nextafter(0.1f, 0.0f), 1, "   1.0E-01"},  // just below it in single precision
      {2.4f, 1, "       2.4"},
      {1.5e8f, 1, "   1.5E+08"},       // above the upper bound 1.0E8
      {1.0e8f, 1, "**********"},       // equal to the upper bound: fixed, 11 characters
      {-3.0f, 1, "  -3.0E+00"},        // every negative value takes the exponent form
      {500.0f, 0, "      500."},
      {1.0f, 0, "        1."},
      {1.0e9f, 0, "**********"},
      {std::nextafter(1.0e9f, 2.0e9f), 0, "    1.E+09"},
      {0.01f, 2, "      0.01"},
      {12345678.0f, 2, "  1.23E+07"},
      {0.001f, 3, "     0.001"},
      {0.0005f, 7, " 5.000E-04"},      // any other NDEC means 3 decimals
      {1234.5678f, 7, "  1234.568"},
      {1234.5678f, -1, "  1234.568"},
  };
  for (const FrmatCase& c : cases) {
    EXPECT_EQ(FRMAT(c.value, c.NDEC), c.expected) << c.value << " with NDEC " << c.NDEC;
  }
}

TEST(Fmt9p2Test, RoundsToThreeSignificantDigits) {
  const struct {
    float value;
    float rounded;  // the float nearest to the three-digit decimal
  } cases[] = {
      {10.04f, 10.0f},     {10.06f, 10.1f},          {9.996f, 10.0f},
      {123.4f, 123.0f},    {2.4f, 2.4f},             {-0.012345f, -0.0123f},
      {0.0f, 0.0f},        {1.23456e-40f, 1.23e-40f}, {3.4028235e38f, 3.40e38f},
  };
  for (const auto& c : cases) {
    float x = c.value;
    FMT9P2(x);
    EXPECT_EQ(x, c.rounded) << "from " << c.value;
  }
}

TEST(Fmt9p2Test, NonFiniteKeepsItsValue) {
  float inf = std::numeric_limits<float>::infinity();
  FMT9P2(inf);
  EXPECT_EQ(inf, std::numeric_limits<float>::infinity());
  float nan = std::numeric_limits<float>::quiet_NaN();
  FMT9P2(nan);
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
