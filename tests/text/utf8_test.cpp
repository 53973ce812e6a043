#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unicode's White_Space, beside the codes 1 to 32 the field split drops.
TEST(Utf8Test, BlanksAreTheControlsAndEveryUnicodeWhiteSpace) {
  const std::string blanks[] = {" ",           "\t",          "\r",          "\x01",        "\x1F",
                                "\xC2\x85",    "\xC2\xA0",    "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x87",
                                "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
                                "\xE3\x80\x80"};
  for (const std::string& blank : blanks) {
    SCOPED_TRACE(blank);
    EXPECT_EQ(text::blankAt(blank, 0), blank.size());
    EXPECT_EQ(text::trimBlanks(blank + "4" + blank + blank), "4");
    EXPECT_TRUE(text::isBlankText(blank + blank));
  }
  // Zero-width space, joiners, BOM, soft hyphen, U+2030, a lone lead byte:
  // none of them a blank.
  const std::string others[] = {"\xE2\x80\x8B", "\xE2\x80\x8D", "\xEF\xBB\xBF", "\xC2\xAD", "\xE2\x80\xB0",
                                "\xC2",         "\xE2\x80",     "x",            "\x7F"};
  for (const std::string& other : others) {
    SCOPED_TRACE(other);
    EXPECT_EQ(text::blankAt(other, 0), 0u);
    EXPECT_EQ(text::trimBlanks(" " + other + " "), other);
    EXPECT_FALSE(text::isBlankText(other));
  }
  EXPECT_TRUE(text::isBlankText(""));
  EXPECT_EQ(text::trimBlanks("\xE2\x80 x"), "\xE2\x80 x") << "a broken character and a space are no blank";
  EXPECT_EQ(text::trimBlanks("\xC2\xA0" "45,1 \xC2\xA0 9"), "45,1 \xC2\xA0 9");
  // A continuation byte that ends a character other than a blank stays.
  EXPECT_EQ(text::trimBlanks("\xC3\xA0\xC2\xA0"), "\xC3\xA0");
}

}  // namespace
