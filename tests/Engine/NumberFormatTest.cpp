/*
 * Compares the results of the Engine::NumberFormat functions with exact strings and values:
 * writing numbers as text, filling numbered items in a template, finding and replacing digit runs,
 * and parsing 32-bit integers. The tests call these functions on literal input and share no state,
 * so they can run in any order. Where cases sit in a table, the loop adds the input to the failure
 * message, because the line of the check alone would not tell which row failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/NumberFormat.h"

namespace {

using namespace Engine::NumberFormat;

TEST(NumberFormat, FormatIntIsPlainDecimal) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(1234567), "1234567");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(NumberFormat, FormatGeneral) {
  struct Case {
    double value;
    int digits;
    const char* expected;
  };
  // The digits are significant digits, not decimals: 1234.5678 at 7 keeps three decimals, while
  // 999.5 at 3 rounds up to 1000, which needs a fourth digit and so switches to 1E+03. At the
  // small end 0.0001 stays plain and 0.00001 switches.
  const Case cases[] = {
      {0.1, 7, "0.1"},
      {2.5, 7, "2.5"},
      {12.0, 7, "12"},
      {999.5, 7, "999.5"},
      {1.5, 7, "1.5"},
      {1.234567, 7, "1.234567"},
      {1.2345678, 7, "1.234568"},
      {100, 7, "100"},
      {0, 7, "0"},
      {-12.5, 7, "-12.5"},
      // A float widened to double carries noise past its 7th digit; rounding hides it.
      {static_cast<double>(0.1f), 7, "0.1"},
      {static_cast<double>(0.1f * 100.0f), 7, "10"},
      {1234.5678, 7, "1234.568"},
      {999.5, 3, "1E+03"},
      {12345678.0, 7, "1.234568E+07"},
      {0.0001, 7, "0.0001"},
      {0.00001, 7, "1E-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, c.digits), c.expected) << c.value << " / " << c.digits;
  }
}

TEST(NumberFormat, FormatCompositeFillsNumberedItems) {
  EXPECT_EQ(FormatComposite("Loading: {0}%", {"45"}), "Loading: 45%");
  EXPECT_EQ(FormatComposite("code: {0} message: {1}", {"-3", "NULL"}), "code: -3 message: NULL");
  EXPECT_EQ(FormatComposite("{1}{0}{1}", {"a", "b"}), "bab");
  // A doubled brace gives one literal brace, and a brace that opens no numbered item stays as
  // text.
  EXPECT_EQ(FormatComposite("{{0}} {x} {", {"a"}), "{0} {x} {");
  EXPECT_EQ(FormatComposite("no items", {}), "no items");
  EXPECT_THROW(FormatComposite("{0} and {2}", {"a", "b"}), std::out_of_range);
}

TEST(NumberFormat, ReplaceDigitRunsReplacesEveryMaximalRun) {
  EXPECT_EQ(ReplaceDigitRuns("攻击力提升10%", "20"), "攻击力提升20%");
  // The dot ends a run, so 12 and 5 are replaced separately.
  EXPECT_EQ(ReplaceDigitRuns("12.5", "30"), "30.30");
  EXPECT_EQ(ReplaceDigitRuns("7 of 1000 and 0", "n"), "n of n and n");
  EXPECT_EQ(ReplaceDigitRuns("no digits", "1"), "no digits");
  EXPECT_EQ(ReplaceDigitRuns("", "1"), "");
}

TEST(NumberFormat, DigitRunsAreTheMaximalRunsInOrder) {
  using Runs = std::vector<std::string_view>;
  EXPECT_EQ(DigitRuns("12.5"), (Runs{"12", "5"}));
  EXPECT_EQ(DigitRuns("7 of 1000 and 0"), (Runs{"7", "1000", "0"}));
  EXPECT_EQ(DigitRuns("提升10%"), (Runs{"10"}));
  EXPECT_EQ(DigitRuns("no digits"), Runs{});
  EXPECT_EQ(DigitRuns(""), Runs{});
}

TEST(NumberFormat, TryParseInt) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"123", true, 123},
      {"-5", true, -5},
      {"+7", true, 7},
      {" 42 ", true, 42},
      {"2147483647", true, std::numeric_limits<int32_t>::max()},
      {"-2147483648", true, std::numeric_limits<int32_t>::min()},
      {"2147483648", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"1K", false, 0},
      {"12 3", false, 0},
      {"+", false, 0},
      {"+-1", false, 0},
      {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    // Starts at 99 so the refused rows, which expect 0, show that a failed parse overwrites the
    // output.
    int32_t out = 99;
    EXPECT_EQ(TryParseInt(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
  }
}

}  // namespace
