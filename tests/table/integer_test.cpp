/*
 * Pins down the integer rules of parseInteger, which gives nullopt for any text it refuses, and of
 * toInteger, which throws a text::Error naming the text instead. Leading spaces and one sign are
 * allowed, but a trailing blank or a leading TAB is not. $, x, X and 0x mark hexadecimal, read as
 * 32 bits, so "$FFFFFFFF" is −1 and "$100000000" is too wide.
 */
#include "table/integer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/error.h"

namespace {

struct Case {
  const char* text;
  std::optional<int> value;
};

TEST(IntegerTest, ConvertsWhatTheRulesAllowAndNothingElse) {
  // -2147483647 − 1 stands for the smallest int because the literal 2147483648 does not fit an int
  // before its minus is applied.
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {" 7", 7},
      {"   +8", 8},
      {" +7", 7},
      {"-0", 0},
      {"-12", -12},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FF", 255},
      {"$ff", 255},
      {"x1F", 31},
      {"X1f", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"-$1", -1},
      {"-$80000000", -2147483647 - 1},
      {"0x0000000000FF", 255},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"7 ", std::nullopt},
      {"\t7", std::nullopt},
      {"7.0", std::nullopt},
      {"3.0", std::nullopt},
      {"abc", std::nullopt},
      {"P7", std::nullopt},
      {"2a", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"x", std::nullopt},
      {"$G", std::nullopt},
      {"0x 1", std::nullopt},
      {"1e3", std::nullopt},
      {"\xef\xbc\x97", std::nullopt},  // a full-width digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text: '") + c.text + "'");
    EXPECT_EQ(table::parseInteger(c.text), c.value);
  }
}

TEST(IntegerTest, RejectionNamesTheTextInTheMessage) {
  struct Message {
    const char* text;
    const char* message;
  };
  const Message cases[] = {
      {"P7", "'P7' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"7 ", "'7 ' is not a valid integer value"},
      {"abc", "'abc' is not a valid integer value"},
  };
  for (const Message& c : cases) {
    try {
      table::toInteger(c.text);
      // Reached only when toInteger returned instead of throwing.
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const text::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(table::toInteger(" -5"), -5);
}

}  // namespace
