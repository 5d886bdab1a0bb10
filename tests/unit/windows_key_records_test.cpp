#include "windows/key_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/pc_scan_codes.h"

namespace whirligo {
namespace {

struct Case {
  const char* what;
  KeyRecord record;
  std::optional<std::string> key;
};

constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;

TEST(WindowsKeyRecords, EachRecordGivesTheKeyATerminalWould) {
  const std::vector<Case> cases = {
      {"a pressed", {true, 'A', 30, u'a', 0}, "a"},
      {"a released", {false, 'A', 30, u'a', 0}, std::nullopt},
      {"Enter pressed", {true, 0x0D, 28, u'\r', 0}, "\r"},
      {"the release of Enter", {false, 0x0D, 28, u'\r', 0}, std::nullopt},
      {"Esc with its character", {true, 0x1B, 1, u'\x1b', 0}, "\x1b"},
      {"Esc without its character", {true, 0x1B, 1, 0, 0}, "\x1b"},
      {"Space", {true, 0x20, 57, u' ', 0}, " "},
      {"capital V", {true, 'V', 47, u'V', kShiftPressed}, "V"},
      {"Up", {true, 0x26, 72, 0, 0x0100}, KeyText(ScanCode::kUp)},
      {"F1", {true, 0x70, 59, 0, 0}, KeyText(ScanCode::kF1)},
      {"F12 (the PC's code, not the keyboard's)", {true, 0x7B, 88, 0, 0}, KeyText(ScanCode::kF12)},
      {"Delete", {true, 0x2E, 83, 0, 0x0100}, KeyText(ScanCode::kDelete)},
      {"Shift-Tab", {true, kVkTab, 15, u'\t', kShiftPressed}, KeyText(ScanCode::kBackTab)},
      {"Tab", {true, kVkTab, 15, u'\t', 0}, "\t"},
      {"Shift alone", {true, 0x10, 42, 0, kShiftPressed}, std::nullopt},
      {"Ctrl alone", {true, 0x11, 29, 0, kLeftCtrlPressed}, std::nullopt},
      {"Alt alone", {true, kVkMenu, 56, 0, kLeftAltPressed}, std::nullopt},
      {"Caps Lock", {true, 0x14, 58, 0, 0}, std::nullopt},
      {"Pause, a key without a name", {true, 0x13, 69, 0, 0}, std::string{'\0', 69}},
      {"Alt-a: no command, as a terminal sends it",
       {true, 'A', 30, u'a', kLeftAltPressed},
       "\x1b"
       "a"},
      {"Alt Gr gives its character", {true, 'Q', 16, u'@', kAltGr}, "@"},
      {"a character from outside ASCII", {true, 0, 0, u'\u00e9', 0}, "\xc3\xa9"},
      {"typed as Alt and numbers, with the release of Alt", {false, kVkMenu, 56, u'\u00e9', 0}, "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    KeyRecordDecoder decoder;
    EXPECT_EQ(decoder.Take(c.record), c.key) << c.what;
  }
}

TEST(WindowsKeyRecords, ACharacterInTwoRecordsComesWithTheSecond) {
  KeyRecordDecoder decoder;
  EXPECT_EQ(decoder.Take({true, 0, 0, u'\xD83D', 0}), std::nullopt);
  EXPECT_EQ(decoder.Take({true, 0, 0, u'\xDE00', 0}), "\xF0\x9F\x98\x80");  // U+1F600
  // A lone second half is no character of its own, but still a key.
  EXPECT_EQ(decoder.Take({true, 0, 0, u'\xDE00', 0}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace whirligo
