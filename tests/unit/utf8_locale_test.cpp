// Whether a locale's names say UTF-8, as the display decides where the C
// library has no data for the locale.
#include <gtest/gtest.h>

#include "terminal/utf8_locale_name.h"

namespace whirligo {
namespace {

TEST(Utf8LocaleTest, TheCharacterSetOfTheNameDecides) {
  const struct {
    const char* name;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", true},
      {"C.utf8", true},
      {"en_US.UTF-8", true},
      {"de_DE.utf-8@euro", true},
      {"sr_RS.UTF-8@latin", true},
      {"ja_JP.Utf8", true},
      {"C", false},
      {"POSIX", false},
      {"en_US", false},
      {"en_US.ISO-8859-1", false},
      {"UTF-8", false},
      {"en_US.UTF-16", false},
      {"", false},
      {"fr_FR@UTF-8", false},
      {"x.UTF-8x", false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Utf8LocaleName(each.name), each.utf8) << each.name;
  }
}

TEST(Utf8LocaleTest, TheFirstNameSetOfLcAllLcCtypeAndLangCounts) {
  EXPECT_TRUE(Utf8LocaleNamed(nullptr, nullptr, "C.UTF-8"));
  EXPECT_TRUE(Utf8LocaleNamed("", "", "C.UTF-8"));  // empty is not set
  EXPECT_FALSE(Utf8LocaleNamed("C", nullptr, "C.UTF-8"));
  EXPECT_FALSE(Utf8LocaleNamed(nullptr, "C", "C.UTF-8"));
  EXPECT_TRUE(Utf8LocaleNamed(nullptr, "en_GB.UTF-8", "C"));
  EXPECT_TRUE(Utf8LocaleNamed("de_DE.UTF-8", "C", "C"));
  EXPECT_FALSE(Utf8LocaleNamed(nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace whirligo
