/*
 * Tests errorBoxText's full-stop rule and innermostMessage, which follows std::throw_with_nested
 * chains to a cause's text.
 */
#include "text/error.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

// In these cases a full stop is added only when the text is not empty and its last byte is above
// '.'. So ':' '?' '/' '5' and UTF-8 bytes get one, while '!' ',' ')' and a space get none.
TEST(ErrorBoxTextTest, FollowsTheFullStopRule) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc."},
      {"Row index, -1, out of bounds (5", "Row index, -1, out of bounds (5."},
      {"Errore:", "Errore:."},
      {"Perché?", "Perché?."},
      {"Fine.", "Fine."},
      {"Fine!", "Fine!"},
      {"a,", "a,"},
      {"List index out of bounds (0)", "List index out of bounds (0)"},
      {"a ", "a "},
      {"", ""},
      {"a/", "a/."},
      {"città", "città."},  // a UTF-8 tail is above '.'
  };
  for (const auto& [message, shown] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(text::errorBoxText(message), shown);
  }
}

// Three failures nested, the innermost thrown first.
std::string innermostOf(const char* outer, const char* middle, const char* inner) {
  // Each catch (...) wraps the exception being handled, so the outer runtime_error holds middle,
  // which holds inner.
  try {
    try {
      try {
        throw std::runtime_error(inner);
      } catch (...) {
        std::throw_with_nested(std::runtime_error(middle));
      }
    } catch (...) {
      std::throw_with_nested(std::runtime_error(outer));
    }
  } catch (const std::exception& e) {
    return text::innermostMessage(e);
  }
  // Reached only if nothing escapes the nested throws.
  return {};
}

TEST(InnermostMessageTest, TakesTheDeepestCauseThatSaysSomething) {
  EXPECT_EQ(innermostOf("outer", "middle", "inner"), "inner");
  EXPECT_EQ(innermostOf("outer", "middle", ""), "outer");
  EXPECT_EQ(text::innermostMessage(std::runtime_error("alone")), "alone");
  // A cause that is no std::exception has no text: the last one that does counts.
  try {
    try {
      // An int is thrown, so the cause carries no what() text.
      throw 42;
    } catch (...) {
      std::throw_with_nested(std::runtime_error("wrapped"));
    }
  } catch (const std::exception& e) {
    EXPECT_EQ(text::innermostMessage(e), "wrapped");
  }
}

}  // namespace
