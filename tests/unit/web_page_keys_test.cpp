#include <gtest/gtest.h>

#include <string>

#include "web/page_keys.h"

namespace whirligo {
namespace {

// The browser's names of keys as the program reads them: the PC's own
// bytes, "\0" and the scan code for the keys without a character.
TEST(PageKeyTest, TheBrowsersKeyNamesAsThePcGivesThem) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    bool shift;
    std::string key;
  } cases[] = {
      {"Escape", false, "\x1b"},
      {"Enter", false, "\r"},
      {" ", false, " "},
      {"a", false, "a"},
      {"V", true, "V"},
      {"\xc3\xa9", false, "\xc3\xa9"},
      {"\xf0\x9f\x98\x80", false, "\xf0\x9f\x98\x80"},
      {"Tab", false, "\t"},
      {"Tab", true, "\0\x0f"s},
      {"Backspace", false, "\x7f"},
      {"ArrowUp", false, "\0\x48"s},
      {"ArrowDown", false, "\0\x50"s},
      {"ArrowLeft", false, "\0\x4b"s},
      {"ArrowRight", false, "\0\x4d"s},
      {"Home", false, "\0\x47"s},
      {"End", false, "\0\x4f"s},
      {"PageUp", false, "\0\x49"s},
      {"PageDown", false, "\0\x51"s},
      {"Insert", false, "\0\x52"s},
      {"Delete", false, "\0\x53"s},
      {"F1", false, "\0\x3b"s},
      {"F10", false, "\0\x44"s},
      {"F11", false, "\0\x85"s},
      {"F12", false, "\0\x86"s},
      {"Clear", false, "\0\0"s},
      {"AudioVolumeUp", false, "\0\0"s},
      {"", false, "\0\0"s},
      {"ab", false, "\0\0"s},
  };
  for (const auto& c : cases) EXPECT_EQ(PageKey(c.name, c.shift), c.key) << c.name;
}

}  // namespace
}  // namespace whirligo
