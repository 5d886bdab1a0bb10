#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "console/pc_scan_codes.h"
#include "x11/window_keys.h"
#include "x11/window_target.h"

#include <X11/keysym.h>

namespace whirligo {
namespace {

TEST(WindowKeyTest, KeysAsThePcsKeys) {
  const struct {
    unsigned long keysym;
    std::string text;
    std::string key;
  } cases[] = {
      {XK_Escape, "\x1b", "\x1b"},
      {XK_Return, "\r", "\r"},
      {XK_KP_Enter, "\r", "\r"},
      {XK_space, " ", " "},
      {XK_a, "a", "a"},
      {XK_V, "V", "V"},
      {XK_eacute, "\xe9", "\xc3\xa9"},
      {XK_F1, "", KeyText(ScanCode::kF1)},
      {XK_F12, "", KeyText(ScanCode::kF12)},
      {XK_Up, "", KeyText(ScanCode::kUp)},
      {XK_KP_Home, "", KeyText(ScanCode::kHome)},
      {XK_ISO_Left_Tab, "", KeyText(ScanCode::kBackTab)},
      {XK_BackSpace, "\b", "\x7f"},
      {XK_Shift_L, "", std::string("\0\0", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(WindowKey(c.keysym, c.text), c.key);
  }
}

TEST(WindowTargetTest, TheWindowGivenTheScreensaversOrOneOfItsOwn) {
  StartOptions none;
  StartOptions root;
  root.root = true;
  StartOptions given;
  given.windowId = 0x2a00007;
  using Kind = WindowTarget::Kind;
  EXPECT_EQ(ChooseTarget(none, nullptr), WindowTarget{});
  EXPECT_EQ(ChooseTarget(root, nullptr), (WindowTarget{Kind::kRoot, 0}));
  EXPECT_EQ(ChooseTarget(root, "0x1e00004"), (WindowTarget{Kind::kGiven, 0x1e00004}));
  EXPECT_EQ(ChooseTarget(root, "31457284"), (WindowTarget{Kind::kGiven, 31457284}));
  EXPECT_EQ(ChooseTarget(root, "nonsense"), (WindowTarget{Kind::kRoot, 0})) << "a value naming no window";
  EXPECT_EQ(ChooseTarget(none, "0x1e00004"), (WindowTarget{Kind::kGiven, 0x1e00004}));
  EXPECT_EQ(ChooseTarget(given, "0x1e00004"), (WindowTarget{Kind::kGiven, 0x2a00007})) << "--window-id first";
}

}  // namespace
}  // namespace whirligo
