#include "geo/reason.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using text::Language;
using geo::Reason;

// Every reason has its own words in both languages: a reason added without
// its texts, or two reasons sharing one, would leave the user guessing.
TEST(ReasonTextTest, EveryReasonHasItsOwnWordsInBothLanguages) {
  std::set<std::string> italian, english;
  for (int r = static_cast<int>(Reason::Empty); r <= static_cast<int>(Reason::RingCrossesItself); ++r) {
    const auto reason = static_cast<Reason>(r);
    SCOPED_TRACE(r);
    const std::string it(geo::reasonText(reason, text::Language::Italian));
    const std::string en(geo::reasonText(reason, text::Language::English));
    EXPECT_FALSE(it.empty());
    EXPECT_FALSE(en.empty());
    EXPECT_NE(it, en);
    EXPECT_TRUE(italian.insert(it).second) << it;
    EXPECT_TRUE(english.insert(en).second) << en;
  }
  EXPECT_EQ(geo::reasonText(Reason::NotANumber, text::Language::English), "not a number");
  EXPECT_EQ(geo::reasonText(Reason::None, text::Language::English), "");
}

}  // namespace
